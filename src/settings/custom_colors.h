#pragma once
// The colour picker's custom colours as the settings keep them, in one text:
// "ColorA=C0C0C0,ColorB=CCFFCC,...". The letters A to P name the picker's 16 places; the hex
// digits are a colour 0x00BBGGRR, as every colour of the settings.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tally {

inline constexpr std::size_t kCustomColorCount = 16;
using TCustomColors = std::array<std::optional<std::uint32_t>, kCustomColorCount>;

// The places the text names. An entry that is not "Color", a letter A to P, "=" and 1 to 6 hex
// digits is skipped (letters in either case); of two entries for one place the later wins.
TCustomColors ParseCustomColors(std::string_view text);
// The places that hold a colour, in order, as six hex digits.
std::string CustomColorsText(const TCustomColors& colors);

}  // namespace tally
