#include "HeadlessBackend.h"

#include <algorithm>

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
  screen_ = TScreenInfo{width, height, bitsPerPixel};
}

void THeadlessBackend::MoveTo(int x, int y) {
  Step step;
  step.What = Step::Kind::Move;
  step.X = x;
  step.Y = y;
  Queue(std::move(step));
}

void THeadlessBackend::MoveOutside() {
  Step step;
  step.What = Step::Kind::Outside;
  Queue(std::move(step));
}

void THeadlessBackend::Press(TMouseButton button, TShiftState modifiers) {
  Step step;
  step.What = Step::Kind::Press;
  step.Button = button;
  step.Modifiers = modifiers;
  Queue(std::move(step));
}

void THeadlessBackend::Release(TMouseButton button, TShiftState modifiers) {
  Step step;
  step.What = Step::Kind::Release;
  step.Button = button;
  step.Modifiers = modifiers;
  Queue(std::move(step));
}

void THeadlessBackend::DoublePress(TMouseButton button, TShiftState modifiers) {
  Step step;
  step.What = Step::Kind::Press;
  step.Button = button;
  step.Modifiers = modifiers;
  step.Double = true;
  Queue(std::move(step));
}

void THeadlessBackend::ClickAt(int x, int y) {
  MoveTo(x, y);
  Press(mbLeft);
  Release(mbLeft);
}

void THeadlessBackend::CancelMode() {
  Step step;
  step.What = Step::Kind::CancelMode;
  Queue(std::move(step));
}

void THeadlessBackend::CloseRequest() {
  Step step;
  step.What = Step::Kind::Close;
  Queue(std::move(step));
}

void THeadlessBackend::EndSession() {
  Step step;
  step.What = Step::Kind::EndSession;
  Queue(std::move(step));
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
  Step step;
  step.What = Step::Kind::Activate;
  Queue(std::move(step));
}

void THeadlessBackend::Restore() {
  Step step;
  step.What = Step::Kind::Restore;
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
  record->Bounds = Bounds(0, 0, params.ClientWidth, params.ClientHeight);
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
  return {pointer_.X - window->Record().Bounds.Left, pointer_.Y - window->Record().Bounds.Top};
}

bool THeadlessBackend::MouseEventFor(THeadlessWindow* window, TEventKind kind, const Step& step,
                                     TEvent& event) {
  if (window == nullptr) return false;
  const TPoint client = ToClient(window);
  event = TEvent{};
  event.Kind = kind;
  event.Window = window;
  event.X = client.X;
  event.Y = client.Y;
  event.Button = step.Button;
  event.Double = step.Double;
  event.Shift = step.Modifiers | heldButtons_;
  return true;
}

bool THeadlessBackend::Take(Step& step, TEvent& event) {
  using Kind = Step::Kind;
  switch (step.What) {
    case Kind::Move:
    case Kind::Outside: {
      const THeadlessWindow* frame = TopWindow();
      const TPoint origin = frame != nullptr
                                ? TPoint{frame->Record().Bounds.Left, frame->Record().Bounds.Top}
                                : TPoint{};
      if (step.What == Kind::Move) {
        pointer_ = {origin.X + step.X, origin.Y + step.Y};
        overOtherProgram_ = false;
      } else {
        pointer_ = {origin.X - 10, origin.Y - 10};
        overOtherProgram_ = true;
      }
      THeadlessWindow* target = CaptureWindow();
      if (target == nullptr) target = WindowAtPointer();
      return MouseEventFor(target, TEventKind::MouseMove, step, event);
    }
    case Kind::Press:
    case Kind::Release: {
      const bool press = step.What == Kind::Press;
      THeadlessWindow* target = CaptureWindow();
      if (target == nullptr) target = WindowAtPointer();
      if (press)
        heldButtons_ |= ButtonFlag(step.Button);
      else
        heldButtons_ &= ~ButtonFlag(step.Button);
      return MouseEventFor(target, press ? TEventKind::MouseDown : TEventKind::MouseUp, step,
                           event);
    }
    case Kind::CancelMode: {
      THeadlessWindow* target = CaptureWindow();
      if (target == nullptr) target = TopWindow();
      if (target == nullptr) return false;
      event = TEvent{};
      event.Kind = TEventKind::CancelMode;
      event.Window = target;
      return true;
    }
    case Kind::Close:
    case Kind::Key:
    case Kind::Expose:
    case Kind::Activate: {
      event = TEvent{};
      event.Window = TopWindow();
      event.KeyCode = step.What == Kind::Key ? step.X : 0;
      event.Area = step.Area;
      event.Kind = step.What == Kind::Close    ? TEventKind::CloseRequest
                   : step.What == Kind::Key    ? TEventKind::Key
                   : step.What == Kind::Expose ? TEventKind::Expose
                                               : TEventKind::Activate;
      return event.Kind == TEventKind::CloseRequest || event.Window != nullptr;
    }
    case Kind::EndSession:
      event = TEvent{};
      event.Kind = TEventKind::EndSession;
      return true;
    case Kind::Restore:
      journal_->Minimized = false;
      event = TEvent{};
      event.Kind = TEventKind::Restore;
      return true;
    case Kind::Call:
      if (step.Run) step.Run();
      return false;
    case Kind::Quit:
      event = TEvent{};
      event.Kind = TEventKind::Quit;
      return true;
  }
  return false;
}

bool THeadlessBackend::PeekEvent(TEvent& event) {
  while (!script_.empty()) {
    if (script_.front().AfterIdle && !idled_) return false;
    Step step = std::move(script_.front());
    script_.pop_front();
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
