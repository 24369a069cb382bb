// Mouse enter and leave: worked out only by the idle step, only for the capture holder while
// a control holds the mouse.

#include <functional>

#include "HeadlessApp.h"

namespace {

// A: (10, 10) - (60, 30), B: (100, 10) - (150, 30), C: (100, 50) - (150, 70).
constexpr TPoint kOnA{20, 15};
constexpr TPoint kOnB{110, 15};
constexpr TPoint kOnC{110, 55};
constexpr TPoint kOnForm{80, 50};

class IdleTest : public HeadlessApp {
 protected:
  void SetUp() override {
    HeadlessApp::SetUp();
    a = AddControl("A", Bounds(10, 10, 50, 20));
    b = AddControl("B", Bounds(100, 10, 50, 20));
    c = AddControl("C", Bounds(100, 50, 50, 20));
  }
  void Move(TPoint p) { backend->MoveTo(p.X, p.Y); }

  TLogControl* a = nullptr;
  TLogControl* b = nullptr;
  TLogControl* c = nullptr;
};

}  // namespace

TEST_F(IdleTest, EnterAndLeaveFollowThePointer) {
  struct Case {
    const char* Name;
    std::vector<TPoint> Path;
    std::vector<std::string> Expected;
  };
  const Case cases[] = {
      {"from one control to the next", {kOnA, kOnB}, {"A.enter", "A.leave", "B.enter"}},
      {"within one control", {kOnA, {30, 20}, {59, 29}}, {"A.enter"}},
      {"over the form between controls", {kOnA, kOnForm, kOnB}, {"A.enter", "A.leave", "B.enter"}},
      {"back and forth",
       {kOnA, kOnB, kOnA},
       {"A.enter", "A.leave", "B.enter", "B.leave", "A.enter"}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.Name);
    TearDown();
    SetUp();
    for (const TPoint& p : k.Path) Move(p);
    RunApp();
    EXPECT_EQ(log, k.Expected);
  }
}

TEST_F(IdleTest, LeavingTheWindowIsALeave) {
  Move(kOnA);
  backend->MoveOutside();
  Move(kOnA);
  RunApp();
  EXPECT_EQ(log, (std::vector<std::string>{"A.enter", "A.leave", "A.enter"}));
  EXPECT_EQ(app->MouseControl(), a);
}

TEST_F(IdleTest, BusyQueueGivesOneLeaveAndOneEnterOnceEmpty) {
  Move(kOnA);
  backend->BeginBurst();
  Move(kOnB);
  Move(kOnForm);
  Move(kOnC);
  // Still inside the burst: the program has not been idle since A.
  backend->Call([this] { EXPECT_EQ(log, std::vector<std::string>{"A.enter"}); });
  backend->EndBurst();
  RunApp();
  EXPECT_EQ(log, (std::vector<std::string>{"A.enter", "A.leave", "C.enter"}));
}

TEST_F(IdleTest, HeldButtonLimitsEnterAndLeaveToTheHolder) {
  Move(kOnA);
  backend->Press();
  Move(kOnB);  // leave for A, no enter for B
  Move(kOnC);  // nothing: neither B nor C holds the mouse
  Move(kOnForm);
  Move({30, 20});  // A again: enter
  Move(kOnC);      // and leave again
  backend->Release();
  RunApp();
  EXPECT_EQ(log, (std::vector<std::string>{"A.enter", "A.down", "A.leave", "A.enter", "A.leave",
                                           "A.up"}));
}

TEST_F(IdleTest, AfterAReleaseElsewhereTheControlThereWaitsForThePointerToComeBack) {
  Move(kOnA);
  backend->Press();
  Move(kOnB);
  backend->Release();
  backend->Call([this] {
    // B was found while A held the mouse, so it stays the remembered control, unannounced.
    EXPECT_EQ(app->MouseControl(), b);
  });
  Move({120, 20});  // still on B: nothing
  Move(kOnForm);    // the idle step's leave for the remembered control
  Move(kOnB);
  RunApp();
  EXPECT_EQ(log, (std::vector<std::string>{"A.enter", "A.down", "A.leave", "A.up", "B.leave",
                                           "B.enter"}));
}

TEST_F(IdleTest, HeldButtonOutsideTheWindow) {
  Move(kOnA);
  backend->Press();
  backend->MoveOutside();
  backend->Call([this] { EXPECT_EQ(app->MouseControl(), nullptr); });
  Move(kOnA);
  backend->MoveOutside();
  backend->Release();
  RunApp();
  EXPECT_EQ(log, (std::vector<std::string>{"A.enter", "A.down", "A.leave", "A.enter", "A.leave",
                                           "A.up"}));
}

TEST_F(IdleTest, FormItselfIsTheMouseControlWhereNoChildIs) {
  Move(kOnForm);
  backend->Call([this] { EXPECT_EQ(app->MouseControl(), form); });
  backend->MoveOutside();
  RunApp();
  EXPECT_EQ(app->MouseControl(), nullptr);
  EXPECT_TRUE(log.empty());
}

TEST_F(IdleTest, FreedMouseControlIsForgotten) {
  Move(kOnA);
  backend->Call([this] {
    a->Free();
    a = nullptr;
  });
  Move(kOnB);
  RunApp();
  EXPECT_EQ(log, (std::vector<std::string>{"A.enter", "B.enter"}));
}
