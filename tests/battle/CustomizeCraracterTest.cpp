// A fighter's set-up on the fighter template of the scenes: health and damage from the stat
// tables by kind and level, the dress of its look tier, the monster looks of the enemy side and
// the wall archer's figure that keeps its health.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "battle/BattleFixture.h"
#include "battle/CharacterManager.h"
#include "battle/CustomizeCraracter.h"
#include "battle/Health.h"
#include "battle/PixelCharacter.h"
#include "battle/PlayerState.h"
#include "engine/World.h"
#include "engine/render/SpriteRenderer.h"
#include "scenes/FighterSetup.h"
#include "scenes/LookSetup.h"

namespace {

using Pelmar::FigureRig::PixelCharacter;
using Kind = PixelCharacter::CharacterType;
using Hero = HeroManager::HeroTypes;

// Fighters are made straight from the fighter template and set up by calling SetCharacterType,
// with no spawner or running battle between the call and the checks.
class CustomizeCraracterTest : public wgtest::BattleTest {
 protected:
  void SetUp() override {
    StartBattleScene([](engine::World& w) { scenes::BuildMonsterLooks(w); });
  }
  // Each call puts a new fighter into the world, so a test must keep the returned reference and
  // not call this again to reach the same one. Earlier fighters stay until something destroys
  // them.
  CustomizeCraracter& Fighter() {
    engine::GameObject* f = scenes::FighterTemplate().Instantiate({0, 0, 0});
    return *f->GetComponent<CustomizeCraracter>();
  }
  /// The tint of the only monster body under the fighter, and that body's name.
  static std::pair<std::string, engine::Color> MonsterBody(const CustomizeCraracter& c) {
    // Looks only at direct children and takes the first live one with a sprite. A body already
    // marked for destruction can still be listed until the frame ends, so it is skipped. With no
    // body left the name is empty.
    for (engine::GameObject* child : c.gameObject().children())
      if (auto* r = child->GetComponent<engine::SpriteRenderer>(); r && !child->pendingDestroy())
        return {child->name(), r->color};
    return {"", engine::Color::White()};
  }
};

TEST_F(CustomizeCraracterTest, HealthAndDamageFollowTheStatTablesByKindAndLevel) {
  struct Case {
    Kind kind;
    int level;
    bool isEnemy;
    float health;
    int damage;
  };
  // The two Witch rows are on opposite sides, so the numbers must come from kind and level alone:
  // damage goes from 20 at level 0 to 30 at level 2, and health from 100 to 140.
  const Case cases[] = {
      {Kind::Sword, 1, false, 47, 6},   {Kind::Zombie, 0, true, 40, 5}, {Kind::Gaint, 3, false, 400, 80},
      {Kind::Witch, 2, true, 140, 30},  {Kind::Witch, 0, false, 100, 20},
  };
  for (const Case& c : cases) {
    CustomizeCraracter& f = Fighter();
    f.SetCharacterType(c.kind, c.level, c.isEnemy);
    // Kind times 100 plus level names the failing row unambiguously while levels stay below 100.
    SCOPED_TRACE(static_cast<int>(c.kind) * 100 + c.level);
    EXPECT_FLOAT_EQ(f.GetHealth()->MaxHealthAmount, c.health);
    EXPECT_FLOAT_EQ(f.GetHealth()->GetHealthAmount(), c.health);  // starts at full health
    EXPECT_EQ(f.GetPixelCharacter()->damage, c.damage);
    EXPECT_EQ(f.GetPixelCharacter()->playerState->isPlayer, !c.isEnemy);
  }
}

TEST_F(CustomizeCraracterTest, HeroesTakeTheHeroTables) {
  struct Case {
    Hero hero;
    int level;
    float health;
    int damage;
  };
  // The hero overload takes no side, unlike the one for ordinary kinds.
  for (const Case& c : {Case{Hero::WhiteGhost, 1, 110, 12}, Case{Hero::BlueReaper, 0, 500, 50}}) {
    CustomizeCraracter& f = Fighter();
    f.SetCharacterType(c.hero, c.level);
    EXPECT_FLOAT_EQ(f.GetHealth()->GetHealthAmount(), c.health);
    EXPECT_EQ(f.GetPixelCharacter()->damage, c.damage);
  }
}

TEST_F(CustomizeCraracterTest, TheLookTierRisesEveryFiveLevelsAndStopsAtTheLast) {
  struct Case {
    Kind kind;
    int level;
    int tier;
  };
  const int last = scenes::kLookTiers - 1;
  // The rows sit on the tier borders. They fit (level - 1) / 5 in whole numbers: level 5 gives 4 /
  // 5 = 0, level 6 gives 1, level 16 gives 3. Level 0 must also land on tier 0, and level 60 would
  // give 11, so it is held at the last tier.
  const Case cases[] = {{Kind::Sword, 0, 0},  {Kind::Sword, 1, 0},      {Kind::Sword, 5, 0},
                        {Kind::Sword, 6, 1},  {Kind::Archer, 11, 2},    {Kind::Spear, 16, 3},
                        {Kind::Witch, 60, last}};
  for (const Case& c : cases) {
    CustomizeCraracter& f = Fighter();
    f.SetCharacterType(c.kind, c.level, false);
    const CharacterData looks = scenes::KindLooks(c.kind);
    SCOPED_TRACE(static_cast<int>(c.kind) * 100 + c.level);
    EXPECT_EQ(f.GetPixelCharacter()->cloth->color, looks.cloth[static_cast<std::size_t>(c.tier)].color);
    EXPECT_EQ(f.GetPixelCharacter()->hat->color, looks.hat[static_cast<std::size_t>(c.tier)].color);
  }
}

TEST_F(CustomizeCraracterTest, ALevelPastTheLastTierKeepsTheLastWeaponAndTheOldWeaponIsReplaced) {
  CharacterData two;
  two.weapons = {scenes::WeaponTemplate(art::Weapon::Sword), scenes::WeaponTemplate(art::Weapon::Spear)};
  two.cloth = {{"plain", engine::Color::Rgb(10, 10, 10)}, {"fine", engine::Color::Rgb(20, 20, 20)}};
  // With only two tiers in the list, levels 6 and 7 reach index 1 directly, while level 30 would
  // reach index 5 and has to be held at 1.
  for (int level : {6, 7, 30}) {
    CustomizeCraracter& f = Fighter();
    // The looks are replaced on this one fighter, and before SetCharacterType, which picks the
    // weapon and cloth from them.
    f.Sword = two;
    f.SetCharacterType(Kind::Sword, level, false);
    h->Step();  // the replaced weapon goes at the end of the frame
    PixelCharacter& rig = *f.GetPixelCharacter();
    ASSERT_NE(rig.Weapon(), nullptr);
    EXPECT_EQ(rig.Weapon()->name(), art::WeaponName(art::Weapon::Spear));
    EXPECT_EQ(rig.weaponSlot->children().size(), 2u);  // the weapon and the muzzle marker
    EXPECT_EQ(rig.cloth->color, engine::Color::Rgb(20, 20, 20));
  }
}

TEST_F(CustomizeCraracterTest, MonstersWearRandomVariantsOfTheirKindAndZombiesTheSwordLooks) {
  struct Case {
    Kind kind;
    const char* body;
  };
  for (const Case& c : {Case{Kind::Slime, "slimeBody"}, Case{Kind::Zombie, "zombieBody"},
                        Case{Kind::Bat, "batBody"}}) {
    // Zombies have no list of their own here: their variants are counted against the Sword looks.
    const std::vector<HeroData>& variants =
        c.kind == Kind::Slime ? CharacterManager::Instance->Slime
                              : c.kind == Kind::Bat ? CharacterManager::Instance->Bat : CharacterManager::Instance->Sword;
    std::set<std::size_t> seen;
    // The variant is drawn at random, so enough draws are needed to see them all. With five
    // equally likely variants, for example, a given one would be missed with a chance of 0.8 to
    // the 60th, under two in a million.
    for (int i = 0; i < 60; ++i) {
      CustomizeCraracter& f = Fighter();
      f.SetCharacterType(c.kind, 1, true);
      const auto [name, tint] = MonsterBody(f);
      EXPECT_EQ(name, c.body);
      for (std::size_t v = 0; v < variants.size(); ++v) {
        // A variant's tint sits on its template's sprite, so a probe is instantiated to read it
        // and destroyed at once. Variants are told apart by tint only: two with the same tint
        // would both count as seen.
        engine::GameObject* probe = variants[v].animator.Instantiate({0, 0, 0});
        if (probe->GetComponent<engine::SpriteRenderer>()->color == tint) seen.insert(v);
        engine::World::Current()->DestroyImmediate(probe);
      }
      // Must come last in the round, because the reference to the fighter is dead afterwards. The
      // name and tint were copied out before.
      engine::World::Current()->DestroyImmediate(&f.gameObject());
    }
    EXPECT_EQ(seen.size(), variants.size()) << c.body;
  }
}

TEST_F(CustomizeCraracterTest, AWallArchersFigureGetsItsLookAndDamageButKeepsItsHealth) {
  CustomizeCraracter& f = Fighter();
  // The flag and the health of 33 are set before SetCharacterType, so the later check shows that
  // the call left the health alone.
  f.archer = true;
  f.GetHealth()->ChangeMaxHealth(33);
  f.SetCharacterType(Kind::Archer, 8, false);
  EXPECT_FLOAT_EQ(f.GetHealth()->MaxHealthAmount, 33);
  // Damage grows linearly: the kind's initial damage plus eight times its gain per level. Level 8
  // also falls in look tier 1, since (8 - 1) / 5 = 1.
  EXPECT_EQ(f.GetPixelCharacter()->damage, SaveSerial::GetCharacterData(Kind::Archer).initDamage +
                                                8 * SaveSerial::GetCharacterData(Kind::Archer).addDamage);
  EXPECT_EQ(f.GetPixelCharacter()->cloth->color, scenes::KindLooks(Kind::Archer).cloth[1].color);
}

}  // namespace
