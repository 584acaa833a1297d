#pragma once
// One row of the building upgrade card table.

/// The first price of a card and its step.
struct UpdateData {
  UpdateData(int init_, int add_) : add(add_), init(init_) {}
  int add;   // price step
  int init;  // first price
};
