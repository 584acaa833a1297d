/*
 * Creates and updates the troop panel's lines, one per unit type. Instatiate clones the template,
 * and ChangeData fills the clone with its first pack. Change then rewrites the totals as the
 * number of units moves.
 */
#include "economy/TroopCard.h"

#include "engine/GameObject.h"
#include "engine/Log.h"

namespace {

constexpr int kPack = 5;  // units come in packs of five

}  // namespace

TroopCard* TroopCard::Instatiate(CharacterType type, const std::string& sprite, int cost) {
  if (!line) {
    engine::Debug::LogError("TroopCard: {} has no template to clone a line from", gameObject().name());
    return nullptr;
  }
  engine::GameObject* made = line.InstantiateUnder(gameObject().parent());
  auto* card = made->GetComponent<TroopCard>();
  if (!card) {
    engine::Debug::LogError("TroopCard: the template {} makes no troop line", line.name());
    return nullptr;
  }
  // Hands the template on, so the new line can create further lines itself.
  card->line = line;
  card->ChangeData(type, sprite, cost);
  made->SetActive(true);
  return card;
}

void TroopCard::ChangeData(CharacterType type, const std::string& sprite, int cost) {
  characterType = type;
  if (engine::ui::Image* i = image.get()) i->sprite = sprite;
  if (engine::ui::Text* t = countTxt.get()) t->text = std::to_string(kPack);
  // The cost is per unit: at 20 a unit, the first pack shows 100.
  if (engine::ui::Text* t = costTxt.get()) t->text = std::to_string(kPack * cost);
}

void TroopCard::Change(int num, int cost) {
  if (engine::ui::Text* t = countTxt.get()) t->text = std::to_string(num);
  if (engine::ui::Text* t = costTxt.get()) t->text = std::to_string(cost * num);
  // A line at zero is hidden, not destroyed, and a later nonzero number shows it again.
  if (gameObject().activeSelf() != (num != 0)) gameObject().SetActive(num != 0);
}
