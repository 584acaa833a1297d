// Frames and parts of the interface widgets, drawn at 1/4 scale (each pixel shows as 4x4).
#include "Generators.h"
#include "art/Art.h"
#include "art/Audio.h"
#include "art/Canvas.h"

namespace art {

namespace {

// A rounded frame w x h with a rim, a lit top edge and a darker bottom edge.
Canvas Frame(int w, int h, Rgba face, Rgba rim) {
  Canvas c(w, h);
  c.Fill(1, 0, w - 2, h - 1, rim);
  c.Fill(0, 1, w - 1, h - 2, rim);
  c.Fill(2, 2, w - 3, h - 3, face);
  c.Fill(2, 2, w - 3, 2, Shade(face, 0.35f));
  c.Fill(2, h - 4, w - 3, h - 3, Shade(face, -0.25f));
  return c;
}

}  // namespace

void GenerateInterface() {
  constexpr Rgba rim{40, 30, 45, 255};
  constexpr Rgba pressedFace{200, 130, 30, 255};
  AddSheet(kButton, {Frame(16, 16, Rgba{240, 170, 50, 255}, rim)}, 16.0f, {0.5f, 0.5f}, 5);
  Canvas pressed = Frame(16, 16, pressedFace, rim);
  pressed.Fill(2, 2, 13, 3, Shade(pressedFace, -0.3f));  // sunk in: shadow on top
  AddSheet(kButtonPressed, {pressed}, 16.0f, {0.5f, 0.5f}, 5);
  AddSheet(kButtonDisabled, {Frame(16, 16, Rgba{130, 130, 135, 255}, Rgba{80, 80, 85, 255})}, 16.0f, {0.5f, 0.5f}, 5);
  AddSheet(kPanel, {Frame(16, 16, Rgba{70, 60, 90, 235}, Rgba{230, 200, 120, 255})}, 16.0f, {0.5f, 0.5f}, 5);
  AddSheet(kField, {Frame(12, 12, Rgba{250, 245, 230, 255}, rim)}, 16.0f, {0.5f, 0.5f}, 4);
  AddSheet(kSliderTrack, {Frame(12, 8, Rgba{60, 50, 70, 255}, rim)}, 16.0f, {0.5f, 0.5f}, 3);
  Canvas knob(10, 10);
  knob.Ellipse(5, 5, 4.5f, 4.5f, rim);
  knob.Ellipse(5, 5, 3.5f, 3.5f, Rgba{250, 245, 230, 255});
  knob.Ellipse(4, 4, 1.2f, 1.2f, Rgba{255, 255, 255, 255});
  AddSheet(kKnob, {knob}, 16.0f, {0.5f, 0.5f});
  Canvas on = Frame(12, 12, Rgba{250, 245, 230, 255}, rim);
  on.Line(3, 6, 5, 8, Rgba{40, 160, 60, 255});
  on.Line(5, 8, 9, 3, Rgba{40, 160, 60, 255});
  on.Line(3, 5, 5, 7, Rgba{40, 160, 60, 255});
  on.Line(5, 7, 9, 2, Rgba{40, 160, 60, 255});
  AddSheet(kToggleOn, {on}, 16.0f, {0.5f, 0.5f});
  AddSheet(kToggleOff, {Frame(12, 12, Rgba{250, 245, 230, 255}, rim)}, 16.0f, {0.5f, 0.5f});
  Canvas arrow(7, 4);
  for (int y = 0; y < 4; ++y) arrow.Fill(y, y, 6 - y, y, rim);
  AddSheet(kArrowDown, {arrow}, 16.0f, {0.5f, 0.5f});
  // The guide's pointer: a gold shaft and head with a dark rim, its tip at the bottom.
  constexpr Rgba gold{250, 210, 70, 255};
  Canvas guide(11, 14);
  guide.Fill(3, 0, 7, 8, rim);
  guide.Fill(4, 1, 6, 8, gold);
  for (int y = 0; y < 6; ++y) {
    guide.Fill(y, 8 + y, 10 - y, 8 + y, rim);
    if (y < 5) guide.Fill(y + 1, 8 + y, 9 - y, 8 + y, gold);
  }
  AddSheet(kGuideArrow, {guide}, 16.0f, {0.5f, 0.5f});
  Canvas white(1, 1);
  white.Set(0, 0, Rgba{255, 255, 255, 255});
  AddSheet(kWhite, {white}, 16.0f, {0.5f, 0.5f});
}

void GenerateAll() {
  GenerateSounds();
  if (engine::SpriteLibrary::Find(kWhite)) return;
  GenerateFighter();
  GenerateMonsters();
  GenerateHeroes();
  GenerateProps();
  GenerateAbilityIcons();
  GenerateInterface();
  GenerateScenery();
  GenerateSwitches();
  GenerateMap();
  GenerateUnitIcons();
}

}  // namespace art
