// The nearest-target query of the fighter registry looks only near the fighter that asks, and
// must answer exactly what a walk over the whole list answers: the nearest fighter of the other
// side, the later one on equal distance, however far away.
#include <gtest/gtest.h>

#include <vector>

#include "battle/SpawnFixture.h"
#include "engine/Random.h"

namespace {

using Side = std::vector<engine::Handle<CustomizeCraracter>>;

/// The walk over the whole list: keeps every fighter not farther than the best so far.
Health* LinearNearest(const Side& side, engine::Vec2 from) {
  Health* best = nullptr;
  float bestDistance = 0.0f;
  for (const auto& handle : side) {
    const CustomizeCraracter* ch = handle.get();
    if (!ch) continue;
    const engine::Vec3 at = ch->transform().position();
    const float dx = at.x - from.x, dy = at.y - from.y;
    const float d = dx * dx + dy * dy;
    if (!best || d <= bestDistance) {
      best = ch->GetHealth();
      bestDistance = d;
    }
  }
  return best;
}

class NearestTargetTest : public wgtest::SpawnTest {
 protected:
  /// Monsters at `at`, in this order of registration.
  std::vector<CustomizeCraracter*> Monsters(const std::vector<engine::Vec2>& at) {
    std::vector<CustomizeCraracter*> made;
    for (engine::Vec2 p : at) {
      made.push_back(Registry().Spawn(Kind::Slime, true, 1));
      made.back()->transform().SetPosition({p.x, p.y, 0});
    }
    return made;
  }
  /// Asks from every point of `from` and compares with the walk over the whole list.
  void ExpectSameAsTheWalk(const std::vector<engine::Vec2>& from, const char* layout) {
    engine::GameObject* asker = h->world().CreateObject("Asker");
    for (engine::Vec2 p : from) {
      asker->transform().SetPosition({p.x, p.y, 0});
      EXPECT_EQ(Registry().GetNearestPlayer(true, *asker), LinearNearest(Registry().enemies, p))
          << layout << ", asked from (" << p.x << ", " << p.y << ")";
    }
    engine::World::Current()->DestroyImmediate(asker);
  }
};

TEST_F(NearestTargetTest, AnswersWhatTheWalkOverTheWholeListAnswers) {
  struct Case {
    const char* layout;
    std::vector<engine::Vec2> monsters;
    std::vector<engine::Vec2> askers;
  };
  const Case cases[] = {
      {"one monster far away", {{500, -3}}, {{-8, -3}, {0, 0}, {1000, 2}}},
      {"a tie on either side in x", {{-2, 0}, {2, 0}}, {{0, 0}, {0, 5}, {0, -7}}},
      {"a tie above and below", {{0, 1}, {0, -1}, {5, 0}}, {{0, 0}, {3, 0}}},
      {"four at one distance, in every order of x", {{3, 4}, {-4, 3}, {4, -3}, {-3, -4}}, {{0, 0}}},
      {"two on one spot", {{1, 1}, {1, 1}, {1, 1.5f}}, {{1, 1}, {0, 0}, {2, 2}}},
      {"a near one in x that is far in y", {{0.1f, 40}, {3, 0}}, {{0, 0}}},
      {"the asker beyond every monster", {{-1, 0}, {-2, 0.5f}, {-3, -0.5f}}, {{50, 0}, {-50, 0}}},
      {"a column and a row", {{0, -2}, {0, -1}, {0, 1}, {0, 2}, {-1, 0}, {1, 0}}, {{0, 0}, {0.5f, 0.5f}}},
  };
  for (const Case& c : cases) {
    StartSpawning();
    Monsters(c.monsters);
    ExpectSameAsTheWalk(c.askers, c.layout);
  }
}

TEST_F(NearestTargetTest, AnswersWhatTheWalkAnswersOnACrowdedBandWithManyTies) {
  StartSpawning();
  engine::Random::InitState(7);
  // A narrow band on a coarse grid, so that equal distances are common.
  std::vector<engine::Vec2> band;
  for (int i = 0; i < 200; ++i)
    band.push_back({static_cast<float>(engine::Random::Range(-18, 19)) * 0.5f,
                    static_cast<float>(engine::Random::Range(-4, 4)) * 0.25f});
  Monsters(band);
  std::vector<engine::Vec2> askers;
  for (int i = 0; i < 300; ++i)
    askers.push_back({static_cast<float>(engine::Random::Range(-24, 25)) * 0.5f,
                      static_cast<float>(engine::Random::Range(-6, 6)) * 0.25f});
  ExpectSameAsTheWalk(askers, "a crowded band");
}

TEST_F(NearestTargetTest, FollowsMovesDeathsAndNewcomersBetweenQuestions) {
  StartSpawning();
  std::vector<CustomizeCraracter*> m = Monsters({{1, 0}, {4, 0}, {-6, 0}});
  engine::GameObject* asker = h->world().CreateObject("Asker");
  EXPECT_EQ(Registry().GetNearestPlayer(true, *asker), m[0]->GetHealth());
  m[1]->transform().SetPosition({0.5f, 0, 0});
  EXPECT_EQ(Registry().GetNearestPlayer(true, *asker), m[1]->GetHealth());
  // The field itself moves: every fighter on it moves with it.
  Registry().field->transform().SetPosition({5.5f, 0, 0});
  EXPECT_EQ(Registry().GetNearestPlayer(true, *asker), m[2]->GetHealth());
  Registry().field->transform().SetPosition({0, 0, 0});
  Kill(*m[1]);
  EXPECT_EQ(Registry().GetNearestPlayer(true, *asker), m[0]->GetHealth());
  // One leaves and one joins between two questions: the list keeps its length.
  Kill(*m[0]);
  CustomizeCraracter* newcomer = Monsters({{0.2f, 0.1f}})[0];
  EXPECT_EQ(Registry().GetNearestPlayer(true, *asker), newcomer->GetHealth());
  h->Step(30);  // the fighters walk on their own
  EXPECT_EQ(Registry().GetNearestPlayer(true, *asker), LinearNearest(Registry().enemies, {0, 0}));
}

}  // namespace
