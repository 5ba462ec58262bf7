#pragma once

#include <gtest/gtest.h>

#include <string>

#include "console/Console.h"
#include "console/FatalStop.h"
#include "console/Utf8.h"
#include "hosts/headless/HeadlessHost.h"
#include "hosts/pc/ScreenText.h"

namespace zz {

// A console on the headless host, with helpers that read the screen as text.
class ConsoleTest : public ::testing::Test {
 protected:
  // Columns `first` to `last` of `row`, as UTF-8.
  std::string cells(int row, int first, int last) const {
    return zz::rowText(console.screen(), row, {first, last});
  }
  std::string rowText(int row) const { return zz::rowText(console.screen(), row); }
  CellAttribute attributeAt(int row, int column) const {
    return console.screen().at(row, column).attribute;
  }
  std::pair<int, int> cursor() const {
    return {console.screen().cursorRow(), console.screen().cursorColumn()};
  }
  // The message of the FatalStop that `action` throws, or "" if none.
  template <typename Action>
  static std::string stopMessage(Action action) {
    try {
      action();
    } catch (const FatalStop& stop) {
      return stop.message();
    }
    return "";
  }

  HeadlessHost host;
  Console console{host};
};

}  // namespace zz
