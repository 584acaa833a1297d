#pragma once
// The fighters of a battle: where they are made and who still lives.
#include <functional>
#include <map>
#include <vector>

#include "battle/FighterIndex.h"
#include "battle/PixelCharacter.h"
#include "battle/HeroManager.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Math.h"
#include "engine/Template.h"

class CustomizeCraracter;
class Health;
class PlayerState;

/// The one place where the battle's fighters are made, and the registry of those alive: the
/// player's side (`characters`) and the enemy side (`enemies`), each in order of registration. It
/// answers the nearest-target query, hands out idle formation slots, counts deaths with the kill
/// reward and the wave's win, applies the timed abilities to a whole side, and clears the field
/// when the battle ends. One per battle scene.
class SpawnManager : public engine::Component {
 public:
  using CharacterType = Pelmar::FigureRig::PixelCharacter::CharacterType;
  using HeroTypes = HeroManager::HeroTypes;

  /// Where the registry reaches systems that join later. Each has a working default.
  struct Links {
    Links();
    /// The wave's enemy count (the enemy waves); 0 when unset: no wave to win.
    std::function<int()> numOfEnemys;
    /// The size of the invading army (invade battles); 0 when unset.
    std::function<int()> troopCount;
    /// Gives a kill's experience to the player level.
    std::function<void(float exp)> addExp;
    /// Pays a kill's coins into the wallet of the scene.
    std::function<void(int coins)> addCoin;
    /// Makes the abilities that run now act on a newcomer of a side.
    std::function<void(CustomizeCraracter& ch, bool isPlayer)> addAbility;
    /// Hands a new hero to the hero manager.
    std::function<void(HeroTypes hero, CustomizeCraracter& unit)> setHero;
    /// Networked battles (on the host): makes the fighter as a networked object that every
    /// device then registers through SpawnAdd.
    std::function<void(const engine::ObjectTemplate& temp, engine::Vec3 position, int kind, bool isHero,
                       bool isEnymy, int level)>
        spawnNetworked;
  };
  /// The links of the loaded scene; the scene's build fills what it needs, and an unset link
  /// logs an error when called.
  static Links& links();

  /// The registry of the loaded scene.
  static inline SpawnManager* Instance = nullptr;

  engine::ObjectTemplate Character;              // template of a player-side fighter
  engine::Handle<engine::GameObject> spwnPoint;  // spawn point of the player side
  engine::Handle<engine::GameObject> enemySpwnPoint;  // spawn point of the enemy side
  float laneSpace = 1.0f;                        // height of one lane step above the spawn point
  engine::Vec2 jitter{1.0f, 1.0f};               // a spawn varies by up to this in x and y
  engine::ObjectTemplate enemy;                  // template of an enemy-side fighter
  engine::Handle<Health> wall;                   // the wall the enemy side attacks (the player's)
  engine::Handle<Health> otherwall;              // the wall the player side attacks; unset when none
  engine::Handle<engine::GameObject> initPosition;  // origin of the formation slots
  float space = 1.0f;                            // distance between formation slots
  engine::ObjectTemplate healParticle;           // made on every unit the heal ability heals
  engine::Handle<engine::GameObject> field;      // parent of every spawned fighter; the scene root when unset
  std::vector<engine::Handle<CustomizeCraracter>> characters;  // living fighters of the player side
  int count1 = 0;                                // lane counter of the player side
  std::vector<engine::Handle<CustomizeCraracter>> enemies;     // living fighters of the enemy side
  int count2 = 0;                                // lane counter of the enemy side
  int enemydead = 0;                             // enemy-side deaths in this battle
  /// Per kind, in ascending kind order: no player unit of another kind was deployed in this battle.
  std::map<CharacterType, bool> isOnlyMap = AllKindsOnly();
  int playerdead = 0;                            // player-side deaths since the scene was loaded
  std::map<const PlayerState*, engine::Vec2> positions;  // formation slot of each idle fighter

  /// Makes one fighter of `characterType` on a side at `level` at its side's spawn point, in the
  /// next lane, and registers it. Returns it (nullptr in a networked battle, where the host's
  /// networked spawn follows, or without a template).
  CustomizeCraracter* Spawn(CharacterType characterType, bool isEnymy, int level);
  /// The same for a hero; heroes do not count for the only-one-kind record.
  CustomizeCraracter* Spawn(HeroTypes characterType, int level, bool isEnymy);
  /// Networked battles: asks the host, through this device's networked player, for a unit of this
  /// device's side (the enemy side exactly when it is not the host; `isEnymy` is not used) at
  /// `level`. Nothing is asked while the networked player is not there yet.
  void SpawnMul(CharacterType characterType, bool isEnymy, int level);
  /// The same for a hero.
  void SpawnMul(HeroTypes characterType, int level, bool isEnymy);
  /// Every device: activates a made fighter, sets it up and registers it on its side.
  void SpawnAdd(CharacterType characterType, bool isEnymy, int level, engine::GameObject* temp);
  /// The same for a hero.
  void SpawnAdd(HeroTypes characterType, bool isEnymy, int level, engine::GameObject* temp);

  /// The stored upgrade level of a unit kind (0 without a progress store).
  static int GetLevel(CharacterType characterType);
  /// The nearest living fighter of the side opposite to `isPlayer`'s (the enemies when true) to
  /// `t`; on equal distance the later registered; nullptr when that side is empty.
  Health* GetNearestPlayer(bool isPlayer, const engine::GameObject& t) const;
  Health* GetWall() const { return wall.get(); }
  Health* GetOtherWall() const { return otherwall.get(); }
  /// The formation slot of an idle fighter: on first ask the first slot no one holds, counting in
  /// columns of five from the origin upward, then to the right.
  engine::Vec2 GetPose(const PlayerState& state);
  /// Frees the fighter's slot.
  void RemovePosition(const PlayerState& state) { positions.erase(&state); }

  /// A player-side fighter died: counted, removed, and in an invade battle the last of the troop
  /// loses the battle. A fighter no longer on the player's list (the field was cleared) is ignored.
  void PlayerDied(CustomizeCraracter* ply);
  /// An enemy-side fighter died: the kill missions, the count, the kill reward (not in invade
  /// battles) and, at the wave's enemy count, the win. A fighter no longer on the enemy list (the
  /// field was cleared) is ignored.
  void EnemyDied(CustomizeCraracter* ply);
  /// Coins and experience for one kill at the stored wave with the kill skills.
  static void AddEnemyDiedReward();
  /// The coins of one kill at wave `wave` with the gold skill at `goldSkill`.
  static int KillCoins(int wave, int goldSkill);
  /// The experience of one kill at wave `wave` with the experience skill at `expSkill`.
  static float KillExp(int wave, int expSkill);

  const std::map<CharacterType, bool>& GetIsOnlyMap() const { return isOnlyMap; }
  /// Every kind true: what the table holds before any unit is deployed.
  static std::map<CharacterType, bool> AllKindsOnly();

  void addCharactors(CustomizeCraracter* ch);
  void removeCharactors(CustomizeCraracter* ch);
  void addEnimies(CustomizeCraracter* ch);
  void removeEnimies(CustomizeCraracter* ch);

  // The timed abilities on a whole side.
  void increaseAllPlayersHealth();
  void increaseAllPlayersSpeed();
  void setNormalAllPlayersSpeed();
  void decreseAllZombileSpeed();
  void setNormalAllZombileSpeed();
  void increaseAllPlayersDamage();
  void setNormalAllPlayersDamage();
  void decreseAllZombileDamage();
  void setNormalAllZombileDamage();

  /// The battle ended: every fighter and every arrow and bolt in flight goes at once, the lists,
  /// slots, lanes and enemy deaths start again and every kind is "only" again.
  void init(engine::Object* sender, bool won);

  void Awake() override;
  void OnEnable() override;
  void Start() override;

 private:
  /// The next lane of a side's counter: 1, 2, 0, 1, ...
  static int NextLane(int& counter);
  /// The spawn position of a side in its next lane, jittered by up to `jitter`.
  engine::Vec3 SpawnPosition(bool isEnymy, bool isHero);
  /// Makes a side's fighter at its spawn position in its next lane; in a networked battle hands
  /// it to the networked spawn instead and returns nullptr.
  engine::GameObject* Place(bool isEnymy, bool isHero, int kind, int level);
  void Register(CustomizeCraracter* ch, bool isEnymy);
  void addIsOnly(CharacterType kind);
  /// Calls `op` on the rig of every fighter of a side.
  void ForEachRig(const std::vector<engine::Handle<CustomizeCraracter>>& side,
                  void (Pelmar::FigureRig::PixelCharacter::*op)());
  /// Follows the scene's battle controller's BattleEnd, which clears the field, once per enabling.
  void SubscribeBattleEnd();

  mutable FighterIndex charactersByX;  // `characters` for the nearest-target query
  mutable FighterIndex enemiesByX;     // `enemies` for the nearest-target query
};
