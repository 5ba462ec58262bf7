#include "hosts/sdl/PicturesFolder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <optional>
#include <string>

namespace zz {
namespace {

constexpr std::string_view kKey = "XDG_PICTURES_DIR=";
constexpr std::string_view kHomePrefix = "$HOME";

bool isFolder(const std::string& path) {
  struct stat status {};
  return stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

// A small text file whole; nothing where it cannot be read.
std::optional<std::string> fileText(const std::string& path) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  std::string text;
  char buffer[4096];
  ssize_t got = 0;
  while ((got = read(fd, buffer, sizeof buffer)) > 0)
    text.append(buffer, static_cast<std::size_t>(got));
  close(fd);
  if (got < 0) return std::nullopt;
  return text;
}

bool isBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r';
}

// The value of one "KEY=..." line's right-hand side, unquoted; nothing unless it is one quoted
// word with no expansion in it but a leading $HOME.
std::optional<std::string> quotedValue(std::string_view rest, std::string_view home) {
  if (rest.empty() || rest.front() != '"') return std::nullopt;
  rest.remove_prefix(1);
  std::string value;
  bool fromHome = false;
  if (rest.starts_with(kHomePrefix)) {
    const std::string_view after = rest.substr(kHomePrefix.size());
    if (after.empty() || after.front() == '/' || after.front() == '"') {
      fromHome = true;
      rest = after;
    }
  }
  std::size_t at = 0;
  for (; at < rest.size() && rest[at] != '"'; ++at) {
    char c = rest[at];
    if (c == '\\') {
      if (++at == rest.size()) return std::nullopt;
      c = rest[at];
    } else if (c == '$' || c == '`') {
      return std::nullopt;  // an expansion only a shell could make
    }
    if (c == '\0') return std::nullopt;
    value += c;
  }
  if (at == rest.size()) return std::nullopt;  // no closing quote
  for (++at; at < rest.size(); ++at) {
    if (!isBlank(rest[at])) return std::nullopt;
  }
  if (fromHome) return std::string(home) + value;
  if (value.empty() || value.front() != '/') return std::nullopt;
  return value;
}

}  // namespace

std::optional<std::string> userDirsPictures(std::string_view text, std::string_view home) {
  std::optional<std::string> found;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    while (!line.empty() && isBlank(line.front())) line.remove_prefix(1);
    if (!line.starts_with(kKey)) continue;
    // A later line sets it again, as in the shell: a malformed last one undoes an earlier one.
    found = quotedValue(line.substr(kKey.size()), home);
  }
  return found;
}

std::optional<std::string> picturesFolder(const char* home, const char* configHome) {
  if (home == nullptr || home[0] != '/' || !isFolder(home)) return std::nullopt;
  std::string homeFolder = home;
  while (homeFolder.size() > 1 && homeFolder.back() == '/') homeFolder.pop_back();
  const std::string config = configHome != nullptr && configHome[0] == '/'
                                 ? std::string(configHome)
                                 : homeFolder + "/.config";
  if (const auto text = fileText(config + "/user-dirs.dirs")) {
    const auto pictures = userDirsPictures(*text, homeFolder);
    if (pictures && isFolder(*pictures)) return pictures;
  }
  if (isFolder(homeFolder + "/Pictures")) return homeFolder + "/Pictures";
  return homeFolder;
}

}  // namespace zz
