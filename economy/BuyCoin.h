#pragma once
// A coin pack of the shop: coins for a rewarded video or for gems.
#include <functional>

#include "engine/Component.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

/// One coin pack: the video pack pays 500 coins once its video has been watched; the three gem
/// packs exchange 5, 50 or 500 gems for 1000, 11000 or 110000 coins through the wallet.
class BuyCoin : public engine::Component {
 public:
  /// The four packs.
  enum class btnType : int { ads = 0, gem1 = 1, gem2 = 2, gem3 = 3 };

  /// Where the video pack reaches the rewarded videos; the scene's build fills it, and an unset
  /// link logs an error when called.
  struct Links {
    Links();
    /// Asks for the video "coin500": `button` stays off until the watched video pays the coins.
    std::function<void(engine::ui::Button* button)> showRewarded;
  };
  /// The links of the loaded scene.
  static Links& links();

  /// The coins that the watched video "coin500" pays.
  static constexpr int kVideoCoins = 500;

  btnType BtnType = btnType::gem1;             // which pack
  engine::Handle<engine::ui::Text> priceText;  // the gem price (the video pack's is scene data)
  engine::Handle<engine::ui::Button> button;   // buy
  int cost = 0;                                // the gem price

  /// Sets `cost` and `priceText` of a gem pack; nothing for the video pack.
  void SetPrice();
  /// Buys the pack: the video pack asks for its video; a gem pack pays its gems through the
  /// wallet (a refusal, with the wallet's prompt, changes nothing) and then adds its coins.
  void Buy();
  /// The coins that a gem pack pays (0 for the video pack, whose video pays kVideoCoins).
  int GetCoinAmount() const;

  /// Sets the price and listens to `button`.
  void Start() override;
};
