#pragma once
// The names of the game's analytics events.
#include <string_view>

/// The analytics event names, in snake case; each caller logs its event through
/// platform::AnalyticsLogger::Current() with the parameter noted here.
struct AnalyticsEvents {
  static constexpr std::string_view StartTutorial = "start_tutorial";                     // no parameter
  static constexpr std::string_view SkipTutorial = "skip_tutorial";                       // no parameter
  static constexpr std::string_view CollectBankMoney = "collect_bank_money";              // "bank_money": int
  static constexpr std::string_view CollectBankMoneyWithAds = "collect_bank_money_with_ads";  // "bank_money": int
  static constexpr std::string_view StartBattle = "start_battle";                         // "wave": int
  static constexpr std::string_view ShowBattleLoseAds = "show_battle_lost_ads";           // "wave": int
  static constexpr std::string_view WinBattle = "win_battle";                             // "wave": int
  static constexpr std::string_view WinInvadeBattle = "win_invade_battle";                // "level": int
  static constexpr std::string_view LoseBattle = "lose_battle";                           // "wave": int
  static constexpr std::string_view LoseInvadeBattle = "lose_invade_battle";              // no parameter
  static constexpr std::string_view ApplyAbility = "apply_ability";                       // "ability": string
  static constexpr std::string_view BuyAbility = "buy_ability";                           // "ability": string
  static constexpr std::string_view UpgradeSkill = "upgrade_skill";                       // "skill": string
  static constexpr std::string_view AddFriend = "add_friend";                             // no parameter
};
