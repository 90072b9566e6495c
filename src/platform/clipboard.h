#pragma once
// The plain-text clipboard. Texts are Windows-1252 bytes; the window-system side converts.

#include <cstdint>
#include <string>

namespace tally {

class IClipboard {
public:
    virtual ~IClipboard() = default;
    // Empty when the clipboard holds no text.
    virtual std::string GetText() const = 0;
    virtual void SetText(const std::string& text) = 0;
    // Changes whenever the text may have changed (this program's writes and, for the system
    // clipboard, every change another program makes), so what was read from the text can be
    // kept until then. It may also change when the text stays the same.
    virtual std::uint64_t ChangeCount() const = 0;
};

// Clipboard held in memory, for tests and the command-line tool.
class HeadlessClipboard : public IClipboard {
public:
    std::string GetText() const override { return text_; }
    void SetText(const std::string& text) override {
        text_ = text;
        ++changes_;
    }
    std::uint64_t ChangeCount() const override { return changes_; }

private:
    std::string text_;
    std::uint64_t changes_ = 0;
};

}  // namespace tally
