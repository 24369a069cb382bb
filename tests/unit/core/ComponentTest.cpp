/*
 * Checks how components own, name and watch each other. Most tests build a small tree of logging
 * components, clear the log of what building wrote, then free or insert one component and compare
 * the exact sequence of notices. A removal reaches the owner, which passes it on to its remaining
 * components, and also any component of another owner linked through FreeNotification. The order
 * of the log is part of what is tested, so a change in the order of notices fails here even if
 * every receiver is still told. The last tests cover pointers that turn null when their component
 * is destroyed.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Component.h"
#include "Exceptions.h"
#include "Watched.h"

namespace {

// Logs "<receiver>:<removed or inserted>" for each notice, and "~<name>" when destroyed.
class TNoticeLog : public TComponent {
 public:
  // The name is set after the base constructor has run, so a notice sent while joining the owner
  // cannot carry it yet.
  TNoticeLog(TComponent* owner, const std::string& name, std::vector<std::string>* log)
      : TComponent(owner), log_(log) {
    SetName(name);
  }
  // Runs before the destructor of TComponent, which sends the removal notices; hence "~B" stands
  // ahead of every ":-B". From here on the object no longer logs for itself.
  ~TNoticeLog() override { log_->push_back("~" + Name()); }
  void Notification(TComponent* AComponent, TOperation Operation) override {
    // On removal AComponent is already in its base destructor. Its name can still be read, but
    // nothing of a derived class may be touched.
    log_->push_back(Name() + (Operation == opRemove ? ":-" : ":+") + AComponent->Name());
    // The base method does the passing on to owned components. Without this call the owner would
    // log the notice and its children would hear nothing.
    TComponent::Notification(AComponent, Operation);
  }

 private:
  std::vector<std::string>* log_;
};

// The log is a fixture member, so it outlives the components a test body holds and can take their
// last entries.
class ComponentTest : public ::testing::Test {
 protected:
  std::vector<std::string> log;
};

}  // namespace

TEST_F(ComponentTest, OwnerKeepsItsComponentsInCreationOrder) {
  auto owner = std::make_unique<TComponent>(nullptr);
  auto* a = new TComponent(owner.get());
  auto* b = new TComponent(owner.get());
  ASSERT_EQ(owner->ComponentCount(), 2);
  EXPECT_EQ(owner->Components(0), a);
  EXPECT_EQ(owner->Components(1), b);
  EXPECT_EQ(a->Owner(), owner.get());
  EXPECT_THROW(owner->Components(2), Exception);
  EXPECT_THROW(owner->Components(-1), Exception);
}

TEST_F(ComponentTest, FreeingOneTellsEveryOtherComponentOfTheOwner) {
  auto* owner = new TNoticeLog(nullptr, "Owner", &log);
  new TNoticeLog(owner, "A", &log);
  auto* b = new TNoticeLog(owner, "B", &log);
  new TNoticeLog(owner, "C", &log);
  log.clear();

  b->Free();
  // The owner hears first and passes the notice on, last component first; B is gone already.
  EXPECT_EQ(log, (std::vector<std::string>{"~B", "Owner:-B", "C:-B", "A:-B"}));
  EXPECT_EQ(owner->ComponentCount(), 2);
  log.clear();
  delete owner;
}

TEST_F(ComponentTest, OwnerDestroysLastFirstAndEachRemovalReachesThoseLeft) {
  auto* owner = new TNoticeLog(nullptr, "Owner", &log);
  new TNoticeLog(owner, "A", &log);
  new TNoticeLog(owner, "B", &log);
  new TNoticeLog(owner, "C", &log);
  log.clear();

  delete owner;
  // C++ runs the owner's own destructor first; from then on it is a plain TComponent, whose
  // Notification passes each removal on to the components left.
  const std::vector<std::string> expected = {
      "~Owner",                  //
      "~C",     "B:-C", "A:-C",  //
      "~B",     "A:-B",          //
      "~A",                      //
  };
  EXPECT_EQ(log, expected);
}

TEST_F(ComponentTest, InsertingTellsEveryComponentOfTheOwner) {
  auto owner = std::make_unique<TNoticeLog>(nullptr, "Owner", &log);
  auto* a = new TNoticeLog(owner.get(), "A", &log);
  auto loose = std::make_unique<TNoticeLog>(nullptr, "Loose", &log);
  log.clear();
  // Ownership passes to `owner`, so the unique_ptr has to let go first or the component would be
  // deleted twice.
  TNoticeLog* moved = loose.release();
  owner->InsertComponent(moved);
  // Owner first, then its components from the last back to the first; the newcomer is already in
  // the list and hears of itself.
  EXPECT_EQ(log, (std::vector<std::string>{"Owner:+Loose", "Loose:+Loose", "A:+Loose"}));
  EXPECT_EQ(moved->Owner(), owner.get());
  EXPECT_EQ(a->Owner(), owner.get());
}

TEST_F(ComponentTest, FreeNotificationReachesAComponentOfAnotherOwnerOnce) {
  auto first = std::make_unique<TNoticeLog>(nullptr, "First", &log);
  auto second = std::make_unique<TNoticeLog>(nullptr, "Second", &log);
  auto* list = new TNoticeLog(first.get(), "List", &log);
  auto* user = new TNoticeLog(second.get(), "User", &log);
  list->FreeNotification(user);
  list->FreeNotification(user);  // linking twice links once
  log.clear();

  list->Free();
  // The user hears of the list through the link; the list's own owner tells its components.
  EXPECT_EQ(log, (std::vector<std::string>{"~List", "User:-List", "First:-List"}));
  log.clear();
  user->Free();
  // The link went with the list: nothing reaches the first owner's side now.
  EXPECT_EQ(log, (std::vector<std::string>{"~User", "Second:-User"}));
}

TEST_F(ComponentTest, FreeNotificationWorksBothWaysAndCanBeDropped) {
  auto a = std::make_unique<TNoticeLog>(nullptr, "A", &log);
  auto b = std::make_unique<TNoticeLog>(nullptr, "B", &log);
  auto c = std::make_unique<TNoticeLog>(nullptr, "C", &log);
  // Called on `a` alone, yet `a` is told when `b` goes: the link is kept on both sides. None of
  // the three has an owner, so links are the only path for a notice here.
  a->FreeNotification(b.get());
  a->FreeNotification(c.get());
  a->RemoveFreeNotification(c.get());
  log.clear();
  b.reset();
  EXPECT_EQ(log, (std::vector<std::string>{"~B", "A:-B"}));
  log.clear();
  a.reset();
  // Nobody is left to tell: the link to `b` went with `b`, and the one to `c` was removed.
  EXPECT_EQ(log, (std::vector<std::string>{"~A"}));
}

TEST_F(ComponentTest, NoFreeNotificationLinkBetweenComponentsOfOneOwner) {
  auto owner = std::make_unique<TNoticeLog>(nullptr, "Owner", &log);
  auto* list = new TNoticeLog(owner.get(), "List", &log);
  new TNoticeLog(owner.get(), "Button", &log);
  list->FreeNotification(owner->FindComponent("Button"));
  log.clear();
  list->Free();
  // One notice for the button, from the owner; a link would have added a second.
  EXPECT_EQ(log, (std::vector<std::string>{"~List", "Owner:-List", "Button:-List"}));
}

TEST_F(ComponentTest, NamesAreIdentifiersUniqueWithinTheOwner) {
  auto owner = std::make_unique<TComponent>(nullptr);
  auto* a = new TComponent(owner.get());
  auto* b = new TComponent(owner.get());
  a->SetName("bBeenden");
  EXPECT_EQ(owner->FindComponent("BBEENDEN"), a);
  EXPECT_EQ(owner->FindComponent("nothing"), nullptr);
  EXPECT_EQ(owner->FindComponent(""), nullptr);
  // Refused although the spelling differs from "bBeenden", since names are compared without regard
  // to case.
  EXPECT_THROW(b->SetName("bbeenden"), Exception);
  // A leading digit, a space, a dash and a letter outside ASCII; a leading underscore and a later
  // digit are accepted below.
  for (const char* bad : {"1st", "two words", "dash-name", "\374"}) {
    EXPECT_THROW(b->SetName(bad), Exception) << bad;
  }
  EXPECT_NO_THROW(b->SetName("_Label2"));
  EXPECT_NO_THROW(a->SetName(""));
  // Allowed now because `a` has given the name up.
  EXPECT_NO_THROW(b->SetName("bBeenden"));
}

TEST_F(ComponentTest, LoadedEndsTheLoadingState) {
  TComponent component(nullptr);
  EXPECT_EQ(component.ComponentState() & csLoading, 0u);
  component.BeginLoading();
  EXPECT_NE(component.ComponentState() & csLoading, 0u);
  component.Loaded();
  EXPECT_EQ(component.ComponentState() & csLoading, 0u);
}

TEST_F(ComponentTest, WatchedPointerTurnsNullWhenTheComponentGoes) {
  auto owner = std::make_unique<TComponent>(nullptr);
  auto* child = new TComponent(owner.get());
  TWatched<TComponent> watch(child);
  // A copy and a later assignment each have to register with the component themselves, or they
  // would keep pointing at it after the owner is gone.
  TWatched<TComponent> copy = watch;
  TWatched<TComponent> later;
  later = child;
  EXPECT_EQ(watch.Get(), child);
  owner.reset();
  EXPECT_FALSE(watch);
  EXPECT_FALSE(copy);
  EXPECT_FALSE(later);
}

TEST_F(ComponentTest, WatchCanOutliveNothingItWatched) {
  // A watch that goes first must unhook itself, or the component would write through it.
  auto component = std::make_unique<TComponent>(nullptr);
  { TWatched<TComponent> shortLived(component.get()); }
  TWatched<TComponent> other(component.get());
  component.reset();
  EXPECT_FALSE(other);
}
