#include <gtest/gtest.h>

#include "LoadedLibraries.h"
#include "hosts/sdl2/SdlAudioFunctions.h"
#include "hosts/sdl2/SdlVideoFunctions.h"

namespace zz {
namespace {

// SDL's table `Table`; null, the test failed, where it cannot be had.
template <typename Table>
std::shared_ptr<Table> loaded() {
  auto opened = Table::load(SdlLibrary::kFileName);
  if (!opened) ADD_FAILURE() << opened.failure();
  return opened ? std::move(*opened) : nullptr;
}

TEST(SdlLibraryTest, LoadsSdlsFunctionsAndUnloadsThemAgain) {
  auto audio = loaded<SdlAudioFunctions>();
  ASSERT_NE(audio, nullptr);
  EXPECT_TRUE(testing::sdlMapped());
  EXPECT_STREQ(audio->getError(), "");
  audio.reset();
  EXPECT_FALSE(testing::sdlMapped());
}

// The sound and the window each hold a table of their own from one library, which goes with
// the last of them; whoever asks for a table while it is held gets that one.
TEST(SdlLibraryTest, UsersShareOneLibraryUntilTheLastLetsGo) {
  auto sound = loaded<SdlAudioFunctions>();
  auto window = loaded<SdlVideoFunctions>();
  ASSERT_NE(sound, nullptr);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(loaded<SdlAudioFunctions>(), sound);
  EXPECT_EQ(loaded<SdlVideoFunctions>(), window);
  sound.reset();
  EXPECT_TRUE(testing::sdlMapped());
  window.reset();
  EXPECT_FALSE(testing::sdlMapped());
  EXPECT_NE(loaded<SdlAudioFunctions>(), nullptr);  // loaded again
}

// Each load of SDL costs the process a thread-specific key for good: a library unloaded too
// often stays. Here a small library of SDL's that nothing else in the process loads.
TEST(SdlLibraryTest, ALibraryUnloadedTooOftenStaysLoaded) {
  struct NoFunctions {
    void bind(SdlLibrary::Binder&) {}
  };
  constexpr const char* kFile = "libsamplerate.so.0";
  ASSERT_FALSE(testing::libraryMapped(kFile));
  for (int unload = 1; unload <= SdlLibrary::kMostUnloads + 1; ++unload) {
    auto table = SdlLibrary::table<NoFunctions>(kFile);
    ASSERT_TRUE(table) << table.failure();
    table->reset();
    ASSERT_EQ(testing::libraryMapped(kFile), unload > SdlLibrary::kMostUnloads) << unload;
  }
}

// Where SDL is not installed the game plays silent, saying why; a library of that name that is
// not the SDL we know (too old, or another one) is refused naming a function it lacks.
TEST(SdlLibraryTest, AMissingLibraryOrFunctionIsNamed) {
  struct Case {
    const char* fileName;
    const char* failure;
  };
  for (const Case& c : {Case{"libzz-not-installed.so.0", "libzz-not-installed.so.0 not found"},
                        Case{"libm.so.6", "libm.so.6 has no SDL_InitSubSystem"}}) {
    SCOPED_TRACE(c.fileName);
    const auto audio = SdlAudioFunctions::load(c.fileName);
    ASSERT_FALSE(audio);
    EXPECT_EQ(audio.failure(), c.failure);
    const auto video = SdlVideoFunctions::load(c.fileName);
    ASSERT_FALSE(video);
    EXPECT_EQ(video.failure(), c.failure);
  }
}

}  // namespace
}  // namespace zz
