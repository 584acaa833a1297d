// The fighters' rig on the fighter template of the scenes: the body each kind and side keeps,
// the attack pose and blink, the damage of a hit, the attack sounds, the ability buffs, facing,
// weapons, part materials and the attack frame reaching the behaviour.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "battle/AnimationEventReceiver.h"
#include "battle/BattleFixture.h"
#include "battle/CharacterManager.h"
#include "battle/GameManager.h"
#include "battle/MonsterFlyingController.h"
#include "battle/PixelCharacter.h"
#include "battle/PlayerState.h"
#include "battle/HeroManager.h"
#include "engine/World.h"
#include "scenes/FigureAnimation.h"
#include "scenes/FighterSetup.h"

namespace {

using Pelmar::CreatureRig::AnimationEventReceiver;
using Pelmar::FigureRig::Material;
using Pelmar::FigureRig::PixelCharacter;
using Kind = PixelCharacter::CharacterType;
using Pose = PixelCharacter::AttackActionType;

/// A look asset whose body is called `name`.
HeroData Look(const std::string& name) {
  // The template's name becomes the name of the body object, and by that name the tests tell which
  // look a fighter took.
  HeroData look;
  look.animator = engine::ObjectTemplate(name, [](engine::GameObject& root) {
    auto* a = root.AddComponent<engine::Animator>();
    a->SetController(scenes::FigureController());
    // The receiver carries animation events from this animator to the fighter's behaviour. Without
    // it the attack frame of a monster look would not strike.
    root.AddComponent<AnimationEventReceiver>()->animator = a;
  });
  return look;
}

// Each test builds a scene with StartScene, takes a fighter from the scenes' template with Spawn
// and then calls the rig directly. StartScene must come first, because Spawn looks for its parent
// in the running world. Tests that loop over whole scenes reset the harness at the end of a case,
// after which the rig of that case must not be used.
class PixelCharacterTest : public wgtest::BattleTest {
 protected:
  /// A scene with the battle controller (networked when `isMul`) and the monster and hero looks.
  void StartScene(bool isMul = false) {
    // isMul is captured by value, so the builder does not depend on this call's argument still
    // being alive when it runs.
    StartBattleScene([isMul](engine::World& w) {
      engine::GameObject* o = w.CreateObject("Battle");
      o->AddComponent<GameManager>()->isMul = isMul;
      auto* looks = o->AddComponent<CharacterManager>();
      // Each kind's list holds a single look, so whichever entry is picked the body has a known
      // name. Zombie has no list of its own here and takes the Sword look.
      looks->Witch = {Look("WitchLook")};
      looks->Slime = {Look("SlimeLook")};
      looks->Sword = {Look("SwordLook")};
      auto* heroes = o->AddComponent<HeroManager>();
      heroes->WhiteGhost = Look("WhiteGhostLook");
      heroes->BlueGhost = Look("BlueGhostLook");
    });
  }
  /// A new fighter from the template, under a "Field" object.
  PixelCharacter& Spawn() {
    // The first spawn creates the field and later ones in the same scene share it.
    engine::GameObject* field = h->world().FindObject("Field");
    if (!field) field = h->world().CreateObject("Field");
    engine::GameObject* f = scenes::FighterTemplate().Instantiate({0, 0, 0}, 0.0f, field);
    return *f->GetComponent<PixelCharacter>();
  }
  /// Names of the bodies (objects with an animator) right under the fighter's root.
  static std::vector<std::string> Bodies(const PixelCharacter& rig) {
    std::vector<std::string> names;
    // Direct children alone are searched, and those without an animator, such as effects, are
    // passed over. The names come in child order.
    for (engine::GameObject* c : rig.gameObject().children())
      if (c->GetComponent<engine::Animator>()) names.push_back(c->name());
    return names;
  }
};

TEST_F(PixelCharacterTest, TheKindAndSideChooseTheBodyPoseAndBlink) {
  struct Case {
    Kind kind;
    bool isEnemy;
    bool isMul;
    const char* body;   // the one body left
    Pose pose;
    bool blink;
    bool weaponShown;
  };
  // A monster takes its look, except that a networked battle gives the enemy witch the human body.
  // Blinking goes with the human body: the giant and the looks do not blink. The pose follows the
  // kind, whichever body is kept.
  const Case cases[] = {
      {Kind::Witch, false, false, "HumanBody", Pose::Point, true, true},
      {Kind::Witch, true, false, "WitchLook", Pose::Point, false, false},
      {Kind::Witch, true, true, "HumanBody", Pose::Point, true, true},
      {Kind::Archer, false, false, "HumanBody", Pose::Bow, true, true},
      {Kind::Spear, false, false, "HumanBody", Pose::Stab, true, true},
      {Kind::Sword, false, false, "HumanBody", Pose::Swipe, true, true},
      {Kind::Gaint, false, false, "GiantBody", Pose::Swipe, false, true},  // its club in its own slot
      {Kind::Slime, true, false, "SlimeLook", Pose::Swipe, false, false},
      {Kind::Zombie, true, false, "SwordLook", Pose::Swipe, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.body) + " kind " + std::to_string(static_cast<int>(c.kind)));
    StartScene(c.isMul);
    PixelCharacter& rig = Spawn();
    rig.ChangeCharacterType(c.kind, c.isEnemy);
    // Gives the bodies that were not chosen a frame to leave before the children are listed.
    h->Step();
    EXPECT_EQ(rig.GetCharacterType(), c.kind);
    EXPECT_EQ(Bodies(rig), std::vector<std::string>{c.body});
    ASSERT_NE(rig.animator.get(), nullptr);
    EXPECT_EQ(rig.animator->gameObject().name(), c.body);
    EXPECT_EQ(rig.AttackAction(), c.pose);
    // The animator receives the pose as a number, so the enum values and the states of the
    // animation controller have to agree.
    EXPECT_EQ(rig.animator->GetInteger("AttackAction"), static_cast<int>(c.pose));
    EXPECT_EQ(rig.isBlink, c.blink);
    // A missing weapon and one that is present but hidden both count as not shown.
    EXPECT_EQ(rig.Weapon() != nullptr && rig.Weapon()->activeInHierarchy(), c.weaponShown);

    // Only a blinking body blinks, within the longest interval.
    h->StepSeconds(rig.blinkInterval.y + 0.2);
    EXPECT_EQ(rig.animator->IsTriggerSet("Blink"), c.blink);
    // The harness is a member and would outlive the loop body, so the scene is ended here before
    // the next case starts its own.
    h.reset();
  }
}

TEST_F(PixelCharacterTest, AHeroTakesItsBodyAndKeepsItsKind) {
  StartScene();
  PixelCharacter& rig = Spawn();
  rig.ChangeCharacterType(Kind::Spear, false);
  // This overload takes a hero type and swaps the body alone. The kind set on the line before
  // stays Spear.
  rig.ChangeCharacterType(HeroManager::HeroTypes::BlueGhost);
  h->Step();
  EXPECT_EQ(Bodies(rig), std::vector<std::string>{"BlueGhostLook"});
  EXPECT_EQ(rig.GetCharacterType(), Kind::Spear);
  // A human spear fighter blinks, so the hero's body must have switched blinking off.
  EXPECT_FALSE(rig.isBlink);
}

TEST_F(PixelCharacterTest, AHitDealsTheBaseDamageTimesTheAbilityFactorWithTheSkillBonus) {
  struct Case {
    int damage;
    float factor;     // the damage abilities' factor
    int skillLevel;   // the damage skill
    int hit;          // GetDamage
    int skilledHit;   // GetDamageWithSkill
  };
  // Fractions are cut off, not rounded: 7 * 0.5 is 3.5 and deals 3. The skill bonus is cut in the
  // same way: level 25 lifts 10 to 11, but on 7 it is worth less than one point and vanishes. The
  // bonus applies after the factor, so 20 doubled is 40 and level 10 makes it 41.
  const Case cases[] = {
      {7, 0.5f, 0, 3, 3},    {7, 1.0f, 0, 7, 7},    {15, 2.0f, 0, 30, 30},
      {20, 2.0f, 10, 40, 41}, {10, 1.0f, 25, 10, 11}, {7, 1.0f, 25, 7, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.damage) + " x" + std::to_string(c.factor) + " L" + std::to_string(c.skillLevel));
    // Skill levels are kept in the saved data. Without a fresh start the 10 levels of one case
    // would add to the 25 of the next.
    FreshPrefs();
    StartScene();
    // A call adds one level, so it is repeated to reach the level of the case.
    for (int i = 0; i < c.skillLevel; ++i) SaveSerial::Instance->AddSkillLevel(SkillKind::DamageInc);
    PixelCharacter& rig = Spawn();
    rig.SetDamage(c.damage);
    // The factor is set directly, without the buff methods, so that 0.5, 1 and 2 can be tried
    // without touching the buff count.
    rig.damageAbility = c.factor;
    EXPECT_EQ(rig.GetDamage(), c.hit);
    EXPECT_EQ(rig.GetDamageWithSkill(), c.skilledHit);
    h.reset();
  }
}

TEST_F(PixelCharacterTest, EachKindPlaysItsAttackSound) {
  struct Case {
    Kind kind;
    std::vector<std::string> oneOf;  // the clips it may play
  };
  // Sword and Gaint choose among four clips, so the test accepts any of them. The other kinds have
  // one fixed clip, and Archer and Witch share theirs.
  const Case cases[] = {{Kind::Sword, {"sword0", "sword1", "sword2", "sword3"}},
                        {Kind::Archer, {"arrow"}}, {Kind::Witch, {"arrow"}},
                        {Kind::Gaint, {"sword0", "sword1", "sword2", "sword3"}},
                        {Kind::Slime, {"slime"}}, {Kind::Mimic, {"mimic"}}, {Kind::Spider, {"spider"}},
                        {Kind::Bat, {"bat"}}, {Kind::Zombie, {"zombie"}}};
  StartScene();
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    PixelCharacter& rig = Spawn();
    // Setting the field leaves the body alone, so kinds that have no look in this scene can be
    // tested as well.
    rig.type = c.kind;
    // Sounds of the spawn and of earlier cases are dropped, so the count of one below belongs to
    // this call.
    output.ClearPlays();
    rig.PlaySound();
    std::vector<std::string> played = Played();
    ASSERT_EQ(played.size(), 1u);
    EXPECT_NE(std::find(c.oneOf.begin(), c.oneOf.end(), played[0]), c.oneOf.end()) << played[0];
  }
}

TEST_F(PixelCharacterTest, AbilityBuffsNestByCountWhileTheLastOneSetsTheValue) {
  StartScene();
  PixelCharacter& rig = Spawn();
  rig.ChangeCharacterType(Kind::Sword, false);
  auto* mover = rig.GetComponent<Pelmar::CreatureRig::MonsterFlyingController>();
  engine::GameObject* particle = rig.abilityParticle.get();
  ASSERT_NE(particle, nullptr);
  EXPECT_FALSE(particle->activeSelf());

  rig.decreseSpeed();
  // The second buff replaces the value of the first instead of multiplying it: the speed is 2, not
  // a mix of slow and fast. The count still goes up to 2.
  rig.inCreaseSpeed();
  EXPECT_EQ(rig.animator->speed, 2.0f);
  EXPECT_EQ(mover->speedMax, 2.0f * mover->initMaxSpeed);
  EXPECT_EQ(rig.activeAbility, 2);
  // Ending one buff puts the value back to normal at once, although another is still counted. The
  // particle follows the count and stays on until it reaches 0.
  rig.setNormalSpeed();
  EXPECT_EQ(rig.animator->speed, 1.0f);
  EXPECT_EQ(mover->speedMax, mover->initMaxSpeed);
  EXPECT_EQ(rig.activeAbility, 1);
  EXPECT_TRUE(particle->activeSelf());
  rig.setNormalSpeed();
  EXPECT_EQ(rig.activeAbility, 0);
  EXPECT_FALSE(particle->activeSelf());
  // One call too many leaves the count at 0. Were it to drop to -1, the next buff would bring it
  // back to 0 and show no particle.
  rig.setNormalSpeed();
  EXPECT_EQ(rig.activeAbility, 0);

  rig.SetDamage(10);
  rig.inCreaseDamage();
  EXPECT_EQ(rig.GetDamage(), 20);
  // Halving starts from the base damage of 10 and gives 5. Taken from the raised 20 it would give
  // 10.
  rig.decreseDamage();
  EXPECT_EQ(rig.GetDamage(), 5);
  EXPECT_EQ(rig.activeAbility, 2);
  rig.setNormalDamage();
  EXPECT_EQ(rig.GetDamage(), 10);
  // Speed and damage buffs share this counter, so the particle stays while a buff of either sort
  // is still counted.
  EXPECT_EQ(rig.activeAbility, 1);
  EXPECT_TRUE(particle->activeSelf());
}

TEST_F(PixelCharacterTest, FacingMirrorsTheBodyAndZeroLeavesItAsItWas) {
  StartScene();
  PixelCharacter& rig = Spawn();
  rig.ChangeCharacterType(Kind::Gaint, false);
  engine::Transform& body = rig.animator->transform();
  rig.Facing(-1);
  EXPECT_EQ(rig.Facing(), -1);
  // Turning changes the sign of x and keeps its size. Writing a plain 1 or -1 would shrink or
  // stretch the giant.
  EXPECT_FLOAT_EQ(body.localScale().x, -scenes::kGiantScale);
  EXPECT_FLOAT_EQ(body.localScale().y, scenes::kGiantScale);
  // Zero means no direction, so a fighter that stands still keeps the side it faced last.
  rig.Facing(0);
  EXPECT_EQ(rig.Facing(), -1);
  EXPECT_FLOAT_EQ(body.localScale().x, -scenes::kGiantScale);
  rig.Facing(1);
  EXPECT_FLOAT_EQ(body.localScale().x, scenes::kGiantScale);
}

TEST_F(PixelCharacterTest, ANewWeaponReplacesTheOldOneAndTheMuzzleStays) {
  StartScene();
  PixelCharacter& rig = Spawn();
  rig.ChangeCharacterType(Kind::Archer, false);
  ASSERT_NE(rig.Weapon(), nullptr);
  // The body starts with a sword in its slot, even for an archer, until AddWeapon puts another
  // there.
  EXPECT_EQ(rig.Weapon()->name(), "sword");
  rig.AddWeapon(scenes::WeaponTemplate(art::Weapon::Bow), true);
  // The replaced sword gets a frame to leave the slot before its children are listed.
  h->Step();

  std::vector<std::string> names;
  for (engine::GameObject* c : rig.weaponSlot->children()) names.push_back(c->name());
  // The muzzle sits in the same slot as the weapon, so replacing a weapon must not empty the whole
  // slot: shots start from that object.
  EXPECT_EQ(names, (std::vector<std::string>{"MUZZLE", "bow"}));
  ASSERT_NE(rig.Weapon(), nullptr);
  EXPECT_EQ(rig.Weapon()->name(), "bow");
  // The held bow draws the strips of the body holding it.
  auto* drawn = rig.Weapon()->GetComponent<engine::SpriteRenderer>();
  // Searching backwards from position 0 can match at the start alone, so this asks whether the
  // sprite path begins with the bow's folder.
  EXPECT_EQ(drawn->drawnSprite().rfind("fighter/weapon/bow/", 0), 0u) << drawn->drawnSprite();

  rig.ClearWeapon();
  h->Step();
  EXPECT_EQ(rig.Weapon(), nullptr);
  EXPECT_NE(rig.weaponSlot->Find("MUZZLE"), nullptr);
}

TEST_F(PixelCharacterTest, MaterialsTintTheirPartsAndSkipMissingOnes) {
  StartScene();
  PixelCharacter& rig = Spawn();
  const Material red{"red", engine::Color::Rgb(200, 30, 30)};
  rig.ClothMaterial(red);
  EXPECT_EQ(rig.cloth->color, red.color);
  rig.HairMaterial(red);
  EXPECT_EQ(rig.hair->color, red.color);
  EXPECT_EQ(rig.hairClipped->color, red.color);
  // PantsMaterial must colour the pants even though the other part it serves is absent.
  rig.PantsMaterial(red);  // the human body has no skirt
  EXPECT_EQ(rig.pants->color, red.color);

  // Without the clipped hair the hair keeps its colour.
  const Material blue{"blue", engine::Color::Rgb(30, 30, 200)};
  // The two hair parts are coloured together or not at all: with one gone, the blue call changes
  // nothing and the hair stays red.
  rig.hairClipped = nullptr;
  rig.HairMaterial(blue);
  EXPECT_EQ(rig.hair->color, red.color);
}

TEST_F(PixelCharacterTest, TheAttackFrameReachesTheBehaviourOnEveryBody) {
  // The human body comes from the fighter template and the monster look from Look, so this covers
  // both ways an event receiver gets onto a body.
  for (bool enemy : {false, true}) {
    SCOPED_TRACE(enemy ? "monster look" : "human body");
    StartScene();
    PixelCharacter& rig = Spawn();
    rig.ChangeCharacterType(Kind::Witch, enemy);
    h->Step();
    rig.playerState->isAttck = true;  // armed: the hit frame strikes (the witch's sound plays)
    output.ClearPlays();
    // The call starts the swing and the strike follows from an animation event, so frames must run
    // before the sound can be heard.
    rig.Attack();
    // Long enough for both the hit frame and the end of the attack, yet exactly one sound may have
    // played.
    h->StepSeconds(0.6);
    EXPECT_EQ(Played(), std::vector<std::string>{"arrow"});
    EXPECT_FALSE(rig.playerState->IsAttacking()) << "the attack's end disarms it";
    h.reset();
  }
}

TEST_F(PixelCharacterTest, DeathPlaysTheDeathStateAndHidesTheLifeEffect) {
  StartScene();
  PixelCharacter& rig = Spawn();
  rig.ChangeCharacterType(Kind::Sword, false);
  // The aura is a child of the fighter and stands for the effect shown while it lives.
  engine::GameObject* aura = h->world().CreateObject("Aura", &rig.gameObject());
  rig.fx = aura;
  // The effect needs no content, just a name by which it can be found in the world.
  rig.dieFxTemplate = engine::ObjectTemplate("Poof", [](engine::GameObject&) {});
  rig.transform().SetPosition({3, 1, 0});

  rig.IsDead(true);
  // The animator needs a frame to enter the death state.
  h->Step();
  EXPECT_TRUE(rig.animator->IsInState("Death"));
  EXPECT_FALSE(aura->activeSelf());
  rig.OnDieFx();
  engine::GameObject* poof = h->world().FindObject("Poof");
  ASSERT_NE(poof, nullptr);
  // The effect is placed beside the fighter under the same parent, so it does not vanish when the
  // fighter's object is removed or hidden.
  EXPECT_EQ(poof->parent(), rig.gameObject().parent());
  EXPECT_FLOAT_EQ(poof->transform().position().x, 3.0f);

  // Coming back to life shows the aura at once, with no frame in between.
  rig.IsDead(false);
  EXPECT_TRUE(aura->activeSelf());
}

TEST_F(PixelCharacterTest, MovingBlendIsDroppedWhileTheBodyDoesNotRun) {
  StartScene();
  PixelCharacter& rig = Spawn();
  rig.ChangeCharacterType(Kind::Sword, false);
  rig.MovingBlend(0.8f);
  EXPECT_FLOAT_EQ(rig.animator->GetFloat("MovingBlend"), 0.8f);
  // With the animator off, both setters below drop their value. The getters then answer what was
  // set while it ran: 0.8 for the blend, and 0 for the vertical speed, which had not been set
  // before.
  rig.animator->SetEnabled(false);
  rig.MovingBlend(0.2f);
  rig.SpeedVertical(0.5f);
  EXPECT_FLOAT_EQ(rig.MovingBlend(), 0.8f);
  EXPECT_FLOAT_EQ(rig.animator->GetFloat("MovingBlend"), 0.8f);
  EXPECT_FLOAT_EQ(rig.SpeedVertical(), 0.0f);
}

}  // namespace
