#pragma once
// The timed abilities of the wave battle: their manager, the battle screen's ability drawer and
// the shop's ability tab.
class AbilityManager;

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace scenes {

/// Creates the scene's ability manager with the pictures of the six abilities, links it to the
/// fighter registry (newcomers get the running effects) and to the wallet (charges are bought for
/// gems), and fills the battle screen's ability drawer `drawer` with six buttons, each with its
/// picture, the owned count and the fill of the time left.
AbilityManager* BuildAbilities(engine::World& world, engine::GameObject* drawer);
/// Fills the ability tab of the shop `shopPanel` (from BuildShopPanel) with six cards: the
/// ability's picture and name, the owned count and a button that buys one charge for gems.
void BuildAbilityShop(engine::World& world, engine::GameObject& shopPanel);

}  // namespace scenes
