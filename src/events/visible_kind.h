#pragma once
// What the visible page of a document shows; the file manager's records carry it.

#include <cstdint>

namespace tally {

enum class TVisibleKind : std::uint8_t { MainTape = 0, MemoryTape = 1, SideTape = 2, AuxTape = 3, Table = 4 };

}  // namespace tally
