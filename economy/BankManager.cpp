/*
 * Works out the bank's content from time instead of counting it up: whole minutes since the stored
 * last time, multiplied by the income per minute and limited to the capacity. This happens when
 * the clock reports its time and when the app resumes. Pausing or quitting stores a last time that
 * stands for the content still held, so the next calculation continues from there. While the app
 * runs, IncomeTick pays income straight to the coins, separately from the bank.
 */
#include "economy/BankManager.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "core/AnalyticsEvents.h"
#include "core/DateTime.h"
#include "core/NotificationConsole.h"
#include "core/SaveSerial.h"
#include "core/WorldTime.h"
#include "economy/CoinManager.h"
#include "economy/ColonyManager.h"
#include "engine/Log.h"
#include "engine/SceneInstance.h"
#include "platform/AnalyticsLogger.h"
#include "platform/Preferences.h"

namespace {

// Whole minutes in `minutes`, truncated toward zero and kept inside 32 bits.
int WholeMinutes(double minutes) {
  // NaN would pass through the clamp, and converting it to int is undefined, as it is for values
  // out of range.
  if (std::isnan(minutes)) return 0;
  constexpr double lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
  return static_cast<int>(std::clamp(std::trunc(minutes), lo, hi));
}

}  // namespace

int BankManager::GetCoinPerMin() {
  SaveSerial* store = SaveSerial::Instance;
  if (!store) return 0;
  int s = 0;
  for (int p = 0, n = store->GetPointCount(); p < n; ++p) s += ColonyManager::GetMine(p);
  int k = store->GetSkillLevel(SaveSerial::Skilltype::GoldPerColony);
  // Each skill level adds 0.4 percent. With s = 130 and k = 5, 2.6 + 130 gives 132.6, which is cut
  // to 132 and doubled to 264; doubling after the cut keeps the result even.
  float b = static_cast<float>(s * k * 4) / 1000.0f + static_cast<float>(s);
  return 2 * static_cast<int>(b);
}

int BankManager::GetBankCapasity() {
  int level = SaveSerial::Instance ? SaveSerial::Instance->GetBankLevel() : 0;
  return 2 * static_cast<int>(incMoney * static_cast<float>(level) + static_cast<float>(initMoney));
}

void BankManager::CalculateBankMoney(double /*curmin*/) {
  if (!SaveSerial::Instance || !WorldTime::Instance) return;
  // Time is read from the clock here; the argument is not used.
  double now = WorldTime::Instance->GetMin();
  coinpermin = GetCoinPerMin();
  // Started minutes do not count: 10.9 minutes at 20 a minute give 200.
  int elapsed = WholeMinutes(now - SaveSerial::Instance->GetLastTime());
  // The product is taken in 64 bits: a long absence at a high rate passes the 32-bit range.
  std::int64_t content = static_cast<std::int64_t>(elapsed) * coinpermin;
  // A last time ahead of the clock makes the product negative, which the lower bound turns into an
  // empty bank.
  bankMoney = static_cast<int>(std::clamp<std::int64_t>(content, 0, GetBankCapasity()));
  contentKnown_ = true;
  BankMoenyCal.Raise(this);
}

double BankManager::GetBankToFullMins() {
  int r = GetCoinPerMin();
  // Guards the division below, and the 0 also tells SetPauseFunction to send no reminder.
  if (r < 1) return 0.0;
  // The added minute covers the remainder of the division: 800 missing at 30 a minute gives 26 + 1
  // = 27. A full bank gives 1.
  return static_cast<double>((GetBankCapasity() - bankMoney) / r + 1);
}

void BankManager::SetPauseFunction() {
  int r = GetCoinPerMin();
  engine::Debug::Log("Bank income per minute: {}", r);
  // Before the first calculation bankMoney does not reflect the stored time yet, and saving would
  // overwrite the absence still to be credited.
  if (r >= 1 && contentKnown_ && SaveSerial::Instance && WorldTime::Instance) {
    double now = WorldTime::Instance->GetMin();
    // The minutes that the content is worth: 200 at 20 a minute moves the last time 10 minutes
    // back, so 5 minutes later 15 count and the bank holds 300, capacity permitting.
    double q = static_cast<double>(static_cast<float>(bankMoney) / static_cast<float>(r));
    SaveSerial::Instance->SetLastTime(now - q);
  }
  double minutes = GetBankToFullMins();
  if (minutes > 0 && GetBankNotificationSend() >= 1 && NotificationConsole::Instance) {
    NotificationConsole::Instance->SendNotification("Bank Full", "Collect Your Money",
                                                    DateTime::Now().AddSeconds(minutes * 60.0));
  }
}

void BankManager::PayOut(std::string_view event, int amount) {
  platform::AnalyticsLogger::Current().LogEvent(event, "bank_money", bankMoney);
  if (CoinManager::Instance) CoinManager::Instance->AddCoinandSave(amount);
  // Cleared last, because the analytics event reports the content, which for a video collection
  // excludes the bonus.
  bankMoney = 0;
}

void BankManager::Collect() { PayOut(AnalyticsEvents::CollectBankMoney, bankMoney); }

// The bonus is a tenth, rounded down: 205 pays 205 + 20 = 225.
void BankManager::AdCollect() { PayOut(AnalyticsEvents::CollectBankMoneyWithAds, bankMoney + bankMoney / 10); }

int BankManager::GetBankNotificationSend() {
  platform::Preferences* prefs = platform::Preferences::Current();
  // A switch never saved reads as 1, so reminders are on by default.
  return prefs ? prefs->GetInt(kNotificationKey, 1) : 1;
}

void BankManager::SetBankNotificationSend(int value) {
  if (platform::Preferences* prefs = platform::Preferences::Current()) {
    prefs->SetInt(kNotificationKey, value);
    prefs->Flush();
  }
}

void BankManager::init() { coinpermin = GetCoinPerMin(); }

void BankManager::Awake() { engine::ClaimLongLivedInstance(Instance, this); }

void BankManager::Start() {
  if (Instance == this) StartCoroutine(Connect());
}

engine::Routine BankManager::Connect() {
  co_await engine::WaitUntilHolds{[] { return SaveSerial::Instance && WorldTime::Instance; }};
  SaveSerial& store = *SaveSerial::Instance;
  auto rate = [this](engine::Object*) { init(); };
  whileAlive().Add(store.ChangedBankLevel, rate);
  whileAlive().Add(store.ChangedSkillLevel, rate);
  coinpermin = GetCoinPerMin();
  // WorldTime holds its event back until it has a subscriber, so an answer that came before this
  // line still arrives.
  whileAlive().Add(WorldTime::Instance->GetDate,
                   [this](engine::Object*, double minutes) { CalculateBankMoney(minutes); });
  StartCoroutine(IncomeTick());
}

engine::Routine BankManager::IncomeTick() {
  i = 0;
  for (;;) {
    // Since i starts at 0 and rises before each wait, a payment follows every kTickSteps waits,
    // the first one included.
    if (i >= kTickSteps) {
      // Computed afresh, because a change in the mines raises neither of the events that refresh
      // the rate.
      coinpermin = GetCoinPerMin();
      if (CoinManager::Instance) CoinManager::Instance->AddCoinandSave(coinpermin);
      i = 0;
    }
    ++i;
    co_await engine::WaitForSeconds{kTickSeconds};
  }
}

void BankManager::OnApplicationPause(bool paused) {
  // Other copies must not overwrite the stored last time with their own content.
  if (Instance != this) return;
  if (paused) {
    SetPauseFunction();
  } else if (WorldTime::Instance) {
    CalculateBankMoney(WorldTime::Instance->GetMin());
  }
}

void BankManager::OnApplicationQuit() {
  if (Instance == this) SetPauseFunction();
}
