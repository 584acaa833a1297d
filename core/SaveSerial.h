#pragma once
// The store of the player's progress for the whole run of the app.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/AbilityKind.h"
#include "core/CharacterSave.h"
#include "core/DateTime.h"
#include "core/FighterKind.h"
#include "core/HeroKind.h"
#include "core/MissionRecord.h"
#include "core/SaveData.h"
#include "core/SkillKind.h"
#include "core/UpdateData.h"
#include "core/UpgradeKind.h"
#include "engine/Component.h"
#include "engine/Event.h"

/// Owns the progress record: loads it (or makes and stores a new player's record), serves every
/// read and applies every change, saving the whole record at once under "save" and raising the
/// change event of its kind. Long-lived; the start scene creates it before anything else.
class SaveSerial : public engine::Component {
 public:
  using CharacterType = FighterKind;
  using HeroTypes = HeroKind;
  using AbilityType = AbilityKind;
  using Skilltype = SkillKind;
  using BtnType = UpgradeKind;

  /// Preferences key of the enciphered record.
  static constexpr const char* kSaveKey = "save";
  /// Prefix of the keys under which unreadable records are kept, numbered from 1.
  static constexpr const char* kUnreadableKeyPrefix = "save.unreadable.";

  /// The store; set by the first copy.
  static inline SaveSerial* Instance = nullptr;

  /// The loaded scene's links; an unset one logs an error when called.
  struct Links {
    Links();
    /// Hands the new wave level to the wave leaderboard.
    std::function<void(double waveLevel)> submitWaveLevel;
  };
  static Links& links();

  // Change events (sender: the store), raised synchronously inside the change.
  engine::Event<> ChangedAbilityAmount;
  engine::Event<> ChangedArcherLevel;
  engine::Event<> ChangedBankLevel;
  engine::Event<> ChangedCharacterLevel;
  engine::Event<> ChangedCoinGem;
  engine::Event<> ChangedData;
  engine::Event<> ChangedHeroLevel;
  engine::Event<> ChangedPointLevel;
  engine::Event<> ChangedSkillLevel;
  engine::Event<> ChangedWallLevel;
  engine::Event<> ChangedWaveNumber;

  // Fixed balance tables; a key without a row throws std::out_of_range.
  static const CharacterSave& GetCharacterData(CharacterType type);
  static const CharacterSave& GetHeroData(HeroTypes type);
  static int GetHeroUnlockLevel(HeroTypes type);
  static int GetHeroUnlockData(HeroTypes type);
  static const UpdateData& GetUpdateData(BtnType type);
  /// Every unit type is available from the start.
  bool GetCharacterUnlock(CharacterType type);

  /// Loads the record when none is in memory: a new player's record is stored at once, a stored
  /// one is read. A stored text that does not decode is kept under a key of its own, reported in
  /// the log, and a new player's record takes its place; a bad "cipherKey" setting throws
  /// platform::SettingsError and leaves the stored record as it is.
  void LoadGame();
  /// Writes the whole record under "save" now.
  void SaveGame();

  // Readers (each loads the record first when none is in memory).
  int GetWaveLevel();
  int GetWallLevel();
  int GetArcherLevel();
  int GetBankLevel();
  int GetCoin();
  int GetGem();
  int GetXp();
  float GetExp();
  int GetLevel();
  int GetMaxTroop();
  int GetCharacterLevel(CharacterType type);
  int GetHeroLevel(HeroTypes type);
  int GetAbilityAmount(AbilityType type);
  int GetSkillLevel(Skilltype type);
  /// Level of colony `i`; std::out_of_range beyond the stored points.
  int GetPointLevel(int i);
  int GetPointCount();
  double GetLastTime();
  int GetAllowChallages();
  int GetRewardCollectDays();
  DateTime GetLastRewadCollectStartDate();
  DateTime GetLastEventRewadCollectStartDate();
  /// The mission day record, made when missing (not saved).
  MissionDay& GetEventRewardCollectDays();
  /// The recent opponents, newest first (a missing list becomes five empty slots, not saved).
  const std::vector<std::optional<std::string>>& GetLastPlayers();
  /// `rewardType1` for link kind 1 (the store page), `rewardType2` for any other kind.
  int GetRewardType(int type);

  // Changes. Each saves the whole record; AddCoin, AddGem and AddMaxTroop raise their event (and
  // count their missions) before the save, the others save first, then raise, then count.
  void AddWaveLevel();
  void AddWallLevel();
  void AddArcherLevel();
  void AddBankLevel();
  void AddMaxTroop();
  void AddCharacterLevel(CharacterType type);
  void AddHeroLevel(HeroTypes type);
  void AddAbility(AbilityType type);
  void AddAbility(AbilityType type, int amount);
  void AddSkillLevel(Skilltype type);
  void AddXp(int c);
  void SetExp(float c);
  void AddLevel();
  void AddCoin(int c);
  void AddGem(int c);
  void AddPointLevel(int i);
  void SetLastTime(double value);
  void SetAllowChallenges(int c);
  void SetRewardCollectDays(int value);
  void SetLastRewadCollectStartDate(DateTime value);
  void SetLastEventRewadCollectStartDate(DateTime value);
  void SetEventRewardCollectDays(const MissionDay& value);
  void SetRewardType(int type, int c);
  /// Puts `id` first in the recent opponents unless it stands before the first empty slot;
  /// neither saves nor raises (the next save stores it).
  void SetLastPlayer(const std::string& id);

  void Awake() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

 private:
  SaveData& Data();
  void StoreNewRecord();
  void KeepUnreadable(const std::string& text);
  void Raise(const engine::Event<>& e) { e.Raise(this); }
  /// The usual order of a change: save, raise `changed`, count one for `mission`.
  void SaveThenRaise(const engine::Event<>& changed, std::optional<MissionKind> mission = {});

  std::optional<SaveData> saveData;  // the record in memory; empty only while none could be loaded
};
