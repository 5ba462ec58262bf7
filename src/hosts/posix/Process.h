#pragma once

namespace zz {

// Descriptors 0, 1 and 2 open, on /dev/null where they were closed: a file opened later (the
// recording) must never become standard error, which the sound sends elsewhere while it plays.
// False where that cannot be done.
bool openStandardDescriptors();

// Ends the process by `signal` with its default action, as if it had never been caught, so the
// parent sees what ended it (a shell shows 128 + n).
[[noreturn]] void dieOf(int signal);

}  // namespace zz
