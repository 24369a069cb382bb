#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <memory>
#include <string>

#include "Bitmap.h"
#include "Canvas.h"
#include "Exceptions.h"
#include "ScopedEnvironmentVariable.h"
#include "SdlBackend.h"
#include "SdlWindow.h"

// These tests run SDL on its offscreen driver, named explicitly, so they need no display.
// The display itself is exercised by the end-to-end tests under Xvfb.

namespace {

class SdlBackendTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    backend_ = std::make_unique<TSdlBackend>([] { return std::unique_ptr<TFontEngine>(); });
    TWindowParams params;
    params.Caption = "Tavrinor";
    params.ClientWidth = 8;
    params.ClientHeight = 6;
    window_ = backend_->CreateWindow(params);
    sdlWindow_ = static_cast<TSdlWindow*>(window_.get());
  }
  void TearDown() override {
    window_.reset();
    backend_.reset();
    ::unsetenv("SDL_VIDEODRIVER");
  }

  void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }

  SDL_Event Button(Uint32 type, Uint8 button, Uint8 clicks, int x = 3, int y = 4) const {
    SDL_Event e{};
    e.type = type;
    e.button.windowID = sdlWindow_->Id();
    e.button.button = button;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = clicks;
    e.button.x = x;
    e.button.y = y;
    return e;
  }
  SDL_Event Motion(int x, int y, Uint32 state) const {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.windowID = sdlWindow_->Id();
    e.motion.x = x;
    e.motion.y = y;
    e.motion.state = state;
    return e;
  }
  SDL_Event WindowEvent(Uint8 what) const {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = sdlWindow_->Id();
    e.window.event = what;
    return e;
  }
  // Everything queued so far that means something to the toolkit.
  std::vector<TEvent> Drain() {
    std::vector<TEvent> events;
    TEvent e;
    while (backend_->PeekEvent(e)) events.push_back(e);
    return events;
  }
  Uint32 SurfacePixel(int x, int y) const {
    SDL_Surface* s = SDL_GetWindowSurface(sdlWindow_->Handle());
    return *reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch +
                                            x * s->format->BytesPerPixel);
  }
  TColor SurfaceColor(int x, int y) const {
    SDL_Surface* s = SDL_GetWindowSurface(sdlWindow_->Handle());
    Uint8 r, g, b;
    SDL_GetRGB(SurfacePixel(x, y), s->format, &r, &g, &b);
    return RGB(r, g, b);
  }

  std::unique_ptr<TSdlBackend> backend_;
  std::unique_ptr<TNativeWindow> window_;
  TSdlWindow* sdlWindow_ = nullptr;
};

TEST_F(SdlBackendTest, MouseEventsCarryClientPositionButtonsAndModifiers) {
  Push(Motion(5, 2, SDL_BUTTON_RMASK));
  Push(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 1, 6, 1));
  Push(Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 1, 7, 0));
  Push(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE, 1));
  SDL_SetModState(static_cast<SDL_Keymod>(KMOD_LSHIFT | KMOD_RCTRL));
  const std::vector<TEvent> events = Drain();
  SDL_SetModState(KMOD_NONE);
  ASSERT_EQ(events.size(), 4u);

  EXPECT_EQ(events[0].Kind, TEventKind::MouseMove);
  EXPECT_EQ(events[0].Window, window_.get());
  EXPECT_EQ(TPoint({events[0].X, events[0].Y}), TPoint({5, 2}));
  // Translation happens as the toolkit takes each event, so the modifiers are those held then.
  EXPECT_EQ(events[0].Shift, unsigned{ssRight | ssShift | ssCtrl});

  EXPECT_EQ(events[1].Kind, TEventKind::MouseDown);
  EXPECT_EQ(events[1].Button, mbLeft);
  EXPECT_EQ(TPoint({events[1].X, events[1].Y}), TPoint({6, 1}));
  EXPECT_EQ(events[1].Shift, unsigned{ssRight | ssLeft | ssShift | ssCtrl});
  EXPECT_FALSE(events[1].Double);

  // A release no longer counts its own button as held.
  EXPECT_EQ(events[2].Kind, TEventKind::MouseUp);
  EXPECT_EQ(TPoint({events[2].X, events[2].Y}), TPoint({7, 0}));
  EXPECT_EQ(events[2].Shift, unsigned{ssRight | ssShift | ssCtrl});

  EXPECT_EQ(events[3].Button, mbMiddle);
  EXPECT_EQ(events[3].Shift, unsigned{ssRight | ssMiddle | ssShift | ssCtrl});
}

TEST_F(SdlBackendTest, EverySecondPressOfARunIsADoubleClick) {
  struct Case {
    Uint8 clicks;
    bool isDouble;
  };
  const Case cases[] = {{1, false}, {2, true}, {3, false}, {4, true}, {5, false}};
  for (const Case& c : cases) {
    Push(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, c.clicks));
    Push(Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, c.clicks));
    const std::vector<TEvent> events = Drain();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].Double, c.isDouble) << int{c.clicks};
    EXPECT_EQ(events[0].Shift & ssDouble, 0u) << int{c.clicks};
    // Only a press is ever a double click.
    EXPECT_FALSE(events[1].Double) << int{c.clicks};
  }
}

TEST_F(SdlBackendTest, EventsTheToolkitHasNoUseForTranslateToNothing) {
  Push(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_X1, 1));
  Push(WindowEvent(SDL_WINDOWEVENT_ENTER));
  Push(WindowEvent(SDL_WINDOWEVENT_LEAVE));
  Push(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));  // no capture held
  SDL_Event foreign = Motion(1, 1, 0);
  foreign.motion.windowID = sdlWindow_->Id() + 1000;
  Push(foreign);
  SDL_Event keyUp{};
  keyUp.type = SDL_KEYUP;
  keyUp.key.windowID = sdlWindow_->Id();
  Push(keyUp);
  TEvent event;
  event.KeyCode = 12345;
  EXPECT_FALSE(backend_->PeekEvent(event));
  EXPECT_EQ(event.KeyCode, 12345);  // left untouched
}

TEST_F(SdlBackendTest, WindowEventsBecomeTheToolkitsRequests) {
  struct Case {
    Uint8 native;
    TEventKind kind;
  };
  const Case cases[] = {
      {SDL_WINDOWEVENT_EXPOSED, TEventKind::Expose},
      {SDL_WINDOWEVENT_SIZE_CHANGED, TEventKind::Expose},
      {SDL_WINDOWEVENT_CLOSE, TEventKind::CloseRequest},
      {SDL_WINDOWEVENT_FOCUS_GAINED, TEventKind::Activate},
      {SDL_WINDOWEVENT_RESTORED, TEventKind::Restore},
  };
  for (const Case& c : cases) {
    Push(WindowEvent(c.native));
    const std::vector<TEvent> events = Drain();
    ASSERT_EQ(events.size(), 1u) << int{c.native};
    EXPECT_EQ(events[0].Kind, c.kind) << int{c.native};
    EXPECT_EQ(events[0].Window, window_.get());
    if (c.kind == TEventKind::Expose) {
      EXPECT_EQ(events[0].Area, Rect(0, 0, 8, 6));
    }
  }
}

TEST_F(SdlBackendTest, LosingTheFocusDuringAPressCancelsIt) {
  window_->SetCapture();
  Push(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
  std::vector<TEvent> events = Drain();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].Kind, TEventKind::CancelMode);
  EXPECT_EQ(events[0].Window, window_.get());

  window_->ReleaseCapture();
  Push(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
  EXPECT_TRUE(Drain().empty());
}

TEST_F(SdlBackendTest, KeysAndSignalsArrive) {
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.windowID = sdlWindow_->Id();
  key.key.keysym.sym = SDLK_ESCAPE;
  Push(key);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  Push(quit);
  const std::vector<TEvent> events = Drain();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].Kind, TEventKind::Key);
  EXPECT_EQ(events[0].KeyCode, SDLK_ESCAPE);
  EXPECT_EQ(events[1].Kind, TEventKind::EndSession);
}

TEST_F(SdlBackendTest, TheQuitRequestComesAfterWhatIsAlreadyQueued) {
  Push(Motion(1, 1, 0));
  backend_->PostQuit();
  Push(Motion(2, 2, 0));
  const std::vector<TEvent> events = Drain();
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0].Kind, TEventKind::MouseMove);
  EXPECT_EQ(events[1].Kind, TEventKind::Quit);
  EXPECT_EQ(events[2].Kind, TEventKind::MouseMove);
  EXPECT_EQ(events[2].X, 2);
}

TEST_F(SdlBackendTest, TheEventAWaitEndedWithIsHandedOutNext) {
  Drain();
  Push(Motion(3, 1, 0));
  Push(Motion(4, 2, 0));
  backend_->WaitEvent();
  backend_->WaitEvent();  // already holding one: returns at once and loses nothing
  const std::vector<TEvent> events = Drain();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].X, 3);
  EXPECT_EQ(events[1].X, 4);
}

TEST_F(SdlBackendTest, AWaitEndedByAMeaninglessEventStillLetsTheIdleStepRun) {
  Drain();
  Push(WindowEvent(SDL_WINDOWEVENT_LEAVE));
  backend_->WaitEvent();
  TEvent event;
  EXPECT_FALSE(backend_->PeekEvent(event));
}

TEST_F(SdlBackendTest, AMessageBoxCancelsAPressInProgress) {
  Drain();
  window_->SetCapture();
  ::testing::internal::CaptureStderr();
  backend_->ShowMessage("Tavrinor", "Fehler f\374r Test", TMessageBoxKind::Error);
  const std::string err = ::testing::internal::GetCapturedStderr();
  // The offscreen driver shows no box, so the text has to reach stderr, as UTF-8.
  EXPECT_NE(err.find("Tavrinor: Fehler f\303\274r Test"), std::string::npos) << err;
  const std::vector<TEvent> events = Drain();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].Kind, TEventKind::CancelMode);
  EXPECT_EQ(events[0].Window, window_.get());
}

// Placed twice while hidden, as a form is on its way up: the window shows where it was put
// last, at the size given last, and reports that size before it shows.
TEST_F(SdlBackendTest, BoundsGivenWhileHiddenAreTheWindowsOnceShown) {
  window_->SetBounds(Rect(5, 7, 5 + 30, 7 + 20));
  window_->SetBounds(Rect(40, 50, 40 + 12, 50 + 9));
  EXPECT_EQ(sdlWindow_->ClientRect(), Rect(0, 0, 12, 9));
  window_->Show(wsNormal);
  int x = 0, y = 0, w = 0, h = 0;
  SDL_GetWindowPosition(sdlWindow_->Handle(), &x, &y);
  SDL_GetWindowSize(sdlWindow_->Handle(), &w, &h);
  EXPECT_EQ(Rect(x, y, x + w, y + h), Rect(40, 50, 52, 59));
  EXPECT_EQ(sdlWindow_->ClientRect(), Rect(0, 0, 12, 9));

  // Shown, a window follows each change at once, a move alone or a new size alone.
  for (const TRect& bounds : {Rect(60, 70, 72, 79), Rect(60, 70, 90, 95), Rect(0, 0, 30, 25)}) {
    window_->SetBounds(bounds);
    SDL_GetWindowPosition(sdlWindow_->Handle(), &x, &y);
    SDL_GetWindowSize(sdlWindow_->Handle(), &w, &h);
    EXPECT_EQ(Rect(x, y, x + w, y + h), bounds);
    EXPECT_EQ(sdlWindow_->ClientRect(), Rect(0, 0, bounds.Width(), bounds.Height()));
  }
  // Hidden again, it stays where it is told.
  window_->Hide();
  window_->SetBounds(Rect(3, 4, 13, 14));
  SDL_GetWindowPosition(sdlWindow_->Handle(), &x, &y);
  EXPECT_EQ(x, 3);
  EXPECT_EQ(y, 4);
}

// Minimising a window never shown shows it first, where it was put.
TEST_F(SdlBackendTest, AWindowMinimisedBeforeItShowsKeepsItsBounds) {
  window_->SetBounds(Rect(21, 22, 21 + 10, 22 + 11));
  sdlWindow_->Minimize();
  int x = 0, y = 0, w = 0, h = 0;
  SDL_GetWindowPosition(sdlWindow_->Handle(), &x, &y);
  SDL_GetWindowSize(sdlWindow_->Handle(), &w, &h);
  EXPECT_EQ(Rect(x, y, x + w, y + h), Rect(21, 22, 31, 33));
}

TEST_F(SdlBackendTest, TheCaptureHolderIsUnderThePointerWhereverItIs) {
  window_->SetCapture();
  TPoint client{-99, -99};
  EXPECT_EQ(backend_->WindowUnderPointer(client), window_.get());
  window_->ReleaseCapture();
}

TEST_F(SdlBackendTest, TheWindowIsBlackBeforeTheFirstPaint) {
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 8; ++x) EXPECT_EQ(SurfaceColor(x, y), clBlack) << x << "," << y;
}

TEST_F(SdlBackendTest, PresentCopiesExactlyTheAreaAskedFor) {
  TBitmap buffer(8, 6);
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 8; ++x) buffer.SetPixel(x, y, RGB(10 + x * 20, 200 - y * 30, 7 * x + y));
  window_->Present(buffer, Rect(2, 1, 5, 4));
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 8; ++x) {
      const bool inside = x >= 2 && x < 5 && y >= 1 && y < 4;
      EXPECT_EQ(SurfaceColor(x, y), inside ? RGB(10 + x * 20, 200 - y * 30, 7 * x + y) : clBlack)
          << x << "," << y;
    }
}

TEST_F(SdlBackendTest, PresentClipsToTheBufferAndTheWindow) {
  TBitmap small(4, 3);
  small.Canvas().Brush.Color = RGB(255, 0, 0);
  small.Canvas().FillRect(small.BoundsRect());
  window_->Present(small, Rect(-5, -5, 100, 100));
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 8; ++x)
      EXPECT_EQ(SurfaceColor(x, y), x < 4 && y < 3 ? RGB(255, 0, 0) : clBlack) << x << "," << y;
  window_->Present(TBitmap(), Rect(0, 0, 8, 6));  // nothing to show: nothing changes
  EXPECT_EQ(SurfaceColor(0, 0), RGB(255, 0, 0));
}

TEST_F(SdlBackendTest, PresentShowsAPalettedBufferInItsColours) {
  TBitmap buffer(8, 6, pf8bit);
  buffer.SetPalette({RGB(0, 0, 0), RGB(12, 34, 56), RGB(250, 128, 1)});
  buffer.SetPixel(1, 1, RGB(12, 34, 56));
  buffer.SetPixel(2, 1, RGB(250, 128, 1));
  window_->Present(buffer, buffer.BoundsRect());
  EXPECT_EQ(SurfaceColor(1, 1), RGB(12, 34, 56));
  EXPECT_EQ(SurfaceColor(2, 1), RGB(250, 128, 1));
}

// SDL starts under the C locale; the user's locale and environment are back before the backend
// is done starting, for the program and for everything it starts.
TEST(SdlBackendStartTest, LeavesTheUsersLocaleAndEnvironment) {
  struct Case {
    const char* Name;
    const char* LcAll;  // nullptr: not set
  };
  const Case cases[] = {{"LC_ALL set", "C.UTF-8"}, {"LC_ALL not set", nullptr}};
  const std::string before = std::setlocale(LC_ALL, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    const TScopedEnvironmentVariable driver("SDL_VIDEODRIVER", "offscreen");
    const TScopedEnvironmentVariable lang("LANG", "de_DE.UTF-8");
    if (c.LcAll != nullptr)
      ::setenv("LC_ALL", c.LcAll, 1);
    else
      ::unsetenv("LC_ALL");
    ASSERT_NE(std::setlocale(LC_ALL, "C.UTF-8"), nullptr);
    {
      TSdlBackend backend([] { return std::unique_ptr<TFontEngine>(); });
      EXPECT_STREQ(std::setlocale(LC_ALL, nullptr), "C.UTF-8");
      EXPECT_STREQ(std::getenv("LANG"), "de_DE.UTF-8");
      if (c.LcAll != nullptr)
        EXPECT_STREQ(std::getenv("LC_ALL"), c.LcAll);
      else
        EXPECT_EQ(std::getenv("LC_ALL"), nullptr);
    }
    ::unsetenv("LC_ALL");
  }
  std::setlocale(LC_ALL, before.c_str());
}

TEST(SdlBackendNoDisplayTest, RefusesToRunWithoutADisplay) {
  const char* display = std::getenv("DISPLAY");
  const std::string saved = display != nullptr ? display : "";
  ::unsetenv("DISPLAY");
  ::unsetenv("WAYLAND_DISPLAY");
  ::unsetenv("SDL_VIDEODRIVER");
  try {
    TSdlBackend backend([] { return std::unique_ptr<TFontEngine>(); });
    ADD_FAILURE() << "a backend without a display";
  } catch (const Exception& e) {
    EXPECT_NE(std::string(e.what()).find("Anzeige"), std::string::npos) << e.what();
  }
  if (display != nullptr) ::setenv("DISPLAY", saved.c_str(), 1);
}

}  // namespace
