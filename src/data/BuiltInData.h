#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace zz {

inline constexpr std::uint16_t rulesTextStart = 7424;
// The first record of each category's word list, by menu choice 1 to 8 (index 0 unused).
inline constexpr std::array<std::uint16_t, 9> wordListStart = {0,    7704, 7725, 7732, 7744,
                                                               7761, 7776, 7782, 7796};
// Their labels on the menu, the board and the champions table, in code page 437.
inline constexpr std::array<std::string_view, 9> builtInLabels = {"",
                                                                  "les arbres",
                                                                  "les rongeurs",
                                                                  "les reptiles",
                                                                  "les mollusques",
                                                                  "les insectes",
                                                                  "les rapaces",
                                                                  "les ruminants",
                                                                  "les crustac\x82s"};

// The built-in block: the rules text and the eight word lists, 104 records, 4,568 bytes.
std::span<const std::uint8_t> builtInBlock();

}  // namespace zz
