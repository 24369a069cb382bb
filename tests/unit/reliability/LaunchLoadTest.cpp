// Many single clicks through the launcher's real Linux launching code: on a link whose
// installer is missing and on "Installation starten" with a stand-in installer in place. The
// window stays, every click on the stand-in starts it once, and the program keeps no more
// descriptors, memory or children afterwards than before.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include "Application.h"
#include "LauncherGeometry.h"
#include "LauncherSession.h"
#include "ProcessProbe.h"
#include "StubMedium.h"
#include "start_main.h"

namespace {

constexpr int kClicks = 1000;
// Clicks of each kind before the first measurement: font caches, buffers and the journal's
// vectors have their sizes by then.
constexpr int kWarmUpClicks = 20;
// The journal is trimmed this often; at most as many clicks as the warm-up, so its vectors
// never need more room than they had at the first measurement.
constexpr int kTrimEvery = 10;
// Resident memory may move by allocator noise; a leak of one button image per click (150 x 20
// pixels, 9 KB) would add 9 MB over the clicks.
constexpr long kRssMarginKiB = 512;

// Whether this build keeps freed memory in a sanitizer's quarantine: resident memory then grows
// by design, and LeakSanitizer watches for leaks instead.
constexpr bool SanitizerQuarantine() {
#if defined(__SANITIZE_ADDRESS__)
  return true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
  return true;
#else
  return false;
#endif
#else
  return false;
#endif
}

struct TSample {
  int Descriptors = 0;
  long ResidentKiB = 0;
};

TSample Measure() {
  return {TProcessProbe::OpenDescriptors(), TProcessProbe::ResidentKiB()};
}

// The launcher is running as after start-up: its window shows, no quit is pending, no box.
void ExpectWindowStays(const TLauncherSession& session, const char* when) {
  SCOPED_TRACE(when);
  ASSERT_NE(Application, nullptr);
  EXPECT_FALSE(Application->Terminated());
  ASSERT_NE(MainForm, nullptr);
  EXPECT_TRUE(MainForm->Showing());
  ASSERT_EQ(session.Journal().Windows.size(), 1u);
  EXPECT_TRUE(session.Window().Alive);
  EXPECT_TRUE(session.Window().Shown);
  EXPECT_TRUE(session.Journal().MessageBoxes.empty());
}

void QueueClicks(TLauncherSession& session, TPoint at, int count) {
  for (int i = 0; i < count; ++i) {
    session.Script().ClickAt(at.X, at.Y);
    if ((i + 1) % kTrimEvery == 0) session.Script().Call([&session] { session.TrimJournal(); });
  }
}

// Children of this process, once every one has had `limit` to end.
std::vector<TChildProcess> ChildrenAfter(std::chrono::seconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  std::vector<TChildProcess> children = TProcessProbe::Children(::getpid());
  while (!children.empty() && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    children = TProcessProbe::Children(::getpid());
  }
  return children;
}

TEST(LaunchLoadTest, ThousandClicksOnAMissingInstallerAndThousandOnAPresentOne) {
  TStubMedium medium;
  medium.PlaceStub("setup.exe");  // "Installation starten"; "\system\dx81nt.exe" stays missing
  TLauncherSession session(medium.LauncherPath());

  TSample before, afterMissing, afterPresent;
  QueueClicks(session, kLinkDirectX3, kWarmUpClicks);
  QueueClicks(session, kInstallationStarten, kWarmUpClicks);
  session.Script().Call([&] {
    session.TrimJournal();
    before = Measure();
  });
  QueueClicks(session, kLinkDirectX3, kClicks);
  session.Script().Call([&] {
    afterMissing = Measure();
    ExpectWindowStays(session, "after the clicks on the missing installer");
  });
  QueueClicks(session, kInstallationStarten, kClicks);
  session.Script().Call([&] {
    afterPresent = Measure();
    ExpectWindowStays(session, "after the clicks on the present installer");
  });

  // The script runs out, and the program ends in order.
  EXPECT_EQ(session.Run(), 0);

  const int presentClicks = kWarmUpClicks + kClicks;
  EXPECT_EQ(session.Launches().Requests, 2 * presentClicks);
  EXPECT_EQ(session.Launches().Started, presentClicks);

  // Every click on "Installation starten" started the stand-in once, by the full path with
  // the doubled separator where the program folder meets the stored path.
  const std::vector<std::string> records =
      medium.WaitForRecords(presentClicks, std::chrono::seconds(120));
  ASSERT_EQ(records.size(), static_cast<std::size_t>(presentClicks));
  const std::string expected = medium.Root() + "//setup.exe";
  EXPECT_EQ(std::count(records.begin(), records.end(), expected), presentClicks);
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_EQ(medium.Records().size(), static_cast<std::size_t>(presentClicks)) << "late starts";

  // Nothing it started is left behind, as a zombie or otherwise.
  const std::vector<TChildProcess> children = ChildrenAfter(std::chrono::seconds(30));
  for (const TChildProcess& child : children)
    ADD_FAILURE() << "child " << child.Pid << " still there in state " << child.State;

  EXPECT_EQ(afterMissing.Descriptors, before.Descriptors);
  EXPECT_EQ(afterPresent.Descriptors, before.Descriptors);
  std::cout << "descriptors: " << before.Descriptors << " before, " << afterMissing.Descriptors
            << " after the missing installer, " << afterPresent.Descriptors
            << " after the present one\n"
            << "resident KiB: " << before.ResidentKiB << " before, " << afterMissing.ResidentKiB
            << " after the missing installer, " << afterPresent.ResidentKiB
            << " after the present one\n";
  if (!SanitizerQuarantine()) {
    EXPECT_LE(afterMissing.ResidentKiB - before.ResidentKiB, kRssMarginKiB);
    EXPECT_LE(afterPresent.ResidentKiB - before.ResidentKiB, kRssMarginKiB);
  }
}

}  // namespace
