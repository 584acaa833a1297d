#pragma once
// The shop's coin tab: the video pack and the three gem packs.
namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace scenes {

/// Fills the coin tab of `shopPanel` (built by BuildShopPanel) with the four coin packs
/// (`BuyCoin`): 500 coins for a video ("Watch"), and 1000, 11000 and 110000 coins for 5, 50 and
/// 500 gems.
void BuildCoinShop(engine::World& w, engine::GameObject& shopPanel);

}  // namespace scenes
