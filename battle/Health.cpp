#include "battle/Health.h"

#include "battle/CustomizeCraracter.h"

void Health::init() {
  healthamount = MaxHealthAmount;
  isDead = false;
}

void Health::ChangeMaxHealth(float a) {
  MaxHealthAmount = a;
  init();
}
