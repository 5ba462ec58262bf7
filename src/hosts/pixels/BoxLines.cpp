#include "hosts/pixels/BoxLines.h"

#include <array>
#include <cstdint>
#include <utility>

namespace zz {

namespace {

enum class Weight : std::uint8_t { None, Single, Double };
enum class Direction : std::uint8_t { Up, Down, Left, Right };
using enum Weight;
using enum Direction;

// The lines a character sends towards the edges of its cell, where they meet its neighbours'.
struct Arms {
  Weight up = None;
  Weight down = None;
  Weight left = None;
  Weight right = None;

  constexpr Weight toward(Direction direction) const {
    switch (direction) {
      case Up:
        return up;
      case Down:
        return down;
      case Left:
        return left;
      case Right:
        return right;
    }
    return None;
  }
};

// The 40 box lines of code page 437, codes 179 to 218.
constexpr std::pair<char32_t, Arms> kLines[] = {
    {U'│', {.up = Single, .down = Single}},
    {U'─', {.left = Single, .right = Single}},
    {U'┌', {.down = Single, .right = Single}},
    {U'┐', {.down = Single, .left = Single}},
    {U'└', {.up = Single, .right = Single}},
    {U'┘', {.up = Single, .left = Single}},
    {U'├', {.up = Single, .down = Single, .right = Single}},
    {U'┤', {.up = Single, .down = Single, .left = Single}},
    {U'┬', {.down = Single, .left = Single, .right = Single}},
    {U'┴', {.up = Single, .left = Single, .right = Single}},
    {U'┼', {.up = Single, .down = Single, .left = Single, .right = Single}},

    {U'║', {.up = Double, .down = Double}},
    {U'═', {.left = Double, .right = Double}},
    {U'╔', {.down = Double, .right = Double}},
    {U'╗', {.down = Double, .left = Double}},
    {U'╚', {.up = Double, .right = Double}},
    {U'╝', {.up = Double, .left = Double}},
    {U'╠', {.up = Double, .down = Double, .right = Double}},
    {U'╣', {.up = Double, .down = Double, .left = Double}},
    {U'╦', {.down = Double, .left = Double, .right = Double}},
    {U'╩', {.up = Double, .left = Double, .right = Double}},
    {U'╬', {.up = Double, .down = Double, .left = Double, .right = Double}},

    // Single up and down, double across.
    {U'╒', {.down = Single, .right = Double}},
    {U'╕', {.down = Single, .left = Double}},
    {U'╘', {.up = Single, .right = Double}},
    {U'╛', {.up = Single, .left = Double}},
    {U'╞', {.up = Single, .down = Single, .right = Double}},
    {U'╡', {.up = Single, .down = Single, .left = Double}},
    {U'╤', {.down = Single, .left = Double, .right = Double}},
    {U'╧', {.up = Single, .left = Double, .right = Double}},
    {U'╪', {.up = Single, .down = Single, .left = Double, .right = Double}},

    // Double up and down, single across.
    {U'╓', {.down = Double, .right = Single}},
    {U'╖', {.down = Double, .left = Single}},
    {U'╙', {.up = Double, .right = Single}},
    {U'╜', {.up = Double, .left = Single}},
    {U'╟', {.up = Double, .down = Double, .right = Single}},
    {U'╢', {.up = Double, .down = Double, .left = Single}},
    {U'╥', {.down = Double, .left = Single, .right = Single}},
    {U'╨', {.up = Double, .left = Single, .right = Single}},
    {U'╫', {.up = Double, .down = Double, .left = Single, .right = Single}},
};

constexpr Direction opposite(Direction direction) {
  switch (direction) {
    case Up:
      return Down;
    case Down:
      return Up;
    case Left:
      return Right;
    case Right:
      return Left;
  }
  return direction;
}

constexpr bool isVertical(Direction direction) {
  return direction == Up || direction == Down;
}

// The two sides of an arm, in the order of a double line's strokes.
constexpr std::array<Direction, 2> sidesOf(Direction arm) {
  return isVertical(arm) ? std::array{Left, Right} : std::array{Up, Down};
}

// Where a stroke crosses the cell: columns for an up or down arm, rows for a left or right one.
struct Band {
  int first = 0;
  int last = 0;
};

// A single line at columns 3-4 or on row 4, where the console font draws it, so that the lines
// meet the font's other glyphs; a double line's two strokes at columns 2-3 and 5-6, on rows 2
// and 4. A single line's one stroke lies on both its sides.
constexpr Band strokeOnSide(Direction arm, Weight weight, Direction side) {
  const bool first = side == sidesOf(arm)[0];
  if (isVertical(arm)) return weight == Single ? Band{3, 4} : first ? Band{2, 3} : Band{5, 6};
  return weight == Single ? Band{4, 4} : first ? Band{2, 2} : Band{4, 4};
}

// The last pixel of a row or a column, counted from the cell's top or left edge.
static_assert(kGlyphWidthPixels == kGlyphHeightPixels);
constexpr int kLastPixel = kGlyphWidthPixels - 1;

// How far from its edge a stroke of `arm` runs to cover a stroke that crosses it.
constexpr int reachTo(Direction arm, Band crossing) {
  return arm == Up || arm == Left ? crossing.last : kLastPixel - crossing.first;
}

// How far the stroke of `arm` on its side `side` runs into the cell. Where an arm leaves on
// that side, to its nearer stroke, turning the corner with it; where the line goes on out of
// the cell, across it (a single line is never cut by the lines that cross it); else to the
// farther stroke of the arm on the other side, so that the corner closes.
constexpr int reach(const Arms& arms, Direction arm, Direction side) {
  const Weight weight = arms.toward(arm);
  const bool goesOn = arms.toward(opposite(arm)) != None;
  if (const Weight turn = arms.toward(side); turn != None && !(weight == Single && goesOn)) {
    return reachTo(arm, strokeOnSide(side, turn, arm));
  }
  const Direction otherSide = opposite(side);
  const Weight other = arms.toward(otherSide);
  if (goesOn || other == None) return kLastPixel;
  return reachTo(arm, strokeOnSide(otherSide, other, opposite(arm)));
}

void setPixel(Glyph& glyph, int x, int y) {
  glyph[static_cast<std::size_t>(y)] |= static_cast<std::uint8_t>(0x80 >> x);
}

Glyph drawLines(const Arms& arms) {
  Glyph glyph{};
  for (Direction arm : {Up, Down, Left, Right}) {
    if (arms.toward(arm) == None) continue;
    for (Direction side : sidesOf(arm)) {
      const Band band = strokeOnSide(arm, arms.toward(arm), side);
      const int length = reach(arms, arm, side);
      // From the arm's edge inwards.
      const int from = arm == Up || arm == Left ? 0 : kLastPixel - length;
      for (int along = from; along <= from + length; ++along) {
        for (int across = band.first; across <= band.last; ++across) {
          if (isVertical(arm)) {
            setPixel(glyph, across, along);
          } else {
            setPixel(glyph, along, across);
          }
        }
      }
    }
  }
  return glyph;
}

}  // namespace

std::optional<Glyph> boxLineGlyph(char32_t codePoint) {
  for (const auto& [linePoint, arms] : kLines) {
    if (linePoint == codePoint) return drawLines(arms);
  }
  return std::nullopt;
}

}  // namespace zz
