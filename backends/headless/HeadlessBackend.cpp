#include "HeadlessBackend.h"

#include <algorithm>

#include "DisplayScale.h"
#include "Exceptions.h"
#include "HeadlessWindow.h"

namespace {

TShiftState ButtonFlag(TMouseButton button) {
  switch (button) {
    case mbLeft:
      return ssLeft;
    case mbRight:
      return ssRight;
    case mbMiddle:
      return ssMiddle;
  }
  return 0;
}

}  // namespace

THeadlessBackend::THeadlessBackend(FontEngineFactory fontEngines)
    : fontEngines_(std::move(fontEngines)) {}

THeadlessBackend::~THeadlessBackend() {
  for (THeadlessWindow* window : windows_) window->backend_ = nullptr;
}

void THeadlessBackend::Queue(Step step) {
  ++journal_->StepsToPlay;
  if (inBurst_) {
    step.AfterIdle = !burstStarted_;
    burstStarted_ = true;
  }
  script_.push_back(std::move(step));
}

void THeadlessBackend::BeginBurst() {
  inBurst_ = true;
  burstStarted_ = false;
}

void THeadlessBackend::EndBurst() {
  inBurst_ = false;
}

void THeadlessBackend::SetScreen(int width, int height, int bitsPerPixel) {
  screen_.Width = width;
  screen_.Height = height;
  screen_.BitsPerPixel = bitsPerPixel;
}

void THeadlessBackend::SetScreenOrigin(int left, int top) {
  screen_.Left = left;
  screen_.Top = top;
}

void THeadlessBackend::Queue(Step::Kind what) {
  Step step;
  step.What = what;
  Queue(std::move(step));
}

void THeadlessBackend::QueueButton(Step::Kind what, TMouseButton button, TShiftState modifiers,
                                   bool doubleClick) {
  Step step;
  step.What = what;
  step.Button = button;
  step.Modifiers = modifiers;
  step.Double = doubleClick;
  Queue(std::move(step));
}

void THeadlessBackend::MoveTo(int x, int y, TShiftState modifiers) {
  Step step;
  step.What = Step::Kind::Move;
  step.X = x;
  step.Y = y;
  step.Modifiers = modifiers;
  Queue(std::move(step));
}

void THeadlessBackend::MoveOutside() {
  Queue(Step::Kind::Outside);
}

void THeadlessBackend::Press(TMouseButton button, TShiftState modifiers) {
  QueueButton(Step::Kind::Press, button, modifiers, false);
}

void THeadlessBackend::Release(TMouseButton button, TShiftState modifiers) {
  QueueButton(Step::Kind::Release, button, modifiers, false);
}

void THeadlessBackend::DoublePress(TMouseButton button, TShiftState modifiers) {
  QueueButton(Step::Kind::Press, button, modifiers, true);
}

void THeadlessBackend::ClickAt(int x, int y) {
  MoveTo(x, y);
  Press(mbLeft);
  Release(mbLeft);
}

void THeadlessBackend::CancelMode() {
  Queue(Step::Kind::CancelMode);
}

void THeadlessBackend::CloseRequest() {
  Queue(Step::Kind::Close);
}

void THeadlessBackend::EndSession() {
  Queue(Step::Kind::EndSession);
}

void THeadlessBackend::Key(int code) {
  Step step;
  step.What = Step::Kind::Key;
  step.X = code;
  Queue(std::move(step));
}

void THeadlessBackend::Expose(const TRect& area) {
  Step step;
  step.What = Step::Kind::Expose;
  step.Area = area;
  Queue(std::move(step));
}

void THeadlessBackend::Activate() {
  Queue(Step::Kind::Activate);
}

void THeadlessBackend::Restore() {
  Queue(Step::Kind::Restore);
}

void THeadlessBackend::AccessibleAction(int index) {
  Step step;
  step.What = Step::Kind::AccessibleAction;
  step.X = index;
  Queue(std::move(step));
}

void THeadlessBackend::Call(std::function<void()> run) {
  Step step;
  step.What = Step::Kind::Call;
  step.Run = std::move(run);
  Queue(std::move(step));
}

THeadlessWindowRecord& THeadlessBackend::WindowRecord(int index) const {
  if (index < 0 || index >= static_cast<int>(journal_->Windows.size()))
    throw Exception("Kein Fenster mit der Nummer " + std::to_string(index));
  return *journal_->Windows[static_cast<std::size_t>(index)];
}

THeadlessWindowRecord& THeadlessBackend::LastWindow() const {
  return WindowRecord(static_cast<int>(journal_->Windows.size()) - 1);
}

void THeadlessBackend::CreateApplicationWindow(const std::string& title,
                                               const TResourceTable& resources) {
  journal_->ApplicationWindowCreated = true;
  journal_->ApplicationIconFound = resources.Find("MAINICON", "ICON") != nullptr;
  journal_->Titles.push_back(title);
}

void THeadlessBackend::SetApplicationTitle(const std::string& title) {
  journal_->Titles.push_back(title);
}

void THeadlessBackend::MinimizeApplication() {
  ++journal_->MinimizeCalls;
  journal_->Minimized = true;
}

std::unique_ptr<TNativeWindow> THeadlessBackend::CreateWindow(const TWindowParams& params) {
  auto record = std::make_unique<THeadlessWindowRecord>();
  record->Params = params;
  record->ScaleFactor = DisplayScaleFactor(dpi_, screen_.Width, screen_.Height, params.ClientWidth,
                                           params.ClientHeight);
  record->Bounds = Bounds(0, 0, params.ClientWidth * record->ScaleFactor,
                          params.ClientHeight * record->ScaleFactor);
  auto window = std::make_unique<THeadlessWindow>(this, record.get());
  journal_->Windows.push_back(std::move(record));
  windows_.push_back(window.get());
  return window;
}

THeadlessWindow* THeadlessBackend::TopWindow() const {
  for (auto it = windows_.rbegin(); it != windows_.rend(); ++it)
    if ((*it)->OnScreen()) return *it;
  return nullptr;
}

THeadlessWindow* THeadlessBackend::WindowAtPointer() const {
  if (overOtherProgram_) return nullptr;
  for (auto it = windows_.rbegin(); it != windows_.rend(); ++it)
    if ((*it)->OnScreen() && (*it)->Record().Bounds.Contains(pointer_)) return *it;
  return nullptr;
}

THeadlessWindow* THeadlessBackend::CaptureWindow() const {
  for (THeadlessWindow* window : windows_)
    if (window->Record().HasCapture) return window;
  return nullptr;
}

TPoint THeadlessBackend::ToClient(const THeadlessWindow* window) const {
  const THeadlessWindowRecord& record = window->Record();
  return UnscalePoint({pointer_.X - record.Bounds.Left, pointer_.Y - record.Bounds.Top},
                      record.ScaleFactor);
}

void THeadlessBackend::MovePointer(const Step& step) {
  const THeadlessWindow* frame = TopWindow();
  const TPoint origin =
      frame != nullptr ? TPoint{frame->Record().Bounds.Left, frame->Record().Bounds.Top} : TPoint{};
  overOtherProgram_ = step.What == Step::Kind::Outside;
  pointer_ = overOtherProgram_ ? TPoint{origin.X - 10, origin.Y - 10}
                               : TPoint{origin.X + step.X, origin.Y + step.Y};
}

THeadlessWindow* THeadlessBackend::PointerTarget() const {
  THeadlessWindow* holder = CaptureWindow();
  return holder != nullptr ? holder : WindowAtPointer();
}

bool THeadlessBackend::Deliver(const THeadlessWindow* window, const TEvent& made, TEvent& event) {
  if (window == nullptr) return false;
  event = made;
  return true;
}

bool THeadlessBackend::Take(Step& step, TEvent& event) {
  using Kind = Step::Kind;
  switch (step.What) {
    case Kind::Move:
    case Kind::Outside: {
      MovePointer(step);
      THeadlessWindow* target = PointerTarget();
      if (target == nullptr) return false;
      event = TEvent::Move(target, ToClient(target), step.Modifiers | heldButtons_);
      return true;
    }
    case Kind::Press:
    case Kind::Release: {
      const bool press = step.What == Kind::Press;
      THeadlessWindow* target = PointerTarget();
      if (press)
        heldButtons_ |= ButtonFlag(step.Button);
      else
        heldButtons_ &= ~ButtonFlag(step.Button);
      if (target == nullptr) return false;
      event =
          TEvent::Mouse(press ? TEventKind::MouseDown : TEventKind::MouseUp, target,
                        ToClient(target), step.Button, step.Double, step.Modifiers | heldButtons_);
      return true;
    }
    case Kind::CancelMode: {
      THeadlessWindow* target = CaptureWindow();
      if (target == nullptr) target = TopWindow();
      return Deliver(target, TEvent::OfWindow(TEventKind::CancelMode, target), event);
    }
    case Kind::Close:
      // With no window on the screen the request goes to the taskbar presence.
      event = TEvent::OfWindow(TEventKind::CloseRequest, TopWindow());
      return true;
    case Kind::Key:
      return Deliver(TopWindow(), TEvent::Key(TopWindow(), step.X, 0), event);
    case Kind::Expose:
      return Deliver(
          TopWindow(),
          TEvent::Expose(TopWindow(), TopWindow() != nullptr
                                          ? UnscaleRect(step.Area, TopWindow()->ScaleFactor())
                                          : step.Area),
          event);
    case Kind::Activate:
      return Deliver(TopWindow(), TEvent::OfWindow(TEventKind::Activate, TopWindow()), event);
    case Kind::EndSession:
      event = TEvent::OfProgram(TEventKind::EndSession);
      return true;
    case Kind::Restore:
      journal_->Minimized = false;
      event = TEvent::OfProgram(TEventKind::Restore);
      return true;
    case Kind::AccessibleAction:
      return Deliver(TopWindow(), TEvent::AccessibleAction(TopWindow(), step.X), event);
    case Kind::Call:
      if (step.Run) step.Run();
      return false;
    case Kind::Quit:
      event = TEvent::OfProgram(TEventKind::Quit);
      return true;
  }
  return false;
}

bool THeadlessBackend::PeekEvent(TEvent& event) {
  while (!script_.empty()) {
    if (script_.front().AfterIdle && !idled_) return false;
    Step step = std::move(script_.front());
    script_.pop_front();
    if (step.What != Step::Kind::Quit) --journal_->StepsToPlay;
    idled_ = false;
    if (Take(step, event)) return true;
  }
  return false;
}

void THeadlessBackend::WaitEvent() {
  ++journal_->WaitCalls;
  idled_ = true;
  // Nothing will ever arrive once the script is used up: end the program instead of hanging.
  if (script_.empty()) PostQuit();
}

void THeadlessBackend::PostQuit() {
  Step step;
  step.What = Step::Kind::Quit;
  step.AfterIdle = false;
  // Behind the steps that have arrived already (the rest of a burst, or the step the program
  // has just woken up for), ahead of input that is still to come.
  auto at = script_.begin();
  if (at != script_.end() && at->AfterIdle && idled_) ++at;
  while (at != script_.end() && !at->AfterIdle) ++at;
  script_.insert(at, std::move(step));
}

TNativeWindow* THeadlessBackend::WindowUnderPointer(TPoint& client) {
  THeadlessWindow* window = WindowAtPointer();
  if (window == nullptr) return nullptr;
  client = ToClient(window);
  return window;
}

void THeadlessBackend::ShowMessage(const std::string& caption, const std::string& text,
                                   TMessageBoxKind kind) {
  journal_->MessageBoxes.push_back(THeadlessMessageBox{caption, text, kind});
}

void THeadlessBackend::ShellOpen(const std::string& path) {
  journal_->ShellRequests.push_back(path);
}

std::unique_ptr<TFontEngine> THeadlessBackend::CreateFontEngine() {
  return fontEngines_ ? fontEngines_() : nullptr;
}

TColor THeadlessBackend::SystemColor(int index) {
  const auto set = systemColors_.find(index);
  return set != systemColors_.end() ? set->second : ClassicSystemColor(index);
}

void THeadlessBackend::WindowDestroyed(THeadlessWindow* window) {
  windows_.erase(std::remove(windows_.begin(), windows_.end(), window), windows_.end());
}

void THeadlessBackend::WindowShown(THeadlessWindow* window) {
  // Showing a window brings it to the top.
  WindowDestroyed(window);
  windows_.push_back(window);
}

void THeadlessBackend::CaptureTakenBy(THeadlessWindow* window) {
  for (THeadlessWindow* other : windows_) {
    if (other != window && other->Record().HasCapture) other->Record().HasCapture = false;
  }
}
