/*
 * Checks how objects given back to an ObjectTemplate are kept and handed out again. Reuse takes a
 * kept object or builds a new one, and Recycle gives it back; Hooks components write each call
 * into g_calls, which tells a new object (Awake, Start) from a taken one (OnReuse). That record is
 * shared by the whole file, so the fixture empties it before each test, and tests empty it again
 * just before the part they compare.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Animator.h"
#include "engine/Template.h"
#include "engine/World.h"
#include "engine/render/ParticleEmitter.h"
#include "support/Harness.h"

using namespace engine;

namespace {

std::vector<std::string> g_calls;  // hook calls of the current test, in order

// Records the hooks a reused object hears as "<tag>.<Hook>".
class Hooks : public Component {
 public:
  explicit Hooks(std::string tag) : tag_(std::move(tag)) {}
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override { Note("Update"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
  void OnReuse() override { Note("OnReuse"); }

 private:
  void Note(const char* hook) { g_calls.push_back(tag_ + "." + hook); }
  std::string tag_;  // names this component in the record
};

class ReuseTest : public ::testing::Test {
 protected:
  void SetUp() override { g_calls.clear(); }
  wgtest::Harness h;
  // Builds a root and one child, each with its own tag, so the record shows that hooks reach the
  // whole tree and that the root comes first.
  ObjectTemplate shot{"shot", [](GameObject& root) {
                        root.AddComponent<Hooks>("a");
                        root.world().CreateObject("tip", &root)->AddComponent<Hooks>("b");
                      }};
};

TEST_F(ReuseTest, AGivenBackObjectIsTakenAgainAtItsNewPlaceAndStartsOverWithoutAwakeOrStart) {
  GameObject* first = shot.Reuse({1, 2, 0}, 30.0f);
  h.Step();
  ObjectTemplate::Recycle(*first);
  EXPECT_FALSE(first->activeSelf()) << "given back is switched off at once";
  h.Step();
  g_calls.clear();

  GameObject* again = shot.Reuse({5, 6, -1}, 90.0f);
  EXPECT_EQ(again, first) << "the kept object is taken, not a new one";
  EXPECT_TRUE(again->activeSelf());
  EXPECT_EQ(again->transform().position(), (Vec3{5, 6, -1}));
  EXPECT_FLOAT_EQ(again->transform().rotation(), 90.0f);
  // OnReuse goes through the whole tree before the first OnEnable, so each component has heard of
  // the reuse before any of them is switched on.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"a.OnReuse", "b.OnReuse", "a.OnEnable", "b.OnEnable"}));
  // The only kept object was taken above and has not been given back.
  EXPECT_NE(shot.Reuse({0, 0, 0}), first) << "with nothing kept, a new one is built";
}

TEST_F(ReuseTest, ATakenObjectRunsFromTheNextFrameAfterEveryOlderOneAsANewOneWould) {
  GameObject* reused = shot.Reuse({0, 0, 0});
  h.Step();
  ObjectTemplate::Recycle(*reused);
  // An object made later: a new object's Update comes after it, and so does a taken one's.
  h.world().CreateObject("later")->AddComponent<Hooks>("later");
  h.Step();
  struct Taker : Component {
    const ObjectTemplate* from = nullptr;  // what to take from
    void Update() override {
      // Cleared after one success; otherwise each later frame would take or build another shot and
      // add its hooks to the record.
      if (from && from->Reuse({0, 0, 0})) from = nullptr;
    }
  };
  h.world().CreateObject("taker")->AddComponent<Taker>()->from = &shot;
  h.Step();  // the taker's Start and Update: the shot is taken there
  g_calls.clear();
  h.Step();
  // Had the taken object kept its old place in the order, a.Update would come before later.Update,
  // since it was first made earlier.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"later.Update", "a.Update", "b.Update"}));
}

TEST_F(ReuseTest, AnObjectNotMadeByReuseIsDestroyedWhenGivenBack) {
  GameObject* made = shot.Instantiate({0, 0, 0});
  h.Step();
  // A handle is used because the address proves nothing: a new object may be given the memory of a
  // destroyed one.
  Handle<GameObject> handle(made);
  ObjectTemplate::Recycle(*made);
  h.Step();
  EXPECT_FALSE(handle) << "destroyed at the end of the frame";
  EXPECT_NE(shot.Reuse({0, 0, 0}), nullptr) << "and not kept";
}

TEST_F(ReuseTest, AKeptObjectThatWasDestroyedIsNotTaken) {
  ObjectTemplate spark("spark", [](GameObject& root) { root.AddComponent<Hooks>("s"); });
  GameObject* inFirst = spark.Reuse({0, 0, 0});
  ObjectTemplate::Recycle(*inFirst);
  // The template is not told of this, so the next Reuse has to notice that what it kept is gone.
  h.world().DestroyImmediate(inFirst);  // as the scene's end does
  g_calls.clear();
  GameObject* fresh = spark.Reuse({0, 0, 0});
  ASSERT_NE(fresh, nullptr);
  // Awake is the proof of a new object, as a taken one hears OnReuse in its place.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"s.Awake", "s.OnEnable"})) << "a new one, built";
}

TEST_F(ReuseTest, AnEmitterBurstsAgainAndAnAnimatorPlaysFromItsDefaultStateWhenTaken) {
  ParticleSettings sparks;
  sparks.burst = 5;
  sparks.rate = 0.0f;
  // With no steady rate and lives of 10 s, the first five sparks are still alive when the object
  // is given back. If they were kept, the count below would be 10.
  sparks.minLife = sparks.maxLife = 10.0f;
  ObjectTemplate fx("fx", [sparks](GameObject& root) {
    root.AddComponent<ParticleEmitter>(sparks);
    root.AddComponent<Animator>()->SetController(AnimatorController::Parse("fx", R"(
      trigger Go
      state Idle length=1 loop
      state Run length=1 loop
      default Idle
      Idle -> Run when Go
    )"));
  });
  GameObject* o = fx.Reuse({0, 0, 0});
  auto* emitter = o->GetComponent<ParticleEmitter>();
  auto* animator = o->GetComponent<Animator>();
  h.Step();
  animator->SetTrigger("Go");
  h.Step();
  ASSERT_TRUE(animator->IsInState("Run"));
  ObjectTemplate::Recycle(*o);
  // The same object comes back, so the emitter and animator pointers above still hold. No step
  // follows: the burst and the default state must be there as soon as Reuse returns.
  ASSERT_EQ(fx.Reuse({3, 0, 0}), o);
  EXPECT_EQ(emitter->particles().size(), 5u) << "the burst of a new one, not the old sparks";
  // Sparks left from the first use were born around x = 0 and would fall outside this range.
  EXPECT_NEAR(emitter->particles().front().position.x, 3.0f, 0.5f) << "born at the new place";
  EXPECT_TRUE(animator->IsInState("Idle"));
  EXPECT_FLOAT_EQ(animator->stateTime(), 0.0f);
}

}  // namespace
