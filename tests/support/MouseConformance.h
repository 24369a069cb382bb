#pragma once
// One table of user actions that every backend must turn into the same events, and that must
// then reach the controls as the same calls, whichever backend made them. Each backend's test
// feeds the actions in its own native form (SDL events, window messages, script steps) and
// hands what its translator made to ExpectMouseConformance.
//
// Two windows of 100 x 60, each with one control at kConformanceControl: window 0's takes
// double clicks (csDoubleClicks), window 1's does not, so the second press of a double click
// shows both of its meanings. Every press and release happens where the move before it left the
// pointer, and each button is released before the next goes down.

#include <functional>
#include <optional>
#include <ostream>
#include <vector>

#include "Event.h"
#include "Types.h"

enum class TUserStep { Move, Press, Release, DoublePress };

struct TUserAction {
  TUserStep Step = TUserStep::Move;
  int Window = 0;  // 0 or 1
  TPoint Point;    // client coordinates of that window
  TMouseButton Button = mbLeft;
  TShiftState Keys = 0;  // the modifier keys (ssShift, ssCtrl, ssAlt) held meanwhile
};

// An event or a control's MouseDown call with its window as the table's index.
struct TSeenEvent {
  TEventKind Kind = TEventKind::MouseMove;
  int Window = -1;
  TPoint Point;
  TMouseButton Button = mbLeft;
  bool Double = false;
  TShiftState Shift = 0;
  friend bool operator==(const TSeenEvent& a, const TSeenEvent& b) {
    return a.Kind == b.Kind && a.Window == b.Window && a.Point == b.Point && a.Button == b.Button &&
           a.Double == b.Double && a.Shift == b.Shift;
  }
};

struct TSeenDown {
  int Window = -1;
  TMouseButton Button = mbLeft;
  TShiftState Shift = 0;
  TPoint Point;  // relative to the control
  friend bool operator==(const TSeenDown& a, const TSeenDown& b) {
    return a.Window == b.Window && a.Button == b.Button && a.Shift == b.Shift && a.Point == b.Point;
  }
};

void PrintTo(const TSeenEvent& event, std::ostream* out);
void PrintTo(const TSeenDown& down, std::ostream* out);

struct TConformanceRow {
  const char* Name;
  TUserAction Action;
  TSeenEvent Event;               // what every backend makes of the action
  std::optional<TSeenDown> Down;  // the MouseDown call that follows, if any
};

constexpr int kConformanceWindowWidth = 100;
constexpr int kConformanceWindowHeight = 60;
constexpr TRect kConformanceControl{10, 10, 50, 30};

const std::vector<TConformanceRow>& MouseConformanceTable();

// Makes the event of one action; false when the backend made none.
using TActionTranslator = std::function<bool(const TUserAction& action, TEvent& event)>;

// Feeds every action of the table to `translate`, in order, and expects the table's event of
// each (`windows` are the two windows as the backend's events name them, in the table's order);
// then delivers the events made to the two windows' controls through the toolkit's
// dispatch and expects the table's MouseDown calls.
void ExpectMouseConformance(const TNativeWindow* const (&windows)[2],
                            const TActionTranslator& translate);
