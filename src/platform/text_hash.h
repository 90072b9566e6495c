#pragma once
// A stable 64-bit hash of a text (FNV-1a), the same in every run and build, and its 16 hex digits.

#include <cstdint>
#include <string>
#include <string_view>

namespace tally {

inline std::uint64_t TextHash(std::string_view text) {
    std::uint64_t hash = 0xcbf29ce484222325ULL;
    for (const char c : text) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x100000001b3ULL;
    }
    return hash;
}

inline std::string HashDigits(std::uint64_t hash) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string digits(16, '0');
    for (std::size_t i = digits.size(); i-- > 0; hash >>= 4) digits[i] = kHex[hash & 0xF];
    return digits;
}

}  // namespace tally
