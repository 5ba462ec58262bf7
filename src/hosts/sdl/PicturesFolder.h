#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zz {

// The folder XDG_PICTURES_DIR names in the text of a user-dirs.dirs file, for the home folder
// `home`: the last line that sets it, if its value is one of the two forms the file is written
// in, "$HOME/..." or an absolute "/...", quoted, with backslash escapes. Nothing where it is
// not set or set in any other way (the file is shell syntax: anything else would need a shell).
std::optional<std::string> userDirsPictures(std::string_view text, std::string_view home);

// Where the screenshots go: the desktop's pictures folder (XDG_PICTURES_DIR in
// `configHome`/user-dirs.dirs, `configHome` being $XDG_CONFIG_HOME where absolute, else
// `home`/.config), else `home`/Pictures, else `home`; each only if it is a folder. Nothing
// without an absolute home folder that exists.
std::optional<std::string> picturesFolder(const char* home, const char* configHome);

}  // namespace zz
