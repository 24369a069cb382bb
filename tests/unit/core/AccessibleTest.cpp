// The form's description for assistive technology: which controls it holds, in which order,
// under which role, and what a press through it does.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HeadlessApp.h"
#include "Label.h"

namespace {

// A logging control that says what it is to assistive technology.
class TRoleControl : public TLogControl {
 public:
  TRoleControl(TComponent* owner, const std::string& tag, std::vector<std::string>* log,
               TAccessibleRole role)
      : TLogControl(owner, tag, log), role_(role), name_(tag) {}
  TAccessibleRole AccessibleRole() const override { return role_; }
  std::string AccessibleName() const override { return name_; }

 private:
  TAccessibleRole role_;
  std::string name_;
};

class AccessibleTest : public HeadlessApp {
 protected:
  TRoleControl* Add(const std::string& tag, const TRect& bounds,
                    TAccessibleRole role = TAccessibleRole::PushButton) {
    auto* control = new TRoleControl(form, tag, &log, role);
    control->SetName(tag);
    control->SetParent(form);
    control->SetBoundsRect(bounds);
    return control;
  }
  std::vector<std::string> Order() const {
    std::vector<std::string> names;
    for (const TAccessibleNode& node : form->AccessibleTree().Nodes) names.push_back(node.Name);
    return names;
  }
};

}  // namespace

// Lines from top to bottom, each from left to right, whatever the z-order: a control whose top
// lies above the bottom of the line so far belongs to it, even when its top is a little lower.
TEST_F(AccessibleTest, ReadingOrderGoesByLinesThenLeftToRight) {
  struct Case {
    const char* What;
    std::vector<std::pair<std::string, TRect>> Controls;  // in z-order, bottom first
    std::vector<std::string> Expected;
  };
  const Case cases[] = {
      {"one row, stored right to left",
       {{"C", Bounds(120, 10, 20, 10)},
        {"B", Bounds(60, 10, 20, 10)},
        {"A", Bounds(0, 10, 20, 10)}},
       {"A", "B", "C"}},
      {"a row whose tops differ by two pixels",
       {{"link", Bounds(70, 62, 40, 12)}, {"heading", Bounds(10, 60, 50, 13)}},
       {"heading", "link"}},
      {"two rows that only touch",
       {{"lower", Bounds(0, 20, 50, 20)}, {"upper", Bounds(100, 0, 50, 20)}},
       {"upper", "lower"}},
      {"a tall control gathers the line beside it",
       {{"small", Bounds(100, 40, 20, 10)},
        {"tall", Bounds(0, 0, 50, 60)},
        {"next", Bounds(60, 10, 20, 10)}},
       {"tall", "next", "small"}},
      {"same place keeps the z-order",
       {{"first", Bounds(0, 0, 20, 10)}, {"second", Bounds(0, 0, 20, 10)}},
       {"first", "second"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    TearDown();
    SetUp();
    for (const auto& [tag, bounds] : c.Controls) Add(tag, bounds);
    EXPECT_EQ(Order(), c.Expected);
  }
}

// Labels say what they are by their click handler; decoration and hidden controls stay out.
TEST_F(AccessibleTest, RolesNamesAndDefaultActions) {
  auto* heading = new TLabel(form);
  heading->SetAutoSize(false);
  heading->SetParent(form);
  heading->SetBounds(0, 0, 40, 12);
  heading->SetCaption("Updates:");
  auto* link = new TLabel(form);
  link->SetAutoSize(false);
  link->SetParent(form);
  link->SetBounds(50, 0, 40, 12);
  link->SetCaption("f\374r Win95");
  link->OnClick = [](TObject*) {};
  AddControl("picture", Bounds(0, 0, 200, 100));  // decoration: Ignored
  Add("hidden", Bounds(100, 0, 20, 12))->Hide();
  TRoleControl* button = Add("Press", Bounds(120, 50, 60, 20));
  button->SetEnabled(false);

  const TAccessibleTree tree = form->AccessibleTree();
  ASSERT_EQ(tree.Nodes.size(), 3u);
  const TAccessibleNode& h = tree.Nodes[0];
  EXPECT_EQ(h.Name, "Updates:");
  EXPECT_EQ(h.Role, TAccessibleRole::StaticText);
  EXPECT_FALSE(h.HasDefaultAction);
  EXPECT_EQ(h.Bounds, Bounds(0, 0, 40, 12));
  const TAccessibleNode& l = tree.Nodes[1];
  EXPECT_EQ(l.Name, "f\374r Win95");
  EXPECT_EQ(l.Role, TAccessibleRole::Link);
  EXPECT_TRUE(l.HasDefaultAction);
  const TAccessibleNode& b = tree.Nodes[2];
  EXPECT_EQ(b.Role, TAccessibleRole::PushButton);
  EXPECT_TRUE(b.HasDefaultAction);
  EXPECT_FALSE(b.Enabled);

  // The click handler is what makes a link: unbound, the same label is plain text.
  link->OnClick = nullptr;
  EXPECT_EQ(form->AccessibleTree().Nodes[1].Role, TAccessibleRole::StaticText);
  EXPECT_FALSE(form->AccessibleTree().Nodes[1].HasDefaultAction);
}

// A press takes the mouse's road at the control's centre: down, click, up, as one click; then
// a leave unless the pointer is over the control, where the idle step already said enter.
// A press held on another control is cancelled first, clicking nothing there.
TEST_F(AccessibleTest, PressTakesTheRoadOfAClick) {
  struct Case {
    const char* What;
    std::function<void(THeadlessBackend&)> Before;
    std::vector<std::string> Expected;
  };
  const Case cases[] = {
      {"pointer elsewhere",
       [](THeadlessBackend& s) { s.MoveTo(190, 90); },
       {"A.down", "A.click", "A.up", "A.leave"}},
      {"pointer over the control",
       [](THeadlessBackend& s) { s.MoveTo(20, 15); },
       {"A.enter", "A.down", "A.click", "A.up"}},
      {"left button held on another control",
       [](THeadlessBackend& s) {
         s.MoveTo(110, 15);
         s.Press();
       },
       {"B.enter", "B.down", "B.up", "A.down", "A.click", "A.up", "A.leave"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    TearDown();
    SetUp();
    TRoleControl* a = Add("A", Bounds(10, 10, 50, 20));
    Add("B", Bounds(100, 10, 50, 20));
    int clicks = 0;
    a->OnClick = [&](TObject*) { ++clicks; };
    c.Before(*backend);
    backend->AccessibleAction(0);
    RunApp();
    EXPECT_EQ(log, c.Expected);
    EXPECT_EQ(clicks, 1);
    // Press and release at the centre, the left button alone.
    std::vector<std::string> presses;
    for (const TMouseRecord& m : a->Mouse) {
      if (m.What == "move") continue;
      presses.push_back(m.What + " " + std::to_string(m.X) + "," + std::to_string(m.Y) + " " +
                        std::to_string(m.Button) + " " + std::to_string(m.Shift));
    }
    EXPECT_EQ(presses, (std::vector<std::string>{"down 25,10 0 0", "up 25,10 0 0"}));
  }
}

// The tree goes to the native window at the idle step whenever it changed, and a press asked
// for on an older tree, whose place another control has taken since, does nothing.
TEST_F(AccessibleTest, TreeIsPublishedWhenChangedAndStalePressesAreDropped) {
  TRoleControl* a = Add("A", Bounds(10, 10, 50, 20));
  int clicks = 0;
  a->OnClick = [&](TObject*) { ++clicks; };
  backend->MoveTo(190, 90);
  TRoleControl* b = nullptr;
  backend->BeginBurst();
  backend->Call([&] {
    // Put before A in reading order, between the published tree and the press.
    b = Add("B", Bounds(0, 0, 5, 5));
  });
  backend->AccessibleAction(0);
  backend->EndBurst();
  backend->AccessibleAction(1);  // A, in the tree republished at the idle step
  RunApp();
  EXPECT_EQ(clicks, 1);
  ASSERT_NE(b, nullptr);
  const std::vector<TAccessibleTree>& trees = journal->Windows.at(0)->AccessibleTrees;
  ASSERT_EQ(trees.size(), 2u);
  EXPECT_EQ(trees[0].Nodes.size(), 1u);
  EXPECT_EQ(trees[1].Nodes.size(), 2u);
  EXPECT_EQ(log, (std::vector<std::string>{"A.down", "A.click", "A.up", "A.leave"}));
}
