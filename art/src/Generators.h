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
void GenerateMap();  // after GenerateProps: the colony markers use its houses
void GenerateUnitIcons();
}  // namespace art
