#pragma once
// Random mouse input for a headless launcher, generated chunk by chunk: moves weighted
// towards the command buttons ("Installation starten" more than "Beenden", which ends a run),
// presses and releases of all three buttons (a pressed button is released before it is pressed
// again, as a real mouse does), second presses of double clicks, moves off the window and onto
// another program, the system cancelling the mouse mode, and bursts of steps that pile up while the
// program is busy. The same seed gives the same storm.

#include <functional>
#include <random>

#include "HeadlessBackend.h"

class TMouseStorm {
 public:
  // Called after each event with whether any mouse button is held at that moment.
  using Check = std::function<void(bool buttonsHeld)>;

  explicit TMouseStorm(unsigned seed);

  // A new program run: no button is held, the pointer is elsewhere.
  void Restart();
  // Queues `count` events, each followed by a Call step that runs `check`.
  void Queue(THeadlessBackend& script, long count, const Check& check);
  // Queues a release of every button still held, each followed by `check`; returns how many.
  int QueueReleases(THeadlessBackend& script, const Check& check);

 private:
  enum class Last { Other, LeftPress, LeftClick };

  void QueueOne(THeadlessBackend& script);
  void QueueMove(THeadlessBackend& script);
  void QueuePress(THeadlessBackend& script);
  void QueueRelease(THeadlessBackend& script, TMouseButton button);
  bool AnyHeld() const { return held_[0] || held_[1] || held_[2]; }
  int Uniform(int low, int high);  // both ends included

  std::mt19937 random_;
  bool held_[3] = {false, false, false};  // by TMouseButton
  Last last_ = Last::Other;
};
