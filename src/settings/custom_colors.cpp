/*
 * Reads and writes the colour picker's custom colours as one comma-separated settings text.
 * ParseEntry checks and decodes one entry, ParseCustomColors splits the text and fills the places,
 * and CustomColorsText writes the filled places back in the same form.
 */
#include "settings/custom_colors.h"

#include <charconv>
#include <cstdio>

#include "settings/ini_file.h"

namespace tally {

namespace {

constexpr std::string_view kPrefix = "color";

// One "ColorX=HEX" entry: its place and colour.
std::optional<std::pair<std::size_t, std::uint32_t>> ParseEntry(std::string_view entry) {
    // The shortest entry is the prefix, a letter, "=" and one hex digit. The prefix is compared
    // without regard to case, so "COLOR" and "color" both pass.
    if (entry.size() < kPrefix.size() + 3 || !EqualNoCase(entry.substr(0, kPrefix.size()), kPrefix)) {
        return std::nullopt;
    }
    char letter = entry[kPrefix.size()];
    if (letter >= 'a' && letter <= 'z') letter = static_cast<char>(letter - 'a' + 'A');
    // The upper bound is the letter after the last place, so with 16 places "Q" is refused. The
    // character after the letter must be "=".
    if (letter < 'A' || letter >= static_cast<char>('A' + kCustomColorCount) || entry[kPrefix.size() + 1] != '=') {
        return std::nullopt;
    }
    const std::string_view hex = entry.substr(kPrefix.size() + 2);
    // More than six digits would not fit 0x00BBGGRR.
    if (hex.size() > 6) return std::nullopt;
    std::uint32_t color = 0;
    const auto [end, error] = std::from_chars(hex.data(), hex.data() + hex.size(), color, 16);
    // from_chars must consume the whole rest. For example, "colorb=CCFFCC" gives place 1 and
    // 0xCCFFCC, while "ColorA=12G" is skipped.
    if (error != std::errc() || end != hex.data() + hex.size()) return std::nullopt;
    return std::pair{static_cast<std::size_t>(letter - 'A'), color};
}

}  // namespace

TCustomColors ParseCustomColors(std::string_view text) {
    TCustomColors colors;
    while (!text.empty()) {
        const std::size_t comma = text.find(',');
        // Empty or malformed pieces, such as the one between ",,", are dropped without ending the
        // loop. A later entry for the same place overwrites an earlier one.
        if (const auto entry = ParseEntry(text.substr(0, comma))) colors[entry->first] = entry->second;
        if (comma == std::string_view::npos) break;
        text.remove_prefix(comma + 1);
    }
    return colors;
}

std::string CustomColorsText(const TCustomColors& colors) {
    std::string text;
    for (std::size_t place = 0; place < colors.size(); ++place) {
        // Unset places write nothing, so parsing the text gives back the same array.
        if (!colors[place]) continue;
        char entry[16];
        // The colour is masked to 24 bits and padded to six upper-case digits. "ColorA=" plus six
        // digits and the terminator fills 14 of the 16 bytes.
        std::snprintf(entry, sizeof entry, "Color%c=%06X", static_cast<char>('A' + place),
                      static_cast<unsigned>(*colors[place] & 0xFFFFFF));
        if (!text.empty()) text += ',';
        text += entry;
    }
    return text;
}

}  // namespace tally
