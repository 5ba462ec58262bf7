/*
 * Checks how the folder for saved pictures is chosen. userDirsPictures is tested on strings alone:
 * the text of a user-dirs.dirs file and a home path go in, a folder or nothing comes out.
 * picturesFolder is tested on real directories, because whether a folder exists decides the
 * result, so the fixture makes each home under a temporary folder. Home and config home are passed
 * as arguments, and the tests change no environment variable.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "hosts/sdl/PicturesFolder.h"
#include "support/TempFolder.h"

namespace zz {
namespace {

namespace fs = std::filesystem;

TEST(UserDirsPictures, OnlyTheTwoDocumentedFormsCount) {
  struct Case {
    const char* text;
    // std::nullopt when the text gives no usable folder, which is different from an empty path.
    std::optional<std::string> folder;
  };
  const Case cases[] = {
      {"XDG_PICTURES_DIR=\"$HOME/Images\"\n", "/home/lea/Images"},
      {"# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Bureau\"\n"
       "XDG_PICTURES_DIR=\"$HOME/Mes images\"\n",
       "/home/lea/Mes images"},
      {"  XDG_PICTURES_DIR=\"/srv/photos\"  \r\n", "/srv/photos"},
      {"XDG_PICTURES_DIR=\"$HOME/a \\\"quote\\\" \\$ \\\\\"", "/home/lea/a \"quote\" $ \\"},
      {"XDG_PICTURES_DIR=\"$HOME\"", "/home/lea"},
      // The last line that sets it wins, as in the shell, even when it is not usable.
      {"XDG_PICTURES_DIR=\"/one\"\nXDG_PICTURES_DIR=\"/two\"", "/two"},
      {"XDG_PICTURES_DIR=\"/one\"\nXDG_PICTURES_DIR=Images", std::nullopt},
      // What only a shell could read.
      {"XDG_PICTURES_DIR=$HOME/Images", std::nullopt},
      {"XDG_PICTURES_DIR=\"~/Images\"", std::nullopt},
      {"XDG_PICTURES_DIR=\"${HOME}/Images\"", std::nullopt},
      {"XDG_PICTURES_DIR=\"$HOMEDIR/Images\"", std::nullopt},
      {"XDG_PICTURES_DIR=\"$HOME/$USER\"", std::nullopt},
      {"XDG_PICTURES_DIR=\"$HOME/`id`\"", std::nullopt},
      {"XDG_PICTURES_DIR=\"Images\"", std::nullopt},
      {"XDG_PICTURES_DIR=\"$HOME/Images", std::nullopt},
      {"XDG_PICTURES_DIR=\"$HOME/Images\" # mine", std::nullopt},
      {"XDG_PICTURES_DIR=\"$HOME/Images\"\"more\"", std::nullopt},
      {"export XDG_PICTURES_DIR=\"$HOME/Images\"", std::nullopt},
      {"#XDG_PICTURES_DIR=\"$HOME/Images\"", std::nullopt},
      {"XDG_PICTURES_DIRS=\"$HOME/Images\"", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(userDirsPictures(c.text, "/home/lea"), c.folder) << c.text;
}

// A home folder of its own for each case, under the test's temporary folder.
class PicturesFolderTest : public testing::Test {
 protected:
  // Must stay declared before root_, which is initialised from its path.
  const TempFolder folder_{"pictures-folder"};
  const fs::path root_ = folder_.path();
};

TEST_F(PicturesFolderTest, TheDesktopsFolderThenPicturesThenHome) {
  struct Case {
    const char* name;
    std::vector<const char*> folders;  // made under the home folder
    const char* userDirs;              // .config/user-dirs.dirs, if any
    const char* expected;              // under the home folder
  };
  const Case cases[] = {
      {"french desktop", {"Images", "Pictures"}, "XDG_PICTURES_DIR=\"$HOME/Images\"\n", "Images"},
      {"named folder missing", {"Pictures"}, "XDG_PICTURES_DIR=\"$HOME/Images\"\n", "Pictures"},
      {"malformed entry", {"Images", "Pictures"}, "XDG_PICTURES_DIR=~/Images\n", "Pictures"},
      {"no pictures entry", {"Pictures"}, "XDG_MUSIC_DIR=\"$HOME/Musique\"\n", "Pictures"},
      {"no file", {"Pictures"}, nullptr, "Pictures"},
      {"nothing at all", {}, nullptr, ""},
      {"named folder is a file", {}, "XDG_PICTURES_DIR=\"$HOME/.bashrc\"\n", ""},
  };
  for (const Case& c : cases) {
    // All cases share one temporary folder, so each name must be unique: it is also the name of
    // that case's home.
    const fs::path home = root_ / c.name;
    fs::create_directories(home / ".config");
    for (const char* folder : c.folders) fs::create_directories(home / folder);
    // Every home gets this regular file, so the last case names something that exists and yet is
    // no folder, and the home itself is expected.
    std::ofstream(home / ".bashrc") << "# not a folder\n";
    if (c.userDirs != nullptr) std::ofstream(home / ".config" / "user-dirs.dirs") << c.userDirs;
    // Joining an empty path would add a trailing slash, so the home is written out on its own
    // here.
    const std::string expected = *c.expected == '\0' ? home.string() : (home / c.expected).string();
    EXPECT_EQ(picturesFolder(home.c_str(), nullptr), expected) << c.name;
  }
}

TEST_F(PicturesFolderTest, ConfigHomeAbsoluteOnlyAndAbsoluteEntries) {
  const fs::path home = root_ / "home";
  const fs::path config = root_ / "config";
  const fs::path elsewhere = root_ / "photos";
  // Pictures exists as well, so a wrong fall back to it would give a path that none of the
  // expectations below accept.
  for (const fs::path& folder : {home / ".config", home / "Pictures", config, elsewhere})
    fs::create_directories(folder);
  std::ofstream(config / "user-dirs.dirs") << "XDG_PICTURES_DIR=\"" << elsewhere.string() << "\"\n";
  // The trailing slash is kept in the result, which tells this entry apart from a fall back to the
  // bare home.
  std::ofstream(home / ".config" / "user-dirs.dirs") << "XDG_PICTURES_DIR=\"$HOME/\"\n";

  EXPECT_EQ(picturesFolder(home.c_str(), config.c_str()), elsewhere.string());
  // A relative XDG_CONFIG_HOME is to be ignored: the home's own .config counts.
  EXPECT_EQ(picturesFolder(home.c_str(), "config"), home.string() + "/");
  // An empty config home counts as unset, and a home that already ends in a slash must not give
  // two of them.
  EXPECT_EQ(picturesFolder((home.string() + "/").c_str(), ""), home.string() + "/");
}

TEST_F(PicturesFolderTest, NoFolderWithoutAHome) {
  // The cast gives the list a single element type, as a bare nullptr would not match the strings.
  for (const char* home : {static_cast<const char*>(nullptr), "", "relative/home"})
    EXPECT_EQ(picturesFolder(home, nullptr), std::nullopt) << (home ? home : "unset");
  // An absolute home is not enough: it must also exist.
  EXPECT_EQ(picturesFolder((root_ / "missing").c_str(), nullptr), std::nullopt);
}

}  // namespace
}  // namespace zz
