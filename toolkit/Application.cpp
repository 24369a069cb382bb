#include "Application.h"

#include "JPEGImage.h"
#include "StandardClasses.h"

#include <algorithm>

#include "Exceptions.h"

TApplication* Application = nullptr;

namespace {

// "E:\launcher.exe" -> "launcher"; works for either kind of separator.
std::string BaseNameWithoutExtension(const std::string& path) {
  const std::size_t slash = path.find_last_of("\\/:");
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  const std::size_t dot = name.find_last_of('.');
  if (dot != std::string::npos && dot > 0) name.erase(dot);
  return name;
}

}  // namespace

TApplication::TApplication(std::unique_ptr<TBackend>&& backend, TResourceTable resources)
    : TComponent(nullptr), resources_(std::move(resources)) {
  if (Application != nullptr) throw Exception("Es gibt bereits ein Anwendungsobjekt");
  if (backend == nullptr) throw Exception("Keine Plattform f\374r das Anwendungsobjekt");
  title_ = BaseNameWithoutExtension(backend->ExeName());
  backend->CreateApplicationWindow(title_, resources_);
  displayIs8Bit_ = backend->Screen().BitsPerPixel <= 8;
  // The toolkit's modules: its component classes, and the JPEG reader, which must be known
  // before any layout is read because a stored picture names its format.
  RegisterStandardClasses(classes_);
  TJPEGImage::Register(pictureFormats_);
  fontEngine_ = backend->CreateFontEngine();
  if (fontEngine_ != nullptr) fontScope_.emplace(*fontEngine_);
  // Nothing below may throw: from here on the backend is ours.
  backend_ = std::move(backend);
  Application = this;
}

TApplication::~TApplication() {
  BeginTeardown();
  // Forms owned elsewhere must not keep windows of a backend that is about to go.
  for (TForm* form : std::vector<TForm*>(forms_)) form->DestroyHandle();
  TJPEGImage::Unregister(pictureFormats_);
  fontScope_.reset();
  fontEngine_.reset();
  if (Application == this) Application = nullptr;
}

void TApplication::SetTitle(const std::string& title) {
  title_ = title;
  backend_->SetApplicationTitle(title);
}

std::string TApplication::ExeName() const {
  return backend_->ExeName();
}

void TApplication::AdoptMainForm(TForm* form) {
  if (mainForm_) return;
  form->HandleNeeded();
  mainForm_ = form;
}

void TApplication::Run() {
  exitStepRegistered_ = true;
  TForm* main = mainForm_.Get();
  if (main == nullptr) return;
  const int showCommand = backend_->StartupShowCommand();
  if (showCommand == SW_SHOWMAXIMIZED)
    main->SetWindowState(wsMaximized);
  else if (showCommand == SW_SHOWMINNOACTIVE)
    main->SetWindowState(wsMinimized);
  if (main->WindowState() == wsMinimized)
    Minimize();
  else
    main->Show();
  do {
    HandleMessage();
  } while (!terminated_);
}

void TApplication::HandleMessage() {
  try {
    FreeReleasedForms();
    TEvent event;
    if (backend_->PeekEvent(event)) {
      Dispatch(event);
      return;
    }
    if (PaintOneForm()) return;
    Idle();
  } catch (...) {
    HandleException(this);
  }
}

void TApplication::Dispatch(const TEvent& event) {
  TForm* form = FindForm(event.Window);
  switch (event.Kind) {
    case TEventKind::Quit:
    case TEventKind::EndSession:
      terminated_ = true;
      return;
    case TEventKind::CloseRequest:
      // A close request to the taskbar presence closes the main form.
      if (form == nullptr) form = mainForm_.Get();
      if (form != nullptr) form->Close();
      return;
    case TEventKind::Expose:
      if (form != nullptr) form->InvalidateRect(event.Area);
      return;
    case TEventKind::Activate:
      if (form != nullptr) form->RealizePalette();
      return;
    case TEventKind::Restore:
      Restore();
      return;
    case TEventKind::Key:
      return;
    case TEventKind::AccessibleAction:
      if (form != nullptr) form->PerformAccessibleAction(event.Index);
      return;
    case TEventKind::MouseMove:
    case TEventKind::MouseDown:
    case TEventKind::MouseUp:
    case TEventKind::CancelMode:
      if (form != nullptr) form->DispatchMouse(event);
      return;
  }
}

bool TApplication::PaintOneForm() {
  for (TForm* form : forms_) {
    if (form->Showing() && form->NeedsPaint()) {
      form->PaintInvalid();
      return true;
    }
  }
  return false;
}

void TApplication::Idle() {
  DoMouseIdle();
  // After whatever the events changed, so that assistive technology reads what is shown.
  for (TForm* form : forms_) form->PublishAccessibleTree();
  backend_->WaitEvent();
}

void TApplication::DoMouseIdle() {
  TPoint point;
  const TNativeWindow* window = backend_->WindowUnderPointer(point);
  TForm* form = FindForm(window);
  TControl* found = nullptr;
  if (form != nullptr) {
    found = form->ControlAtPos(point, true);
    if (found == nullptr) found = form;
  }
  if (found == mouseControl_.Get()) return;
  TControl* const capture = CaptureControl();
  TWatched<TControl> next(found);
  if (TControl* previous = mouseControl_.Get()) {
    if (capture == nullptr || capture == previous) previous->PerformMouseLeave();
  }
  // The leave handler may have freed the control now under the pointer.
  mouseControl_ = next.Get();
  if (TControl* now = mouseControl_.Get()) {
    if (capture == nullptr || capture == now) now->PerformMouseEnter();
  }
}

void TApplication::Terminate() {
  backend_->PostQuit();
}

void TApplication::Minimize() {
  if (minimized_) return;
  minimized_ = true;
  for (const TWatched<TForm>& form : WatchedForms()) {
    if (form && form->Showing()) form->HideNativeWindow();
  }
  backend_->MinimizeApplication();
}

void TApplication::Restore() {
  if (!minimized_) return;
  minimized_ = false;
  TForm* main = mainForm_.Get();
  for (const TWatched<TForm>& form : WatchedForms()) {
    if (form && form->Visible()) form->Show();
  }
  if (main != nullptr && !main->Visible()) {
    if (main->WindowState() == wsMinimized) main->SetWindowState(wsNormal);
    main->Show();
  }
}

void TApplication::HandleException(TObject* Sender) {
  const std::exception_ptr error = std::current_exception();
  if (error == nullptr) return;
  std::string message;
  try {
    std::rethrow_exception(error);
  } catch (const EAbort&) {
    return;
  } catch (const std::exception& e) {
    message = e.what();
  } catch (...) {
    message = "Unbekannter Fehler";
  }
  try {
    CancelMouseModes();
  } catch (...) {
    // The release that cancelling delivers failed too; the capture is gone by now, so this
    // report cannot come back here.
    HandleException(Sender);
  }
  backend_->ShowMessage(title_, message, TMessageBoxKind::Error);
}

void TApplication::CancelMouseModes() {
  for (const TWatched<TForm>& form : WatchedForms())
    if (form && form->CaptureControl() != nullptr) form->CancelMode();
}

TControl* TApplication::CaptureControl() const {
  for (TForm* form : forms_)
    if (TControl* holder = form->CaptureControl()) return holder;
  return nullptr;
}

TForm* TApplication::FindForm(const TNativeWindow* window) const {
  if (window == nullptr) return nullptr;
  for (TForm* form : forms_)
    if (form->Window() == window) return form;
  return nullptr;
}

void TApplication::ExitStep() {
  DestroyComponents();
}

void TApplication::AddForm(TForm* form) {
  forms_.push_back(form);
}

void TApplication::RemoveForm(TForm* form) {
  forms_.erase(std::remove(forms_.begin(), forms_.end(), form), forms_.end());
}

void TApplication::ReleaseForm(TForm* form) {
  released_.emplace_back(form);
}

void TApplication::FreeReleasedForms() {
  std::vector<TWatched<TForm>> due;
  due.swap(released_);
  for (const TWatched<TForm>& form : due)
    if (form) form->Free();
}

void TApplication::CaptureMovedTo(const TForm* form) {
  for (TForm* other : forms_)
    if (other != form && other->CaptureControl() != nullptr) other->SetCaptureControl(nullptr);
}

std::vector<TWatched<TForm>> TApplication::WatchedForms() const {
  return std::vector<TWatched<TForm>>(forms_.begin(), forms_.end());
}
