/*
 * Keeps the player's progress in one in-memory record and answers reads from it, next to fixed
 * balance tables that are the same for every player. Access to the record goes through `Data()`,
 * which loads it on first need. A change edits that record in place and, apart from
 * `SetLastPlayer`, writes it out whole; many changes also raise an event and count towards
 * missions. Loading either decodes the stored text or, when that text is unreadable, copies it to
 * a key of its own before a new record overwrites it.
 */
#include "core/SaveSerial.h"

#include <limits>
#include <map>
#include <stdexcept>

#include "core/Helper.h"
#include "core/MissionCounters.h"
#include "core/Saturating.h"
#include "core/SaveDocument.h"
#include "engine/Log.h"
#include "engine/SceneInstance.h"
#include "engine/SceneLocal.h"
#include "platform/Cipher.h"
#include "platform/Preferences.h"

namespace {

using Mission = MissionKind;

// The five tables, built once on first use in this order.
struct Tables {
  std::map<SaveSerial::CharacterType, CharacterSave> characterData;
  std::map<SaveSerial::HeroTypes, CharacterSave> heroData;
  std::map<SaveSerial::HeroTypes, int> heroUnlockData;
  std::map<SaveSerial::HeroTypes, int> heroUnlockLevel;
  std::map<SaveSerial::BtnType, UpdateData> updateData;

  Tables() {
    using C = SaveSerial::CharacterType;
    using H = SaveSerial::HeroTypes;
    using B = SaveSerial::BtnType;
    // Fighters listed with the same row share its numbers: Slime, Bat and Zombie get the Sword
    // row, Spider the Archer row and Mimic the Spear row. Changing one of these three constants
    // therefore changes every fighter in its group.
    const CharacterSave sword(40, 7, 5, 1, 100, 50), archer(50, 10, 8, 2, 150, 75), spear(75, 15, 15, 3, 200, 100);
    characterData = {{C::Sword, sword},   {C::Slime, sword}, {C::Bat, sword},
                     {C::Zombie, sword},  {C::Archer, archer}, {C::Spider, archer},
                     {C::Spear, spear},   {C::Mimic, spear},
                     {C::Witch, CharacterSave(100, 20, 20, 5, 250, 125)},
                     {C::Gaint, CharacterSave(250, 50, 50, 10, 500, 200)}};
    heroData = {{H::WhiteGhost, CharacterSave(100, 10, 10, 2, 150, 75)},
                {H::BlueGhost, CharacterSave(150, 12, 12, 3, 200, 85)},
                {H::WhiteReaper, CharacterSave(300, 20, 20, 5, 500, 150)},
                {H::BlueReaper, CharacterSave(500, 50, 50, 10, 1000, 500)}};
    // The two hero tables have the same keys but separate numbers: for BlueGhost,
    // `GetHeroUnlockData` gives 50 and `GetHeroUnlockLevel` gives 25. A new hero needs a row in
    // both, and in `heroData`, or its getter throws.
    heroUnlockData = {{H::WhiteGhost, 10}, {H::BlueGhost, 50}, {H::WhiteReaper, 100}, {H::BlueReaper, 200}};
    heroUnlockLevel = {{H::WhiteGhost, 10}, {H::BlueGhost, 25}, {H::WhiteReaper, 50}, {H::BlueReaper, 100}};
    updateData = {{B::wall, UpdateData(100, 50)},
                  {B::archer, UpdateData(100, 50)},
                  {B::bank, UpdateData(5, 5)},
                  {B::Army, UpdateData(5, 5)}};
  }
};

const Tables& Table() {
  // A function-local static is built on the first call, even with concurrent callers, and lives
  // until the program ends, so the references the getters return stay valid.
  static const Tables tables;
  return tables;
}

// Returns a reference into `map`, so the map must outlive the caller's use of it; the tables
// passed here do.
template <class Map, class Key>
const auto& Row(const Map& map, Key key, const char* table) {
  // `find` leaves a const map untouched, and the explicit check lets the exception name the table
  // that lacks the row.
  auto it = map.find(key);
  if (it == map.end()) throw std::out_of_range(std::string("no row for this key in ") + table);
  return it->second;
}

// The enum's numeric value selects the entry in the stored record. Renumbering an enum would make
// existing records answer for a different type.
int Index(auto type) { return static_cast<int>(type); }

// Adds `step` to `field` within the limits of int.
void AddTo(std::int32_t& field, int step) { field = SaturatingAdd(field, step); }

}  // namespace

const CharacterSave& SaveSerial::GetCharacterData(CharacterType type) {
  return Row(Table().characterData, type, "CharacterData");
}
const CharacterSave& SaveSerial::GetHeroData(HeroTypes type) { return Row(Table().heroData, type, "HeroData"); }
int SaveSerial::GetHeroUnlockLevel(HeroTypes type) { return Row(Table().heroUnlockLevel, type, "HeroUnlockLevel"); }
int SaveSerial::GetHeroUnlockData(HeroTypes type) { return Row(Table().heroUnlockData, type, "HeroUnlockData"); }
const UpdateData& SaveSerial::GetUpdateData(BtnType type) { return Row(Table().updateData, type, "updateData"); }
bool SaveSerial::GetCharacterUnlock(CharacterType) { return true; }

// ---- life ----

void SaveSerial::Awake() {
  // A copy that does not win the claim stops here, so it neither loads the record nor creates a
  // new one.
  if (!engine::ClaimLongLivedInstance(Instance, this)) return;
  LoadGame();
}

void SaveSerial::OnApplicationPause(bool paused) {
  // Saves when the app goes into the background, not when it resumes. The instance check keeps a
  // surplus copy from writing its own record over the store's.
  if (paused && Instance == this) SaveGame();
}

void SaveSerial::OnApplicationQuit() {
  if (Instance == this) SaveGame();
}

// ---- loading and saving ----

void SaveSerial::LoadGame() {
  platform::Preferences& prefs = platform::Prefs();
  if (!prefs.HasKey(kSaveKey)) {
    StoreNewRecord();
    return;
  }
  std::string text = prefs.GetString(kSaveKey);
  // Only a stored text that does not decode puts the record aside; a bad key setting is the
  // caller's to report (platform::SettingsError), and the stored record stays as it is.
  std::string fault;
  bool underAnotherKey = false;  // a text that Base64-decodes may have been written under another key
  try {
    saveData = Helper::Deserialize<SaveData>(text);
    if (!saveData) fault = "the stored record is empty (its root is marked nil)";
  } catch (const platform::Base64Error& e) {
    // Text that is not Base64 is damaged whatever the key, so the hint about a changed key stays
    // off.
    fault = e.what();
  } catch (const platform::CipherError& e) {
    fault = e.what();
    underAnotherKey = true;
  } catch (const SaveXmlError& e) {
    // A wrong key can also decipher without an error into bytes that are not the expected XML, so
    // this case gets the hint too.
    fault = e.what();
    underAnotherKey = true;
  }
  if (saveData) return;
  engine::Debug::LogError("The stored progress record cannot be read: {}", fault);
  if (underAnotherKey)
    engine::Debug::LogError("The record is damaged, or the setting \"cipherKey\" may have changed since it was written");
  // The copy must come first, because `StoreNewRecord` overwrites the text under `kSaveKey`.
  KeepUnreadable(text);
  StoreNewRecord();
}

void SaveSerial::StoreNewRecord() {
  // The record must exist before `SaveGame` runs: `SaveGame` calls `Data()`, which would otherwise
  // call `LoadGame` again and, with no stored key, recurse without end.
  saveData.emplace();
  SaveGame();
}

void SaveSerial::KeepUnreadable(const std::string& text) {
  platform::Preferences& prefs = platform::Prefs();
  // Takes the first free number, so earlier copies are never overwritten. With a different text
  // under "save.unreadable.1" and nothing under 2, this text goes to "save.unreadable.2".
  for (int n = 1;; ++n) {
    std::string key = kUnreadableKeyPrefix + std::to_string(n);
    if (!prefs.HasKey(key)) {
      prefs.SetString(key, text);
      engine::Debug::LogError("The unreadable record is kept under \"{}\"; a new record is started", key);
      return;
    }
    if (prefs.GetString(key) == text) return;  // kept already by an earlier start
  }
}

void SaveSerial::SaveGame() { platform::Prefs().SetString(kSaveKey, Helper::Serialize(Data())); }

SaveData& SaveSerial::Data() {
  // `LoadGame` leaves a record in memory whenever it returns normally; if it throws, the
  // dereference below is not reached.
  if (!saveData) LoadGame();
  return *saveData;
}

// ---- readers ----

int SaveSerial::GetWaveLevel() { return Data().waveLevel; }
int SaveSerial::GetWallLevel() { return Data().wallLevel; }
int SaveSerial::GetArcherLevel() { return Data().ArchersLevel; }
int SaveSerial::GetBankLevel() { return Data().BankLevel; }
int SaveSerial::GetCoin() { return Data().coin; }
int SaveSerial::GetGem() { return Data().gem; }
int SaveSerial::GetXp() { return Data().Xp; }
float SaveSerial::GetExp() { return Data().Exp; }
int SaveSerial::GetLevel() { return Data().level; }
int SaveSerial::GetMaxTroop() { return Data().maxTroop; }
int SaveSerial::GetCharacterLevel(CharacterType type) { return Data().GetCharacter(Index(type)); }
int SaveSerial::GetHeroLevel(HeroTypes type) { return Data().GetHeros(Index(type)); }
int SaveSerial::GetAbilityAmount(AbilityType type) { return Data().GetAbility(Index(type)); }
int SaveSerial::GetSkillLevel(Skilltype type) { return Data().GetSkills(Index(type)); }
// A negative index becomes -1, which converts to the largest `size_t`, so `at` throws
// `std::out_of_range` just as it does for an index past the end.
int SaveSerial::GetPointLevel(int i) { return Data().Points().at(static_cast<std::size_t>(i < 0 ? -1 : i)); }
int SaveSerial::GetPointCount() { return static_cast<int>(Data().Points().size()); }
double SaveSerial::GetLastTime() { return Data().lastTime; }
int SaveSerial::GetAllowChallages() { return Data().allowChallages; }
int SaveSerial::GetRewardCollectDays() { return Data().rewardCollectDays; }
DateTime SaveSerial::GetLastRewadCollectStartDate() { return Data().lastRewadCollectStartDate; }
DateTime SaveSerial::GetLastEventRewadCollectStartDate() { return Data().lastEventRewadCollectStartDate; }
// Hands out a reference into the live record. Edits made through it reach storage only with the
// next save.
MissionDay& SaveSerial::GetEventRewardCollectDays() { return Data().GetEventSave(); }
const std::vector<std::optional<std::string>>& SaveSerial::GetLastPlayers() { return Data().LastPlayers(); }
int SaveSerial::GetRewardType(int type) { return type == 1 ? Data().rewardType1 : Data().rewardType2; }

// ---- changes ----

void SaveSerial::SaveThenRaise(const engine::Event<>& changed, std::optional<MissionKind> mission) {
  // The change is handed to the preferences before any handler runs. Without a `mission`, as in
  // `AddXp`, nothing is counted.
  SaveGame();
  Raise(changed);
  if (mission) MissionCounters::AddEventVal(*mission, 1);
}

SaveSerial::Links::Links()
    : submitWaveLevel(engine::UnsetLink<void(double)>("SaveSerial::links().submitWaveLevel (the wave leaderboard)")) {}

// The links belong to the loaded scene, so fetch them at each use instead of keeping the reference
// across a scene change.
SaveSerial::Links& SaveSerial::links() { return engine::SceneLocal<Links>(); }

void SaveSerial::AddWaveLevel() {
  AddTo(Data().waveLevel, 1);
  SaveGame();
  Raise(ChangedWaveNumber);
  // Reads the level again after the event, so the leaderboard gets the record's current value.
  // This step between event and mission count is why `SaveThenRaise` is not used here.
  links().submitWaveLevel(static_cast<double>(Data().waveLevel));
  MissionCounters::AddEventVal(Mission::win3waves, 1);
}

void SaveSerial::AddWallLevel() {
  AddTo(Data().wallLevel, 1);
  SaveThenRaise(ChangedWallLevel, Mission::levelupWall1Time);
}

void SaveSerial::AddArcherLevel() {
  AddTo(Data().ArchersLevel, 1);
  SaveThenRaise(ChangedArcherLevel, Mission::levelUpArchers1Time);
}

void SaveSerial::AddBankLevel() {
  AddTo(Data().BankLevel, 1);
  SaveThenRaise(ChangedBankLevel, Mission::levelUpBank1Time);
}

void SaveSerial::AddMaxTroop() {
  // One purchase adds five troops but counts once for the mission.
  AddTo(Data().maxTroop, 5);
  Raise(ChangedData);
  MissionCounters::AddEventVal(Mission::levelUpArmy1Time, 1);
  SaveGame();
}

void SaveSerial::AddCharacterLevel(CharacterType type) {
  SaveData& d = Data();
  // `AddCharacter` is given the new total, not the step: from level 3 it receives 4. Heroes,
  // abilities and skills follow the same pattern.
  d.AddCharacter(Index(type), SaturatingAdd(d.GetCharacter(Index(type)), 1));
  SaveThenRaise(ChangedCharacterLevel);
}

void SaveSerial::AddHeroLevel(HeroTypes type) {
  SaveData& d = Data();
  d.AddHeros(Index(type), SaturatingAdd(d.GetHeros(Index(type)), 1));
  SaveThenRaise(ChangedHeroLevel, Mission::levelUpHero1Time);
}

void SaveSerial::AddAbility(AbilityType type) { AddAbility(type, 1); }

void SaveSerial::AddAbility(AbilityType type, int amount) {
  SaveData& d = Data();
  d.AddAbility(Index(type), SaturatingAdd(d.GetAbility(Index(type)), amount));
  SaveThenRaise(ChangedAbilityAmount);
}

void SaveSerial::AddSkillLevel(Skilltype type) {
  SaveData& d = Data();
  d.AddSkills(Index(type), SaturatingAdd(d.GetSkills(Index(type)), 1));
  SaveThenRaise(ChangedSkillLevel, Mission::levelup1Skill1Time);
}

void SaveSerial::AddXp(int c) {
  AddTo(Data().Xp, c);
  SaveThenRaise(ChangedData);
}

void SaveSerial::SetExp(float c) {
  Data().Exp = c;
  SaveGame();
}

void SaveSerial::AddLevel() {
  AddTo(Data().level, 1);
  SaveGame();
}

void SaveSerial::AddCoin(int c) {
  AddTo(Data().coin, c);
  Raise(ChangedCoinGem);
  // Only income counts towards the missions; a negative `c` lowers the balance without touching
  // them. Both missions get the full amount, so earning 300 adds 300 to each.
  if (c > 0) {
    MissionCounters::AddEventVal(Mission::earn1000Gold, c);
    MissionCounters::AddEventVal(Mission::earn2000Gold, c);
  }
  // Saving last means the written record includes whatever the handlers and mission counts changed
  // in it.
  SaveGame();
}

void SaveSerial::AddGem(int c) {
  AddTo(Data().gem, c);
  Raise(ChangedCoinGem);
  SaveGame();
}

void SaveSerial::AddPointLevel(int i) {
  std::vector<std::int32_t>& points = Data().Points();
  // `at` throws for a bad index before anything is changed, saved or raised.
  AddTo(points.at(static_cast<std::size_t>(i < 0 ? -1 : i)), 1);
  SaveThenRaise(ChangedPointLevel, Mission::levelUpOneColony1Time);
}

void SaveSerial::SetLastTime(double value) {
  Data().lastTime = value;
  SaveGame();
}

void SaveSerial::SetAllowChallenges(int c) {
  Data().allowChallages = c;
  SaveGame();
}

void SaveSerial::SetRewardCollectDays(int value) {
  Data().rewardCollectDays = value;
  SaveGame();
}

void SaveSerial::SetLastRewadCollectStartDate(DateTime value) {
  Data().lastRewadCollectStartDate = value;
  SaveGame();
}

void SaveSerial::SetLastEventRewadCollectStartDate(DateTime value) {
  Data().lastEventRewadCollectStartDate = value;
  SaveGame();
}

void SaveSerial::SetEventRewardCollectDays(const MissionDay& value) {
  Data().eventRewardCollectDays = value;
  SaveGame();
}

void SaveSerial::SetRewardType(int type, int c) {
  (type == 1 ? Data().rewardType1 : Data().rewardType2) = c;
  SaveGame();
}

void SaveSerial::SetLastPlayer(const std::string& id) {
  std::vector<std::optional<std::string>>& list = Data().LastPlayers();
  // Filled slots come first, so the first empty one ends the search. A known opponent keeps its
  // place and is not moved to the front.
  for (const auto& slot : list) {
    if (!slot) break;
    if (*slot == id) return;
  }
  // Grows a short list with empty slots, so the shift below can index every position.
  if (list.size() < SaveData::kRecentOpponents) list.resize(SaveData::kRecentOpponents);
  // Runs from the back so that each entry is copied before it is overwritten; the last of these
  // slots drops out. With A, B and three empty slots, adding C gives C, A, B and two empty ones.
  for (std::size_t i = SaveData::kRecentOpponents - 1; i > 0; --i) list[i] = list[i - 1];
  list[0] = id;
}
