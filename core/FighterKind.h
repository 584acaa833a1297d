#pragma once
// The kinds of fighter: the player's five unit types and the five monsters. The save record keys
// the unit levels and the stat tables by it; the fighter rig names it PixelCharacter::CharacterType.

/// The fighter kinds; Archer and Witch fight at range. Waves also field kinds 1 to 4 as enemies.
enum class FighterKind : int { Sword = 0, Archer = 1, Spear = 2, Witch = 3, Gaint = 4, Slime = 5, Mimic = 6, Spider = 7, Bat = 8, Zombie = 9 };
