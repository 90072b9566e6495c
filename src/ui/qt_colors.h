#pragma once
// The program's colours (0x00BBGGRR, red in the low byte) as Qt's and back.

#include <QColor>

#include <cstdint>

namespace tally {

inline QColor ToQColor(std::uint32_t bgr) {
    return QColor(static_cast<int>(bgr & 0xFFU), static_cast<int>((bgr >> 8) & 0xFFU),
                  static_cast<int>((bgr >> 16) & 0xFFU));
}

inline std::uint32_t FromQColor(const QColor& color) {
    return static_cast<std::uint32_t>(color.red()) | (static_cast<std::uint32_t>(color.green()) << 8) |
           (static_cast<std::uint32_t>(color.blue()) << 16);
}

}  // namespace tally
