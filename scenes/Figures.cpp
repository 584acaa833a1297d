/*
 * Puts figures together from an Animator and the SpriteRenderers that follow it. A fighter has one
 * renderer per body part on child objects, all pointing at the root's animator so that the parts
 * change pose together; a monster has a single renderer on the root itself. Both play
 * FigureController and carry a FigureParade, which takes them through the poses.
 */
#include "scenes/Figures.h"

#include <string>

#include "engine/World.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/Animator.h"
#include "scenes/FigureAnimation.h"

namespace scenes {

FighterLook DefaultLook() {
  FighterLook look;
  // Colour i belongs to part i of art::kBodyParts, the pairing that AddFighterParts relies on.
  for (std::size_t i = 0; i < art::kBodyParts.size(); ++i) look[i] = art::DefaultTint(art::kBodyParts[i]);
  return look;
}

std::string WeaponPrefix(art::Weapon weapon) {
  return "fighter/weapon/" + std::string(art::WeaponName(weapon)) + "/";
}

std::array<engine::SpriteRenderer*, art::kBodyParts.size()> AddFighterParts(
    engine::World& world, engine::GameObject* body, engine::Animator* animator,
    std::optional<art::Weapon> weapon, const FighterLook& look) {
  std::array<engine::SpriteRenderer*, art::kBodyParts.size()> parts{};
  for (std::size_t i = 0; i < art::kBodyParts.size(); ++i) {
    art::BodyPart part = art::kBodyParts[i];
    if (part == art::BodyPart::Weapon && !weapon) continue;
    engine::GameObject* o = world.CreateObject(std::string(art::PartName(part)), body);
    // Parts stack toward the viewer in body order, all within the fighter's own depth.
    o->transform().SetLocalPosition({0, 0, -0.001f * static_cast<float>(i)});
    auto* r = o->AddComponent<engine::SpriteRenderer>();
    r->color = look[i];
    r->animator = animator;
    // The prefix ends in a slash because the clip's strip name follows it: a sword's "idle" strip
    // is "fighter/weapon/sword/idle".
    r->sheetPrefix = part == art::BodyPart::Weapon ? WeaponPrefix(*weapon)
                                                   : "fighter/" + std::string(art::PartName(part)) + "/";
    // Stored by index, not appended, so a skipped weapon leaves nullptr in its own place and the
    // other parts keep theirs.
    parts[i] = r;
  }
  return parts;
}

engine::GameObject* MakeFighter(engine::World& world, engine::Vec3 position, art::Weapon weapon,
                                const FighterLook& look) {
  engine::GameObject* root = world.CreateObject("Fighter");
  root->transform().SetPosition(position);
  auto* animator = root->AddComponent<engine::Animator>();
  animator->SetController(FigureController());
  root->AddComponent<FigureParade>();
  AddFighterParts(world, root, animator, weapon, look);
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
  // The kind names both the object and its strips: "bat" draws under "bat/".
  r->sheetPrefix = std::string(kind) + "/";
  return root;
}

}  // namespace scenes
