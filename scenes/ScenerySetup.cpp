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
GameObject* Scenery(engine::World& w, const char* name, const Look& look, std::initializer_list<float> views) {
  GameObject* root = w.CreateObject(name);
  for (float at : views) {
    Part(w, root, look.sky, {at, 1.0f, 90}, 76.0f, 2.6f);
    Part(w, root, look.hills, {at, -2.7f, 80}, 1.9f, 1.3f);
    for (float x : {-8.0f, -6.3f, 1.2f, 4.4f, 8.2f}) Part(w, root, look.tree, {at + x, -2.8f, 70}, 1.2f, 1.2f);
    Part(w, root, look.ground, {at, -2.5f, 60}, 9.6f, 2.7f);
  }
  return root;
}

// A weather effect over the whole field, off until the first roll: one emitter over each view.
GameObject* Weather(engine::World& w, const char* name, art::ParticleEffect effect, std::initializer_list<float> views) {
  GameObject* o = w.CreateObject(name);
  o->transform().SetPosition({*views.begin(), 5.5f, -80});
  o->AddComponent<engine::ParticleEmitter>(art::Particles(effect))->settings.rate = 50;
  for (const float* at = views.begin() + 1; at != views.end(); ++at) {
    GameObject* more = w.CreateObject(name, o);
    more->transform().SetPosition({*at, 5.5f, -80});
    more->AddComponent<engine::ParticleEmitter>(art::Particles(effect))->settings.rate = 50;
  }
  o->SetActive(false);
  return o;
}

}  // namespace

BackGroundChange* BuildScenery(engine::World& w, std::initializer_list<float> views) {
  auto* change = w.CreateObject("BackGroundChange")->AddComponent<BackGroundChange>();
  change->NumOfFrq = kSceneryCycle;
  change->normal.emplace_back(Scenery(w, "NormalScenery", {art::kSky, art::kHills, art::kTree, art::kGrass}, views));
  change->winter.emplace_back(
      Scenery(w, "WinterScenery", {art::kWinterSky, art::kSnowHills, art::kBareTree, art::kSnowGround}, views));
  change->rainParticle = Weather(w, "Rain", art::ParticleEffect::Rain, views);
  change->snowParticle = Weather(w, "Snow", art::ParticleEffect::Snow, views);
  return change;
}

}  // namespace scenes
