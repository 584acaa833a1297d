#pragma once
// The four heroes. The save record keys the hero levels by it; the hero manager names it
// HeroManager::HeroTypes.

/// The heroes.
enum class HeroKind : int { WhiteGhost = 0, BlueGhost = 1, WhiteReaper = 2, BlueReaper = 3 };
