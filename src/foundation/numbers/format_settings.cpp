/*
 * Holds the process-wide format characters and the setters that change them. Each setter writes
 * the global settings, rebuilds the derived character sets and advances a generation counter that
 * tells cached readers the settings changed. Invalid separator pairs reset both separators to the
 * defaults.
 */
#include "foundation/numbers/format_settings.h"

#include "foundation/text_encoding.h"

namespace tally {

namespace numbers_detail {
// Constant-initialized, so readers see the defaults before any setter runs, whatever the order of
// static initialization.
constinit TFormatSettings gFormatSettings{};
}

namespace {

std::uint64_t gGeneration = 0;

bool IsSpaceLike(char c) { return c == ' ' || c == TFormatSettings::kNoBreakSpace; }

// A character that would make number texts ambiguous when used as a separator.
bool Collides(char c) {
    const unsigned char u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7F) return true;
    if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) return true;
    switch (c) {
        case '/': case ':': case '+': case '-': case '_':
        case TFormatSettings::kDivisionSign: case '\xD7':
            return true;
        default:
            return false;
    }
}

}  // namespace

bool SetFormatSeparators(std::string_view decimalSep, std::string_view thousandSep) {
    auto& s = numbers_detail::gFormatSettings;
    // Both separators fall back together: decimal "," with thousand "," is refused by dec == tho
    // and yields "." and ",".
    bool ok = decimalSep.size() == 1 && thousandSep.size() == 1;
    char dec = ok ? decimalSep[0] : '.';
    char tho = ok ? thousandSep[0] : ',';
    // The blank becomes the no-break space before the checks, so a blank thousand separator passes
    // Collides, and Rebuild then sets the fraction leader to "_".
    if (ok && IsSpaceLike(tho)) tho = TFormatSettings::kNoBreakSpace;
    if (ok && (Collides(dec) || IsSpaceLike(dec) || Collides(tho) || dec == tho)) ok = false;
    if (!ok) {
        dec = '.';
        tho = ',';
    }
    s.DecimalSeparator = dec;
    s.ThousandSeparator = tho;
    s.Rebuild();
    ++gGeneration;
    return ok;
}

bool SetFormatSeparatorsUtf8(std::string_view decimalSepUtf8, std::string_view thousandSepUtf8) {
    auto toLegacy = [](std::string_view utf8, bool spaceLikeAllowed) -> std::string {
        if (spaceLikeAllowed) {
            for (std::string_view space : {"\xC2\xA0", "\xE2\x80\x87", "\xE2\x80\x89", "\xE2\x80\xAF"}) {
                if (utf8 == space) return std::string(1, TFormatSettings::kNoBreakSpace);
            }
        }
        bool lossless = true;
        // A character without a Windows-1252 form gives an empty text, which SetFormatSeparators
        // refuses as not one byte long.
        std::string text = Utf8ToWindows1252(utf8, '?', &lossless);
        return lossless ? text : std::string();
    };
    return SetFormatSeparators(toLegacy(decimalSepUtf8, false), toLegacy(thousandSepUtf8, true));
}

void SetDivideOperChar(char divideChar) {
    if (divideChar != TFormatSettings::kDivisionSign && divideChar != TFormatSettings::kSlash) return;
    auto& s = numbers_detail::gFormatSettings;
    s.DivideOperChar = divideChar;
    s.Rebuild();
    ++gGeneration;
}

void ResetFormatSettings() {
    numbers_detail::gFormatSettings = TFormatSettings{};
    ++gGeneration;
}

std::uint64_t FormatSettingsGeneration() noexcept { return gGeneration; }

}  // namespace tally
