#include "scenes/ScenerySetup.h"

#include "art/Effects.h"
#include "art/Screen.h"
#include "battle/BackGroundChange.h"
#include "engine/World.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/SpriteRenderer.h"

namespace scenes {

namespace {

using engine::GameObject;
using engine::Vec3;

struct Look {
  const char* sky;
  const char* hills;
  const char* tree;
  const char* ground;
};

void Part(engine::World& w, GameObject* root, const char* sheet, Vec3 at, float sx, float sy) {
  GameObject* o = w.CreateObject(sheet, root);
  o->transform().SetPosition(at);
  o->transform().SetLocalScale({sx, sy, 1});
  o->AddComponent<engine::SpriteRenderer>(sheet);
}

// One scenery under its own root: the sky over the whole view, hills on the horizon, a few trees
// behind the field and the ground band under it.
GameObject* Scenery(engine::World& w, const char* name, const Look& look) {
  GameObject* root = w.CreateObject(name);
  Part(w, root, look.sky, {0, 1.0f, 90}, 76.0f, 2.6f);
  Part(w, root, look.hills, {0, -2.7f, 80}, 1.9f, 1.3f);
  for (float x : {-8.0f, -6.3f, 1.2f, 4.4f, 8.2f}) Part(w, root, look.tree, {x, -2.8f, 70}, 1.2f, 1.2f);
  Part(w, root, look.ground, {0, -2.5f, 60}, 9.6f, 2.7f);
  return root;
}

// A weather effect over the whole field, off until the first roll.
GameObject* Weather(engine::World& w, const char* name, art::ParticleEffect effect) {
  GameObject* o = w.CreateObject(name);
  o->transform().SetPosition({0, 5.5f, -80});
  o->AddComponent<engine::ParticleEmitter>(art::Particles(effect))->settings.rate = 50;
  o->SetActive(false);
  return o;
}

}  // namespace

BackGroundChange* BuildScenery(engine::World& w) {
  auto* change = w.CreateObject("BackGroundChange")->AddComponent<BackGroundChange>();
  change->NumOfFrq = kSceneryCycle;
  change->normal.emplace_back(Scenery(w, "NormalScenery", {art::kSky, art::kHills, art::kTree, art::kGrass}));
  change->winter.emplace_back(
      Scenery(w, "WinterScenery", {art::kWinterSky, art::kSnowHills, art::kBareTree, art::kSnowGround}));
  change->rainParticle = Weather(w, "Rain", art::ParticleEffect::Rain);
  change->snowParticle = Weather(w, "Snow", art::ParticleEffect::Snow);
  return change;
}

}  // namespace scenes
