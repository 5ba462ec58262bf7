/*
 * Names the bytes that draw single-line frames, plus one double horizontal line, by their code
 * page 437 numbers and not by Unicode: kCross is 197 here, while Unicode has the same glyph at
 * U+253C.
 */
#pragma once

#include <cstdint>

namespace zz {

// The code page 437 box-drawing characters the game draws with.
namespace box {
inline constexpr std::uint8_t kHorizontal = 196;        // ─
inline constexpr std::uint8_t kVertical = 179;          // │
inline constexpr std::uint8_t kDoubleHorizontal = 205;  // ═
inline constexpr std::uint8_t kTopLeft = 218;           // ┌
inline constexpr std::uint8_t kTopRight = 191;          // ┐
inline constexpr std::uint8_t kBottomLeft = 192;        // └
inline constexpr std::uint8_t kBottomRight = 217;       // ┘
// A tee is named for the edge of the frame it sits on, so the arm of kLeftTee points right.
inline constexpr std::uint8_t kLeftTee = 195;           // ├
inline constexpr std::uint8_t kRightTee = 180;          // ┤
inline constexpr std::uint8_t kTopTee = 194;            // ┬
inline constexpr std::uint8_t kBottomTee = 193;         // ┴
inline constexpr std::uint8_t kCross = 197;             // ┼
}  // namespace box

}  // namespace zz
