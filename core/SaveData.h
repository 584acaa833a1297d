#pragma once
// The player's progress record: levels, balances, per-type level arrays, time stamps and the
// streak states of the daily reward and the daily missions.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/DateTime.h"
#include "core/MissionRecord.h"

/// The one progress record. Fields are stored in declared order; a missing (null) array or
/// record is stored as no element at all. The per-type arrays grow on demand.
class SaveData {
 public:
  using IntArray = std::optional<std::vector<std::int32_t>>;
  using IdArray = std::optional<std::vector<std::optional<std::string>>>;

  /// A new player's record; the two time stamps are the device's local time now, in minutes.
  SaveData();

  std::int32_t waveLevel = 1;     // the wave the player fights next
  std::int32_t wallLevel = 1;     // level of the player's wall
  std::int32_t ArchersLevel = 1;  // level of the wall archers
  std::int32_t BankLevel = 1;     // level of the bank building
  std::int32_t coin = 455;        // coins (no bound here)
  std::int32_t gem = 10;          // gems (no bound here)
  std::int32_t Xp = 1;            // unspent skill points
  float Exp = 0.0f;               // experience toward the next player level
  std::int32_t level = 1;         // player level
  std::int32_t maxTroop = 5;      // army capacity, in steps of 5
  IntArray characters;            // level of each unit type, by CharacterType
  IntArray points;                // level of each colony by map point; 0 = not conquered
  IntArray heroes;                // level of each hero, by HeroTypes; 0 = not owned
  IntArray abilitys;              // owned count of each ability, by AbilityType
  IntArray skills;                // level of each skill, by Skilltype
  double lastTime = 0.0;          // bank time stamp, minutes since 0001-01-01
  double AdlastTime = 0.0;        // time stamp in minutes set when the record was made
  std::int32_t rewardType1 = 0;   // 1 once the store-page link reward was taken
  std::int32_t rewardType2 = 0;   // 1 once the video-channel link reward was taken
  IdArray lastPlayersIds;         // ids of the last multiplayer opponents, newest first
  std::int32_t allowChallages = 1;     // 1 = friend challenges accepted
  std::int32_t rewardCollectDays = 0;  // days collected in the login-reward streak
  std::optional<MissionDay> eventRewardCollectDays;  // the mission day, made on first read

 private:
  std::int32_t abilityInitVal = 1;    // fill of a growing `abilitys`
  std::int32_t characterInitVal = 1;  // fill of a growing `characters`
  std::int32_t heroInitVal = 0;       // fill of a growing `heroes`

 public:
  DateTime lastEventRewadCollectStartDate;  // start of the daily-mission streak
  DateTime lastRewadCollectStartDate;       // start of the daily-login-reward streak

 private:
  std::int32_t skillInitVal = 0;  // fill of a growing `skills`

 public:
  static constexpr std::size_t kPointCount = 200;      // colonies on the map
  static constexpr std::size_t kCharacterSlots = 5;    // default length of `characters`
  static constexpr std::size_t kHeroSlots = 4;         // default length of `heroes`
  static constexpr std::size_t kAbilitySlots = 10;     // default length of `abilitys`
  static constexpr std::size_t kSkillSlots = 7;        // default length of `skills`
  static constexpr std::size_t kRecentOpponents = 5;   // length of `lastPlayersIds`

  // Per-type arrays: a Get returns the item at `index`, an Add stores `value` there; both first
  // lengthen the array to index + 1 with its fill value (or make it when missing). A negative
  // index throws std::out_of_range.
  int GetCharacter(int index);
  void AddCharacter(int index, int value);
  int GetHeros(int index);
  void AddHeros(int index, int value);
  int GetAbility(int index);
  void AddAbility(int index, int value);
  int GetSkills(int index);
  void AddSkills(int index, int value);

  /// The colony levels; a missing array is made again with 200 zeros. Never lengthened.
  std::vector<std::int32_t>& Points();
  /// The recent opponents; a missing list becomes five empty slots.
  std::vector<std::optional<std::string>>& LastPlayers();
  /// The mission day; a missing one is made with NewMissionDay(0).
  MissionDay& GetEventSave();

  /// Equal in every field.
  bool operator==(const SaveData&) const = default;

 private:
  void CreatPoints();
  void InitCharacter();
  void InitSkill();
  void InitHeroes();
  void InitAbilities();
};
