#include "MouseConformance.h"

#include <gtest/gtest.h>

#include <deque>
#include <memory>

#include "Application.h"
#include "Form.h"
#include "GraphicControl.h"
#include "HeadlessBackend.h"

namespace {

constexpr TPoint kOn0{20, 15};  // over window 0's control, at (10, 5) of it
constexpr TPoint kOn1{25, 12};  // over window 1's control, at (15, 2) of it
constexpr TPoint kIn0{10, 5};
constexpr TPoint kIn1{15, 2};

using S = TUserStep;
using K = TEventKind;

TConformanceRow Row(const char* name, TUserStep step, int window, TMouseButton button,
                    TShiftState keys, bool isDouble, TShiftState shift,
                    std::optional<TShiftState> downShift) {
  const TPoint at = window == 0 ? kOn0 : kOn1;
  const K kind = step == S::Move ? K::MouseMove : step == S::Release ? K::MouseUp : K::MouseDown;
  TConformanceRow row{name, {step, window, at, button, keys}, {}, std::nullopt};
  row.Event = {kind, window, at, kind == K::MouseMove ? mbLeft : button, isDouble, shift};
  if (downShift) row.Down = TSeenDown{window, button, *downShift, window == 0 ? kIn0 : kIn1};
  return row;
}

// A control that notes its MouseDown calls.
class TDownRecorder : public TGraphicControl {
 public:
  TDownRecorder(TComponent* owner, int window, std::vector<TSeenDown>* downs)
      : TGraphicControl(owner), window_(window), downs_(downs) {}
  std::string ClassName() const override { return "TDownRecorder"; }

 protected:
  void MouseDown(TMouseButton button, TShiftState shift, int X, int Y) override {
    downs_->push_back({window_, button, shift, {X, Y}});
    TGraphicControl::MouseDown(button, shift, X, Y);
  }

 private:
  int window_;
  std::vector<TSeenDown>* downs_;
};

// The headless backend with events handed in ready-made, ahead of any script.
class TReplayBackend : public THeadlessBackend {
 public:
  std::deque<TEvent> Pending;
  bool PeekEvent(TEvent& event) override {
    if (Pending.empty()) return THeadlessBackend::PeekEvent(event);
    event = Pending.front();
    Pending.pop_front();
    return true;
  }
};

std::vector<TSeenDown> DeliverToControls(const std::vector<TSeenEvent>& events) {
  std::vector<TSeenDown> downs;
  auto platform = std::make_unique<TReplayBackend>();
  TReplayBackend* backend = platform.get();
  const std::shared_ptr<THeadlessJournal> journal = platform->Journal();
  TApplication app(std::move(platform), TResourceTable{});
  TForm* forms[2] = {nullptr, nullptr};
  for (int i = 0; i < 2; ++i) {
    app.CreateForm(forms[i]);
    forms[i]->SetBounds(i * 200, 0, kConformanceWindowWidth, kConformanceWindowHeight);
    auto* control = new TDownRecorder(forms[i], i, &downs);
    control->SetParent(forms[i]);
    control->SetBoundsRect(kConformanceControl);
    if (i == 1) control->SetControlStyle(control->ControlStyle() & ~TControlStyle{csDoubleClicks});
    forms[i]->Show();
  }
  for (const TSeenEvent& seen : events) {
    if (seen.Window < 0) continue;  // already reported as a mismatch
    backend->Pending.push_back(TEvent::Mouse(seen.Kind, forms[seen.Window]->Window(), seen.Point,
                                             seen.Button, seen.Double, seen.Shift));
  }
  while (!backend->Pending.empty()) app.HandleMessage();
  EXPECT_TRUE(journal->MessageBoxes.empty()) << "a fault was reported during dispatch";
  return downs;
}

}  // namespace

void PrintTo(const TSeenEvent& e, std::ostream* out) {
  *out << "{kind " << static_cast<int>(e.Kind) << ", window " << e.Window << ", (" << e.Point.X
       << ", " << e.Point.Y << "), button " << e.Button << ", double " << e.Double << ", shift 0x"
       << std::hex << e.Shift << std::dec << "}";
}

void PrintTo(const TSeenDown& d, std::ostream* out) {
  *out << "{window " << d.Window << ", button " << d.Button << ", shift 0x" << std::hex << d.Shift
       << std::dec << ", (" << d.Point.X << ", " << d.Point.Y << ")}";
}

const std::vector<TConformanceRow>& MouseConformanceTable() {
  // clang-format off
  static const std::vector<TConformanceRow> table = {
      //   name                                    step       win button    keys held                 Double  Shift of the event               Shift at MouseDown
      Row("move over window 0",                    S::Move,        0, mbLeft,   0,                        false, 0,                               std::nullopt),
      Row("left press with Shift",                 S::Press,       0, mbLeft,   ssShift,                  false, ssShift | ssLeft,                ssShift | ssLeft),
      Row("left release with Shift",               S::Release,     0, mbLeft,   ssShift,                  false, ssShift,                         std::nullopt),
      Row("left double press with Ctrl",           S::DoublePress, 0, mbLeft,   ssCtrl,                   true,  ssCtrl | ssLeft,                 ssCtrl | ssLeft | ssDouble),
      Row("left release with Ctrl",                S::Release,     0, mbLeft,   ssCtrl,                   false, ssCtrl,                          std::nullopt),
      Row("middle press with Alt",                 S::Press,       0, mbMiddle, ssAlt,                    false, ssAlt | ssMiddle,                ssAlt | ssMiddle),
      Row("middle release",                        S::Release,     0, mbMiddle, 0,                        false, 0,                               std::nullopt),
      Row("middle double press, Shift and Alt",    S::DoublePress, 0, mbMiddle, ssShift | ssAlt,          true,  ssShift | ssAlt | ssMiddle,      ssShift | ssAlt | ssMiddle | ssDouble),
      Row("middle release after it",               S::Release,     0, mbMiddle, 0,                        false, 0,                               std::nullopt),
      Row("move over window 1 with Alt",           S::Move,        1, mbLeft,   ssAlt,                    false, ssAlt,                           std::nullopt),
      Row("right press",                           S::Press,       1, mbRight,  0,                        false, ssRight,                         ssRight),
      Row("right release",                         S::Release,     1, mbRight,  0,                        false, 0,                               std::nullopt),
      Row("right double press, Shift and Ctrl",    S::DoublePress, 1, mbRight,  ssShift | ssCtrl,         true,  ssShift | ssCtrl | ssRight,      ssShift | ssCtrl | ssRight),
      Row("right release after it",                S::Release,     1, mbRight,  0,                        false, 0,                               std::nullopt),
      Row("left press on window 1",                S::Press,       1, mbLeft,   0,                        false, ssLeft,                          ssLeft),
      Row("left release on window 1",              S::Release,     1, mbLeft,   0,                        false, 0,                               std::nullopt),
      Row("left double press, every modifier",     S::DoublePress, 1, mbLeft,   ssShift | ssCtrl | ssAlt, true,  ssShift | ssCtrl | ssAlt | ssLeft, ssShift | ssCtrl | ssAlt | ssLeft),
      Row("left release, every modifier",          S::Release,     1, mbLeft,   ssShift | ssCtrl | ssAlt, false, ssShift | ssCtrl | ssAlt,        std::nullopt),
      Row("move back over window 0",               S::Move,        0, mbLeft,   0,                        false, 0,                               std::nullopt),
  };
  // clang-format on
  return table;
}

void ExpectMouseConformance(const TNativeWindow* const (&windows)[2],
                            const TActionTranslator& translate) {
  std::vector<TSeenEvent> made;
  std::vector<TSeenDown> expectedDowns;
  for (const TConformanceRow& row : MouseConformanceTable()) {
    SCOPED_TRACE(row.Name);
    TEvent event;
    if (!translate(row.Action, event)) {
      ADD_FAILURE() << "no event";
      continue;
    }
    TSeenEvent seen{event.Kind, -1, {event.X, event.Y}, event.Button, event.Double, event.Shift};
    for (int i = 0; i < 2; ++i)
      if (event.Window == windows[i]) seen.Window = i;
    EXPECT_EQ(seen, row.Event);
    made.push_back(seen);
    if (row.Down) expectedDowns.push_back(*row.Down);
  }
  EXPECT_EQ(DeliverToControls(made), expectedDowns);
}
