#pragma once
// The four building upgrades. The save record's price table is keyed by it; the upgrade cards
// name it UpdateButton::BtnType.

/// The buildings: the wall, the wall's archers, the bank and the army capacity.
enum class UpgradeKind : int { wall = 0, archer = 1, bank = 2, Army = 3 };
