#pragma once
// The groups of art that GenerateAll draws.
namespace art {
void GenerateFighter();
void GenerateMonsters();
void GenerateProps();
void GenerateInterface();
void GenerateScenery();
void GenerateSwitches();
}  // namespace art
