#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app/WordInbox.h"
#include "game/GameDataSlot.h"
#include "hosts/pc/Opened.h"

namespace zz {

// A word file named by its path on this machine, read for the inbox. The page never links it.

// The bytes of the file, or the one line that says why there are none: a file that cannot be
// opened or read, one over kMaxWordFileBytes, or anything but a regular file. Opens regular
// files only and never blocks: a FIFO, a device, a socket or a folder is refused
// at once, without waiting for a writer or reading on forever. `shownName` begins the refusal
// and must already be printable.
Opened<std::vector<std::uint8_t>> readFileBytes(const std::string& path,
                                                std::string_view shownName);

// --words and --check-words: the file taken in under its whole path, made printable, every
// fault listed.
TakenWordFile takeWordFileAt(const std::string& path);

// The name --words and --check-words show for `path`, the one takeWordFileAt's refusal reads.
std::string shownPath(std::string_view path);

// A file dropped on the window: its lists offered to `slot` and no lines, or its refusal's
// lines under the file's own name, as offerWordFile gives them.
std::vector<std::string> offerWordFileAt(GameDataSlot& slot, const std::string& path);

}  // namespace zz
