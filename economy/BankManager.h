#pragma once
// The bank: the colonies' coins per minute, paid into the wallet every minute while the game
// runs, and stored up to the bank's capacity while it is paused or closed.
#include <string_view>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Routine.h"

/// The one bank, kept across scene loads. The stored content is worked out from the record's
/// time stamp (`SaveSerial::GetLastTime`), which lies back from the time of the last pause by
/// the content then held: content = rate x whole minutes since the stamp, between 0 and the
/// capacity. It is recomputed when the time service answers and when the app comes back.
class BankManager : public engine::Component {
 public:
  /// Preferences key of the "bank full" reminder switch (1 on, 0 off; default 1).
  static constexpr const char* kNotificationKey = "bankNotification";
  /// Waits of kTickSeconds of game time per income payment (one minute).
  static constexpr int kTickSteps = 600;
  static constexpr double kTickSeconds = 0.1;

  /// The bank; set by the first copy.
  static inline BankManager* Instance = nullptr;

  /// Raised (sender: the bank) after every recomputation of the content.
  engine::Event<> BankMoenyCal;

  int bankMoney = 0;       // the stored content in coins, 0 to the capacity
  int coinpermin = 0;      // the rate as last computed
  int i = 0;               // the income tick's counter, 0 to kTickSteps
  float incMoney = 500;    // capacity step per bank level
  int initMoney = 1000;    // base capacity

  /// Coins per minute: twice the colonies' yields raised by 4 thousandths per level of the
  /// skill GoldPerColony (0 while there is no store).
  int GetCoinPerMin();
  /// The content the bank can hold: 2 x (500 x bank level + 1000).
  int GetBankCapasity();
  /// Recomputes the content from the stamp and the network clock read now (`curmin` is not
  /// used) and raises BankMoenyCal. A stamp later than now gives 0.
  void CalculateBankMoney(double curmin);
  /// Whole minutes until the bank is full, plus one (1 for a full bank); 0 with no rate.
  double GetBankToFullMins();
  /// At pause and quit: moves the stamp back by the content (only with a rate, and only once the
  /// content has been worked out in this run: until then the stored stamp still carries it) and
  /// schedules the "Bank Full" reminder when the switch is on.
  void SetPauseFunction();
  /// Pays the content into the wallet and empties it; the stamp stays as it is.
  void Collect();
  /// Pays the content plus a tenth and empties it (after the bank's rewarded video).
  void AdCollect();
  /// The reminder switch.
  int GetBankNotificationSend();
  void SetBankNotificationSend(int value);
  /// Takes the rate afresh.
  void init();
  int GetBankMoney() const { return bankMoney; }
  int getCoinSecond() const { return i; }

  void Awake() override;
  /// Waits for the store and the clock, then follows them and starts the income tick.
  void Start() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

 private:
  engine::Routine Connect();
  engine::Routine IncomeTick();
  /// Logs `event` with the content, pays `amount` and empties the bank.
  void PayOut(std::string_view event, int amount);

  bool contentKnown_ = false;  // bankMoney was worked out from the stamp in this run
};
