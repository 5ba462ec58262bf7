#pragma once

#include <string>
#include <utility>

namespace zz {

// Thrown to end the program on an error it cannot go past ("Illegal function call",
// "Out of DATA", "Syntax error", "*Break*"). It unwinds to the program's runner, which shows
// the message on the screen and hands the stop to the host; nothing exits deep inside.
class FatalStop {
 public:
  explicit FatalStop(std::string message) : message_(std::move(message)) {}
  const std::string& message() const { return message_; }

 private:
  std::string message_;
};

inline constexpr const char* kIllegalFunctionCall = "Illegal function call";

}  // namespace zz
