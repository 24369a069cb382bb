#include "MouseStorm.h"

#include <algorithm>

#include "LauncherGeometry.h"

TMouseStorm::TMouseStorm(unsigned seed) : random_(seed) {}

void TMouseStorm::Restart() {
  held_[0] = held_[1] = held_[2] = false;
  last_ = Last::Other;
}

int TMouseStorm::Uniform(int low, int high) {
  return std::uniform_int_distribution<int>(low, high)(random_);
}

void TMouseStorm::Queue(THeadlessBackend& script, long count, const Check& check) {
  long queued = 0;
  while (queued < count) {
    // Now and then a few steps arrive together, without the program going idle in between.
    const bool burst = Uniform(0, 9) == 0;
    const long steps = burst ? std::min<long>(Uniform(2, 5), count - queued) : 1;
    if (burst) script.BeginBurst();
    for (long i = 0; i < steps; ++i) {
      QueueOne(script);
      const bool held = AnyHeld();
      script.Call([check, held] { check(held); });
    }
    if (burst) script.EndBurst();
    queued += steps;
  }
}

int TMouseStorm::QueueReleases(THeadlessBackend& script, const Check& check) {
  int released = 0;
  for (const TMouseButton button : {mbLeft, mbRight, mbMiddle}) {
    if (!held_[button]) continue;
    QueueRelease(script, button);
    const bool held = AnyHeld();
    script.Call([check, held] { check(held); });
    ++released;
  }
  return released;
}

void TMouseStorm::QueueOne(THeadlessBackend& script) {
  const int roll = Uniform(0, 99);
  if (roll < 45) {
    QueueMove(script);
  } else if (roll < 48) {
    script.MoveOutside();
    last_ = Last::Other;
  } else if (roll < 50) {
    script.CancelMode();
    last_ = Last::Other;
  } else if (roll < 75 || !AnyHeld()) {
    QueuePress(script);
  } else {
    int button = Uniform(0, 2);
    while (!held_[button]) button = (button + 1) % 3;
    QueueRelease(script, static_cast<TMouseButton>(button));
  }
}

void TMouseStorm::QueueMove(THeadlessBackend& script) {
  const int where = Uniform(0, 99);
  int x = 0;
  int y = 0;
  if (where < 45) {  // around "Installation starten", its edges included
    x = Uniform(250, 418);
    y = Uniform(285, 316);
  } else if (where < 55) {  // around both command buttons: "Beenden" ends the run
    x = Uniform(250, 418);
    y = Uniform(285, 347);
  } else if (where < 70) {  // along the links
    x = Uniform(60, 420);
    y = Uniform(384, 405);
  } else if (where < 95) {  // anywhere on the window
    x = Uniform(0, kWindowWidth - 1);
    y = Uniform(0, kWindowHeight - 1);
  } else {  // just beside it, over the desktop
    x = Uniform(0, 1) == 0 ? Uniform(-20, -1) : Uniform(kWindowWidth, kWindowWidth + 20);
    y = Uniform(-20, kWindowHeight + 20);
  }
  script.MoveTo(x, y);
  last_ = Last::Other;
}

void TMouseStorm::QueuePress(THeadlessBackend& script) {
  const int pick = Uniform(0, 99);
  const TMouseButton button = pick < 70 ? mbLeft : (pick < 85 ? mbRight : mbMiddle);
  if (held_[button]) {
    // A button that is down cannot go down again: release it instead.
    QueueRelease(script, button);
    return;
  }
  const TShiftState modifiers = Uniform(0, 9) == 0 ? static_cast<TShiftState>(ssShift) : 0u;
  if (button == mbLeft && last_ == Last::LeftClick && Uniform(0, 2) == 0)
    script.DoublePress(mbLeft, modifiers);
  else
    script.Press(button, modifiers);
  held_[button] = true;
  last_ = button == mbLeft ? Last::LeftPress : Last::Other;
}

void TMouseStorm::QueueRelease(THeadlessBackend& script, TMouseButton button) {
  script.Release(button);
  held_[button] = false;
  last_ = button == mbLeft && last_ == Last::LeftPress ? Last::LeftClick : Last::Other;
}
