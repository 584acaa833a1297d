/*
 * Pins the values of a fresh SaveData record and how its optional parts are filled in on use. An
 * access past the end of a per-type array, or to an absent one, first grows it with that array's
 * own fill value, and the mission day is built when first asked for.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/SaveData.h"

namespace {

using Ints = std::vector<std::int32_t>;

TEST(SaveData, ANewRecordHoldsTheNewPlayersValues) {
  SaveData d;
  EXPECT_EQ(d.waveLevel, 1);
  EXPECT_EQ(d.coin, 455);
  EXPECT_EQ(d.gem, 10);
  EXPECT_EQ(d.maxTroop, 5);
  EXPECT_EQ(*d.characters, Ints(5, 1));
  EXPECT_EQ(*d.points, Ints(200, 0));
  EXPECT_EQ(*d.heroes, Ints(4, 0));
  EXPECT_EQ(*d.abilitys, Ints(10, 1));
  EXPECT_EQ(*d.skills, Ints(7, 0));
  EXPECT_EQ(d.lastPlayersIds->size(), 5u);
  EXPECT_FALSE(d.eventRewardCollectDays);
  EXPECT_EQ(d.lastEventRewadCollectStartDate, DateTime());
  // Stamped in the network clock's base: the wall clock of UTC+05:30.
  const std::int64_t colombo = DateTime::UtcNow().Ticks() + 330 * DateTime::TicksPerMinute;
  // Both sides are in minutes, so 1.0 allows for the clock moving on between the constructor and
  // this test's own reading.
  EXPECT_NEAR(d.lastTime, static_cast<double>(colombo) / DateTime::TicksPerMinute, 1.0);
  EXPECT_EQ(d.lastTime, d.AdlastTime);
}

TEST(SaveData, PerTypeArraysGrowWithTheirFillValue) {
  SaveData d;
  EXPECT_EQ(d.GetCharacter(9), 1);
  EXPECT_EQ(*d.characters, Ints(10, 1));

  d.heroes = Ints{};  // stored empty
  EXPECT_EQ(d.GetHeros(2), 0);
  EXPECT_EQ(*d.heroes, Ints(3, 0));

  d.skills.reset();  // stored as nil
  d.AddSkills(8, 4);
  // Index 8 needs nine elements: eight zeros, then 0 + 4.
  EXPECT_EQ(*d.skills, (Ints{0, 0, 0, 0, 0, 0, 0, 0, 4}));

  d.abilitys.reset();
  // An absent array comes back at its full starting length of 10, not just long enough for index
  // 0.
  EXPECT_EQ(d.GetAbility(0), 1);
  EXPECT_EQ(d.abilitys->size(), 10u);

  EXPECT_THROW(d.GetCharacter(-1), std::out_of_range);
}

TEST(SaveData, TheMissionDayIsMadeOnFirstRead) {
  SaveData d;
  MissionDay& day = d.GetEventSave();
  EXPECT_EQ(day.day, 0);
  ASSERT_TRUE(day.dailyEvent);
  EXPECT_EQ(day.dailyEvent->size(), 3u);
  for (const auto& slot : *day.dailyEvent) EXPECT_FALSE(slot);
  EXPECT_TRUE(d.eventRewardCollectDays);
}

}  // namespace
