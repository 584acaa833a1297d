#include "scenes/Figures.h"

#include <string>

#include "engine/World.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/Animator.h"
#include "scenes/FigureAnimation.h"

namespace scenes {

FighterLook DefaultLook() {
  FighterLook look;
  for (std::size_t i = 0; i < art::kBodyParts.size(); ++i) look[i] = art::DefaultTint(art::kBodyParts[i]);
  return look;
}

engine::GameObject* MakeFighter(engine::World& world, engine::Vec3 position, art::Weapon weapon,
                                const FighterLook& look) {
  engine::GameObject* root = world.CreateObject("Fighter");
  root->transform().SetPosition(position);
  auto* animator = root->AddComponent<engine::Animator>();
  animator->SetController(FigureController());
  root->AddComponent<FigureParade>();
  for (std::size_t i = 0; i < art::kBodyParts.size(); ++i) {
    art::BodyPart part = art::kBodyParts[i];
    engine::GameObject* o = world.CreateObject(std::string(art::PartName(part)), root);
    // Parts stack toward the viewer in body order, all within the fighter's own depth.
    o->transform().SetLocalPosition({0, 0, -0.001f * static_cast<float>(i)});
    auto* r = o->AddComponent<engine::SpriteRenderer>();
    r->color = look[i];
    std::string prefix = part == art::BodyPart::Weapon
                             ? "fighter/weapon/" + std::string(art::WeaponName(weapon)) + "/"
                             : "fighter/" + std::string(art::PartName(part)) + "/";
    r->animator = animator;
    r->sheetPrefix = prefix;
  }
  return root;
}

engine::GameObject* MakeMonster(engine::World& world, std::string_view kind, engine::Vec3 position) {
  engine::GameObject* root = world.CreateObject(std::string(kind));
  root->transform().SetPosition(position);
  auto* animator = root->AddComponent<engine::Animator>();
  animator->SetController(FigureController());
  root->AddComponent<FigureParade>();
  auto* r = root->AddComponent<engine::SpriteRenderer>();
  r->animator = animator;
  r->sheetPrefix = std::string(kind) + "/";
  return root;
}

}  // namespace scenes
