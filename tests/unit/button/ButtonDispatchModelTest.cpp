// Random raw pointer input (moves, presses and releases of every mouse button, second presses
// of double clicks, cancelled mouse modes) through the headless backend and the real loop with
// its idle step, against a reference model written from the platform's dispatch rules and the
// button's state table alone. The model is fed the script, never what the program did: it
// works out itself where each press and release goes, which control holds the capture, when a
// click is armed and completed, and which control hears enter and leave at the idle step. After
// every event it predicts each button's state, clicks and repaints, and the capture holder.

#include <array>
#include <random>
#include <sstream>

#include "ButtonFixture.h"

namespace {

// Button A, and button B over A's right half one row band lower: B lies on top where they
// overlap (x 120 to 189, y 50 to 59). The rest of the 300 x 200 form is form.
constexpr TRect kA = {40, 40, 190, 60};
constexpr TRect kB = {120, 50, 270, 70};
constexpr int kFormWidth = 300;
constexpr int kFormHeight = 200;

enum TWho { wNone, wForm, wA, wB };

const char* Name(int who) {
  static const char* const names[] = {"nothing", "the form", "A", "B"};
  return names[who];
}

// What the model predicts and the program shows after an event.
struct TSnapshot {
  std::array<int, 2> State{};
  std::array<int, 2> Clicks{};
  std::array<int, 2> Repaints{};
  int Capture = wNone;

  friend bool operator==(const TSnapshot& a, const TSnapshot& b) {
    return a.State == b.State && a.Clicks == b.Clicks && a.Repaints == b.Repaints &&
           a.Capture == b.Capture;
  }
};

std::ostream& operator<<(std::ostream& os, const TSnapshot& s) {
  for (int i = 0; i < 2; ++i)
    os << (i == 0 ? "A" : ", B") << " state " << s.State[i] << " clicks " << s.Clicks[i]
       << " repaints " << s.Repaints[i];
  return os << ", capture " << Name(s.Capture);
}

// The rules, from the platform's description and the button's state table.
class TDispatchModel {
 public:
  struct TButton {
    int State = vsNormal;
    bool Enabled = true;
    int Clicks = 0;
    int Repaints = 0;
  };
  // How often the interesting rules applied, so the test can tell the script reached them.
  struct TReached {
    int Clicks = 0;
    int ClicksInOverlap = 0;     // released where B lies over A, A holding the capture
    int HeldEnterSkipped = 0;    // an enter that went nowhere because another held the capture
    int CancelledReleases = 0;   // a cancelled mouse mode releasing a button
    int DoubleClickPresses = 0;  // second presses of double clicks that reached a button
    int DisabledEvents = 0;      // events that found a button disabled
  };

  // The idle step: the control under the pointer, against the one remembered.
  void Idle() {
    const int found = onWindow_ ? At(pointer_) : wNone;
    if (found == mouse_) return;
    if (mouse_ != wNone && (capture_ == wNone || capture_ == mouse_)) Leave(mouse_);
    if (found != wNone && capture_ != wNone && capture_ != found) ++reached_.HeldEnterSkipped;
    mouse_ = found;
    if (found != wNone && (capture_ == wNone || capture_ == found)) Enter(found);
  }

  void MoveTo(TPoint p) {
    pointer_ = p;
    onWindow_ = p.X >= 0 && p.X < kFormWidth && p.Y >= 0 && p.Y < kFormHeight;
  }
  void MoveOutside() {
    pointer_ = {-10, -10};
    onWindow_ = false;
  }

  // Presses and releases go to the capture holder, else to the topmost control under the
  // pointer, else to the form; with no capture and the pointer off the window, nowhere.
  void Press(TMouseButton button, bool second) {
    const int to = Target();
    if (to == wNone) return;
    if (button == mbLeft) {
      capture_ = to;         // a left press captures,
      armed_[to] = !second;  // and arms a click unless it is a double click's second press
    }
    if (!IsButton(to)) return;
    reached_.DoubleClickPresses += second;
    TButton& b = Of(to);
    if (!b.Enabled) return Disabled(b);
    b.State = vsPressed;
    ++b.Repaints;
  }

  void Release(TMouseButton button) {
    const int to = Target();
    if (to == wNone) return;
    ReleaseOn(to, button, Relative(to));
  }

  // The system cancels the mouse mode: the capture holder gets a left release at (-1, -1).
  void CancelMode() {
    const int holder = capture_;
    if (holder == wNone) return;
    reached_.CancelledReleases += IsButton(holder);
    ReleaseOn(holder, mbLeft, {-1, -1});
  }

  void SetEnabled(int who, bool value) {
    TButton& b = Of(who);
    b.Enabled = value;
    b.State = value ? vsNormal : vsDisabled;
    ++b.Repaints;
  }
  void ReadEnabled(int who) {
    TButton& b = Of(who);
    b.State = b.Enabled ? vsNormal : vsDisabled;
  }
  void SetList(int who, bool some) { Of(who).Repaints += some; }

  TSnapshot Snapshot() const {
    TSnapshot s;
    for (int i = 0; i < 2; ++i) {
      s.State[i] = buttons_[i].State;
      s.Clicks[i] = buttons_[i].Clicks;
      s.Repaints[i] = buttons_[i].Repaints;
    }
    s.Capture = capture_;
    return s;
  }
  const TReached& Reached() const { return reached_; }

 private:
  static bool IsButton(int who) { return who == wA || who == wB; }
  static TRect RectOf(int who) { return who == wA ? kA : kB; }
  TButton& Of(int who) { return buttons_[who == wA ? 0 : 1]; }

  // The topmost control whose whole rectangle holds the point (B lies above A), else the
  // form. Enabled or not: the buttons keep their base control enabled.
  static int At(TPoint p) {
    if (kB.Contains(p)) return wB;
    if (kA.Contains(p)) return wA;
    return wForm;
  }
  int Target() const {
    if (capture_ != wNone) return capture_;
    return onWindow_ ? At(pointer_) : wNone;
  }
  TPoint Relative(int who) const {
    if (who == wForm) return pointer_;
    const TRect r = RectOf(who);
    return {pointer_.X - r.Left, pointer_.Y - r.Top};
  }

  // A left release ends the capture and completes an armed click when it lands inside the
  // control; the click runs before the control sees the release.
  void ReleaseOn(int to, TMouseButton button, TPoint at) {
    if (button == mbLeft) {
      if (capture_ == to) capture_ = wNone;
      if (armed_[to]) {
        armed_[to] = false;
        const TRect r = IsButton(to) ? RectOf(to) : Rect(0, 0, kFormWidth, kFormHeight);
        if (at.X >= 0 && at.X < r.Width() && at.Y >= 0 && at.Y < r.Height()) Click(to);
      }
    }
    if (!IsButton(to)) return;
    TButton& b = Of(to);
    if (!b.Enabled) return Disabled(b);
    b.State = b.State == vsNormal ? vsNormal : vsHot;
    ++b.Repaints;
  }
  void Click(int who) {
    if (!IsButton(who)) return;
    TButton& b = Of(who);
    if (b.State == vsDisabled) return;
    ++b.Clicks;
    ++reached_.Clicks;
    if (who == wA && kB.Contains(pointer_)) ++reached_.ClicksInOverlap;
  }
  void Enter(int who) {
    if (!IsButton(who)) return;
    TButton& b = Of(who);
    if (!b.Enabled) return Disabled(b);
    b.State = vsHot;
    ++b.Repaints;
  }
  void Leave(int who) {
    if (!IsButton(who)) return;
    TButton& b = Of(who);
    if (!b.Enabled) return Disabled(b);
    b.State = vsNormal;
    ++b.Repaints;
  }
  void Disabled(TButton& b) {
    b.State = vsDisabled;
    ++reached_.DisabledEvents;
  }

  TPoint pointer_{-10, -10};
  bool onWindow_ = false;
  int capture_ = wNone;
  int mouse_ = wNone;
  std::array<bool, 4> armed_{};
  std::array<TButton, 2> buttons_;
  TReached reached_;
};

// One scripted step of the user's (or of test code, for the button's properties).
struct TOp {
  enum TKind { Move, Outside, Press, Release, Cancel, SetEnabled, ReadEnabled, SetList };
  TKind Kind = Move;
  TPoint At;
  TMouseButton Button = mbLeft;
  bool Flag = false;  // Press: the second press of a double click; SetEnabled, SetList: the value
  int Who = wA;
};

class ButtonDispatchModelTest : public ButtonApp {
 protected:
  using TPick = std::function<int(int)>;

  // Builds the form, scripts about `steps` random operations with a check after each, and
  // runs the script.
  void RunOneScript(std::mt19937& random, int steps, TDispatchModel& model) {
    Start();
    list = AddList(PlainStrip(), form);
    buttons[0] = AddButton("A", kA);
    buttons[1] = AddButton("B", kB);
    for (int i = 0; i < 2; ++i) {
      clicks[i] = 0;
      buttons[i]->OnClick = [this, i](TObject*) { ++clicks[i]; };
      buttons[i]->SetImageList(list);
      buttons[i]->DirectPaints = 0;
    }
    expected.clear();
    checked = 0;
    held = 0;

    const TPick pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
    for (int i = 0; i < steps; ++i) {
      // A gesture, or a few single operations piled up while the program was busy (a burst), or
      // one of them.
      std::vector<TOp> ops;
      const bool burst = pick(8) == 0;
      if (pick(4) == 0 && (held & ssLeft) == 0)
        ops = Gesture(pick);
      else
        for (int k = burst ? 2 + pick(2) : 1; k > 0; --k) ops.push_back(RandomOp(pick));
      if (burst) backend->BeginBurst();
      for (std::size_t k = 0; k < ops.size(); ++k) {
        // The first step of a burst, and every step outside one, arrives after the idle step.
        if (!burst || k == 0) model.Idle();
        Apply(ops[k], model);
        // The check runs right behind the step: at once inside a burst, else after idling.
        if (!burst) model.Idle();
        expected.push_back(model.Snapshot());
        const std::size_t index = expected.size() - 1;
        backend->Call([this, index] { Check(index); });
      }
      if (burst) backend->EndBurst();
    }
    RunApp();
    EXPECT_EQ(checked, expected.size());
  }

  // A left click as a user makes one: onto a button, press, perhaps away and back or over the
  // other button, release.
  std::vector<TOp> Gesture(const TPick& pick) {
    const auto onButtons = [&] {
      return TPoint{kA.Left + pick(kB.Right - kA.Left), kA.Top + pick(kB.Bottom - kA.Top)};
    };
    std::vector<TOp> ops;
    ops.push_back({TOp::Move, onButtons()});
    ops.push_back({TOp::Press, {}, mbLeft, pick(6) == 0});
    for (int moves = pick(3); moves > 0; --moves)
      ops.push_back({TOp::Move, pick(2) == 0 ? onButtons() : RandomPoint(pick)});
    ops.push_back({TOp::Release, {}, mbLeft});
    return ops;
  }

  TOp RandomOp(const TPick& pick) {
    const TMouseButton kinds[] = {mbLeft, mbRight, mbMiddle};
    const TShiftState flags[] = {ssLeft, ssRight, ssMiddle};
    const int b = pick(3);
    const int who = pick(2) == 0 ? wA : wB;
    switch (pick(11)) {
      case 0:
      case 1:
      case 2:
        return {TOp::Move, RandomPoint(pick)};
      case 3:
        return {TOp::Outside, {}};
      case 4:
      case 5:
      case 6:
        if ((held & flags[b]) != 0) return {TOp::Release, {}, kinds[b]};
        return {TOp::Press, {}, kinds[b], pick(4) == 0};
      case 7:
        return {TOp::Cancel, {}};
      case 8:
        return {TOp::SetEnabled, {}, mbLeft, pick(4) != 0, who};
      case 9:
        return {TOp::ReadEnabled, {}, mbLeft, false, who};
      default:
        return {TOp::SetList, {}, mbLeft, pick(3) != 0, who};
    }
  }

  // Queues the step and tells the model of it.
  void Apply(const TOp& op, TDispatchModel& model) {
    const TShiftState flag = op.Button == mbLeft    ? ssLeft
                             : op.Button == mbRight ? ssRight
                                                    : ssMiddle;
    switch (op.Kind) {
      case TOp::Move:
        backend->MoveTo(op.At.X, op.At.Y);
        model.MoveTo(op.At);
        return;
      case TOp::Outside:
        backend->MoveOutside();
        model.MoveOutside();
        return;
      case TOp::Press:
        op.Flag ? backend->DoublePress(op.Button) : backend->Press(op.Button);
        model.Press(op.Button, op.Flag);
        held |= flag;
        return;
      case TOp::Release:
        backend->Release(op.Button);
        model.Release(op.Button);
        held &= ~flag;
        return;
      case TOp::Cancel:
        backend->CancelMode();
        model.CancelMode();
        return;
      case TOp::SetEnabled:
        backend->Call([this, op] { Button(op.Who)->SetButtonEnabled(op.Flag); });
        model.SetEnabled(op.Who, op.Flag);
        return;
      case TOp::ReadEnabled:
        backend->Call([this, op] { static_cast<void>(Button(op.Who)->ReadButtonEnabled()); });
        model.ReadEnabled(op.Who);
        return;
      case TOp::SetList:
        backend->Call([this, op] { Button(op.Who)->SetImageList(op.Flag ? list : nullptr); });
        model.SetList(op.Who, op.Flag);
        return;
    }
  }

  // Edges of both buttons most of the time, else anywhere around them, on the form or off it.
  static TPoint RandomPoint(const TPick& pick) {
    static const int xs[] = {39, 40, 41, 119, 120, 121, 188, 189, 190, 268, 269, 270};
    static const int ys[] = {39, 40, 41, 49, 50, 51, 58, 59, 60, 68, 69, 70};
    switch (pick(4)) {
      case 0:
      case 1:
        return {xs[pick(12)], ys[pick(12)]};
      case 2:
        return {30 + pick(250), 30 + pick(50)};
      default:
        switch (pick(3)) {
          case 0:
            return {pick(kFormWidth), pick(kFormHeight)};
          case 1:
            return {kFormWidth + pick(20), pick(kFormHeight)};  // right of the window
          default:
            return {-1 - pick(20), 30 + pick(50)};  // left of it
        }
    }
  }

  TProbeButton* Button(int who) const { return buttons[who == wA ? 0 : 1]; }

  TSnapshot Actual() const {
    TSnapshot s;
    for (int i = 0; i < 2; ++i) {
      s.State[i] = buttons[i]->State();
      s.Clicks[i] = clicks[i];
      s.Repaints[i] = buttons[i]->DirectPaints;
    }
    const TControl* holder = app->CaptureControl();
    s.Capture = holder == nullptr      ? wNone
                : holder == buttons[0] ? wA
                : holder == buttons[1] ? wB
                : holder == form       ? wForm
                                       : -1;
    return s;
  }

  void Check(std::size_t index) {
    ++checked;
    if (HasFailure()) return;  // the first difference tells; the rest would repeat it
    EXPECT_EQ(Actual(), expected[index]) << "after event " << index + 1;
  }

  TImageList* list = nullptr;
  std::array<TProbeButton*, 2> buttons{};
  std::array<int, 2> clicks{};
  std::vector<TSnapshot> expected;
  std::size_t checked = 0;
  TShiftState held = 0;  // mouse buttons down after the steps scripted so far
};

}  // namespace

TEST_F(ButtonDispatchModelTest, RandomPointerInputAgreesWithTheDispatchRulesAndTheStateTable) {
  std::mt19937 random(20261216);
  TDispatchModel::TReached reached;
  for (int script = 0; script < 1500; ++script) {
    SCOPED_TRACE(testing::Message() << "script " << script);
    TDispatchModel model;
    RunOneScript(random, 10 + script % 31, model);
    if (HasFailure()) return;
    const TDispatchModel::TReached& r = model.Reached();
    reached.Clicks += r.Clicks;
    reached.ClicksInOverlap += r.ClicksInOverlap;
    reached.HeldEnterSkipped += r.HeldEnterSkipped;
    reached.CancelledReleases += r.CancelledReleases;
    reached.DoubleClickPresses += r.DoubleClickPresses;
    reached.DisabledEvents += r.DisabledEvents;
  }
  // The scripts reached the rules that only a sequence of events can: clicks, clicks released
  // where B covers A, enters held back by a capture, cancelled modes, double clicks, and
  // events that found a button disabled.
  EXPECT_GT(reached.Clicks, 200);
  EXPECT_GT(reached.ClicksInOverlap, 10);
  EXPECT_GT(reached.HeldEnterSkipped, 100);
  EXPECT_GT(reached.CancelledReleases, 50);
  EXPECT_GT(reached.DoubleClickPresses, 100);
  EXPECT_GT(reached.DisabledEvents, 100);
}
