#pragma once

#include <string>
#include <utility>
#include <variant>

namespace zz {

// Why something could not be opened (a host, the sound, a library, a file): one line in the
// player's words, without the program's name, which whoever shows it adds.
struct OpenFailure {
  std::string reason;
};

// What opening gives: the thing opened, or the one line that says why it could not be had.
// Every open in the hosts answers this way, so whoever opens reports a failure one way.
template <typename T>
class Opened {
 public:
  Opened(T value) : result_(std::move(value)) {}  // NOLINT: an opened thing converts
  Opened(OpenFailure failure) : result_(std::move(failure)) {}  // NOLINT: so does a failure

  explicit operator bool() const { return std::holds_alternative<T>(result_); }
  T& operator*() { return std::get<T>(result_); }
  const T& operator*() const { return std::get<T>(result_); }
  T* operator->() { return &std::get<T>(result_); }
  const T* operator->() const { return &std::get<T>(result_); }
  // The reason; only where nothing was opened.
  const std::string& failure() const { return std::get<OpenFailure>(result_).reason; }

 private:
  std::variant<T, OpenFailure> result_;
};

}  // namespace zz
