#pragma once
// An application on the headless backend with one main form of 200 x 100 at the screen's
// top-left corner, so script positions are form positions.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Application.h"
#include "Form.h"
#include "HeadlessBackend.h"
#include "HeadlessRun.h"
#include "LogControl.h"

class HeadlessApp : public ::testing::Test {
 protected:
  void SetUp() override {
    log.clear();
    auto platform = std::make_unique<THeadlessBackend>();
    backend = platform.get();
    journal = platform->Journal();
    app = std::make_unique<TApplication>(std::move(platform), TResourceTable{});
    app->CreateForm(form);
    form->SetBounds(0, 0, 200, 100);
  }
  void TearDown() override { app.reset(); }

  TLogControl* AddControl(const std::string& tag, const TRect& bounds) {
    auto* control = new TLogControl(form, tag, &log);
    control->SetName(tag);
    control->SetParent(form);
    control->SetBoundsRect(bounds);
    return control;
  }

  THeadlessWindowRecord& Window() const { return backend->WindowRecord(0); }
  // The loop over the whole script (see HeadlessRun.h).
  void RunApp(int stepsLeftUnplayed = 0) { RunHeadless(*app, *journal, stepsLeftUnplayed); }

  THeadlessBackend* backend = nullptr;
  std::shared_ptr<THeadlessJournal> journal;
  std::unique_ptr<TApplication> app;
  TForm* form = nullptr;
  std::vector<std::string> log;
};
