/*
 * Drives the SaveSerial store and compares the views of the same progress: what its getters
 * report, what the record under "save" holds, and what the mission counters say. A test starts the
 * store with StartStore, changes it through its methods and reads the saved record back with
 * Stored. To act out a restart it drops the harness `h` and starts a store again over the same
 * stored preferences. The order of saving, raising an event and counting a mission is itself part
 * of what is pinned.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "rewards/DailyEventManager.h"
#include "core/ProgressFixture.h"
#include "core/SaveDocument.h"

namespace {

using Mission = DailyEventManager::DailyEvent;
using Ids = std::vector<std::optional<std::string>>;
using wgtest::ProgressTest;

class SaveSerialTest : public ProgressTest {};

// The record must exist straight after the start, before anything has changed, so a player who
// quits at once still has one.
TEST_F(SaveSerialTest, AFirstStartStoresANewPlayersRecordAtOnce) {
  EXPECT_FALSE(prefs->HasKey("save"));
  SaveSerial& store = StartStore();
  ASSERT_TRUE(prefs->HasKey("save"));
  SaveData stored = Stored();
  EXPECT_EQ(stored.waveLevel, 1);
  EXPECT_EQ(stored.coin, 455);
  EXPECT_EQ(stored.gem, 10);
  EXPECT_EQ(store.GetPointCount(), 200);
  EXPECT_TRUE(store.GetCharacterUnlock(SaveSerial::CharacterType::Gaint));
  EXPECT_TRUE(h->world().FindObject("SaveSerial")->persistent());
}

TEST_F(SaveSerialTest, ALaterStartReadsTheStoredRecord) {
  StartStore().AddGem(5);
  // Dropping the harness ends the first run, and the preferences are flushed and opened again. The
  // 15 (10 at the start + 5) can therefore only come from storage, not from memory.
  h.reset();
  prefs->Flush();
  OpenPrefs();
  EXPECT_EQ(StartStore().GetGem(), 15);
}

TEST_F(SaveSerialTest, ASecondCopyDestroysItself) {
  SaveSerial& first = StartStore();
  engine::GameObject* copy = h->world().CreateObject("SaveSerial copy");
  copy->AddComponent<SaveSerial>();
  // The copy has to be gone after this one step, with Instance still pointing at the first store.
  // Code that holds on to Instance relies on a late duplicate not taking it over.
  h->Step();
  EXPECT_EQ(SaveSerial::Instance, &first);
  EXPECT_EQ(h->world().FindObjectsOfType<SaveSerial>().size(), 1u);
}

TEST_F(SaveSerialTest, ServesTheBalanceTables) {
  using C = SaveSerial::CharacterType;
  using H = SaveSerial::HeroTypes;
  // The fields stand in the same order as the two vectors compared below, so a wrong balance value
  // shows up at its position in the failure message.
  struct Row { C type; int initHealth, addHealth, initDamage, addDamage, initCost, addCost; };
  for (const Row& r : {Row{C::Bat, 40, 7, 5, 1, 100, 50}, Row{C::Spider, 50, 10, 8, 2, 150, 75},
                       Row{C::Mimic, 75, 15, 15, 3, 200, 100}, Row{C::Witch, 100, 20, 20, 5, 250, 125},
                       Row{C::Gaint, 250, 50, 50, 10, 500, 200}}) {
    const CharacterSave& s = SaveSerial::GetCharacterData(r.type);
    EXPECT_EQ(std::vector<int>({s.initHealth, s.addHealth, s.initDamage, s.addDamage, s.initCost, s.addCost}),
              std::vector<int>({r.initHealth, r.addHealth, r.initDamage, r.addDamage, r.initCost, r.addCost}));
  }
  EXPECT_EQ(SaveSerial::GetHeroData(H::BlueReaper).initHealth, 500);
  EXPECT_EQ(SaveSerial::GetHeroData(H::BlueGhost).addCost, 85);
  EXPECT_EQ(SaveSerial::GetHeroUnlockData(H::WhiteReaper), 100);
  EXPECT_EQ(SaveSerial::GetHeroUnlockLevel(H::BlueGhost), 25);
  EXPECT_EQ(SaveSerial::GetUpdateData(SaveSerial::BtnType::bank).init, 5);
  EXPECT_EQ(SaveSerial::GetUpdateData(SaveSerial::BtnType::wall).add, 50);
  // The casts make enum values that no table entry belongs to. The lookup must throw for them
  // instead of reading past its table.
  EXPECT_THROW(SaveSerial::GetHeroData(static_cast<H>(4)), std::out_of_range);
  EXPECT_THROW(SaveSerial::GetCharacterData(static_cast<C>(10)), std::out_of_range);
}

// What a subscriber of the change's event sees at the moment the event is raised.
struct Seen {
  bool raised = false;         // the event came
  int storedValue = 0;         // the value in the stored record then
  int memoryValue = 0;         // the value the store reports then
  // Stays at -1 for a change that counts toward no mission.
  int missionCount = -1;       // the mission counter then
};

TEST_F(SaveSerialTest, EachChangeSavesRaisesAndCountsInItsOrder) {
  SaveSerial& s = StartStore();
  using C = SaveSerial::CharacterType;
  // One change together with the ways to watch it. `stored` and `read` must pick the same field,
  // one from a saved record and the other from the live store, or the comparisons in the loop mean
  // nothing.
  struct Case {
    const char* name;
    std::function<void()> change;
    // Points at an event inside the store, so a case can be used only as long as that store lives.
    engine::Event<>* event;
    std::function<int(SaveData&)> stored;  // the changed value in a record
    std::function<int()> read;             // the changed value through the store
    std::optional<Mission> mission;        // the mission it counts
    bool raisesBeforeSave;                 // event before save (else after)
  };
  // The cases run one after another on a single store, so the record carries over from one to the
  // next. That is why the loop reads the starting value afresh for each case instead of expecting
  // fixed numbers.
  const std::vector<Case> cases = {
      {"AddWaveLevel", [&] { s.AddWaveLevel(); }, &s.ChangedWaveNumber, [](SaveData& d) { return d.waveLevel; },
       [&] { return s.GetWaveLevel(); }, Mission::win3waves, false},
      {"AddWallLevel", [&] { s.AddWallLevel(); }, &s.ChangedWallLevel, [](SaveData& d) { return d.wallLevel; },
       [&] { return s.GetWallLevel(); }, Mission::levelupWall1Time, false},
      {"AddArcherLevel", [&] { s.AddArcherLevel(); }, &s.ChangedArcherLevel, [](SaveData& d) { return d.ArchersLevel; },
       [&] { return s.GetArcherLevel(); }, Mission::levelUpArchers1Time, false},
      {"AddBankLevel", [&] { s.AddBankLevel(); }, &s.ChangedBankLevel, [](SaveData& d) { return d.BankLevel; },
       [&] { return s.GetBankLevel(); }, Mission::levelUpBank1Time, false},
      {"AddMaxTroop", [&] { s.AddMaxTroop(); }, &s.ChangedData, [](SaveData& d) { return d.maxTroop; },
       [&] { return s.GetMaxTroop(); }, Mission::levelUpArmy1Time, true},
      {"AddCharacterLevel", [&] { s.AddCharacterLevel(C::Gaint); }, &s.ChangedCharacterLevel,
       [](SaveData& d) { return d.GetCharacter(4); }, [&] { return s.GetCharacterLevel(C::Gaint); }, std::nullopt, false},
      {"AddHeroLevel", [&] { s.AddHeroLevel(SaveSerial::HeroTypes::BlueGhost); }, &s.ChangedHeroLevel,
       [](SaveData& d) { return d.GetHeros(1); }, [&] { return s.GetHeroLevel(SaveSerial::HeroTypes::BlueGhost); },
       Mission::levelUpHero1Time, false},
      {"AddAbility", [&] { s.AddAbility(SaveSerial::AbilityType::speedMP); }, &s.ChangedAbilityAmount,
       [](SaveData& d) { return d.GetAbility(2); }, [&] { return s.GetAbilityAmount(SaveSerial::AbilityType::speedMP); },
       std::nullopt, false},
      {"AddAbility -1", [&] { s.AddAbility(SaveSerial::AbilityType::heal, -1); }, &s.ChangedAbilityAmount,
       [](SaveData& d) { return d.GetAbility(0); }, [&] { return s.GetAbilityAmount(SaveSerial::AbilityType::heal); },
       std::nullopt, false},
      {"AddSkillLevel", [&] { s.AddSkillLevel(SaveSerial::Skilltype::MPSpeed); }, &s.ChangedSkillLevel,
       [](SaveData& d) { return d.GetSkills(4); }, [&] { return s.GetSkillLevel(SaveSerial::Skilltype::MPSpeed); },
       Mission::levelup1Skill1Time, false},
      {"AddXp", [&] { s.AddXp(-1); }, &s.ChangedData, [](SaveData& d) { return d.Xp; }, [&] { return s.GetXp(); },
       std::nullopt, false},
      {"AddGem", [&] { s.AddGem(7); }, &s.ChangedCoinGem, [](SaveData& d) { return d.gem; }, [&] { return s.GetGem(); },
       std::nullopt, true},
      {"AddCoin -500", [&] { s.AddCoin(-500); }, &s.ChangedCoinGem, [](SaveData& d) { return d.coin; },
       [&] { return s.GetCoin(); }, std::nullopt, true},
      {"AddPointLevel", [&] { s.AddPointLevel(199); }, &s.ChangedPointLevel, [](SaveData& d) { return d.Points()[199]; },
       [&] { return s.GetPointLevel(199); }, Mission::levelUpOneColony1Time, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int before = c.read();
    Seen seen;
    // The handler runs inside the change itself, so it captures the state in the middle of the
    // operation, between the steps whose order is being tested.
    auto id = c.event->Subscribe([&](engine::Object* sender) {
      EXPECT_EQ(sender, &s);
      SaveData stored = Stored();
      // The values follow the field order of Seen: raised, stored, in memory, mission count.
      seen = {true, c.stored(stored), c.read(), c.mission ? DailyEventManager::GetEventCurrentVal(*c.mission) : -1};
    });
    int missionBefore = c.mission ? DailyEventManager::GetEventCurrentVal(*c.mission) : -1;
    c.change();
    // Some cases share an event, such as AddGem and AddCoin with ChangedCoinGem, so a handler left
    // subscribed would also run in a later case. It also refers to `seen`, which ends with this
    // pass of the loop.
    c.event->Unsubscribe(id);
    SaveData after = Stored();
    int now = c.read();
    EXPECT_NE(now, before);
    EXPECT_TRUE(seen.raised);
    EXPECT_EQ(seen.memoryValue, now);                                  // subscribers see the new value
    // With 10 gems, AddGem(7) raises first: the subscriber reads 17 from the store but still 10
    // from the record. AddWaveLevel saves first, so going from 1 to 2 the subscriber finds 2 in
    // both places.
    EXPECT_EQ(seen.storedValue, c.raisesBeforeSave ? before : now);    // saved after or before the event
    EXPECT_EQ(c.stored(after), now);                                   // saved in the end
    if (c.mission) {
      EXPECT_EQ(seen.missionCount, missionBefore);  // the mission counts after the event
      // A level change is worth one step of its mission, whatever level it reaches.
      EXPECT_EQ(DailyEventManager::GetEventCurrentVal(*c.mission), missionBefore + 1);
    }
  }
}

TEST_F(SaveSerialTest, EarnedCoinsCountOnBothCoinMissionsBeforeTheSave) {
  SaveSerial& s = StartStore();
  // ChangeEvent belongs to the manager's Instance, so a manager is needed to observe the counting.
  // Instance is used below without a Step in between, so it must already be set once the component
  // has been added.
  engine::GameObject* missions = h->world().CreateObject("DailyEventManager");
  missions->AddComponent<DailyEventManager>();
  int storedCoinsAtCount = 0, counted = 0;
  auto id = DailyEventManager::Instance->ChangeEvent.Subscribe([&](engine::Object*) {
    // Overwritten at each count, so the value checked below comes from the last one; even then the
    // record has not been saved.
    storedCoinsAtCount = Stored().coin;
    ++counted;
  });
  s.AddCoin(300);
  // A single AddCoin raises the event twice, once for each of the coin missions earn1000Gold and
  // earn2000Gold.
  EXPECT_EQ(counted, 2);
  EXPECT_EQ(storedCoinsAtCount, 455);  // not saved yet while the missions count
  EXPECT_EQ(Stored().coin, 755);
  EXPECT_EQ(DailyEventManager::GetEventCurrentVal(Mission::earn1000Gold), 300);
  EXPECT_EQ(DailyEventManager::GetEventCurrentVal(Mission::earn2000Gold), 300);
  s.AddCoin(-500);
  EXPECT_EQ(counted, 2);  // spending counts nothing
  EXPECT_EQ(DailyEventManager::GetEventCurrentVal(Mission::earn1000Gold), 300);
  // The handler refers to local variables of this test, so it has to go before they do.
  DailyEventManager::Instance->ChangeEvent.Unsubscribe(id);
  EXPECT_EQ(prefs->GetInt("earn1000Gold"), 300);  // the counter is its own preference
  DailyEventManager::ResetEventSaveData(Mission::earn1000Gold);
  EXPECT_EQ(DailyEventManager::GetEventCurrentVal(Mission::earn1000Gold), 0);
}

// A mission counter someone edited near the limit stays at the limit when more coins come in.
TEST_F(SaveSerialTest, AMissionCounterStopsAtTheLimitOfInt) {
  SaveSerial& s = StartStore();
  prefs->SetInt("earn1000Gold", std::numeric_limits<int>::max() - 10);
  // The counter is 10 below the limit, so adding 300 would pass it by 290 and overflow. The other
  // coin mission, which starts from 0, still takes the full 300, so the stop applies to each
  // counter separately.
  s.AddCoin(300);
  EXPECT_EQ(DailyEventManager::GetEventCurrentVal(Mission::earn1000Gold), std::numeric_limits<int>::max());
  EXPECT_EQ(DailyEventManager::GetEventCurrentVal(Mission::earn2000Gold), 300);
}

TEST_F(SaveSerialTest, SettersSaveTheirField) {
  SaveSerial& s = StartStore();
  const DateTime when(2024, 5, 1, 16, 20, 11);
  // This value and the 1234.5 below are exact in binary, so they can be compared with plain
  // equality after being saved and read back.
  s.SetExp(2.5f);
  s.AddLevel();
  s.SetLastTime(1234.5);
  s.SetAllowChallenges(0);
  s.SetRewardCollectDays(3);
  s.SetLastRewadCollectStartDate(when);
  // One minute later than the other date, so that two date fields swapped in the store or the
  // record would be noticed.
  s.SetLastEventRewadCollectStartDate(when.AddSeconds(60));
  s.SetRewardType(1, 1);
  s.SetRewardType(2, 5);
  DailyEventManager::EventSave day = DailyEventManager::GetNewSaveEvent(4);
  s.SetEventRewardCollectDays(day);
  SaveData d = Stored();
  EXPECT_EQ(d.Exp, 2.5f);
  EXPECT_EQ(d.level, 2);
  EXPECT_EQ(d.lastTime, 1234.5);
  EXPECT_EQ(d.allowChallages, 0);
  EXPECT_EQ(d.rewardCollectDays, 3);
  EXPECT_EQ(d.lastRewadCollectStartDate, when);
  EXPECT_EQ(d.lastEventRewadCollectStartDate, when.AddSeconds(60));
  EXPECT_EQ(s.GetRewardType(1), 1);
  // Slot 7 was not set here: it reads back the 5 that was set under 2, which the record holds in
  // rewardType2.
  EXPECT_EQ(s.GetRewardType(7), 5);
  EXPECT_EQ(d.rewardType2, 5);
  EXPECT_EQ(d.eventRewardCollectDays, day);
  EXPECT_EQ(s.GetEventRewardCollectDays().day, 4);
}

TEST_F(SaveSerialTest, RecentOpponentsFollowTheirRule) {
  SaveSerial& s = StartStore();
  // An id that the walk finds leaves the list as it is. Otherwise it goes in front, the others
  // move back by one and the fifth drops off, so the length stays 5. In the last case the walk
  // ends at the gap behind "a" and does not reach "c", so "c" is put in front and then stands in
  // the list twice.
  struct Case { Ids before; std::string id; Ids after; };
  const Case cases[] = {
      {{"b", "c", {}, {}, {}}, "a", {"a", "b", "c", {}, {}}},
      {{"a", "b", "c", {}, {}}, "c", {"a", "b", "c", {}, {}}},
      {{"a", "b", "c", "d", "e"}, "x", {"x", "a", "b", "c", "d"}},
      {{"a", {}, "c", {}, {}}, "c", {"c", "a", {}, "c", {}}},  // the walk stops at the first empty slot
  };
  for (const Case& c : cases) {
    // The getter refers to the store's own list, so casting away const lets each case plant its
    // starting list there directly, gaps included.
    Ids& list = const_cast<Ids&>(s.GetLastPlayers());
    list = c.before;
    std::string storedBefore = prefs->GetString("save");
    s.SetLastPlayer(c.id);
    EXPECT_EQ(s.GetLastPlayers(), c.after);
    EXPECT_EQ(prefs->GetString("save"), storedBefore);  // no save of its own
  }
}

// Recording an opponent does not save by itself, so "rival" reaches storage only through the
// pause. "second" is still missing from the record after resuming, and it is the quit that writes
// it.
TEST_F(SaveSerialTest, PausingSavesAndResumingDoesNot) {
  SaveSerial& s = StartStore();
  s.SetLastPlayer("rival");
  h->Pause();
  EXPECT_EQ((*Stored().lastPlayersIds)[0], "rival");
  s.SetLastPlayer("second");
  h->Resume();
  EXPECT_EQ((*Stored().lastPlayersIds)[0], "rival");
  h->Quit();
  EXPECT_EQ((*Stored().lastPlayersIds)[0], "second");
}

TEST_F(SaveSerialTest, AnUnreadableRecordIsKeptAsideAndANewOneStarted) {
  prefs->SetString("save", "abc");
  // The start has to succeed in spite of the broken text: the text moves to a numbered key, and a
  // new player's record takes its place under "save".
  SaveSerial& s = StartStore();
  EXPECT_EQ(s.GetCoin(), 455);
  EXPECT_EQ(prefs->GetString("save.unreadable.1"), "abc");
  EXPECT_TRUE(engine::LogCapture::Contains(engine::LogLevel::Error, "cannot be read"));
  EXPECT_EQ(Stored().coin, 455);

  // Another broken record later takes the next key; the first is never overwritten.
  h.reset();
  // This text decrypts with the test key, but its root element is not the SaveData of a real
  // record. It covers a record that is refused for its content rather than for its encryption.
  prefs->SetString("save", Helper::EncryptString(wgtest::kTestKey, "<Progress />"));
  StartStore();
  EXPECT_EQ(prefs->GetString("save.unreadable.1"), "abc");
  EXPECT_TRUE(prefs->HasKey("save.unreadable.2"));
  // The same text again is not kept twice.
  h.reset();
  prefs->SetString("save", "abc");
  StartStore();
  // The text equals the copy already held under number 1, so repeated starts with the same broken
  // record do not pile up copies.
  EXPECT_FALSE(prefs->HasKey("save.unreadable.3"));
}

// A record someone edited to the limits of int: every change stays at the limit.
TEST_F(SaveSerialTest, ChangesOfATamperedRecordStopAtTheLimitsOfInt) {
  constexpr int kMax = std::numeric_limits<int>::max(), kMin = std::numeric_limits<int>::min();
  using C = SaveSerial::CharacterType;
  using H = SaveSerial::HeroTypes;
  using A = SaveSerial::AbilityType;
  using K = SaveSerial::Skilltype;
  for (int limit : {kMax, kMin}) {
    SCOPED_TRACE(limit);
    SaveData tampered;
    for (std::int32_t* f : {&tampered.waveLevel, &tampered.wallLevel, &tampered.ArchersLevel, &tampered.BankLevel,
                            &tampered.coin, &tampered.gem, &tampered.Xp, &tampered.level, &tampered.maxTroop})
      *f = limit;
    // A new record has all of these arrays, so they can be dereferenced without a check.
    for (auto* array : {&tampered.characters, &tampered.points, &tampered.heroes, &tampered.abilitys, &tampered.skills})
      for (std::int32_t& item : **array) item = limit;
    // Each limit gets fresh preferences, so that nothing saved or counted in the round before
    // carries over into this one.
    FreshPrefs();
    prefs->SetString("save", Helper::Serialize(tampered));
    SaveSerial& s = StartStore();
    // Multiplying by -1 turns the largest amount into -kMax, which still fits in an int, whereas
    // negating kMin would itself overflow. At kMax the test adds kMax, and at kMin it adds -kMax;
    // both sums lie far outside the range and must end at the limit.
    const int up = limit == kMax ? 1 : -1;  // the direction that would overflow
    // The changes that take a signed amount also meet the lower limit; the others only step up.
    struct Case { const char* name; std::function<void()> change; std::function<int()> read; bool signedAmount; };
    const std::vector<Case> cases = {
        {"AddCoin", [&] { s.AddCoin(up * kMax); }, [&] { return s.GetCoin(); }, true},
        {"AddGem", [&] { s.AddGem(up * kMax); }, [&] { return s.GetGem(); }, true},
        {"AddXp", [&] { s.AddXp(up * kMax); }, [&] { return s.GetXp(); }, true},
        {"AddAbility", [&] { s.AddAbility(A::heal, up); }, [&] { return s.GetAbilityAmount(A::heal); }, true},
        {"AddWaveLevel", [&] { s.AddWaveLevel(); }, [&] { return s.GetWaveLevel(); }, false},
        {"AddWallLevel", [&] { s.AddWallLevel(); }, [&] { return s.GetWallLevel(); }, false},
        {"AddArcherLevel", [&] { s.AddArcherLevel(); }, [&] { return s.GetArcherLevel(); }, false},
        {"AddBankLevel", [&] { s.AddBankLevel(); }, [&] { return s.GetBankLevel(); }, false},
        {"AddMaxTroop", [&] { s.AddMaxTroop(); }, [&] { return s.GetMaxTroop(); }, false},
        {"AddLevel", [&] { s.AddLevel(); }, [&] { return s.GetLevel(); }, false},
        {"AddCharacterLevel", [&] { s.AddCharacterLevel(C::Gaint); }, [&] { return s.GetCharacterLevel(C::Gaint); }, false},
        {"AddHeroLevel", [&] { s.AddHeroLevel(H::BlueReaper); }, [&] { return s.GetHeroLevel(H::BlueReaper); }, false},
        {"AddSkillLevel", [&] { s.AddSkillLevel(K::MPSpeed); }, [&] { return s.GetSkillLevel(K::MPSpeed); }, false},
        {"AddPointLevel", [&] { s.AddPointLevel(7); }, [&] { return s.GetPointLevel(7); }, false},
    };
    for (const Case& c : cases) {
      // From kMin a step up by one is an ordinary change to kMin + 1, so expecting the value to
      // stay at the limit would be wrong for these cases.
      if (limit == kMin && !c.signedAmount) continue;
      SCOPED_TRACE(c.name);
      c.change();
      EXPECT_EQ(c.read(), limit);
    }
    // The limit must also survive the trip through the saved record, not only hold in memory.
    EXPECT_EQ(Stored().coin, limit);
  }
}

TEST_F(SaveSerialTest, ABadKeySettingStopsTheLoadAndLeavesTheRecordAlone) {
  StartStore().AddCoin(45);
  h.reset();
  const std::string stored = prefs->GetString("save");
  // The setting must be a string of exactly 32 ASCII characters. The cases are a missing key, one
  // too short, one a character too long, one with the right number of bytes but a two-byte letter
  // among them, and a number instead of a string.
  const nlohmann::json bad[] = {
      nlohmann::json::object(),
      {{"cipherKey", "short"}},
      {{"cipherKey", std::string(33, 'k')}},
      {{"cipherKey", "\xC3\xA4" + std::string(30, 'k')}},  // 32 bytes, not 32 ASCII characters
      {{"cipherKey", 32}},
  };
  for (const nlohmann::json& settings : bad) {
    SCOPED_TRACE(settings.dump());
    platform::Settings::SetCurrent(platform::Settings(settings));
    try {
      StartStore();
      // Reaching this line means that no exception came. A silent start would be the harmful
      // outcome, because the store could then replace a good record it was unable to read.
      ADD_FAILURE() << "the store started with a bad key";
    } catch (const platform::SettingsError& e) {
      // The message has to name the setting, so that whoever runs the game knows which one to
      // correct.
      EXPECT_NE(std::string(e.what()).find("\"cipherKey\""), std::string::npos) << e.what();
    }
    // Clears away what the failed start left behind, so the next setting is tried from a clean
    // harness.
    h.reset();
    EXPECT_EQ(prefs->GetString("save"), stored);
    // A wrong setting says nothing about the record, so the record must be neither replaced nor
    // set aside as unreadable.
    EXPECT_FALSE(prefs->HasKey("save.unreadable.1"));
  }
  // The current settings are shared by the whole process, so the good ones must be put back before
  // the store can start. It then finds the untouched record with 455 + 45 = 500 coins.
  wgtest::UseTestSettings();
  EXPECT_EQ(StartStore().GetCoin(), 500);
}

TEST_F(SaveSerialTest, ARecordWrittenUnderAnotherKeyIsKeptAsideAndTheKeyNamed) {
  // The document inside is a valid record and only the key differs, so the failure can come from
  // nothing but the decryption.
  const std::string written = Helper::EncryptString("another key of 32 characters....", SaveDocument::Write(SaveData()));
  prefs->SetString("save", written);
  EXPECT_EQ(StartStore().GetCoin(), 455);
  // Kept character for character, so the record can still be read with the key it was written
  // under.
  EXPECT_EQ(prefs->GetString("save.unreadable.1"), written);
  EXPECT_TRUE(engine::LogCapture::Contains(engine::LogLevel::Error, "\"cipherKey\" may have changed"));
}

}  // namespace
