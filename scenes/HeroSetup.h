#pragma once
// The heroes of the wave battle as scene data: their bodies and the way they reach the
// registry and the wallet.
#include "battle/HeroData.h"
#include "battle/HeroManager.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace scenes {

/// How much a hero's body is drawn larger than its strips: a head taller than a fighter.
inline constexpr float kHeroScale = 0.6f;

/// The body of `hero`: its strips played by the figure controller, its attack frame relayed.
HeroData HeroBody(HeroManager::HeroTypes hero);
/// Creates the scene's hero manager ("HeroManager") with the four bodies; the registry hands it
/// every hero it makes and a purchase pays through the wallet of the scene. Call after the
/// fighter registry exists.
HeroManager* BuildHeroes(engine::World& world);
/// The shop's heroes page under `content`: a card for each hero with its name and picture, and
/// its offer for gems (BuyWithGemButton).
engine::GameObject* HeroShopPage(engine::World& world, engine::GameObject* content);

}  // namespace scenes
