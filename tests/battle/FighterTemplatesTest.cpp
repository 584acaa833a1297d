// The two fighter templates of the wave battle: the side each faces at home, the puff of smoke a
// falling fighter leaves on its death strip's event, and the trigger watch that decides nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/CheckNearPlayers.h"
#include "battle/MonsterFlyingController.h"
#include "battle/PixelCharacter.h"
#include "battle/PlayerState.h"
#include "battle/SpawnFixture.h"
#include "engine/Collider2D.h"
#include "engine/render/ParticleEmitter.h"

namespace {

using Pelmar::CreatureRig::MonsterFlyingController;
using Pelmar::FigureRig::PixelCharacter;

class FighterTemplatesTest : public wgtest::SpawnTest {
 protected:
  /// The death puffs on the field now.
  std::vector<engine::GameObject*> Puffs() const {
    std::vector<engine::GameObject*> puffs;
    for (engine::GameObject* o : h->world().FindObject("Field")->children())
      if (o->name() == "DeathPuff" && !o->pendingDestroy()) puffs.push_back(o);
    return puffs;
  }
};

/// Counts the trigger stays its object hears.
class StayCounter : public engine::Component {
 public:
  void OnTriggerStay2D(engine::Collider2D&) override { ++stays; }
  int stays = 0;
};

TEST_F(FighterTemplatesTest, EachSideFacesItsOwnHomeWhenItStandsAtItsGoal) {
  struct Case {
    bool isEnemy;
    int home;  // the player's units look toward the monsters, the monsters toward the wall
  };
  for (const Case c : {Case{false, 1}, Case{true, -1}}) {
    SCOPED_TRACE(c.isEnemy ? "enemy template" : "player template");
    StartSpawning(1, 100);
    CustomizeCraracter& fighter = *Registry().Spawn(Kind::Sword, c.isEnemy, 1);
    PixelCharacter& rig = *fighter.GetPixelCharacter();
    rig.playerState->SetEnabled(false);
    rig.Facing(-c.home);
    MonsterFlyingController& mover = *rig.monsterFlyingController;
    EXPECT_EQ(mover.initFaceSideRight, c.home == 1);
    mover.setInputMove({0.01f, 0.0f});  // stand still, facing home
    mover.setInputAttack(false, fighter.transform().position().xy());  // looking at no side
    h->StepSeconds(0.5);
    EXPECT_EQ(rig.Facing(), c.home);
  }
}

TEST_F(FighterTemplatesTest, AFallingFighterLeavesOnePuffOnItsDeathStripsEvent) {
  struct Case {
    Kind kind;
    bool isEnemy;
    const char* body;  // the body whose death strip raises the event
  };
  const Case cases[] = {{Kind::Slime, true, "slimeBody"},
                        {Kind::Witch, true, "zombieBody"},
                        {Kind::Sword, false, "HumanBody"},
                        {Kind::Gaint, false, "GiantBody"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body);
    StartSpawning(1, 100);
    CustomizeCraracter& fighter = *Registry().Spawn(c.kind, c.isEnemy, 1);
    h->Step();
    ASSERT_EQ(fighter.GetPixelCharacter()->animator->gameObject().name(), c.body);
    Kill(fighter);
    const engine::Vec2 fell = fighter.transform().position().xy();
    h->StepSeconds(0.05);
    EXPECT_TRUE(Puffs().empty()) << "not at the blow: at the death strip's event";
    h->StepSeconds(0.5);
    ASSERT_EQ(Puffs().size(), 1u);
    const engine::GameObject& puff = *Puffs()[0];
    EXPECT_NEAR(engine::Vec2::Distance(puff.transform().position().xy(), fell), 0.0f, 0.05f);
    const auto emitters = puff.GetComponentsInChildren<engine::ParticleEmitter>();
    ASSERT_FALSE(emitters.empty());
    EXPECT_FALSE(emitters[0]->particles().empty()) << "the smoke shows";
    // Once for the whole fall; the fighter goes after two seconds, the puff clears itself away.
    h->StepSeconds(0.6);
    EXPECT_LE(Puffs().size(), 1u);
    h->StepSeconds(1.5);
    EXPECT_TRUE(Puffs().empty());
    EXPECT_FALSE(h->world().FindObject("Field")->Find("Fighter"));
  }
}

TEST_F(FighterTemplatesTest, APlayerUnitInAFightersTriggerChangesNothing) {
  StartSpawning(1, 100);
  CustomizeCraracter& monster = *Registry().Spawn(Kind::Zombie, true, 1);
  h->Step();
  auto* watch = monster.GetComponent<CheckNearPlayers>();
  ASSERT_NE(watch, nullptr);
  EXPECT_EQ(watch->PlayerState.get(), monster.GetPixelCharacter()->playerState.get());
  auto* trigger = monster.gameObject().AddComponent<engine::BoxCollider2D>();
  trigger->SetIsTrigger(true);
  auto* stays = monster.gameObject().AddComponent<StayCounter>();
  engine::GameObject* player = h->world().CreateObject("Visitor");
  player->SetTag("player");
  player->transform().SetPosition(monster.transform().position());
  player->AddComponent<engine::BoxCollider2D>();
  const float health = monster.GetHealth()->GetHealthAmount();
  h->StepSeconds(0.5);
  ASSERT_GT(stays->stays, 0) << "the visitor stays in the trigger";
  EXPECT_FALSE(watch->isplayerNear);
  EXPECT_FLOAT_EQ(monster.GetHealth()->GetHealthAmount(), health);
  EXPECT_EQ(Registry().enemies.size(), 1u);
  // Both sides carry the watch.
  EXPECT_TRUE(Registry().Spawn(Kind::Sword, false, 1)->GetComponent<CheckNearPlayers>());
}

}  // namespace
