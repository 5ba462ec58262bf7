// zibozabo --check-words and --words on files: what a teacher reads in the terminal, and the
// exit status a script can rely on.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/FileContents.h"
#include "support/TempFolder.h"

namespace fs = std::filesystem;

namespace {

struct Outcome {
  int status = -1;
  std::string output;
  std::string errors;
};

class WordsCommandTest : public ::testing::Test {
 protected:
  std::string pathOf(const std::string& name) const { return (dir_ / name).string(); }

  std::string write(const std::string& name, const std::string& text) {
    const fs::path path = dir_ / name;
    std::ofstream(path, std::ios::binary) << text;
    return path.string();
  }

  // The program with `arguments`, standard input not a terminal and no display.
  Outcome run(const std::string& arguments) {
    const std::string command = "cd " + dir_.path().string() +
                                " && env -u DISPLAY -u WAYLAND_DISPLAY " ZZ_BINARY " " + arguments +
                                " </dev/null >out 2>err; echo $?";
    std::string status;
    if (FILE* pipe = popen(command.c_str(), "r")) {
      char buffer[64];
      while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) status += buffer;
      pclose(pipe);
    }
    return {std::stoi(status), zz::fileContents(dir_ / "out"), zz::fileContents(dir_ / "err")};
  }

 private:
  const zz::TempFolder dir_{"zz-words"};
};

TEST_F(WordsCommandTest, CheckSaysWhatTheExamplesHold) {
  const Outcome days = run("--check-words " ZZ_EXAMPLES "/jours-et-mois.txt");
  EXPECT_EQ(days.status, 0);
  EXPECT_EQ(days.errors, "");
  EXPECT_NE(days.output.find("2 catégories / 2 categories\n"
                             " 1 = les jours            7 mots / words\n"
                             " 2 = les mois            12 mots / words\n"),
            std::string::npos)
      << days.output;
  // Then the class's link on its own line, last.
  const std::string linkLine =
      days.output.substr(days.output.rfind('\n', days.output.size() - 2) + 1);
  EXPECT_TRUE(linkLine.starts_with("#mots=2~")) << days.output;
  EXPECT_EQ(linkLine.find_first_not_of("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ$+-./:", 8),
            linkLine.size() - 1)
      << linkLine;

  const Outcome numbers = run("--check-words " ZZ_EXAMPLES "/nombres.txt");
  EXPECT_EQ(numbers.status, 0);
  EXPECT_NE(numbers.output.find(" 2 = de onze à vingt     10 mots / words\n"), std::string::npos)
      << numbers.output;
}

// A file taken with notes, read as Windows-1252 and with a word given twice: the notes come
// after the report, and the check still succeeds.
TEST_F(WordsCommandTest, CheckGivesTheNotesAfterTheReport) {
  write("fruits.txt",
        "# les fruits\r\np\xEA"
        "che\r\nP\xCA"
        "che\r\n");
  const Outcome checked = run("--check-words fruits.txt");
  EXPECT_EQ(checked.status, 0);
  EXPECT_EQ(checked.errors, "");
  const std::string report =
      "fruits.txt : 1 catégorie / 1 category\n"
      " 1 = les fruits           1 mot / word\n"
      "  lu comme Windows-1252 / read as Windows-1252\n"
      "  ligne 3 : « PÊche » : déjà à la ligne 2 (le jeu lit les deux « PECHE ») ; la liste "
      "ne le garde qu'une fois\n"
      "  line 3: \"PÊche\": already on line 2 (the game reads both as \"PECHE\"); the list "
      "keeps it once\n";
  // Then the class's link, last.
  EXPECT_EQ(checked.output.substr(0, report.size()), report);
  EXPECT_TRUE(checked.output.substr(report.size()).starts_with("#mots=2~")) << checked.output;
}

TEST_F(WordsCommandTest, ARefusedFileGivesEveryFaultInFrenchAndEnglish) {
  write("oiseaux.txt", "# les oiseaux\nhibou\nchat-huant\n# les 3 cœurs\ncœur\n");
  for (const char* option : {"--check-words", "--words"}) {
    SCOPED_TRACE(option);
    const Outcome refused = run(std::string(option) + " oiseaux.txt");
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.output, "");
    EXPECT_EQ(refused.errors,
              "zibozabo: oiseaux.txt : refusé, 2 fautes / refused, 2 faults\n"
              "  ligne 3 : « chat-huant » : le trait d'union n'est pas une lettre du jeu ; écrivez "
              "un blanc à sa place\n"
              "  line 3: \"chat-huant\": the hyphen is not a letter of the game; write a blank in "
              "its place\n"
              "  ligne 4 : « # les 3 cœurs » : « œ » ne s'affiche pas sur l'écran du jeu ; écrivez "
              "« oe »\n"
              "  line 4: \"# les 3 cœurs\": \"œ\" cannot be shown on the game's screen; write "
              "\"oe\"\n");
  }
}

TEST_F(WordsCommandTest, FilesThatCannotBeListsAreRefusedInOneLine) {
  write("grand.txt", "# grand\n" + std::string(std::size_t{1} << 20, 'a'));
  const std::string escape = write("a\x1B[2Jb.txt", "# x\n");
  struct Case {
    std::string arguments;
    int status;
    std::string inErrors;
  };
  const Case cases[] = {
      {"--check-words absent.txt", 1, "absent.txt : lecture impossible / cannot be read"},
      {"--check-words .", 1, ". : ce n'est pas un fichier ordinaire / not a regular file"},
      {"--check-words grand.txt", 1, "grand.txt : plus de 1 Mio"},
      // The name is shown, never obeyed as the terminal's control sequence it holds.
      {"--check-words '" + escape + "'", 1,
       "a<U+001B>[2Jb.txt : refusé, 1 faute / refused, 1 fault"},
      {"--words x --check-words y", 2, "excludes"},
      // An accepted file: the run goes on to the terminal, which is not there.
      {"--words " ZZ_EXAMPLES "/nombres.txt", 2, "standard input and output must be a terminal"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments);
    const Outcome refused = run(c.arguments);
    EXPECT_EQ(refused.status, c.status);
    EXPECT_EQ(refused.output, "");
    EXPECT_NE(refused.errors.find(c.inErrors), std::string::npos) << refused.errors;
    EXPECT_EQ(refused.errors.find('\x1B'), std::string::npos);
  }
}

// A FIFO nobody writes to: the program says so and ends, where waiting for a writer would hold
// the terminal silently.
TEST_F(WordsCommandTest, AFifoIsRefusedAtOnce) {
  ASSERT_EQ(mkfifo(pathOf("mots").c_str(), 0600), 0);
  for (const char* option : {"--check-words", "--words"}) {
    SCOPED_TRACE(option);
    const Outcome refused = run(std::string(option) + " mots");
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.output, "");
    EXPECT_EQ(refused.errors,
              "zibozabo: mots : ce n'est pas un fichier ordinaire / not a regular file\n");
  }
}

}  // namespace
