#include <gtest/gtest.h>

#include "LoadedLibraries.h"
#include "hosts/audio/SdlLibrary.h"

namespace zz {
namespace {

TEST(SdlLibraryTest, LoadsSdlsFunctionsAndUnloadsThemAgain) {
  std::string error;
  auto library = SdlLibrary::load(SdlLibrary::kFileName, error);
  ASSERT_NE(library, nullptr) << error;
  EXPECT_TRUE(testing::sdlMapped());
  EXPECT_EQ(library->wasInit(0), 0u);
  library.reset();
  EXPECT_FALSE(testing::sdlMapped());
}

// The sound and the window hold one table; SDL goes with the last of them.
TEST(SdlLibraryTest, UsersShareOneTableUntilTheLastLetsGo) {
  std::string error;
  auto sound = SdlLibrary::load(SdlLibrary::kFileName, error);
  auto window = SdlLibrary::load(SdlLibrary::kFileName, error);
  ASSERT_NE(sound, nullptr) << error;
  EXPECT_EQ(sound, window);
  sound.reset();
  EXPECT_TRUE(testing::sdlMapped());
  window.reset();
  EXPECT_FALSE(testing::sdlMapped());
  EXPECT_NE(SdlLibrary::load(SdlLibrary::kFileName, error), nullptr);  // loaded again
}

// Where SDL is not installed the game plays silent, saying why.
TEST(SdlLibraryTest, AMissingLibraryIsNamed) {
  std::string error;
  EXPECT_EQ(SdlLibrary::load("libzz-not-installed.so.0", error), nullptr);
  EXPECT_EQ(error, "libzz-not-installed.so.0 not found");
}

// A library of that name that is not the SDL we know (too old, or another one).
TEST(SdlLibraryTest, ALibraryWithoutOneOfTheFunctionsIsRefusedNamingIt) {
  std::string error;
  EXPECT_EQ(SdlLibrary::load("libm.so.6", error), nullptr);
  EXPECT_EQ(error, "libm.so.6 has no SDL_InitSubSystem");
}

}  // namespace
}  // namespace zz
