#pragma once
// The six timed abilities. The save record keeps the owned count of each; the ability manager
// names it AbilityManager::AbilityType.

/// The abilities: heal is instant, the others last 20 seconds.
enum class AbilityKind : int { heal = 0, speedUnits = 1, speedMP = 2, decreseZombie = 3, damageIncrease = 4, zombieDamageDecrease = 5 };
