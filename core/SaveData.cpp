/*
 * Fills a new progress record and gives access to its arrays. The Get and Add pairs all go through
 * Slot, which creates or lengthens an array as needed; the remaining accessors only make a missing
 * member. Even a read can therefore change the record.
 */
#include "core/SaveData.h"

#include <stdexcept>

#include "core/WorldTime.h"

namespace {

// The slot `index` of a growing array with default length `length` and fill `fill`.
std::int32_t& Slot(SaveData::IntArray& array, int index, std::size_t length, std::int32_t fill) {
  if (index < 0) throw std::out_of_range("a per-type index below zero");
  if (!array) array = std::vector<std::int32_t>(length, fill);
  auto i = static_cast<std::size_t>(index);
  // Index 9 on a five-item array gives ten items, with 5 to 9 holding the fill and the old ones
  // untouched. The returned reference lasts until the array is next resized; the callers use it at
  // once.
  if (i >= array->size()) array->resize(i + 1, fill);
  return (*array)[i];
}

}  // namespace

SaveData::SaveData() {
  // The fill values declared in the class are already set when this body runs, so the Init calls
  // may read them.
  CreatPoints();
  InitCharacter();
  InitSkill();
  InitHeroes();
  InitAbilities();
  lastPlayersIds = std::vector<std::optional<std::string>>(kRecentOpponents);
  // The stamps are minutes of the network clock's base, which the machine's clock gives here.
  double minutes =
      static_cast<double>(WorldTime::MachineZoneNow().Ticks()) / static_cast<double>(DateTime::TicksPerMinute);
  // The division above is done in double, so seconds remain as a fraction: 90 seconds make 1.5
  // minutes.
  lastTime = minutes;
  AdlastTime = minutes;
}

void SaveData::CreatPoints() { points = std::vector<std::int32_t>(kPointCount, 0); }
void SaveData::InitCharacter() { characters = std::vector<std::int32_t>(kCharacterSlots, characterInitVal); }
void SaveData::InitSkill() { skills = std::vector<std::int32_t>(kSkillSlots, skillInitVal); }
void SaveData::InitHeroes() { heroes = std::vector<std::int32_t>(kHeroSlots, heroInitVal); }
void SaveData::InitAbilities() { abilitys = std::vector<std::int32_t>(kAbilitySlots, abilityInitVal); }

int SaveData::GetCharacter(int index) { return Slot(characters, index, kCharacterSlots, characterInitVal); }
void SaveData::AddCharacter(int index, int value) { Slot(characters, index, kCharacterSlots, characterInitVal) = value; }
int SaveData::GetHeros(int index) { return Slot(heroes, index, kHeroSlots, heroInitVal); }
void SaveData::AddHeros(int index, int value) { Slot(heroes, index, kHeroSlots, heroInitVal) = value; }
int SaveData::GetAbility(int index) { return Slot(abilitys, index, kAbilitySlots, abilityInitVal); }
void SaveData::AddAbility(int index, int value) { Slot(abilitys, index, kAbilitySlots, abilityInitVal) = value; }
int SaveData::GetSkills(int index) { return Slot(skills, index, kSkillSlots, skillInitVal); }
void SaveData::AddSkills(int index, int value) { Slot(skills, index, kSkillSlots, skillInitVal) = value; }

// An existing array keeps its length, whatever that is, so callers must check an index against its
// size.
std::vector<std::int32_t>& SaveData::Points() {
  if (!points) CreatPoints();
  return *points;
}

std::vector<std::optional<std::string>>& SaveData::LastPlayers() {
  if (!lastPlayersIds) lastPlayersIds = std::vector<std::optional<std::string>>(kRecentOpponents);
  return *lastPlayersIds;
}

MissionDay& SaveData::GetEventSave() {
  if (!eventRewardCollectDays) eventRewardCollectDays = NewMissionDay(0);
  return *eventRewardCollectDays;
}
