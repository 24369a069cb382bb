#pragma once
// The part of the backend probes that every backend shares: drives a backend directly, the way
// the toolkit's loop does, and reports on stdout what the backend hands it, one line an event:
//   screen W H BPP        the display as the backend reports it
//   painted               the first expose has been presented
//   down|up BUTTON X Y DOUBLE SHIFT
//   under X Y | under none  what WindowUnderPointer says at an idle step, when it changes
//   cancelmode | close | quit | endsession
// The window is 447 x 410, centred: a dark blue ground with a red field at (100, 100)-(200, 150)
// (the pointing hand over it) and a green one at (300, 300)-(400, 350). A left press captures
// the pointer, its release lets it go; a close request posts the quit request.

#include <memory>

#include "Backend.h"
#include "Bitmap.h"

class TBackendProbe {
 public:
  static constexpr int Width = 447;
  static constexpr int Height = 410;

  explicit TBackendProbe(TBackend& backend);
  virtual ~TBackendProbe() = default;
  TBackendProbe(const TBackendProbe&) = delete;
  TBackendProbe& operator=(const TBackendProbe&) = delete;

  // Runs the loop until the quit request or the end of the session; the exit code.
  int Run(const TResourceTable& resources);

  [[gnu::format(printf, 1, 2)]] static void Say(const char* format, ...);

 protected:
  // The picture the window shows, to add to before the window is shown.
  TBitmap& Picture() { return picture_; }
  // Before the window is first shown, and once it is.
  virtual void BeforeShow(TNativeWindow& /*window*/) {}
  virtual void AfterShow() {}
  // Every event after its common handling and report (the loop's last ones excepted).
  virtual void Handled(const TEvent& /*event*/) {}

  TBackend& backend_;

 private:
  // False when the loop is to end.
  bool Handle(const TEvent& event);
  void Idle();

  TBitmap picture_;
  std::unique_ptr<TNativeWindow> window_;
  bool painted_ = false;
  bool wasInside_ = false;
  TPoint lastClient_{-1, -1};
};
