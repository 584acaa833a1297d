#pragma once
// The bank of the start scene: the long-lived bank and its panel on the menu.
namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace scenes {

/// Creates the long-lived BankManager. Call it after the progress store and the network clock
/// are created.
void BuildBankManager(engine::World& w);

/// What BuildBank made.
struct BankPanels {
  engine::GameObject* opener = nullptr;  // the "Bank" button under the currency bar (shown)
  engine::GameObject* bank = nullptr;    // the bank panel's overlay (hidden; the opener shows it)
};

/// Builds into the menu `canvas`: the "Bank" button under the currency bar, which opens the bank
/// panel (`BankGUI`, on a holder that stays shown) with the content, the capacity, "Collect",
/// the collect-with-video button, the reminder switch and "Back". Build it before the
/// not-enough prompt, which must stay on top.
BankPanels BuildBank(engine::World& w, engine::GameObject* canvas);

}  // namespace scenes
