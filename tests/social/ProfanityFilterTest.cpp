/*
 * Checks how the profanity filter masks player names and where its word list comes from. The table
 * cases load a scene with one filter each and compare whole output strings, spaces included. The
 * later tests cover a second filter loaded after the first, and reading the list from a file. The
 * word list is static, so each scene load that brings a filter replaces what the earlier one left.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/World.h"
#include "server/ServerFixture.h"
#include "social/ProfanityFilter.h"
#include "support/Harness.h"

namespace {

struct FilterCase {
  const char* words;
  const char* name;
  // Each part comes back followed by one space, so even an empty name yields " ".
  const char* masked;
};

class FilterTable : public ::testing::TestWithParam<FilterCase> {};

// A match masks the whole part with four asterisks, whatever its length: "Badger" contains "bad"
// once case is ignored, so "Badger king" gives "**** king ".
TEST_P(FilterTable, MasksEachSpaceSeparatedPartHoldingAWord) {
  const FilterCase& c = GetParam();
  wgtest::Harness harness;
  harness.LoadScene([&c](engine::World& w) {
    w.CreateObject("ProfanityFilter")->AddComponent<ProfanityFilter>()->textAsset = c.words;
  });
  ASSERT_NE(ProfanityFilter::Instance, nullptr);
  EXPECT_EQ(ProfanityFilter::Instance->ContainsProfanity(c.name), c.masked);
}

INSTANTIATE_TEST_SUITE_P(
    Names, FilterTable,
    ::testing::Values(FilterCase{"bad,ugly", "nice guy", "nice guy "},
                      FilterCase{"bad,ugly", "Badger king", "**** king "},
                      FilterCase{"bad,ugly", "so UGLYone", "so **** "},
                      FilterCase{"bad,ugly", "a  b", "a  b "},
                      FilterCase{"bad,ugly", "", " "},
                      FilterCase{"bad,ugly", " bad ", " ****  "},
                      // A word with a space in it never matches: it spans two parts.
                      FilterCase{"bad guy", "bad guy", "bad guy "},
                      // An empty word (a trailing comma) is in every part, the empty ones too.
                      FilterCase{"bad,", "nice guy", "**** **** "},
                      FilterCase{"bad,", "", "**** "},
                      // No lower-casing of the rest: the part is kept as typed.
                      FilterCase{"bad,ugly", "NiCe", "NiCe "}));

TEST(ProfanityFilter, TheFirstCopyIsKeptAndEveryCopyReadsItsList) {
  wgtest::Harness harness;
  harness.LoadScene([](engine::World& w) {
    w.CreateObject("ProfanityFilter")->AddComponent<ProfanityFilter>()->textAsset = "bad";
  });
  ProfanityFilter* first = ProfanityFilter::Instance;
  harness.LoadScene([](engine::World& w) {
    w.CreateObject("ProfanityFilter")->AddComponent<ProfanityFilter>()->textAsset = "ugly";
  });
  EXPECT_EQ(ProfanityFilter::Instance, first);
  EXPECT_EQ(ProfanityFilter::prohibitedWords, std::vector<std::string>{"ugly"});
  // The surviving first filter now masks "ugly" and lets its own former word "bad" through.
  EXPECT_EQ(first->ContainsProfanity("bad ugly"), "bad **** ");
}

TEST(ProfanityFilter, TheWordListFileIsReadLessItsFinalLineBreak) {
  wgtest::TempFolder folder;
  // The temporary stream closes at the end of this statement, so the text is on disk before it is
  // read back.
  std::ofstream(folder / "words.txt") << "bad,ugly\n";
  EXPECT_EQ(ProfanityFilter::ReadWordList(folder / "words.txt"), "bad,ugly");
  EXPECT_EQ(ProfanityFilter::ReadWordList(folder / "missing.txt"), std::nullopt);
  // The game's own list has no empty word, which would mask every name.
  std::optional<std::string> shipped = ProfanityFilter::ReadWordList(ProfanityFilter::wordListFile);
  // Stops here if the list is absent, since the loop dereferences it.
  ASSERT_TRUE(shipped);
  for (const std::string& word : ProfanityFilter::Split(*shipped, ',')) EXPECT_FALSE(word.empty());
}

}  // namespace
