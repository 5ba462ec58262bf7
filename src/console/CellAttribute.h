#pragma once

#include <cstdint>

namespace zz {

// Colours and blink of one cell, as the PC colour text modes store them.
struct CellAttribute {
  std::uint8_t foreground = 7;  // 0 to 15
  bool blink = false;
  std::uint8_t background = 0;  // 0 to 7

  friend bool operator==(const CellAttribute&, const CellAttribute&) = default;
};

struct Cell {
  std::uint8_t code = ' ';  // code page 437
  CellAttribute attribute{};

  friend bool operator==(const Cell&, const Cell&) = default;
};

}  // namespace zz
