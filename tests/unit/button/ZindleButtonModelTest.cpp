// Random mouse scripts against a small reference model of the state-machine table. The
// script runs through the real dispatch; every handler the button ran is fed to the model,
// and after each one (and after each property step) state, clicks and repaints must agree.

#include <random>

#include "ButtonFixture.h"

namespace {

// The state-machine table, written out on its own.
struct ReferenceButton {
  int State = vsNormal;
  bool Enabled = true;
  int Clicks = 0;
  int Repaints = 0;

  void Handle(const std::string& what) {
    if (what == "click") {
      Clicks += State != vsDisabled;
      return;
    }
    if (!Enabled) {
      State = vsDisabled;
      return;
    }
    const bool press = what.find("down") != std::string::npos;
    const bool release = what.size() >= 2 && what.compare(what.size() - 2, 2, "up") == 0;
    if (what == "enter")
      State = vsHot;
    else if (what == "leave")
      State = vsNormal;
    else if (press)
      State = vsPressed;
    else if (release)
      State = State == vsNormal ? vsNormal : vsHot;
    ++Repaints;
  }
  void SetEnabled(bool value) {
    Enabled = value;
    State = value ? vsNormal : vsDisabled;
    ++Repaints;
  }
  void ReadEnabled() { State = Enabled ? vsNormal : vsDisabled; }
  void SetList(bool some) { Repaints += some; }
};

class ButtonModelTest : public ButtonApp {
 protected:
  // Button at (50, 40) - (200, 60); the rest of the 300 x 200 form is plain form.
  void RunOneScript(std::mt19937& random, int steps) {
    Start();
    TImageList* list = AddList(PlainStrip(), form);
    button = AddButton("bRandom", Bounds(50, 40, 150, 20));
    button->SetImageList(list);
    model = ReferenceButton{};
    model.Repaints = button->DirectPaints;
    clicks = 0;
    button->OnClick = [this](TObject*) { ++clicks; };
    button->AfterHandler = [this](const TButtonNote& note) {
      model.Handle(note.What);
      Compare(note.What);
    };

    TShiftState held = 0;
    const auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
    const TMouseButton buttons[] = {mbLeft, mbRight, mbMiddle};
    const TShiftState flags[] = {ssLeft, ssRight, ssMiddle};
    for (int i = 0; i < steps; ++i) {
      const bool burst = pick(8) == 0;
      if (burst) backend->BeginBurst();
      for (int k = burst ? 2 + pick(2) : 1; k > 0; --k) {
        const int b = pick(3);
        switch (pick(11)) {
          case 0:
          case 1:
            backend->MoveTo(50 + pick(150), 40 + pick(20));  // anywhere on the button
            break;
          case 2:
            backend->MoveTo(pick(300), pick(2) == 0 ? pick(40) : 60 + pick(140));  // the form
            break;
          case 3:
            backend->MoveOutside();
            break;
          case 4:
          case 5:
            if ((held & flags[b]) != 0) {
              backend->Release(buttons[b]);
              held &= ~flags[b];
            } else {
              (pick(4) == 0 ? backend->DoublePress(buttons[b]) : backend->Press(buttons[b]));
              held |= flags[b];
            }
            break;
          case 6:
            backend->CancelMode();
            break;
          case 7: {
            const bool value = pick(3) != 0;
            backend->Call([this, value] {
              button->SetButtonEnabled(value);
              model.SetEnabled(value);
              Compare("set Enabled");
            });
            break;
          }
          case 8:
            backend->Call([this] {
              EXPECT_EQ(button->ReadButtonEnabled(), model.Enabled);
              model.ReadEnabled();
              Compare("read Enabled");
            });
            break;
          case 9:
          case 10: {
            TImageList* next = pick(2) == 0 ? list : nullptr;
            backend->Call([this, next] {
              button->SetImageList(next);
              model.SetList(next != nullptr);
              Compare("set ImageList");
            });
            break;
          }
        }
      }
      if (burst) backend->EndBurst();
    }
    RunApp();
  }

  void Compare(const std::string& after) {
    ASSERT_EQ(button->State(), model.State) << "after " << after;
    ASSERT_EQ(clicks, model.Clicks) << "after " << after;
    ASSERT_EQ(button->DirectPaints, model.Repaints) << "after " << after;
    // Outside the handlers the state is disabled exactly when the flag is False.
    ASSERT_EQ(button->State() == vsDisabled, !button->ButtonEnabled()) << "after " << after;
  }

  TProbeButton* button = nullptr;
  ReferenceButton model;
  int clicks = 0;
};

}  // namespace

TEST_F(ButtonModelTest, RandomScriptsAgreeWithTheReferenceModel) {
  std::mt19937 random(20240531);
  int handlers = 0;
  int clicksSeen = 0;
  for (int script = 0; script < 3000; ++script) {
    SCOPED_TRACE(testing::Message() << "script " << script);
    RunOneScript(random, 12 + script % 29);
    handlers += static_cast<int>(button->Notes.size());
    clicksSeen += clicks;
    if (HasFatalFailure() || HasFailure()) return;
  }
  // The scripts reached the interesting parts of the table, not just moves.
  EXPECT_GT(handlers, 20000);
  EXPECT_GT(clicksSeen, 100);
}
