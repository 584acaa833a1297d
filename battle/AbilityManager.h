#pragma once
// The timed abilities of a battle.
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "battle/AbilityImage.h"
#include "core/AbilityKind.h"
#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

class CustomizeCraracter;

/// The timed abilities of one battle scene. A use spends one of the player's stored charges:
/// heal brings every living unit of the player to full health at once; the other five last
/// 20 seconds of game time (faster units, faster mana, slower monsters, stronger units, weaker
/// monsters) and act on the whole side, units that join while one runs included. Each ability
/// runs at most once at a time; two different ones run side by side. A battle's start and end
/// stop every running ability without its end effect: its units go with the field. Charges are
/// bought for gems in the shop.
class AbilityManager : public engine::Component {
 public:
  /// The six abilities: heal is instant, the others last 20 seconds.
  using AbilityType = AbilityKind;
  /// A start or end effect of an ability.
  using AbilityFuntion = std::function<void()>;

  /// Where the abilities reach systems above the battle. Unset, a link logs an error when called.
  struct Links {
    Links();
    /// Spends gems from the wallet of the scene and saves; false (with the wallet's prompt) when
    /// they do not cover `gems`.
    std::function<bool(int gems)> removeGemandSave;
  };
  /// The links of the loaded scene.
  static Links& links();

  /// The scene's ability manager: set when it is created, cleared when it goes.
  static inline AbilityManager* Instance = nullptr;

  std::vector<AbilityImage> abilityImges;     // the pictures of the abilities
  std::map<AbilityType, bool> activeMap;      // true while that ability runs
  std::map<AbilityType, int> priceMap;        // gem price of one charge
  std::map<AbilityType, float> timeMap;       // duration, seconds of game time

  /// Every ability in order.
  static constexpr AbilityType kAll[] = {AbilityType::heal,          AbilityType::speedUnits,
                                         AbilityType::speedMP,       AbilityType::decreseZombie,
                                         AbilityType::damageIncrease, AbilityType::zombieDamageDecrease};
  /// The ability's name as the analytics log it ("heal", "speedMP", ...).
  static std::string_view Name(AbilityType type);

  /// Fires `abilityType` from its battle button: unless it already runs or no charge is left,
  /// spends a charge, logs "apply_ability", plays "ability", runs the start effect, counts the
  /// daily mission `use1Ability` and keeps `button` off while the ability runs, with the fill
  /// of `timeImage` showing the time left. Heal is over at once and can be fired again.
  void applyAbility(AbilityType abilityType, engine::ui::Button* button, engine::ui::Image* timeImage);
  /// Gives a unit that joins a side the effects that run now (the player's side when `isPlayer`).
  void addAbility(CustomizeCraracter& ch, bool isPlayer);
  /// Buys one charge for its gem price: logs "buy_ability", stores the charge and plays
  /// "upgrade". When the gems do not cover it, the wallet's prompt shows and nothing is bought.
  void Buy(AbilityType itemtype);
  /// The gem price of one charge (1000 for a type without a price).
  int GetAbilityPrice(AbilityType itemtype) const;
  /// The duration in seconds of game time (0 for heal and for a type without one).
  float getAbilityTime(AbilityType abilityType) const;
  /// The picture of the ability, or an empty name when it has none.
  std::string GetAbilityImage(AbilityType abilityType) const;
  /// Handler of a battle's start and end: every running ability stops, without its end effect.
  void init();

  void Awake() override;
  void Start() override;

 private:
  engine::Routine Timer(AbilityType type, engine::Handle<engine::ui::Button> button,
                        engine::Handle<engine::ui::Image> timeImage, AbilityFuntion start, AbilityFuntion end);
  engine::Routine Subscribe();

  std::map<AbilityType, engine::RoutineHandle> timers_;  // the running timer of each ability
};
