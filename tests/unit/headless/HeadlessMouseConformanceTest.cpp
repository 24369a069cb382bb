// The shared table of mouse actions, played as script steps.

#include <gtest/gtest.h>

#include <memory>

#include "HeadlessBackend.h"
#include "MouseConformance.h"

namespace {

TEST(HeadlessMouseConformance, ScriptStepsMakeTheTablesEventsAndCalls) {
  THeadlessBackend backend;
  // Window 1, shown last, lies on top, right of window 0; script positions are its client
  // coordinates, so window 0's are shifted by the distance between the two.
  constexpr int kLeft[2] = {0, 200};
  std::unique_ptr<TNativeWindow> windows[2];
  for (int i = 0; i < 2; ++i) {
    TWindowParams params;
    params.ClientWidth = kConformanceWindowWidth;
    params.ClientHeight = kConformanceWindowHeight;
    windows[i] = backend.CreateWindow(params);
    windows[i]->SetBounds(Bounds(kLeft[i], 0, kConformanceWindowWidth, kConformanceWindowHeight));
    windows[i]->Show(wsNormal);
  }
  const TNativeWindow* const names[2] = {windows[0].get(), windows[1].get()};
  ExpectMouseConformance(names, [&](const TUserAction& action, TEvent& event) {
    switch (action.Step) {
      case TUserStep::Move:
        backend.MoveTo(action.Point.X + kLeft[action.Window] - kLeft[1], action.Point.Y,
                       action.Keys);
        break;
      case TUserStep::Press:
        backend.Press(action.Button, action.Keys);
        break;
      case TUserStep::DoublePress:
        backend.DoublePress(action.Button, action.Keys);
        break;
      case TUserStep::Release:
        backend.Release(action.Button, action.Keys);
        break;
    }
    backend.WaitEvent();  // a step arrives once the program has gone idle
    return backend.PeekEvent(event);
  });
}

}  // namespace
