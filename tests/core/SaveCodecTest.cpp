/*
 * Checks how a player's record becomes stored text and comes back. Helper::Serialize takes the XML
 * from SaveDocument, encrypts it with the key in the current settings and returns Base64 on one
 * line; Deserialize undoes these steps in reverse, and each stage fails with its own error type.
 * Some tests work on the bare XML, others encrypt handmade documents to reach the reader the way
 * stored ones do. The settings must be in place before either direction is used, so the fixture
 * sets them for each test.
 */
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <cmath>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "core/Helper.h"
#include "core/SaveDocument.h"
#include "core/ProgressFixture.h"

namespace {

using Slots = std::vector<std::optional<MissionSlot>>;

class SaveCodec : public ::testing::Test {
 protected:
  SaveCodec() { wgtest::UseTestSettings(); }
  // Uses the fixed test key and not the current setting, so a test can swap the settings and still
  // produce text under the old key.
  static std::string Enc(const std::string& xml) { return Helper::EncryptString(wgtest::kTestKey, xml); }
};

// A document with `inner` as the children of the root.
std::string Doc(const std::string& inner) {
  return "<?xml version=\"1.0\" encoding=\"utf-16\"?>\n"
         "<SaveData xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
         "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\">\n" + inner + "</SaveData>\n";
}

// A mission day with an empty slot and a slot without its text, and a universal-time date.
void MissionDayAndDates(SaveData& d) {
  MissionDay day;
  day.day = 3;
  // Three slots that start out empty; slot 0 is left so, to cover a nil entry in front of filled
  // ones.
  day.dailyEvent = Slots(3);
  (*day.dailyEvent)[1] = MissionSlot{MissionKind::win3waves, 1, 256, 3, "Win 3 waves."};
  (*day.dailyEvent)[2] = MissionSlot{MissionKind::kill20Slime, 0, 64, 10, std::nullopt};
  // A second has 10,000,000 ticks, so 9,870,000 of them add 0.987 s and the time is written as
  // 16:20:11.987.
  day.dateTime = DateTime(2024, 5, 1, 16, 20, 11).AddTicks(9'870'000);
  d.eventRewardCollectDays = day;
  // Rebuilt from ticks to mark it as universal time, which adds a Z to the written text; the other
  // dates here have none.
  d.lastEventRewadCollectStartDate = DateTime(DateTime(2024, 4, 30).Ticks(), DateTimeKind::Utc);
}

// A record with something in every field, including a mission day and the awkward values.
SaveData Busy() {
  SaveData d;
  d.waveLevel = 37;
  d.coin = -12;
  d.Exp = 0.1f;
  d.lastTime = 1065158234.5633;
  // An empty array is not the same as a missing one, and the round trip must keep them apart.
  d.characters = std::vector<std::int32_t>{};
  d.GetHeros(6);
  (*d.lastPlayersIds)[0] = "player-<&>\"'";
  (*d.lastPlayersIds)[1] = "";
  MissionDayAndDates(d);
  // Changes from run to run, so this record suits round trips but not a pinned text; Pinned uses a
  // fixed date instead.
  d.lastRewadCollectStartDate = DateTime::Now();
  return d;
}

// Gives the element names in document order and skips text and other nodes, so indentation cannot
// affect a comparison.
std::vector<std::string> ChildNames(const pugi::xml_node& n) {
  std::vector<std::string> out;
  for (const pugi::xml_node& c : n.children())
    if (c.type() == pugi::node_element) out.push_back(c.name());
  return out;
}

TEST_F(SaveCodec, RecordsSurviveWritingAndReadingAndWriteTheSameTextTwice) {
  for (const SaveData& record : {SaveData(), Busy()}) {
    std::string text = Helper::Serialize(record);
    // Equal records must give equal text, so nothing random may enter the encryption. The
    // byte-for-byte test relies on this too.
    EXPECT_EQ(Helper::Serialize(record), text);
    std::optional<SaveData> back = Helper::Deserialize<SaveData>(text);
    ASSERT_TRUE(back);
    EXPECT_TRUE(*back == record);
    EXPECT_EQ(text.find_first_of("\r\n"), std::string::npos);  // one line
  }
}

TEST_F(SaveCodec, ANewRecordWritesTheDocumentOfItsFieldsInOrder) {
  std::string xml = SaveDocument::Write(SaveData());
  EXPECT_EQ(xml.rfind("<?xml version=\"1.0\" encoding=\"utf-16\"?>", 0), 0u);
  pugi::xml_document doc;
  // load_string takes the bytes as UTF-8 without converting them, so the utf-16 in the declaration
  // does no harm.
  ASSERT_TRUE(doc.load_string(xml.c_str()));
  pugi::xml_node root = doc.child("SaveData");
  EXPECT_STREQ(root.attribute("xmlns:xsi").value(), "http://www.w3.org/2001/XMLSchema-instance");
  EXPECT_STREQ(root.attribute("xmlns:xsd").value(), "http://www.w3.org/2001/XMLSchema");
  // eventRewardCollectDays is not in the list because a new record has no mission day and the
  // writer leaves the element out. When there is one, it follows rewardCollectDays.
  const std::vector<std::string> order = {
      "waveLevel", "wallLevel", "ArchersLevel", "BankLevel", "coin", "gem", "Xp", "Exp", "level", "maxTroop",
      "characters", "points", "heroes", "abilitys", "skills", "lastTime", "AdlastTime", "rewardType1",
      "rewardType2", "lastPlayersIds", "allowChallages", "rewardCollectDays", "lastEventRewadCollectStartDate",
      "lastRewadCollectStartDate"};
  EXPECT_EQ(ChildNames(root), order);
  EXPECT_EQ(ChildNames(root.child("characters")), std::vector<std::string>(5, "int"));
  EXPECT_EQ(ChildNames(root.child("points")).size(), 200u);
  EXPECT_STREQ(root.child("abilitys").first_child().child_value(), "1");
  EXPECT_EQ(ChildNames(root.child("skills")).size(), 7u);
  // A missing string still gets an element, marked nil, so that the strings after it keep their
  // positions in the array.
  for (const pugi::xml_node& s : root.child("lastPlayersIds").children("string"))
    EXPECT_STREQ(s.attribute("xsi:nil").value(), "true");
  EXPECT_STREQ(root.child_value("lastEventRewadCollectStartDate"), "0001-01-01T00:00:00");
  EXPECT_NE(xml.find("\n  <waveLevel>1</waveLevel>\n"), std::string::npos);  // two spaces a level
}

// A record with short arrays and fixed values of every kind the writer meets.
SaveData Pinned() {
  SaveData d;
  d.waveLevel = -7;
  d.coin = 2147483647;
  // 2147483648 does not fit an int, so the lowest value is reached by subtracting 1 from
  // -2147483647.
  d.gem = -2147483647 - 1;
  d.Exp = 3e-7f;
  d.lastTime = 1065158234.5633;
  d.AdlastTime = 1e20;
  d.characters = std::vector<std::int32_t>{};
  d.points = std::vector<std::int32_t>{0, 5, -1};
  // A missing array writes no element at all, while the empty characters array above writes a
  // self-closing one.
  d.heroes.reset();
  d.skills = std::vector<std::int32_t>{2};
  // One string for each way of writing: markup characters are escaped but quotes are not, an empty
  // string differs from a missing one, tab and line feed stay raw while 0x01 and 0x1F become
  // decimal references, and UTF-8 letters pass unchanged.
  d.lastPlayersIds = std::vector<std::optional<std::string>>{
      "a<b>&c\"d'e", "", std::nullopt, "tab\tline\nend\x01\x1f", "Zw\xC3\xB6lf \xE2\x9C\x93"};
  MissionDayAndDates(d);
  d.lastRewadCollectStartDate = DateTime(2023, 12, 31, 23, 59, 59);
  return d;
}

// The stored form is what players' records hold: the writer's bytes must not drift.
TEST_F(SaveCodec, TheDocumentOfAKnownRecordIsPinnedByteForByte) {
  // Missing values are written in two ways: an entry of an array, such as the first mission slot,
  // keeps a nil element to hold its place, while a missing field, such as the last slot's
  // description, leaves nothing behind.
  const std::string expected =
      "<?xml version=\"1.0\" encoding=\"utf-16\"?>\n"
      "<SaveData xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\">\n"
      "  <waveLevel>-7</waveLevel>\n"
      "  <wallLevel>1</wallLevel>\n"
      "  <ArchersLevel>1</ArchersLevel>\n"
      "  <BankLevel>1</BankLevel>\n"
      "  <coin>2147483647</coin>\n"
      "  <gem>-2147483648</gem>\n"
      "  <Xp>1</Xp>\n"
      "  <Exp>3E-07</Exp>\n"
      "  <level>1</level>\n"
      "  <maxTroop>5</maxTroop>\n"
      "  <characters />\n"
      "  <points>\n"
      "    <int>0</int>\n"
      "    <int>5</int>\n"
      "    <int>-1</int>\n"
      "  </points>\n"
      "  <abilitys>\n"
      "    <int>1</int>\n"
      "    <int>1</int>\n"
      "    <int>1</int>\n"
      "    <int>1</int>\n"
      "    <int>1</int>\n"
      "    <int>1</int>\n"
      "    <int>1</int>\n"
      "    <int>1</int>\n"
      "    <int>1</int>\n"
      "    <int>1</int>\n"
      "  </abilitys>\n"
      "  <skills>\n"
      "    <int>2</int>\n"
      "  </skills>\n"
      "  <lastTime>1065158234.5633</lastTime>\n"
      "  <AdlastTime>1E+20</AdlastTime>\n"
      "  <rewardType1>0</rewardType1>\n"
      "  <rewardType2>0</rewardType2>\n"
      "  <lastPlayersIds>\n"
      "    <string>a&lt;b&gt;&amp;c\"d'e</string>\n"
      "    <string></string>\n"
      "    <string xsi:nil=\"true\" />\n"
      "    <string>tab\tline\n"
      "end&#01;&#31;</string>\n"
      "    <string>Zw\xC3\xB6lf \xE2\x9C\x93</string>\n"
      "  </lastPlayersIds>\n"
      "  <allowChallages>1</allowChallages>\n"
      "  <rewardCollectDays>0</rewardCollectDays>\n"
      "  <eventRewardCollectDays>\n"
      "    <day>3</day>\n"
      "    <dailyEvent>\n"
      "      <EventData xsi:nil=\"true\" />\n"
      "      <EventData>\n"
      "        <dailyEvent>win3waves</dailyEvent>\n"
      "        <inComplete>1</inComplete>\n"
      "        <amount>256</amount>\n"
      "        <completeCount>3</completeCount>\n"
      "        <description>Win 3 waves.</description>\n"
      "      </EventData>\n"
      "      <EventData>\n"
      "        <dailyEvent>kill20Slime</dailyEvent>\n"
      "        <inComplete>0</inComplete>\n"
      "        <amount>64</amount>\n"
      "        <completeCount>10</completeCount>\n"
      "      </EventData>\n"
      "    </dailyEvent>\n"
      "    <dateTime>2024-05-01T16:20:11.987</dateTime>\n"
      "  </eventRewardCollectDays>\n"
      "  <lastEventRewadCollectStartDate>2024-04-30T00:00:00Z</lastEventRewadCollectStartDate>\n"
      "  <lastRewadCollectStartDate>2023-12-31T23:59:59</lastRewadCollectStartDate>\n"
      "</SaveData>\n";
  EXPECT_EQ(SaveDocument::Write(Pinned()), expected);
  // Enc goes through the same EncryptString, so this checks that Serialize hands on exactly this
  // document with the configured key.
  EXPECT_EQ(Helper::Serialize(Pinned()), Enc(expected));
}

TEST_F(SaveCodec, CarriageReturnsInStringsSurviveWritingAndReading) {
  // XML readers normally turn CR LF and a lone CR into one LF, which would cost "dos\r\nline" a
  // character. The round trip has to prevent that in array strings and in mission descriptions
  // alike.
  for (const std::string text : {"\r", "one\rtwo", "dos\r\nline", "\r\n\r\n"}) {
    SCOPED_TRACE(::testing::PrintToString(text));
    SaveData d;
    (*d.lastPlayersIds)[0] = text;
    // Fills slot 1, whose description is set next; a new record has no mission day of its own.
    MissionDayAndDates(d);
    (*d.GetEventSave().dailyEvent)[1]->description = text;
    SaveData back = *Helper::Deserialize<SaveData>(Helper::Serialize(d));
    EXPECT_EQ((*back.lastPlayersIds)[0], text);
    EXPECT_EQ((*back.GetEventSave().dailyEvent)[1]->description, text);
  }
}

TEST_F(SaveCodec, NumbersAreTheShortestTextThatReadsBack) {
  struct Case { float exp; double last; const char* expText; const char* lastText; };
  // 0.1f is written as 0.1 and not as 0.100000001, since the shorter text already reads back to
  // the same float. Small and very large values take an exponent of at least two digits: 0.00001
  // becomes 1E-05, while 100000 and 123456789012345 stay plain.
  const Case cases[] = {{0.1f, 1065158234.5633, "0.1", "1065158234.5633"},
                        {-0.0f, 1e20, "-0", "1E+20"},
                        {INFINITY, -INFINITY, "INF", "-INF"},
                        {3e-7f, 0.00001, "3E-07", "1E-05"},
                        {100000.0f, 123456789012345.0, "100000", "123456789012345"}};
  for (const Case& c : cases) {
    SaveData d;
    d.Exp = c.exp;
    d.lastTime = c.last;
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(SaveDocument::Write(d).c_str()));
    EXPECT_STREQ(doc.child("SaveData").child_value("Exp"), c.expText);
    EXPECT_STREQ(doc.child("SaveData").child_value("lastTime"), c.lastText);
    SaveData back = *SaveDocument::Read(SaveDocument::Write(d));
    // -0.0 equals 0.0 in a comparison, so only the sign bit shows whether the minus survived.
    EXPECT_EQ(std::signbit(back.Exp), std::signbit(c.exp));
    EXPECT_EQ(back.lastTime, c.last);
  }
  // NaN is not equal even to itself, so it can't join the table and is tested with isnan.
  SaveData nan;
  nan.Exp = NAN;
  EXPECT_NE(SaveDocument::Write(nan).find("<Exp>NaN</Exp>"), std::string::npos);
  EXPECT_TRUE(std::isnan(SaveDocument::Read(SaveDocument::Write(nan))->Exp));
}

TEST_F(SaveCodec, ReadsWhatOtherWritersProduced) {
  // The check is a plain function pointer, so the lambdas below cannot capture anything. They
  // return void, which ASSERT_EQ requires.
  struct Case { const char* name; std::string text; void (*check)(const SaveData&); };
  const std::string bom = "\xEF\xBB\xBF";
  // What a document leaves out keeps the value of a new record. For arrays this makes three cases:
  // no element gives the default of seven zeros for skills, an empty element gives an empty array,
  // and a nil element gives a missing one.
  const Case cases[] = {
      {"no skills element: the new player's skills", Doc("<coin>7</coin>"),
       [](const SaveData& d) { EXPECT_EQ(*d.skills, std::vector<std::int32_t>(7, 0)); EXPECT_EQ(d.coin, 7); }},
      {"an empty skills element: no skills", Doc("<skills />"), [](const SaveData& d) { EXPECT_TRUE(d.skills->empty()); }},
      {"a nil array: missing until first use", Doc("<heroes xsi:nil=\"true\" />"),
       [](const SaveData& d) { EXPECT_FALSE(d.heroes); }},
      {"an unknown element and attributes", Doc("<AdlastTime>5</AdlastTime><bonus>3</bonus><rewardType1 a=\"b\">1</rewardType1>"),
       [](const SaveData& d) { EXPECT_EQ(d.AdlastTime, 5.0); EXPECT_EQ(d.rewardType1, 1); }},
      {"any order, CR LF and a byte-order mark", bom + Doc("<gem>3</gem>\r\n<waveLevel>9</waveLevel>\r\n"),
       [](const SaveData& d) { EXPECT_EQ(d.gem, 3); EXPECT_EQ(d.waveLevel, 9); }},
      {"nil and empty strings", Doc("<lastPlayersIds><string xsi:nil=\"true\" /><string /><string>  a </string></lastPlayersIds>"),
       [](const SaveData& d) {
         // Leaves the lambda when the count is wrong, before the lines below index past the end.
         ASSERT_EQ(d.lastPlayersIds->size(), 3u);
         EXPECT_FALSE((*d.lastPlayersIds)[0]);
         EXPECT_EQ((*d.lastPlayersIds)[1], "");
         EXPECT_EQ((*d.lastPlayersIds)[2], "  a ");
       }},
      {"a mission day", Doc("<eventRewardCollectDays><day>2</day><dailyEvent><EventData xsi:nil=\"true\" />"
                            "<EventData><dailyEvent>win3waves</dailyEvent><amount>64</amount></EventData>"
                            "</dailyEvent><dateTime>2024-05-01T16:20:11</dateTime></eventRewardCollectDays>"),
       [](const SaveData& d) {
         const auto& day = *d.eventRewardCollectDays;
         EXPECT_EQ(day.day, 2);
         ASSERT_EQ(day.dailyEvent->size(), 2u);
         EXPECT_FALSE((*day.dailyEvent)[0]);
         EXPECT_EQ((*day.dailyEvent)[1]->dailyEvent, MissionKind::win3waves);
         EXPECT_EQ((*day.dailyEvent)[1]->amount, 64);
         EXPECT_FALSE((*day.dailyEvent)[1]->description);
         EXPECT_EQ(day.dateTime, DateTime(2024, 5, 1, 16, 20, 11));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::optional<SaveData> d = Helper::Deserialize<SaveData>(Enc(c.text));
    ASSERT_TRUE(d);
    c.check(*d);
  }
  // A nil root is a valid document that holds no record, so the result is empty and nothing is
  // thrown.
  EXPECT_FALSE(Helper::Deserialize<SaveData>(Enc("<SaveData xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xsi:nil=\"true\" />")));
}

TEST_F(SaveCodec, ReadsAUtf16DocumentByItsByteOrderMark) {
  std::string utf8 = Doc("<coin>77</coin>");
  // FF FE marks little-endian UTF-16. The text is plain ASCII, so each character becomes its own
  // byte followed by a zero byte.
  std::string utf16 = "\xFF\xFE";
  for (char c : utf8) {
    utf16.push_back(c);
    utf16.push_back('\0');
  }
  EXPECT_EQ(Helper::Deserialize<SaveData>(Enc(utf16))->coin, 77);
}

TEST_F(SaveCodec, ReadsTextWithLineBreaksEvery76Characters) {
  const SaveData record = Busy();
  std::string text = Helper::Serialize(record);
  std::string wrapped;
  // The last piece ends in CR LF as well, so the decoder has to skip line breaks at the end of the
  // text as well as inside it.
  for (std::size_t i = 0; i < text.size(); i += 76) wrapped += text.substr(i, 76) + "\r\n";
  EXPECT_TRUE(*Helper::Deserialize<SaveData>(wrapped) == record);
}

TEST_F(SaveCodec, EachFailureReachesTheCallerAsAnErrorOfItsOwnKind) {
  EXPECT_THROW(Helper::Deserialize<SaveData>("abc"), platform::Base64Error);
  // The fixed seed gives the same 64 bytes in each run, so the outcome cannot vary by chance.
  std::mt19937 random(7);
  std::string noise(64, '\0');
  for (char& c : noise) c = static_cast<char>(random());
  EXPECT_THROW(Helper::Deserialize<SaveData>(platform::Base64::Encode(noise)), platform::CipherError);
  // Five bytes pass the Base64 stage but are no cipher text, so this fails one stage later than
  // "abc" does.
  EXPECT_THROW(Helper::Deserialize<SaveData>(platform::Base64::Encode("short")), platform::CipherError);
  // This key has the required 32 characters, so the length check passes and the failure comes from
  // decrypting text made with the test key.
  platform::Settings::SetCurrent(platform::Settings(nlohmann::json{{"cipherKey", "another key of 32 characters...."}}));
  EXPECT_THROW(Helper::Deserialize<SaveData>(Enc(Doc(""))), platform::CipherError);
  // The test key has to be back before the cases below, or they would fail in decryption and never
  // reach the XML reader.
  wgtest::UseTestSettings();

  struct Bad { const char* name; std::string xml; int line; };
  const Bad bad[] = {
      {"not XML", "this is not a document", 1},
      {"another root", "<?xml version=\"1.0\"?>\n<Progress />", 2},
      {"a root in a namespace", "<SaveData xmlns=\"urn:other\" />", 1},
      {"a number that does not parse", Doc("<coin>12x</coin>\n"), 3},
      {"an int32 that overflows", Doc("\n<coin>2147483648</coin>"), 4},
      {"an unknown mission kind", Doc("<eventRewardCollectDays><dailyEvent><EventData>\n<dailyEvent>fly</dailyEvent>"
                                      "</EventData></dailyEvent></eventRewardCollectDays>"), 4},
      {"a bad date-time", Doc("<lastRewadCollectStartDate>yesterday</lastRewadCollectStartDate>"), 3},
      {"an unclosed element", Doc("<coin>1"), 3},
  };
  for (const Bad& b : bad) {
    SCOPED_TRACE(b.name);
    // Only SaveXmlError is caught; an error of another type leaves the loop and fails the test.
    try {
      Helper::Deserialize<SaveData>(Enc(b.xml));
      ADD_FAILURE() << "read without an error";
    } catch (const SaveXmlError& e) {
      EXPECT_EQ(e.line(), b.line) << e.what();
      EXPECT_NE(std::string(e.what()).find("line"), std::string::npos);
    }
  }
}

TEST_F(SaveCodec, WritingFailsOnlyForAMissionKindWithoutAName) {
  SaveData d;
  // Kinds are stored by name, so a value without one has no text to write. A new record has no
  // mission day, so GetEventSave has to supply one with slots for at(0) to work.
  d.GetEventSave().dailyEvent->at(0) = MissionSlot{static_cast<MissionKind>(28), 0, 0, 0, {}};
  EXPECT_THROW(Helper::Serialize(d), std::invalid_argument);
}

TEST_F(SaveCodec, TheKeyIsA32CharacterSetting) {
  EXPECT_EQ(Helper::key(), wgtest::kTestKey);
  platform::Settings::SetCurrent(platform::Settings(nlohmann::json{{"cipherKey", "too short"}}));
  EXPECT_THROW(Helper::key(), platform::SettingsError);
  // Settings without a key fail just like a key of the wrong length; there is no default to fall
  // back on.
  platform::Settings::SetCurrent(platform::Settings());
  EXPECT_THROW(Helper::key(), platform::SettingsError);
}

}  // namespace
