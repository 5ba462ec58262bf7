#include <gtest/gtest.h>

#include "LoadedLibraries.h"
#include "hosts/sdl2/SdlAudioFunctions.h"
#include "hosts/sdl2/SdlVideoFunctions.h"

namespace zz {
namespace {

TEST(SdlLibraryTest, LoadsSdlsFunctionsAndUnloadsThemAgain) {
  std::string error;
  auto audio = SdlAudioFunctions::load(SdlLibrary::kFileName, error);
  ASSERT_NE(audio, nullptr) << error;
  EXPECT_TRUE(testing::sdlMapped());
  EXPECT_STREQ(audio->getError(), "");
  audio.reset();
  EXPECT_FALSE(testing::sdlMapped());
}

// The sound and the window each hold a table of their own from one library, which goes with
// the last of them; whoever asks for a table while it is held gets that one.
TEST(SdlLibraryTest, UsersShareOneLibraryUntilTheLastLetsGo) {
  std::string error;
  auto sound = SdlAudioFunctions::load(SdlLibrary::kFileName, error);
  auto window = SdlVideoFunctions::load(SdlLibrary::kFileName, error);
  ASSERT_NE(sound, nullptr) << error;
  ASSERT_NE(window, nullptr) << error;
  EXPECT_EQ(SdlAudioFunctions::load(SdlLibrary::kFileName, error), sound);
  EXPECT_EQ(SdlVideoFunctions::load(SdlLibrary::kFileName, error), window);
  sound.reset();
  EXPECT_TRUE(testing::sdlMapped());
  window.reset();
  EXPECT_FALSE(testing::sdlMapped());
  EXPECT_NE(SdlAudioFunctions::load(SdlLibrary::kFileName, error), nullptr);  // loaded again
}

// Where SDL is not installed the game plays silent, saying why; a library of that name that is
// not the SDL we know (too old, or another one) is refused naming a function it lacks.
TEST(SdlLibraryTest, AMissingLibraryOrFunctionIsNamed) {
  struct Case {
    const char* fileName;
    const char* error;
  };
  for (const Case& c : {Case{"libzz-not-installed.so.0", "libzz-not-installed.so.0 not found"},
                        Case{"libm.so.6", "libm.so.6 has no SDL_InitSubSystem"}}) {
    SCOPED_TRACE(c.fileName);
    std::string audioError;
    EXPECT_EQ(SdlAudioFunctions::load(c.fileName, audioError), nullptr);
    EXPECT_EQ(audioError, c.error);
    std::string videoError;
    EXPECT_EQ(SdlVideoFunctions::load(c.fileName, videoError), nullptr);
    EXPECT_EQ(videoError, c.error);
  }
}

}  // namespace
}  // namespace zz
