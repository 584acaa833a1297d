/*
 * Fills one popup row, skipping a label or picture that isn't set.
 */
#include "rewards/RewarAmount.h"

void RewarAmount::SetTxt(const std::string& text) {
  if (amountTxt) amountTxt->text = text;
}

void RewarAmount::SetImage(const std::string& texture) {
  if (image) image->sprite = texture;
}
