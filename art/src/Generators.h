#pragma once
// The groups of art that GenerateAll draws.
namespace art {
void GenerateFighter();
void GenerateMonsters();
void GenerateHeroes();
void GenerateProps();
void GenerateInterface();
void GenerateAbilityIcons();
void GenerateScenery();
void GenerateSwitches();
void GenerateUnitIcons();
}  // namespace art
