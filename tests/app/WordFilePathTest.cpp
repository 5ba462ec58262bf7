// A word file named by its path: a regular file read whole up to the limit, anything else
// refused at once in one line, never waited on.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/WordFilePath.h"

namespace fs = std::filesystem;

namespace zz {
namespace {

class WordFilePathTest : public testing::Test {
 protected:
  WordFilePathTest() : dir_(fs::path(testing::TempDir()) / ("zz-app-" + std::to_string(getpid()))) {
    fs::create_directories(dir_);
  }
  ~WordFilePathTest() override { fs::remove_all(dir_); }

  std::string write(const std::string& name, const std::string& text) {
    const std::string path = (dir_ / name).string();
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }
  std::string pathOf(const std::string& name) const { return (dir_ / name).string(); }

 private:
  fs::path dir_;
};

// The lowest free descriptor, which a descriptor left open by a read would move up.
int lowestFreeDescriptor() {
  const int fd = ::open("/dev/null", O_RDONLY);
  ::close(fd);
  return fd;
}

TEST_F(WordFilePathTest, WhatIsNoRegularFileIsRefusedAtOnce) {
  const std::string fifo = pathOf("fifo");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);  // no writer: a blocking open would wait for one
  const std::string socketPath = pathOf("socket");
  {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    ASSERT_LT(socketPath.size(), sizeof address.sun_path);
    socketPath.copy(address.sun_path, socketPath.size());
    ASSERT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    ::close(fd);  // the socket's file stays
  }
  const int freeBefore = lowestFreeDescriptor();
  for (const std::string& path :
       {fifo, pathOf(""), std::string("/dev/null"), std::string("/dev/zero"), socketPath}) {
    SCOPED_TRACE(path);
    const auto read = readFileBytes(path, "mots");
    ASSERT_FALSE(read);
    EXPECT_EQ(read.failure(), "mots : ce n'est pas un fichier ordinaire / not a regular file");
  }
  EXPECT_EQ(lowestFreeDescriptor(), freeBefore);
}

TEST_F(WordFilePathTest, ARegularFileIsReadWholeUpToTheLimit) {
  struct Case {
    std::size_t size;
    std::string refusal;
  };
  for (const Case& c : {
           Case{0, ""},
           Case{kMaxWordFileBytes, ""},
           Case{kMaxWordFileBytes + 1,
                "mots : plus de 1 Mio, ce n'est pas une liste de mots / over 1 MiB, not a word "
                "list"},
       }) {
    SCOPED_TRACE(c.size);
    const std::string text(c.size, 'a');
    const auto read = readFileBytes(write("mots.txt", text), "mots");
    ASSERT_EQ(bool(read), c.refusal.empty());
    if (read) {
      EXPECT_EQ(std::string(read->begin(), read->end()), text);
    } else {
      EXPECT_EQ(read.failure(), c.refusal);
    }
  }
  EXPECT_EQ(readFileBytes(pathOf("absent.txt"), "absent.txt").failure(),
            "absent.txt : lecture impossible / cannot be read (No such file or directory)");
}

// The command line names a file by the path it was given, a drop by the file's own name; both
// made printable, never obeyed as the terminal's control sequence a name may hold.
TEST_F(WordFilePathTest, TheCommandLineShowsTheWholePathAndADropTheFileName) {
  const std::string refused = write("a\x1B[2Jb.txt", "# les oiseaux\nchat-huant\n");
  const std::string good = write("jours.txt", "# les jours\nlundi\nmardi\n");

  const TakenWordFile taken = takeWordFileAt(refused);
  EXPECT_FALSE(taken.lists);
  ASSERT_EQ(taken.refusal.size(), 3u);
  EXPECT_EQ(taken.refusal.front(), shownPath(refused) + " : refusé, 1 faute / refused, 1 fault");
  EXPECT_EQ(shownPath(refused), pathOf("a<U+001B>[2Jb.txt"));
  EXPECT_EQ(takeWordFileAt(pathOf("")).refusal,
            std::vector<std::string>{shownPath(pathOf("")) +
                                     " : ce n'est pas un fichier ordinaire / not a regular file"});

  GameDataSlot slot(builtInGameData());
  EXPECT_EQ(offerWordFileAt(slot, refused).front(),
            "a<U+001B>[2Jb.txt : refusé, 1 faute / refused, 1 fault");
  EXPECT_EQ(offerWordFileAt(slot, pathOf("absent.txt")),
            std::vector<std::string>{
                "absent.txt : lecture impossible / cannot be read (No such file or directory)"});
  EXPECT_FALSE(slot.offered());
  EXPECT_EQ(offerWordFileAt(slot, good), std::vector<std::string>{});
  ASSERT_TRUE(slot.offered());
  slot.takeOffer();
  EXPECT_EQ(slot.current().categories.front().label, "les jours");

  const TakenWordFile days = takeWordFileAt(good);
  ASSERT_TRUE(days.lists);
  EXPECT_TRUE(days.refusal.empty());
}

}  // namespace
}  // namespace zz
