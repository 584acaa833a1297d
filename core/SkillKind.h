#pragma once
// The seven skills. The save record keeps the level of each; the skill cards name it
// SkillBtn::Skilltype.

/// The skills; each level is worth 4 thousandths of what it raises.
enum class SkillKind : int { DamageInc = 0, ExPerKill = 1, GoldPerKill = 2, GoldPerColony = 3, MPSpeed = 4, MPStorage = 5, UnitCoolDown = 6 };

/// The number of skills.
inline constexpr int kSkillCount = 7;
/// The highest stored level of a skill.
inline constexpr int kMaxSkillLevel = 25;
