#include <gtest/gtest.h>
#include <vterm.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "console/Cp437.h"
#include "hosts/pc/Glyphs.h"
#include "hosts/pc/Palette.h"
#include "hosts/terminal/ScreenRenderer.h"
#include "hosts/terminal/SecondColumn.h"
#include "hosts/terminal/TerminalColors.h"

namespace zz {
namespace {

// The renderer as the host loop drives it: each screen becomes the next frame shown.
class Frames {
 public:
  explicit Frames(ScreenRenderer& renderer) : renderer_(renderer) {}
  // The shown screen is updated first because the renderer draws from it, not from `screen`; one
  // object serves all frames, so a later frame can be compared with the one before.
  void render(const Screen& screen, bool blinkShown, std::string& out) {
    shown_.update(screen, blinkShown);
    renderer_.render(shown_, out);
  }
  const ShownScreen& shown() const { return shown_; }

 private:
  // Only a reference: the renderer must outlive this object.
  ScreenRenderer& renderer_;
  ShownScreen shown_;
};

// A failed load is recorded as a test failure, but the caller still gets default capabilities and
// runs on, so later failures in the same test may only follow from this one.
TerminalCapabilities capabilities(const std::string& term, std::string_view colorTerm) {
  auto caps = TerminalCapabilities::load(term, colorTerm);
  if (!caps) {
    ADD_FAILURE() << caps.failure();
    return {};
  }
  return *caps;
}

// A terminal emulator that the renderer's bytes are fed into; its cells are what a player sees.
class Emulator {
 public:
  // The VTerm is owned here and freed by vterm_free; the screen and state obtained from it are
  // parts of it and are never freed on their own.
  Emulator(int rows, int columns) : vt_(vterm_new(rows, columns), vterm_free) {
    // Without UTF-8 mode each byte of a box line or an accented letter would be taken by itself.
    vterm_set_utf8(vt_.get(), 1);
    screen_ = vterm_obtain_screen(vt_.get());
    // Static because libvterm keeps the pointer and calls through it long after the constructor
    // has returned.
    static const VTermScreenCallbacks callbacks = {
        .damage = nullptr,
        .moverect = nullptr,
        .movecursor = nullptr,
        .settermprop =
            [](VTermProp prop, VTermValue* value, void* user) {
              auto* self = static_cast<Emulator*>(user);
              if (prop == VTERM_PROP_CURSORVISIBLE) self->cursorVisible = value->boolean != 0;
              if (prop == VTERM_PROP_CURSORSHAPE) self->cursorShape = value->number;
              return 1;
            },
        .bell = nullptr,
        .resize = nullptr,
        .sb_pushline = nullptr,
        .sb_popline = nullptr,
    };
    // libvterm also keeps `this` for the callback, so an Emulator must stay at the address where
    // it was built.
    vterm_screen_set_callbacks(screen_, &callbacks, this);
    // The reset follows the callbacks, so that the cursor properties it sets are reported to the
    // fields below.
    vterm_screen_reset(screen_, 1);
    // The ANSI colours as the PC's, so that 16-colour output can be compared exactly.
    for (int pc = 0; pc < 16; ++pc) {
      const Rgb rgb = pcColorRgb(pc);
      VTermColor color;
      vterm_color_rgb(&color, rgb.red, rgb.green, rgb.blue);
      // The two orders differ: PC colour 6, brown, goes to ANSI entry 3, and PC colour 1, blue, to
      // entry 4.
      vterm_state_set_palette_color(vterm_obtain_state(vt_.get()), ansiColor(pc), &color);
    }
  }

  void feed(const std::string& bytes) { vterm_input_write(vt_.get(), bytes.data(), bytes.size()); }
  void resize(TerminalSize size) { vterm_set_size(vt_.get(), size.rows, size.columns); }

  // One emulator cell copied into plain values. An index of -1 means that the colour was not given
  // as a palette number.
  struct Seen {
    char32_t glyph = ' ';
    Rgb foreground{};
    Rgb background{};
    bool bold = false;
    bool blink = false;
    // True when the foreground or the background, or both, use one of the first 16 palette
    // entries.
    bool indexedBelow16 = false;
    int foregroundIndex = -1;  // for indexed colours
    int backgroundIndex = -1;
  };

  // Row and column count from 0 here, whereas Screen counts from 1.
  Seen at(int row, int column) const {
    VTermScreenCell cell{};
    vterm_screen_get_cell(screen_, VTermPos{row, column}, &cell);
    Seen seen;
    // libvterm gives 0 for a cell that was erased or never written; taking it as a space makes it
    // equal to a written blank.
    seen.glyph = cell.chars[0] == 0 ? U' ' : cell.chars[0];
    seen.bold = cell.attrs.bold;
    seen.blink = cell.attrs.blink;
    seen.indexedBelow16 = (VTERM_COLOR_IS_INDEXED(&cell.fg) && cell.fg.indexed.idx < 16) ||
                          (VTERM_COLOR_IS_INDEXED(&cell.bg) && cell.bg.indexed.idx < 16);
    if (VTERM_COLOR_IS_INDEXED(&cell.fg)) seen.foregroundIndex = cell.fg.indexed.idx;
    if (VTERM_COLOR_IS_INDEXED(&cell.bg)) seen.backgroundIndex = cell.bg.indexed.idx;
    // The conversion replaces the colour in place, so the palette numbers have to be read before
    // it.
    vterm_screen_convert_color_to_rgb(screen_, &cell.fg);
    vterm_screen_convert_color_to_rgb(screen_, &cell.bg);
    seen.foreground = {cell.fg.rgb.red, cell.fg.rgb.green, cell.fg.rgb.blue};
    seen.background = {cell.bg.rgb.red, cell.bg.rgb.green, cell.bg.rgb.blue};
    return seen;
  }

  VTermPos cursor() const {
    VTermPos pos{};
    vterm_state_get_cursorpos(vterm_obtain_state(vt_.get()), &pos);
    return pos;
  }

  // Both fields are set from the settermprop callback while bytes are fed, so they hold the state
  // after the latest feed.
  bool cursorVisible = true;
  int cursorShape = 0;

 private:
  std::unique_ptr<VTerm, void (*)(VTerm*)> vt_;
  VTermScreen* screen_ = nullptr;
};

// Each byte of `text` is a code page 437 code and fills one cell, moving right without wrapping.
// The cast keeps codes from 128 up positive where char is signed: '\xda' becomes 218.
void put(Screen& screen, int row, int column, std::string_view text, CellAttribute attribute) {
  for (char c : text) screen.put(row, column++, Cell{static_cast<std::uint8_t>(c), attribute});
}

// A board-like screen: a framed title in the PC's own colours, box lines, accented letters,
// a blinking prompt and the last column and row used.
Screen sampleScreen() {
  Screen screen;
  // The attribute's values are foreground, blink and background, in that order.
  screen.fill(CellAttribute{3, false, 0});
  // One corner, 38 line pieces and one corner fill the 40 columns exactly; the row under the title
  // adds up in the same way, 1 + 18 + 1 + 19 + 1.
  put(screen, 1, 1, "\xda" + std::string(38, '\xc4') + "\xbf", {6, false, 0});
  put(screen, 2, 1, "\xb3", {6, false, 0});
  put(screen, 2, 40, "\xb3", {6, false, 0});
  put(screen, 3, 1, "\xc3" + std::string(18, '\xcd') + "\xc2" + std::string(19, '\xc4') + "\xb4",
      {6, false, 0});
  put(screen, 5, 10, " Z I B O - Z A B O ", {12, false, 6});
  put(screen, 8, 15, "les crustac\x82s", {1, false, 0});
  put(screen, 9, 15, "r\x8agles du jeu \x85 \x97", {14, false, 4});
  put(screen, 14, 3, "TAPEZ VOTRE SOLUTION", {5, true, 0});
  put(screen, 20, 10, "\xc0\xc1\xc5\xd9 \xdb", {15, false, 7});
  // In a terminal of 25 by 40 this is the bottom right corner, where wrapping after the character
  // would scroll the whole screen.
  put(screen, 25, 40, "X", {10, false, 1});
  return screen;
}

// Every cell of the emulator's screen against the console's screen, in the layout that a
// terminal of that size gets.
void expectShows(const Emulator& emulator, const Screen& screen, TerminalSize size, bool blinkShown,
                 const std::string& where) {
  // The expected layout is worked out here independently of the renderer. 31x101 gives two columns
  // a cell, 3 rows above and (101 - 80) / 2 = 10 columns on the left; 25x79 gives one column a
  // cell and 19 on the left.
  const int width = size.columns >= 80 ? 2 : 1;
  const int top = (size.rows - 25) / 2;
  const int left = (size.columns - 40 * width) / 2;
  for (int row = 1; row <= 25; ++row) {
    for (int column = 1; column <= 40; ++column) {
      const Cell& cell = screen.at(row, column);
      // In the hidden phase a blinking cell must show a blank on its own background, so its glyph
      // changes but its background is still checked.
      const bool hidden = cell.attribute.blink && !blinkShown;
      const std::uint8_t code = hidden ? ' ' : cell.code;
      // The second column has a code of its own, looked up from the cell's code, and is not simply
      // taken as blank.
      const std::uint8_t second = hidden ? ' ' : secondColumnCode(cell.code);
      for (int part = 0; part < width; ++part) {
        // From the screen's count from 1 to the emulator's from 0: at 31x101, row 1, column 40,
        // second part is row 3, column 10 + 78 + 1 = 89.
        const Emulator::Seen seen = emulator.at(top + row - 1, left + (column - 1) * width + part);
        const char32_t expected = cp437ToUnicode(part == 0 ? code : second);
        SCOPED_TRACE(where + " row " + std::to_string(row) + " column " + std::to_string(column) +
                     " part " + std::to_string(part));
        EXPECT_EQ(seen.glyph, expected);
        // A blank shows no foreground, so the renderer is free to leave any colour set there.
        if (!hidden && expected != U' ') {
          EXPECT_EQ(seen.foreground, pcColorRgb(cell.attribute.foreground));
        }
        EXPECT_EQ(seen.background, pcColorRgb(cell.attribute.background));
        // Bright colours have to come from the colour codes alone; bold would also change how the
        // letters look.
        EXPECT_FALSE(seen.bold);
        EXPECT_FALSE(seen.blink);  // blinking is drawn by the host, not left to the terminal
      }
    }
  }
}

// A terminal of `size` drawn into as the host loop does: each screen the next frame, its bytes
// fed to the emulator.
struct DrawnTerminal {
  DrawnTerminal(TerminalCapabilities terminalCaps, TerminalSize size)
      : caps(std::move(terminalCaps)),
        renderer(caps, GlyphSet::Unicode),
        emulator(size.rows, size.columns) {
    renderer.setTerminalSize(size);
  }
  // Draws `screen` in the blink phase `blinkShown`; the bytes written.
  std::string draw(const Screen& screen, bool blinkShown = true) {
    // A new string for each frame, so its size is what this frame alone cost.
    std::string out;
    frames.render(screen, blinkShown, out);
    emulator.feed(out);
    return out;
  }

  // Members are built in the order of declaration: the renderer refers to `caps` and `frames` to
  // the renderer, so each must come after what it refers to.
  TerminalCapabilities caps;  // the renderer keeps a reference to it
  ScreenRenderer renderer;
  Frames frames{renderer};
  Emulator emulator;
};

// The sizes lie at the edges of the layout rule: 40 columns is the narrowest that fits, 79 still
// gives one column a cell, 80 is the first to give two, and 31x101 leaves margins with an odd
// remainder. A new renderer and emulator each time make every case a first, full drawing.
TEST(ScreenRendererTest, EveryLayoutShowsTheConsolesCells) {
  const TerminalCapabilities caps = capabilities("xterm-256color", "truecolor");
  const Screen screen = sampleScreen();
  for (TerminalSize size :
       {TerminalSize{25, 40}, TerminalSize{25, 79}, TerminalSize{25, 80}, TerminalSize{31, 101}}) {
    for (bool blinkShown : {true, false}) {
      ScreenRenderer renderer(caps, GlyphSet::Unicode);
      Frames frames(renderer);
      renderer.setTerminalSize(size);
      std::string out;
      frames.render(screen, blinkShown, out);
      Emulator emulator(size.rows, size.columns);
      emulator.feed(out);
      expectShows(emulator, screen, size, blinkShown,
                  std::to_string(size.rows) + "x" + std::to_string(size.columns));
      // The screen counts as blinking in both phases, even while its blinking cells are hidden.
      EXPECT_TRUE(frames.shown().blinks());
    }
  }
}

// The number of bytes stands for the work done. The prompt has 20 letters of two columns, so
// hiding it takes 40 blanks, with 40 bytes more for the move and the colours. The comparison after
// each short output shows that the cells left out were still right on the terminal.
TEST(ScreenRendererTest, OnlyChangedCellsAreWrittenAndNothingWhenNothingChanged) {
  const TerminalSize size{25, 80};
  DrawnTerminal terminal(capabilities("xterm-256color", "truecolor"), size);
  Screen screen = sampleScreen();
  terminal.draw(screen);
  EXPECT_EQ(terminal.draw(screen), "");

  screen.put(7, 15, Cell{'E', {6, false, 0}});
  screen.put(7, 16, Cell{'U', {6, false, 0}});
  // One move, two colours, two cells of two columns.
  EXPECT_LT(terminal.draw(screen).size(), 50u);
  expectShows(terminal.emulator, screen, size, true, "after two letters");

  // A blink phase rewrites the blinking cells and nothing else.
  EXPECT_LT(terminal.draw(screen, false).size(), 20u * 2 + 40u);
  expectShows(terminal.emulator, screen, size, false, "blink hidden");
}

// The clear leaves every cell blank on black where the terminal erases in the pen's colour
// (bce): a blank is written only where it is on another colour, or over a letter. Without bce
// the clear's blanks take the terminal's own background, and every cell is written.
TEST(ScreenRendererTest, CellsTheTerminalAlreadyShowsAreNotWrittenAgain) {
  const TerminalSize size{25, 80};
  Screen screen;
  screen.fill(CellAttribute{7, false, 0});
  put(screen, 12, 20, "A", {14, false, 0});
  put(screen, 13, 20, "  ", {7, false, 4});
  {
    DrawnTerminal terminal(capabilities("xterm-256color", "truecolor"), size);
    const std::string first = terminal.draw(screen);
    expectShows(terminal.emulator, screen, size, true, "first frame");
    EXPECT_EQ(first.find("X"), first.rfind("X")) << "one erase, for the blue blanks";
    EXPECT_LT(first.size(), 120u);
    // The blanks' foreground alone changes (as when the game clears in another colour), then
    // the letter goes: only its cell is written, as an erase.
    screen.fill(CellAttribute{3, false, 0});
    put(screen, 12, 20, "A", {14, false, 0});
    put(screen, 13, 20, "  ", {7, false, 4});
    EXPECT_EQ(terminal.draw(screen), "");
    put(screen, 12, 20, " ", {3, false, 0});
    const std::string erased = terminal.draw(screen);
    EXPECT_LT(erased.size(), 30u);
    expectShows(terminal.emulator, screen, size, false, "letter erased");
  }
  {
    DrawnTerminal terminal(capabilities("screen-256color", "truecolor"), size);
    const std::string first = terminal.draw(screen);
    EXPECT_GE(static_cast<std::size_t>(std::count(first.begin(), first.end(), ' ')),
              2u * 40 * 25 - 4);
    expectShows(terminal.emulator, screen, size, true, "without bce");
  }
}

TEST(ScreenRendererTest, ColoursFollowWhatTheTerminalTakes) {
  const Screen screen = sampleScreen();
  const TerminalSize size{25, 40};
  {
    // 16 colours: the ANSI numbers of the PC colours, bright ones without bold, even on an
    // entry that knows only eight.
    const TerminalCapabilities caps = capabilities("xterm", "");
    EXPECT_EQ(caps.colorMode, ColorMode::Ansi16);
    DrawnTerminal terminal(caps, size);
    terminal.draw(screen);
    // An exact comparison is possible because the emulator's first 16 entries were set to the PC's
    // colours.
    expectShows(terminal.emulator, screen, size, true, "16 colours");
  }
  {
    // 256 colours: the nearest of the cube and greys, never the user's first 16.
    const TerminalCapabilities caps = capabilities("xterm-256color", "");
    EXPECT_EQ(caps.colorMode, ColorMode::Indexed256);
    DrawnTerminal terminal(caps, size);
    terminal.draw(screen);
    const Emulator& emulator = terminal.emulator;
    // Counted from 0: the title starts at column 10 with a space, so its 'Z' is in column 11 of
    // row 5.
    const Emulator::Seen title = emulator.at(4, 10);  // 'Z', light red on brown
    EXPECT_EQ(title.glyph, U'Z');
    // A cube index is 16 + 36r + 6g + b, with levels 00, 5f, 87, af, d7 and ff. Brown, #AA5500, is
    // nearest to levels 3, 1 and 0: 16 + 108 + 6 = 130.
    EXPECT_EQ(title.backgroundIndex, 130);               // #af5f00: brown stays brown
    EXPECT_EQ(title.foregroundIndex, 203);               // #ff5f5f
    EXPECT_EQ(emulator.at(8, 19).foregroundIndex, 227);  // #ffff5f: yellow stays yellow
    // The first 16 entries are often changed by the user's colour scheme, so neither colour of any
    // cell may use them.
    for (int row = 0; row < 25; ++row) {
      for (int column = 0; column < 40; ++column)
        EXPECT_FALSE(emulator.at(row, column).indexedBelow16);
    }
  }
}

TEST(ScreenRendererTest, CursorOnlyWhileShownWithItsShape) {
  DrawnTerminal terminal(capabilities("xterm-256color", "truecolor"), TerminalSize{27, 84});
  const Emulator& emulator = terminal.emulator;
  Screen screen = sampleScreen();
  terminal.draw(screen);
  EXPECT_FALSE(emulator.cursorVisible);

  screen.setCursor(12, 23);
  screen.setCursorVisible(true);
  terminal.draw(screen);
  EXPECT_TRUE(emulator.cursorVisible);
  EXPECT_EQ(emulator.cursorShape, VTERM_PROP_CURSORSHAPE_UNDERLINE);
  // 27x84 leaves one row above and two columns on the left; console row 12, column 23 becomes row
  // 12, column 46 counted from 0.
  EXPECT_EQ(emulator.cursor().row, 1 + 11);
  EXPECT_EQ(emulator.cursor().col, 2 + 22 * 2);

  // A letter typed at the cursor: drawn, and the cursor comes back after it.
  screen.put(12, 23, Cell{'A', {0, false, 6}});
  screen.setCursor(12, 24);
  screen.setCursorShape(CursorShape::LowerHalf);
  terminal.draw(screen);
  EXPECT_EQ(emulator.at(12, 46).glyph, U'A');
  EXPECT_TRUE(emulator.cursorVisible);
  EXPECT_EQ(emulator.cursorShape, VTERM_PROP_CURSORSHAPE_BLOCK);
  // One console column further is two terminal columns further: 48.
  EXPECT_EQ(emulator.cursor().col, 2 + 23 * 2);

  screen.setCursorVisible(false);
  terminal.draw(screen);
  EXPECT_FALSE(emulator.cursorVisible);
}

// Counts what a byte stream makes a terminal do, beyond printing text.
struct ControlCount {
  int controls = 0;  // C0 and C1 controls (line feeds, bells, backspaces ...)
  int otherSequences = 0;
  std::u32string text;
};

// Runs the bytes through libvterm's parser with callbacks that only count. Since no screen state
// takes part, the 25 by 80 given here does not affect the result.
ControlCount countControls(const std::string& bytes) {
  ControlCount count;
  std::unique_ptr<VTerm, void (*)(VTerm*)> vt(vterm_new(25, 80), vterm_free);
  // In UTF-8 mode the parser leaves continuation bytes in the text; otherwise the 94 in a box
  // line's E2 94 80 could pass for a C1 control.
  vterm_set_utf8(vt.get(), 1);
  static const VTermParserCallbacks callbacks = {
      .text =
          [](const char* bytes, std::size_t length, void* user) {
            // Handed everything up to the end of the input: takes the run before the next C0
            // control, counting C1 controls (U+0080 to U+009F) as controls too.
            auto* count = static_cast<ControlCount*>(user);
            // The number of bytes taken is handed back to the parser, which goes on from the first
            // one left.
            std::size_t used = 0;
            while (used < length) {
              const auto byte = static_cast<unsigned char>(bytes[used]);
              // A C0 control or DEL is left for the parser, which passes it to the control
              // callback, where it is counted once.
              if (byte < 0x20 || byte == 0x7f) break;
              // In UTF-8 a C1 control is C2 followed by 80 to 9F: U+0085 arrives as C2 85. From C2
              // A0 on the characters are printable.
              if (byte == 0xc2 && used + 1 < length &&
                  static_cast<unsigned char>(bytes[used + 1]) < 0xa0) {
                ++count->controls;
              }
              // One mark for each character, whatever it was, so only the length of `text` means
              // something. Continuation bytes, 10xxxxxx in binary, add nothing: the two bytes C3
              // A9 count as one.
              if ((byte & 0xc0) != 0x80) count->text += U'?';
              ++used;
            }
            return static_cast<int>(used);
          },
      .control =
          [](unsigned char, void* user) {
            ++static_cast<ControlCount*>(user)->controls;
            return 1;
          },
      .escape =
          [](const char* bytes, std::size_t length, void* user) {
            // Only the character set reset of sgr0, ESC ( B.
            if (std::string_view(bytes, length) != "(B")
              ++static_cast<ControlCount*>(user)->otherSequences;
            return 1;
          },
      .csi =
          [](const char* leader, const long*, int, const char* intermediates, char command,
             void* user) {
            // Moves, colours and erasing; cursor modes and shapes.
            const std::string_view allowed =
                leader == nullptr && intermediates == nullptr ? "HmJCDABGX" : "hlq";
            // A private leader or an intermediate selects the second list: ESC [ ? 25 l is sought
            // in "hlq", ESC [ 5 ; 3 H in the first list.
            if (allowed.find(command) == std::string_view::npos) {
              ++static_cast<ControlCount*>(user)->otherSequences;
            }
            return 1;
          },
      .osc =
          [](const char*, std::size_t, void* user) {
            ++static_cast<ControlCount*>(user)->otherSequences;
            return 1;
          },
      .dcs =
          [](const char*, std::size_t, void* user) {
            ++static_cast<ControlCount*>(user)->otherSequences;
            return 1;
          },
      .resize = nullptr,
  };
  // The parser writes to `count` through this pointer, so the count has to live until the input is
  // written.
  vterm_parser_set_callbacks(vt.get(), &callbacks, &count);
  vterm_input_write(vt.get(), bytes.data(), bytes.size());
  return count;
}

TEST(ScreenRendererTest, NoCellByteReachesTheTerminalAsAControl) {
  // A name typed with every control code and every byte from 128 to 255, as line entry
  // echoes it.
  Screen screen;
  for (int code = 0; code < 256; ++code) {
    // Forty codes to a row from row 10: code 0 is at row 10, column 1, and code 255 at row 16,
    // column 16. The brown background sets the blanks among the codes apart from the empty screen.
    screen.put(10 + code / 40, 1 + code % 40, Cell{static_cast<std::uint8_t>(code), {0, false, 6}});
  }
  for (GlyphSet glyphs : {GlyphSet::Unicode, GlyphSet::Ascii}) {
    for (TerminalSize size : {TerminalSize{25, 40}, TerminalSize{25, 80}}) {
      const TerminalCapabilities caps = capabilities("xterm-256color", "truecolor");
      ScreenRenderer renderer(caps, glyphs);
      Frames frames(renderer);
      renderer.setTerminalSize(size);
      std::string out;
      frames.render(screen, true, out);
      const ControlCount count = countControls(out);
      EXPECT_EQ(count.controls, 0);
      EXPECT_EQ(count.otherSequences, 0);
      // The 256 codes as text; the rows of blanks around them are erased.
      EXPECT_EQ(count.text.size(), 256u * static_cast<std::size_t>(size.columns / 40));
      // expectShows expects Unicode glyphs, so the picture is compared only for that set; for the
      // ASCII set it is enough that no byte has its high bit set.
      if (glyphs == GlyphSet::Unicode) {
        Emulator emulator(size.rows, size.columns);
        emulator.feed(out);
        expectShows(emulator, screen, size, true, "every code");
      } else {
        for (unsigned char c : out) EXPECT_LT(c, 0x80);
      }
    }
  }
}

TEST(ScreenRendererTest, ASmallTerminalAsksForMoreRoomAndTheScreenComesBackWhole) {
  const TerminalCapabilities caps = capabilities("xterm-256color", "truecolor");
  ScreenRenderer renderer(caps, GlyphSet::Unicode);
  Frames frames(renderer);
  const Screen screen = sampleScreen();
  renderer.setTerminalSize({20, 60});
  std::string out;
  frames.render(screen, true, out);
  EXPECT_FALSE(renderer.fits());
  Emulator small(20, 60);
  small.feed(out);
  std::u32string row;
  // The message is a single line at this width and stands in the middle of the 20 rows: row 9,
  // counted from 0.
  for (int column = 0; column < 60; ++column) row += small.at(9, column).glyph;
  EXPECT_NE(row.find(U"Agrandissez la fenêtre (40x25)"), std::u32string::npos);
  EXPECT_FALSE(small.cursorVisible);

  // Nothing more is written while it stays small, whatever the game draws underneath.
  out.clear();
  // The blink phase changes too, which would normally rewrite the prompt.
  frames.render(sampleScreen(), false, out);
  EXPECT_EQ(out, "");

  // The screen is the same as before, so the new size alone must bring a full redraw.
  renderer.setTerminalSize({25, 80});
  out.clear();
  frames.render(screen, true, out);
  // The emulator must grow before it takes the bytes, which are laid out for 80 columns. The
  // comparison covers all of its 25 by 80 cells, so it would also find remains of the message.
  small.resize({25, 80});
  small.feed(out);
  expectShows(small, screen, {25, 80}, true, "grown");
}

TEST(ScreenRendererTest, ColourModeFromTheChoiceTheTerminalAndItsEntry) {
  struct Case {
    ColorChoice choice;
    bool trueColorAnswered;
    ColorHints hints;
    ColorMode expected;
  };
  // An explicit choice wins over everything, even over a terminal that answered for true colour.
  // With Auto, that answer, the entry's RGB flag, 1 << 24 colours or the COLORTERM hint is each
  // enough for true colour, even with an entry of eight; otherwise the entry's number of colours
  // decides.
  const Case cases[] = {
      {ColorChoice::Auto, false, {.terminfoColors = 8}, ColorMode::Ansi16},  // stock xterm
      {ColorChoice::Auto, false, {.terminfoColors = 256}, ColorMode::Indexed256},
      {ColorChoice::Auto, true, {.terminfoColors = 8}, ColorMode::TrueColor},
      {ColorChoice::Auto,
       false,
       {.terminfoColors = 256, .terminfoRgb = true},
       ColorMode::TrueColor},
      {ColorChoice::Auto, false, {.terminfoColors = 1 << 24}, ColorMode::TrueColor},
      {ColorChoice::Auto,
       false,
       {.terminfoColors = 8, .colorTermTrueColor = true},
       ColorMode::TrueColor},
      {ColorChoice::Ansi16, true, {.terminfoColors = 256}, ColorMode::Ansi16},
      {ColorChoice::Indexed256, false, {.terminfoColors = 8}, ColorMode::Indexed256},
      {ColorChoice::TrueColor, false, {}, ColorMode::TrueColor},
  };
  for (const Case& c : cases) {
    TerminalFeatures features;
    features.trueColor = c.trueColorAnswered;
    EXPECT_EQ(chooseColorMode(c.choice, features, c.hints), c.expected)
        << static_cast<int>(c.choice) << " colors " << c.hints.terminfoColors;
  }
  // 256 colours asked of an eight-colour entry still give the cube's indices.
  TerminalCapabilities caps = capabilities("xterm", "");
  caps.useColors(ColorMode::Indexed256);
  // The table is indexed by PC colour, so entry 6 is brown, and 130 is its nearest colour in the
  // cube.
  EXPECT_EQ(caps.background[6], "\x1b[48;5;130m");
}

TEST(ScreenRendererTest, ThePalettesBytesSetThePcColoursInAnsiOrder) {
  // OSC 4 sets one palette entry by its ANSI number. Entry 1 therefore gets the PC's red, its
  // colour 4, and entry 4 the PC's blue, its colour 1.
  const std::string set = pcPaletteSequence();
  EXPECT_NE(set.find("\x1b]4;3;#AA5500\x1b\\"), std::string::npos);  // brown in yellow's place
  EXPECT_NE(set.find("\x1b]4;1;#AA0000\x1b\\"), std::string::npos);
  EXPECT_NE(set.find("\x1b]4;4;#0000AA\x1b\\"), std::string::npos);
  EXPECT_NE(set.find("\x1b]4;15;#FFFFFF\x1b\\"), std::string::npos);
  // Without a number OSC 104 resets the whole palette.
  EXPECT_EQ(paletteResetSequence(), "\x1b]104\x1b\\");
}

TEST(ScreenRendererTest, NoTerminfoPaddingReachesTheTerminal) {
  EXPECT_EQ(withoutPadding("\x1b[H\x1b[J$<50>"), "\x1b[H\x1b[J");
  // Padding is a number between $< and >, perhaps with a decimal part and the flags * and /. "$5>"
  // lacks the < and "$<x>" has no number, so both stay as text.
  EXPECT_EQ(withoutPadding("a$<2*/>b$<1.5>c$5>$<x>"), "abc$5>$<x>");
  for (const char* term : {"vt100", "vt220", "linux", "xterm", "screen"}) {
    SCOPED_TRACE(term);
    const TerminalCapabilities caps = capabilities(term, "");
    std::string out;
    caps.moveTo(out, 3, 7);
    // Both the single strings and a whole drawn frame are searched, so a sequence that reaches the
    // output by another way is covered too.
    for (const std::string& text :
         {out, caps.clearScreen, caps.resetAttributes, caps.hideCursor, caps.showCursor,
          caps.enterAltScreen, caps.exitAltScreen, caps.cursorForward, caps.columnAddress}) {
      EXPECT_EQ(text.find("$<"), std::string::npos) << text;
    }
    ScreenRenderer renderer(caps, GlyphSet::Unicode);
    Frames frames(renderer);
    renderer.setTerminalSize({25, 80});
    std::string drawn;
    frames.render(sampleScreen(), true, drawn);
    EXPECT_EQ(drawn.find("$<"), std::string::npos);
  }
}

TEST(ScreenRendererTest, BlackMarginsAStatusLineAndDoubleWidthLines) {
  const TerminalCapabilities caps = capabilities("xterm-256color", "truecolor");
  const Screen screen = sampleScreen();
  {
    ScreenRenderer renderer(caps, GlyphSet::Unicode);
    Frames frames(renderer);
    renderer.setStatusLine("son : oui");
    // 27 rows leave one above the screen and one below it, row 26 counted from 0, which holds the
    // status line; 90 columns leave 5 on each side.
    const TerminalSize size{27, 90};
    renderer.setTerminalSize(size);
    std::string out;
    frames.render(screen, true, out);
    Emulator emulator(size.rows, size.columns);
    emulator.feed(out);
    expectShows(emulator, screen, size, true, "with a status line");
    EXPECT_EQ(emulator.at(0, 0).background, (Rgb{0, 0, 0}));  // a margin
    EXPECT_EQ(emulator.at(26, 89).background, (Rgb{0, 0, 0}));
    std::u32string status;
    for (int column = 0; column < size.columns; ++column) status += emulator.at(26, column).glyph;
    EXPECT_NE(status.find(U"son : oui"), std::u32string::npos);
    // A new text, shorter or longer, takes the whole row: nothing of the old one is left, and
    // nothing else is written.
    for (const char* text : {"son : pas de carte son", "son"}) {
      renderer.setStatusLine(text);
      out.clear();
      frames.render(screen, true, out);
      // The limit is 180 bytes, about two for each column of one row, while redrawing the 80 by 25
      // columns of the screen would take far more.
      EXPECT_LT(out.size(), 2u * static_cast<std::size_t>(size.columns));
      emulator.feed(out);
      std::u32string row;
      for (int column = 0; column < size.columns; ++column) row += emulator.at(26, column).glyph;
      // Each char becomes one char32_t, which is right only because these texts are ASCII.
      const std::u32string shown(text, text + std::strlen(text));
      // An odd remainder goes to the right: "son" has 87 blanks around it, 43 before and 44 after.
      const std::size_t left = (static_cast<std::size_t>(size.columns) - shown.size()) / 2;
      EXPECT_EQ(row, std::u32string(left, U' ') + shown +
                         std::u32string(size.columns - left - shown.size(), U' '))
          << text;
    }
  }
  {
    TerminalFeatures features;
    features.doubleWidthLines = true;
    ScreenRenderer renderer(caps, GlyphSet::Unicode, features);
    Frames frames(renderer);
    // A double-width line of 84 columns holds 42 characters, which leaves one on each side of the
    // screen's 40.
    renderer.setTerminalSize({25, 84});
    std::string out;
    frames.render(screen, true, out);
    std::size_t lines = 0;
    // ESC # 6 makes a line double-width and applies to the cursor's line alone, so each of the 25
    // rows needs its own.
    for (std::size_t at = out.find("\x1b#6"); at != std::string::npos;
         at = out.find("\x1b#6", at + 1)) {
      ++lines;
    }
    EXPECT_EQ(lines, 25u);
    Emulator emulator(25, 84);
    emulator.feed(out);
    // One double-width column a cell, the screen centred in the line's 42.
    EXPECT_EQ(emulator.at(4, 1 + 10).glyph, U'Z');
    // The title's letters have spaces between them, so 'I' is two cells after 'Z'. A renderer that
    // still wrote two columns a cell would put it four further on.
    EXPECT_EQ(emulator.at(4, 1 + 12).glyph, U'I');
  }
}

TEST(ScreenRendererTest, TheRequestForMoreRoomWrapsToANarrowTerminal) {
  const TerminalCapabilities caps = capabilities("xterm-256color", "truecolor");
  ScreenRenderer renderer(caps, GlyphSet::Unicode);
  Frames frames(renderer);
  renderer.setTerminalSize({10, 16});
  std::string out;
  frames.render(sampleScreen(), true, out);
  Emulator emulator(10, 16);
  emulator.feed(out);
  std::u32string text;
  for (int row = 0; row < 10; ++row) {
    for (int column = 0; column < 16; ++column) {
      // Blanks are dropped, so where the lines break and how they are centred does not matter; the
      // letters only have to be complete and in order from row to row.
      if (emulator.at(row, column).glyph != U' ') text += emulator.at(row, column).glyph;
    }
  }
  EXPECT_EQ(text, U"Agrandissezlafenêtre(40x25)");
}

}  // namespace
}  // namespace zz
