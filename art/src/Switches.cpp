// The icons of the sound and music switches: a speaker and a note, each on and off.
#include "Generators.h"
#include "art/Canvas.h"
#include "art/Screen.h"

namespace art {

namespace {

constexpr Rgba kIcon{250, 245, 230, 255};
constexpr Rgba kOff{210, 60, 50, 255};

// A red stroke across an icon that is off.
void Cross(Canvas& c) {
  c.Line(2, 2, 21, 21, kOff);
  c.Line(3, 2, 22, 21, kOff);
}

Canvas Speaker(bool on) {
  Canvas c(24, 24);
  c.Fill(3, 9, 7, 15, kIcon);
  for (int x = 8; x <= 12; ++x) c.Fill(x, 9 - (x - 7), x, 15 + (x - 7), kIcon);
  if (on) {
    c.Line(15, 9, 15, 15, kIcon);
    c.Line(18, 6, 19, 12, kIcon);
    c.Line(19, 12, 18, 18, kIcon);
  } else {
    Cross(c);
  }
  c.Outline();
  return c;
}

Canvas Note(bool on) {
  Canvas c(24, 24);
  c.Ellipse(7, 18, 3.5f, 2.5f, kIcon);
  c.Ellipse(17, 16, 3.5f, 2.5f, kIcon);
  c.Fill(10, 4, 11, 18, kIcon);
  c.Fill(20, 2, 21, 16, kIcon);
  c.Line(10, 4, 21, 2, kIcon);
  c.Line(10, 5, 21, 3, kIcon);
  if (!on) Cross(c);
  c.Outline();
  return c;
}

}  // namespace

void GenerateSwitches() {
  AddSheet(kSoundOn, {Speaker(true)}, 16.0f, {0.5f, 0.5f});
  AddSheet(kSoundOff, {Speaker(false)}, 16.0f, {0.5f, 0.5f});
  AddSheet(kMusicOn, {Note(true)}, 16.0f, {0.5f, 0.5f});
  AddSheet(kMusicOff, {Note(false)}, 16.0f, {0.5f, 0.5f});
}

}  // namespace art
