/*
 * Makes the object templates for fighters, their weapons and the puff a death leaves. A template
 * runs its builder on a fresh root, and BuildFighter puts the mover, PlayerState, launcher and
 * PixelCharacter there and links them to each other. Under the root stand two bodies, human and
 * giant, with an animator each but one shared state and rig. Clip events travel from a body's
 * AnimationEventReceiver to PlayerState for attacks and to PixelCharacter for the death puff. The
 * puff, the weapons and the two plain fighters are made once and shared, while FighterTemplateWith
 * returns a new template for each call.
 */
#include "scenes/FighterSetup.h"

#include <array>
#include <optional>
#include <string>

#include "art/DeathPuff.h"
#include "art/Effects.h"
#include "battle/AnimationEventReceiver.h"
#include "battle/AutoDestroy.h"
#include "battle/CheckNearPlayers.h"
#include "battle/MonsterFlyingController.h"
#include "battle/PixelCharacter.h"
#include "battle/PlayerState.h"
#include "battle/ProjectileLauncher.h"
#include "engine/Animator.h"
#include "engine/Rigidbody2D.h"
#include "engine/World.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/SpriteRenderer.h"
#include "scenes/FigureAnimation.h"
#include "scenes/Figures.h"
#include "scenes/LookSetup.h"
#include "scenes/ProjectileSetup.h"

namespace scenes {

namespace {

using Pelmar::CreatureRig::AnimationEventReceiver;
using Pelmar::CreatureRig::MonsterFlyingController;
using Pelmar::FigureRig::PixelCharacter;

/// A held weapon's renderer takes the animator of the body that holds it.
class HeldByBody : public engine::Component {
 public:
  // The template is built before it has a holder, so the link waits for Awake, when the weapon
  // hangs in a slot. The search starts at the slot and climbs to the body's animator; a weapon
  // without a parent keeps its renderer as it is.
  void Awake() override {
    auto* r = GetComponent<engine::SpriteRenderer>();
    engine::GameObject* parent = gameObject().parent();
    if (r && parent) r->animator = parent->GetComponentInParent<engine::Animator>();
  }
};

/// A body under `root`: its animator playing the figure controller, and the relay of its clip
/// events whose attack frame reaches `state` and whose death strip has `rig` leave its puff.
engine::Animator* AddBody(engine::GameObject& root, const char* name, PlayerState* state, PixelCharacter* rig) {
  engine::GameObject* body = root.world().CreateObject(name, &root);
  auto* animator = body->AddComponent<engine::Animator>();
  animator->SetController(FigureController());
  auto* relay = body->AddComponent<AnimationEventReceiver>();
  relay->animator = animator;
  // The listeners hold handles, so a clip event that comes after the fighter's parts are gone does
  // nothing.
  engine::Handle<PlayerState> behaviour = state;
  relay->onAttack.AddListener([behaviour] {
    if (PlayerState* s = behaviour.get()) s->AttackAnimation();
  });
  relay->onAttackEnd.AddListener([behaviour] {
    if (PlayerState* s = behaviour.get()) s->AttackEnd();
  });
  engine::Handle<PixelCharacter> fighter = rig;
  relay->onDieFx.AddListener([fighter] {
    if (PixelCharacter* f = fighter.get()) f->OnDieFx();
  });
  return animator;
}

/// Where fighters may walk and choose their targets, and the bands they fight in.
void SetUpBehaviour(PlayerState& state) {
  // Index 0 is the melee band and index 1 the ranged one; x is the low end of a band and y the
  // high end.
  state.offsetlows = {kMeleeBand.x, kRangedBand.x};
  state.offsetHighs = {kMeleeBand.y, kRangedBand.y};
  state.leftLimitX = kFieldLeft;
  state.rightLimitX = kFieldRight;
  state.LowerLimitY = kFieldBottom;
  state.upperLimitY = kFieldTop;
}

/// Hands the human body's part renderers to the rig's part fields.
void LinkParts(PixelCharacter& rig, const std::array<engine::SpriteRenderer*, art::kBodyParts.size()>& parts) {
  // Parts are picked by the enum's value, so the array must be in the order of art::BodyPart.
  auto part = [&parts](art::BodyPart p) { return parts[static_cast<std::size_t>(p)]; };
  rig.back = part(art::BodyPart::Back);
  rig.shoes = part(art::BodyPart::Shoes);
  rig.socks = part(art::BodyPart::Socks);
  rig.pants = part(art::BodyPart::Pants);
  rig.cloth = part(art::BodyPart::Cloth);
  rig.body = part(art::BodyPart::Head);
  rig.hair = part(art::BodyPart::Hair);
  rig.hat = part(art::BodyPart::Hat);
}

void BuildFighter(engine::GameObject& root, bool faceRight, std::optional<engine::Color> cloth = std::nullopt) {
  engine::World& w = root.world();
  // Fighters pass through each other: their bodies move only by the velocity the mover sets.
  root.AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Kinematic);
  auto* mover = root.AddComponent<MonsterFlyingController>();
  mover->initFaceSideRight = faceRight;
  auto* state = root.AddComponent<PlayerState>();
  SetUpBehaviour(*state);
  auto* launcher = root.AddComponent<Pelmar::CreatureRig::ProjectileLauncher>();
  SetUpLauncher(*launcher);
  auto* rig = root.AddComponent<PixelCharacter>();
  rig->playerState = state;
  rig->dieFxTemplate = DeathPuffTemplate();
  // The components must all exist before they are linked here; the bodies below also need state
  // and rig for their events.
  state->controllerFlying = mover;
  state->projectileLauncher = launcher;
  launcher->fx = rig;

  engine::Animator* human = AddBody(root, "HumanBody", state, rig);
  // Only the human's renderers go to the rig's part fields; the giant's never reach LinkParts.
  LinkParts(*rig, AddFighterParts(w, &human->gameObject(), human, std::nullopt, DefaultLook()));
  // The hair drawn under a hat: the same strips, shown only by looks that clip the hair.
  engine::GameObject* clipped = w.CreateObject("hairClipped", &human->gameObject());
  auto* clippedHair = clipped->AddComponent<engine::SpriteRenderer>();
  clippedHair->animator = human;
  clippedHair->sheetPrefix = "fighter/hair/";
  clipped->SetActive(false);
  rig->hairClipped = clippedHair;
  engine::GameObject* slot = AddWeaponSlot(human->gameObject());
  // Found by the name that AddWeaponSlot gives it, so the two spellings must agree.
  launcher->muzzle = slot->Find("MUZZLE");
  rig->weaponSlot = slot;
  rig->AddWeapon(WeaponTemplate(art::Weapon::Sword), false);

  // The giant holds its club in a slot of its own, which the rig takes when it keeps this body.
  engine::Animator* giant = AddBody(root, "GiantBody", state, rig);
  giant->transform().SetLocalScale({kGiantScale, kGiantScale, 1});
  FighterLook giantLook = DefaultLook();
  giantLook[static_cast<std::size_t>(art::BodyPart::Cloth)] = cloth.value_or(engine::Color::Rgb(170, 60, 50));
  AddFighterParts(w, &giant->gameObject(), giant, std::nullopt, giantLook);
  // This sword is placed straight into the giant's slot, as the rig's weaponSlot still names the
  // human's.
  WeaponTemplate(art::Weapon::Sword).InstantiateUnder(AddWeaponSlot(giant->gameObject()));

  // Human at 0, giant at 1; the rig starts on the human.
  rig->animators = {human, giant};
  rig->animator = human;
  rig->isBlink = true;

  engine::GameObject* sparkle = w.CreateObject("AbilityParticle", &root);
  sparkle->transform().SetLocalPosition({0, 0.9f, -0.5f});
  sparkle->AddComponent<engine::ParticleEmitter>(art::Particles(art::ParticleEffect::HealSparkle));
  sparkle->SetActive(false);
  rig->abilityParticle = sparkle;
  AddFighterSetUp(root, cloth);
  root.AddComponent<CheckNearPlayers>()->PlayerState = state;
}

}  // namespace

engine::GameObject* AddWeaponSlot(engine::GameObject& body) {
  engine::GameObject* slot = body.world().CreateObject("WeaponSlot", &body);
  // Negative z is nearer to the viewer, so the weapon is drawn in front of the body: with 8 parts,
  // for example, the slot would stand at -0.008.
  slot->transform().SetLocalPosition({0, 0, -0.001f * static_cast<float>(art::kBodyParts.size())});
  body.world().CreateObject("MUZZLE", slot);
  return slot;
}

const engine::ObjectTemplate& DeathPuffTemplate() {
  static const engine::ObjectTemplate puff("DeathPuff", [](engine::GameObject& root) {
    // The cloud rises from the fallen body's middle, just in front of it.
    engine::GameObject* cloud = root.world().CreateObject("Cloud", &root);
    cloud->transform().SetLocalPosition({0.0f, 0.5f, -0.5f});
    cloud->AddComponent<engine::ParticleEmitter>(art::DeathPuffSmoke());
    cloud->AddComponent<engine::ParticleEmitter>(art::DeathPuffWisps());
    root.AddComponent<Pelmar::CreatureRig::AutoDestroy>()->lifeTime = art::kDeathPuffSeconds;
  });
  return puff;
}

const engine::ObjectTemplate& FighterTemplate() {
  static const engine::ObjectTemplate fighter("Fighter", [](engine::GameObject& root) { BuildFighter(root, true); });
  return fighter;
}

const engine::ObjectTemplate& EnemyFighterTemplate() {
  static const engine::ObjectTemplate fighter("Fighter", [](engine::GameObject& root) { BuildFighter(root, false); });
  return fighter;
}

engine::ObjectTemplate FighterTemplateWith(std::string name, bool playerSide, float rightLimit, engine::Color cloth,
                                           std::function<void(engine::GameObject& root)> more) {
  return engine::ObjectTemplate(std::move(name), [playerSide, rightLimit, cloth, more](engine::GameObject& root) {
    BuildFighter(root, playerSide, cloth);
    // Comes after BuildFighter, which has already set the limit to kFieldRight; the other way
    // round this value would be lost.
    if (auto* state = root.GetComponent<PlayerState>()) state->rightLimitX = rightLimit;
    // Runs last so that it finds a complete fighter and can change it; an empty function is
    // skipped, as calling one throws.
    if (more) more(root);
  });
}

const engine::ObjectTemplate& WeaponTemplate(art::Weapon weapon) {
  // Filled once, on the first call. Each template lands at its enum value, so the four weapons
  // must have the values 0 to 3, and the argument must be one of them.
  static const std::array<engine::ObjectTemplate, 4> weapons = [] {
    std::array<engine::ObjectTemplate, 4> all;
    for (art::Weapon wpn : {art::Weapon::Sword, art::Weapon::Spear, art::Weapon::Bow, art::Weapon::Staff}) {
      all[static_cast<std::size_t>(wpn)] =
          engine::ObjectTemplate(std::string(art::WeaponName(wpn)), [wpn](engine::GameObject& root) {
            auto* r = root.AddComponent<engine::SpriteRenderer>();
            r->color = art::DefaultTint(art::BodyPart::Weapon);
            r->sheetPrefix = WeaponPrefix(wpn);
            root.AddComponent<HeldByBody>();
          });
    }
    return all;
  }();
  return weapons[static_cast<std::size_t>(weapon)];
}

}  // namespace scenes
