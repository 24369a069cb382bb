#pragma once
// An application on the headless backend with one main form of 200 x 100, whose test controls
// write what reaches them into one log.

#include <string>
#include <vector>

#include "HeadlessFormTest.h"
#include "LogControl.h"

class HeadlessApp : public HeadlessFormTest {
 protected:
  HeadlessApp() : HeadlessFormTest(200, 100) {}

  // The log starts empty with each application.
  void Start() override {
    HeadlessFormTest::Start();
    log.clear();
  }

  TLogControl* AddControl(const std::string& tag, const TRect& bounds) {
    auto* control = new TLogControl(form, tag, &log);
    control->SetName(tag);
    control->SetParent(form);
    control->SetBoundsRect(bounds);
    return control;
  }

  std::vector<std::string> log;
};
