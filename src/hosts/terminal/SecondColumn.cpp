/*
 * Sorts code page 437 box glyphs by the weight of the right-hand arm alone, ignoring the vertical
 * strokes: 199 (╟) gives 196, while 198 (╞) gives 205.
 */
#include "hosts/terminal/SecondColumn.h"

namespace zz {

std::uint8_t secondColumnCode(std::uint8_t code) {
  switch (code) {
    case 196:  // ─
    case 192:  // └
    case 193:  // ┴
    case 194:  // ┬
    case 195:  // ├
    case 197:  // ┼
    case 218:  // ┌
    case 199:  // ╟
    case 208:  // ╨
    case 210:  // ╥
    case 211:  // ╙
    case 214:  // ╓
    case 215:  // ╫
      return 196;
    case 205:  // ═
    case 198:  // ╞
    case 200:  // ╚
    case 201:  // ╔
    case 202:  // ╩
    case 203:  // ╦
    case 204:  // ╠
    case 206:  // ╬
    case 207:  // ╧
    case 209:  // ╤
    case 212:  // ╘
    case 213:  // ╒
    case 216:  // ╪
      return 205;
    // A line that goes only left, as in 191 (┐), ends here.
    default:
      return ' ';
  }
}

}  // namespace zz
