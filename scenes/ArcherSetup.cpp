#include "scenes/ArcherSetup.h"

#include "battle/AnimationEventReceiver.h"
#include "battle/Archer.h"
#include "battle/ArcherManager.h"
#include "battle/CustomizeCraracter.h"
#include "battle/MonsterFlyingController.h"
#include "battle/PixelCharacter.h"
#include "battle/PlayerState.h"
#include "engine/World.h"
#include "scenes/FighterSetup.h"

namespace scenes {

using Pelmar::CreatureRig::AnimationEventReceiver;
using Pelmar::CreatureRig::MonsterFlyingController;

engine::GameObject* MakeWallArcher(engine::World& w, engine::Vec3 at, engine::GameObject* parent, bool isPlayer) {
  engine::GameObject* figure = (isPlayer ? FighterTemplate() : EnemyFighterTemplate()).Instantiate(at, 0.0f, parent);
  figure->transform().SetLocalScale({kWallArcherScale, kWallArcherScale, 1});
  // An archer keeps its post: the fighter's own behaviour goes, the archer's takes its place.
  auto* rig = figure->GetComponent<Pelmar::FigureRig::PixelCharacter>();
  if (PlayerState* fighter = figure->GetComponent<PlayerState>()) {
    fighter->SetEnabled(false);
    w.Destroy(fighter);
  }
  rig->playerState = nullptr;
  figure->GetComponent<CustomizeCraracter>()->archer = true;
  auto* archer = figure->AddComponent<Archer>();
  archer->offsetHigh = kWallArcherRange;
  archer->isPlayer = isPlayer;
  engine::Handle<Archer> shooter = archer;
  for (AnimationEventReceiver* relay : figure->GetComponentsInChildren<AnimationEventReceiver>(true)) {
    relay->onAttack.AddListener([shooter] {
      if (Archer* a = shooter.get()) a->AttackAnimation();
    });
    relay->onAttackEnd.AddListener([shooter] {
      if (Archer* a = shooter.get()) a->AttackEnd();
    });
  }
  return figure;
}

namespace {

// The archers of one wall from `first` on; `back` is the way along the wall's top away from the
// field.
ArcherManager* BuildArchers(engine::World& w, const char* name, engine::Vec2 first, float back, bool isPlayer) {
  // Built as one piece: the manager lays the archers out once they are all there.
  w.BeginBuild();
  engine::GameObject* root = w.CreateObject(name);
  auto* manager = root->AddComponent<ArcherManager>();
  for (int i = 0; i < kWallArcherCount; ++i) {
    const float y = first.y + (i % 2 == 1 ? kWallArcherStep : 0.0f);
    const engine::Vec3 at{first.x + back * static_cast<float>(i) * kWallArcherSpace, y,
                          MonsterFlyingController::DepthAt(y)};
    manager->archers.push_back(MakeWallArcher(w, at, root, isPlayer)->GetComponent<Archer>());
  }
  w.EndBuild();
  return manager;
}

}  // namespace

ArcherManager* BuildWallArchers(engine::World& w) { return BuildArchers(w, "WallArchers", kFirstWallArcher, -1.0f, true); }

ArcherManager* BuildCityArchers(engine::World& w, engine::Vec2 first, const char* name) {
  return BuildArchers(w, name, first, 1.0f, false);
}

}  // namespace scenes
