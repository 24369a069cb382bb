#pragma once
// Running a scripted headless program to its end. The headless backend ends a run quietly when
// the program quits with scripted steps left, so a test whose checks sit in steps the program
// never reached would pass having checked nothing: every run here fails the test unless the
// whole script was played, or exactly as many steps fewer as the test says the program ends
// early by.

#include <gtest/gtest.h>

#include "Application.h"
#include "HeadlessJournal.h"

inline void ExpectScriptPlayed(const THeadlessJournal& journal, int stepsLeftUnplayed = 0) {
  EXPECT_EQ(journal.StepsToPlay, stepsLeftUnplayed) << "scripted steps the program left unplayed";
}

inline void RunHeadless(TApplication& app, const THeadlessJournal& journal,
                        int stepsLeftUnplayed = 0) {
  app.Run();
  ExpectScriptPlayed(journal, stepsLeftUnplayed);
}
