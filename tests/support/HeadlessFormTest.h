#pragma once
// A test fixture: an application on the headless backend with one main form of the given size
// at the screen's top-left corner, so script positions are form positions. SetUp starts it,
// TearDown ends it; Start makes a fresh one in the middle of a test.

#include <gtest/gtest.h>

#include <memory>
#include <utility>

#include "Application.h"
#include "Form.h"
#include "HeadlessBackend.h"
#include "HeadlessRun.h"

class HeadlessFormTest : public ::testing::Test {
 protected:
  // Without a font factory the backend offers no font engine.
  HeadlessFormTest(int formWidth, int formHeight,
                   THeadlessBackend::FontEngineFactory fonts = nullptr)
      : formWidth_(formWidth), formHeight_(formHeight), fonts_(std::move(fonts)) {}

  void SetUp() override { Start(); }
  void TearDown() override { app.reset(); }

  // Ends the running application, if any, and starts a new one with its form.
  virtual void Start() {
    app.reset();
    auto platform = std::make_unique<THeadlessBackend>(fonts_);
    backend = platform.get();
    journal = platform->Journal();
    app = std::make_unique<TApplication>(std::move(platform), TResourceTable{});
    app->CreateForm(form);
    form->SetBounds(0, 0, formWidth_, formHeight_);
  }

  THeadlessWindowRecord& Window() const { return backend->WindowRecord(0); }
  // The loop over the whole script (see HeadlessRun.h).
  void RunApp(int stepsLeftUnplayed = 0) { RunHeadless(*app, *journal, stepsLeftUnplayed); }

  THeadlessBackend* backend = nullptr;
  std::shared_ptr<THeadlessJournal> journal;
  std::unique_ptr<TApplication> app;
  TForm* form = nullptr;

 private:
  int formWidth_;
  int formHeight_;
  THeadlessBackend::FontEngineFactory fonts_;
};
