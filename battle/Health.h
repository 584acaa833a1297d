#pragma once
// The hit points of a fighter or a wall: its bar, hits and heals, and its death.
#include <functional>

#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/render/HealthBar.h"
#include "engine/ui/Graphic.h"

class CustomizeCraracter;
class PlayerState;

namespace Pelmar::CreatureRig {
class PixelMonster;
}

/// The hit points of a fighter (unit, monster, hero) or of a wall, always within 0 and the
/// maximum. A hit that does not kill plays the body's hurt reaction (heals too); the hit that
/// reaches 0 kills once: a fighter stops, is reported to the registry and goes two seconds later;
/// a wall's fall decides the battle. A fighter shows its bar for `visibleTime` seconds after each
/// change, a wall always.
class Health : public engine::Component {
 public:
  /// Where a networked battle joins in. Outside one, none is asked.
  struct Links {
    Links();
    /// This device is the host of the networked battle (false when unset).
    std::function<bool()> isHost;
    /// On the host: sends the hit to every device, the host included, whose message then calls
    /// DamegeClientRpc.
    std::function<void(Health& target, float amount)> sendDamage;
    /// On the host: takes a fallen fighter off the network after its removal.
    std::function<void(engine::GameObject& fighter)> despawn;
  };
  /// The links of the loaded scene (a networked battle fills them); an unset link logs an error
  /// when called.
  static Links& links();

  engine::Handle<engine::HealthBar> slider;            // the health bar
  bool isWall = false;                                 // this is a wall
  bool isenemyWall = false;                            // the wall belongs to the enemy side
  engine::Handle<engine::ui::Text> amountTxt;          // optional: the current health as a number
  engine::Handle<Pelmar::CreatureRig::PixelMonster> pm;  // optional: the fighter's animated body
  engine::Handle<PlayerState> playerState;             // the fighter's behaviour; unset on walls
  float visibleTime = 2.0f;                            // seconds a fighter's bar shows after a change
  engine::Handle<engine::GameObject> positionBound;    // where projectiles aim and test their hit
  engine::Handle<engine::GameObject> wallDestroyParticle;  // shown when a wall falls
  float currentTime = 0.0f;                            // seconds the fighter's bar still shows
  engine::Handle<CustomizeCraracter> customizeCraracter;  // the fighter's root; set by it
  float healthamount = 10.0f;                          // current hit points, within [0, MaxHealthAmount]
  bool isDead = false;                                 // death has been handled
  float MaxHealthAmount = 10.0f;                       // maximum hit points

  /// Full health, alive again: the bar and the text show the maximum, the bar's timer is off.
  void init();
  /// Sets the maximum, then full health (a fallen wall comes back this way).
  void ChangeMaxHealth(float a);
  /// One hit; a negative amount heals. In a networked battle only the host's hits count: it sends
  /// them to every device; the client's own hits change nothing.
  void Damage(float amount);
  /// Back to full health (a heal of the maximum).
  void IncreseHeathToMaxHealth() { Damage(-MaxHealthAmount); }
  /// True while below the maximum.
  bool IsDamage() const { return MaxHealthAmount - healthamount > 0.0f; }
  float GetHealthAmount() const { return healthamount; }
  engine::GameObject* GetPositionBond() const { return positionBound ? positionBound.get() : &gameObject(); }
  bool GetIswall() const { return isWall; }
  void SetCustermizeChr(CustomizeCraracter* ch);
  /// The death, once: see the class comment.
  void Dead();
  /// A hit sent by the host of a networked battle, applied on every device in the host's order.
  void DamegeClientRpc(float amount) { Apply(amount); }

  void Awake() override;
  void Start() override { init(); }
  void Update() override;

 private:
  /// The hit itself, shared by local hits and the host's messages.
  void Apply(float amount);
  void Redraw();
  void WallFell();
  void ShowBar(bool shown);
  /// The host's removal of a fallen fighter in a networked battle, two seconds later.
  engine::Routine RemoveFromNetwork();
};
