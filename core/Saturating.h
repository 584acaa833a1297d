#pragma once
// Arithmetic on stored counts that a tampered or absurd record must not overflow.
#include <limits>

/// `value` + `step`, held at the limits of int.
inline int SaturatingAdd(int value, int step) {
  int sum = 0;
  if (!__builtin_add_overflow(value, step, &sum)) return sum;
  return step > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
}
