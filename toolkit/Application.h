#pragma once
// The application object: the program's taskbar presence, its forms, the message loop with
// the idle step that produces mouse enter and leave, and the default report of a fault.
//
// One exists at a time; the global `Application` points at it while it lives. It owns the
// backend and installs the backend's font engine for the canvases.
//
// The loop (Run) handles one message at a time (HandleMessage):
//   1. an event waiting in the backend's queue is taken without waiting and dispatched;
//   2. else a showing form with an invalid region runs its paint cycle;
//   3. else the idle step: find the control under the pointer (disabled ones included) and,
//      when it differs from the one found last time, send mouse leave to the old one and
//      mouse enter to the new one, except that while some control holds the mouse capture
//      only that control receives either; then wait for the next event.
// Every step runs under HandleException, so a fault is reported and the loop goes on.

#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "Backend.h"
#include "Component.h"
#include "ComponentClass.h"
#include "Event.h"
#include "FontEngine.h"
#include "Form.h"
#include "PictureFormats.h"
#include "Resources.h"
#include "Watched.h"

class TApplication : public TComponent {
 public:
  // Creates the taskbar presence (with the "MAINICON" of `resources`), reads the display depth
  // once and installs the backend's font engine, if it has one. Throws Exception when another
  // application object exists or `backend` is empty; the backend then stays with the caller.
  TApplication(std::unique_ptr<TBackend>&& backend, TResourceTable resources);
  // Destroys the forms it owns, then lets the backend go.
  ~TApplication() override;
  std::string ClassName() const override { return "TApplication"; }

  // Runs the optional initialisation hook; none is ever installed, so it does nothing.
  void Initialize() {}

  // The taskbar entry's text and the caption of fault boxes. Until set: the program file's
  // name without folder and extension.
  const std::string& Title() const { return title_; }
  void SetTitle(const std::string& title);

  // Builds a form of class T with the application as owner into `reference`: construct,
  // LoadLayout, OnCreate (see TForm::Build). If building fails, `reference` is nullptr and
  // the fault propagates. The first form becomes MainForm and gets its native window, hidden.
  template <class T>
  void CreateForm(T*& reference);

  // Registers the exit step; returns at once without a main form. Otherwise applies the start
  // show command to the main form (3: maximised, 7: minimised, where only the taskbar entry
  // shows until the user restores it), shows it and loops over HandleMessage until Terminated.
  void Run();
  void HandleMessage();
  // Posts the quit request; the loop ends when it takes it.
  void Terminate();
  bool Terminated() const { return terminated_; }

  TForm* MainForm() const { return mainForm_.Get(); }
  std::string ExeName() const;
  TBackend& Backend() const { return *backend_; }
  const TResourceTable& Resources() const { return resources_; }
  // The component classes that layouts can name: the toolkit's own from the start, the
  // program's as its modules register them.
  TClassRegistry& Classes() { return classes_; }
  // The picture classes that layouts can name; the JPEG picture is registered from the start.
  TPictureFormats& PictureFormats() { return pictureFormats_; }
  // The display had 8 or fewer bits per pixel when the application was created.
  bool DisplayIs8Bit() const { return displayIs8Bit_; }

  // Only the taskbar entry remains; the forms' windows are hidden until Restore.
  void Minimize();
  void Restore();
  bool Minimized() const { return minimized_; }

  // The default report of a fault; call it inside a catch handler. EAbort shows nothing.
  // Anything else first cancels the mouse mode of a form whose control holds the capture (a
  // modal box takes the mouse), then shows the message in an error box captioned Title.
  void HandleException(TObject* Sender);

  // The control the idle step found under the pointer last time.
  TControl* MouseControl() const { return mouseControl_.Get(); }
  // The control that holds the mouse capture in any form; nullptr if none.
  TControl* CaptureControl() const;
  // The form whose native window is `window`; nullptr if none.
  TForm* FindForm(const TNativeWindow* window) const;

  // Run registered the exit step: ExitStep is due when the entry routine ends.
  bool ExitStepRegistered() const { return exitStepRegistered_; }
  // The exit step: destroys every form (every component the application owns).
  void ExitStep();

 private:
  friend class TForm;

  void AddForm(TForm* form);
  void RemoveForm(TForm* form);
  void ReleaseForm(TForm* form);
  // Only one control of the program can hold the mouse: `form` has just taken it.
  void CaptureMovedTo(const TForm* form);

  void AdoptMainForm(TForm* form);
  void Dispatch(const TEvent& event);
  bool PaintOneForm();
  void Idle();
  void DoMouseIdle();
  void CancelMouseModes();
  void FreeReleasedForms();
  std::vector<TWatched<TForm>> WatchedForms() const;

  std::unique_ptr<TBackend> backend_;
  TResourceTable resources_;
  TClassRegistry classes_;
  TPictureFormats pictureFormats_;
  std::unique_ptr<TFontEngine> fontEngine_;
  std::optional<TScopedFontEngine> fontScope_;
  std::string title_;
  bool displayIs8Bit_ = false;
  bool terminated_ = false;
  bool minimized_ = false;
  bool exitStepRegistered_ = false;
  TWatched<TForm> mainForm_;
  TWatched<TControl> mouseControl_;
  std::vector<TForm*> forms_;
  std::vector<TWatched<TForm>> released_;
};

// The application object while one exists, else nullptr.
extern TApplication* Application;

template <class T>
void TApplication::CreateForm(T*& reference) {
  static_assert(std::is_base_of<TForm, T>::value, "CreateForm builds forms");
  reference = nullptr;
  T* form = new T(this);  // owned by the application from here on
  reference = form;
  TWatched<TForm> guard(form);
  try {
    form->Build();
  } catch (...) {
    reference = nullptr;
    if (guard) guard->Free();
    throw;
  }
  AdoptMainForm(form);
}
