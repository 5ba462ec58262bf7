// The compact link a phone reads from a QR code: the very lists back, in the characters of a QR
// code's alphanumeric mode, every cut or change refused, its length read in one spelling only
// and an absurd one refused at once.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "LinkLists.h"
#include "data/BuiltInData.h"
#include "data/CompactLink.h"
#include "data/Crc32.h"
#include "data/DataStream.h"
#include "data/WordFile.h"
#include "data/WordLink.h"

namespace zz {
namespace {

const std::string kClassList =
    "; classe de Mme Martin\n"
    "# les fruits\nPomme\npoire\nabricot\ncerise\nfraise\nframboise\nmyrtille\nbanane\n"
    "orange\ncitron\nmangue\nananas\nkiwi\nprune\npêche\nraisin\nmelon\npastèque\nfigue\n"
    "datte\n\n# Légumes d'été\nchou\ncarotte\nnavet\npoireau\nradis\nlaitue\nharicot vert\n"
    "petit pois\ncéleri\ncourgette\n";

// The characters a value is spelt in, as a QR code's alphanumeric mode holds them less the
// blank and %, which browsers rewrite.
constexpr std::string_view kSpelling = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ$+-./:";

// Bytes spelt in 12 characters a group of 8 (fewer for the last group), as a forger would.
std::string spelt(const std::string& bytes) {
  std::string out;
  for (std::size_t at = 0; at < bytes.size(); at += 8) {
    const std::string group = bytes.substr(at, 8);
    unsigned __int128 value = 0;
    for (const char byte : group) value = value << 8 | static_cast<std::uint8_t>(byte);
    std::size_t chars = 0;
    for (unsigned __int128 room = 1; room < (unsigned __int128){1} << (8 * group.size());
         room *= 42) {
      ++chars;
    }
    std::string digits(chars, '0');
    for (std::size_t k = chars; k-- > 0; value /= 42) digits[k] = kSpelling[value % 42];
    out += digits;
  }
  return out;
}

// A link's bytes framed as a compact link: the length as given, the bytes, their check.
std::string framed(const std::string& length, const std::string& packed) {
  std::string bytes = length + packed;
  const std::uint32_t check = crc32(bytes);
  for (int shift = 24; shift >= 0; shift -= 8) bytes += static_cast<char>(check >> shift);
  return "mots=2~" + spelt(bytes);
}

// The packed lists a made link carries, read back from its characters.
std::string packedOf(std::string_view fragment) {
  std::string bytes;
  std::string_view text = fragment.substr(std::string_view("mots=2~").size());
  if (text.ends_with('/')) text.remove_suffix(1);
  for (std::size_t at = 0; at < text.size(); at += 12) {
    const std::string_view group = text.substr(at, 12);
    unsigned __int128 value = 0;
    for (const char c : group) value = value * 42 + kSpelling.find(c);
    const std::size_t count = group.size() == 12 ? 8 : group.size() * 8 / 11;  // 2,3,5,6 -> 1,2,3,4
    for (std::size_t k = count; k-- > 0;) bytes += static_cast<char>(value >> (8 * k));
  }
  std::size_t start = 0;
  while (static_cast<std::uint8_t>(bytes[start]) & 0x80) ++start;
  return bytes.substr(start + 1, bytes.size() - start - 1 - 4);
}

TEST(CompactLinkTest, GivesBackTheListsInQrAlphanumericCharacters) {
  std::vector<GameData> cases{listsOf(kClassList),
                              listsOf("# À l’ÉCOLE, 2e !\nchat\n# x\nporc epic\n")};
  for (const GameData& lists : cases) {
    const std::string fragment = compactLinkFragment(lists);
    SCOPED_TRACE(fragment);
    ASSERT_TRUE(fragment.starts_with("mots=2~"));
    EXPECT_EQ(fragment.find_first_not_of(kSpelling, 7), std::string::npos);
    const std::optional<GameData> read = listsFromLink(fragment);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(wordLinkText(*read), wordLinkText(lists));
    EXPECT_EQ(compactLinkFragment(*read), fragment);
  }
  // The built-in lists, some words twice in a list, read back as a file of them would be.
  const GameData builtIn = builtInGameData();
  const std::optional<GameData> read = listsFromLink(compactLinkFragment(builtIn));
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(read->categories.size(), builtIn.categories.size());
  // Two fifths shorter than the older form, at least, for a class's list.
  const GameData lists = listsOf(kClassList);
  EXPECT_LT(compactLinkFragment(lists).size() * 5, wordLinkFragment(lists).size() * 3);
}

TEST(CompactLinkTest, ALinkCutOrChangedAnywhereIsRefused) {
  const std::string fragment = compactLinkFragment(listsOf(kClassList));
  for (std::size_t length = kWordLinkKey.size(); length < fragment.size(); ++length) {
    SCOPED_TRACE(fragment.substr(0, length));
    EXPECT_EQ(readWordLink(fragment.substr(0, length)).fault, LinkFault::kCutOrChanged);
  }
  const std::string characters = std::string(kSpelling) + "abz~%*_ ";
  for (std::size_t at = kWordLinkKey.size() + 2; at < fragment.size(); ++at) {
    for (const char c : characters) {
      if (c == fragment[at]) continue;
      std::string changed = fragment;
      changed[at] = c;
      ASSERT_EQ(readWordLink(changed).fault, LinkFault::kCutOrChanged) << changed;
    }
  }
  EXPECT_EQ(readWordLink(fragment + "0").fault, LinkFault::kCutOrChanged);
  EXPECT_EQ(readWordLink(fragment + "000000000000").fault, LinkFault::kCutOrChanged);
}

// Mail and messaging leave a last '.' or ':' out of a link: a link never ends in one.
TEST(CompactLinkTest, ALinkNeverEndsInWhatASentenceEndsIn) {
  const GameData builtIn = builtInGameData();
  DataStream stream(builtIn.block);
  stream.seekRecord(builtIn.categories[0].wordListStart);
  int endsInSlash = 0;
  for (std::string word = stream.readItem(); word != "*"; word = stream.readItem()) {
    const std::string fragment = compactLinkFragment(listsOf("# x\n" + word + "\n"));
    SCOPED_TRACE(fragment);
    ASSERT_FALSE(fragment.ends_with('.') || fragment.ends_with(':'));
    if (fragment.ends_with("./") || fragment.ends_with(":/")) {
      ++endsInSlash;
      EXPECT_TRUE(listsFromLink(fragment).has_value());
      EXPECT_EQ(readWordLink(fragment.substr(0, fragment.size() - 1)).fault,
                LinkFault::kCutOrChanged);
    }
  }
  EXPECT_GT(endsInSlash, 0) << "no list of one word made a link that needs its '/'";
}

// Forged links, their check right: only the shortest spelling of the length, and the length
// the link holds, are read.
TEST(CompactLinkTest, TheLengthIsReadInOneSpellingAndCheckedFirst) {
  const std::string packed = packedOf(compactLinkFragment(listsOf("# les chats\nchat\n")));
  const char size = static_cast<char>(packed.size());
  ASSERT_TRUE(listsFromLink(framed(std::string(1, size), packed)).has_value());
  for (const auto& [what, length] : std::vector<std::pair<const char*, std::string>>{
           {"overlong, two bytes", std::string{static_cast<char>(size | 0x80), '\0'}},
           {"overlong, three bytes", std::string{static_cast<char>(size | 0x80), '\x80', '\0'}},
           {"one short", std::string(1, static_cast<char>(size - 1))},
           {"absurd", std::string{'\xFF', '\xFF', '\xFF', '\x7F'}},
       }) {
    EXPECT_EQ(readWordLink(framed(length, packed)).fault, LinkFault::kCutOrChanged) << what;
  }
  // The padding is part of the packing: a byte more, or a bit set in it, is refused.
  EXPECT_EQ(readWordLink(framed(std::string(1, static_cast<char>(size + 1)), packed + '\0')).fault,
            LinkFault::kCutOrChanged);
  std::string paddedOne = packed;
  paddedOne.back() = static_cast<char>(paddedOne.back() | 1);
  if (paddedOne != packed) {
    EXPECT_EQ(readWordLink(framed(std::string(1, size), paddedOne)).fault,
              LinkFault::kCutOrChanged);
  }
  // Megabytes of characters are refused by their count, before a group is read.
  EXPECT_EQ(readWordLink("mots=2~" + std::string(std::size_t{12} << 20, 'Z')).fault,
            LinkFault::kCutOrChanged);
}

}  // namespace
}  // namespace zz
