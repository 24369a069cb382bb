/*
 * Runs the whole life of the application object: creation, modules, entry routine, error box, exit
 * step, destruction. A fault in the first three is noted and reported afterwards, so the same
 * shutdown path serves success and failure.
 */
#include "RunProgram.h"

#include <exception>
#include <string>

#include "Application.h"

int RunProgram(std::unique_ptr<TBackend> backend, TResourceTable resources,
               const std::function<void()>& entry) {
  // The null `startModules` becomes an empty function, which the other overload skips.
  return RunProgram(std::move(backend), std::move(resources), nullptr, entry);
}

int RunProgram(std::unique_ptr<TBackend> backend, TResourceTable resources,
               const std::function<void(TApplication&)>& startModules,
               const std::function<void()>& entry) {
  std::unique_ptr<TApplication> app;
  bool failed = false;
  std::string message;
  try {
    app = std::make_unique<TApplication>(std::move(backend), std::move(resources));
    if (startModules) startModules(*app);
    if (entry) entry();
  } catch (const std::exception& e) {
    failed = true;
    // Copied, because the exception object may be gone when the box is shown after the handler.
    message = e.what();
  } catch (...) {
    failed = true;
    message = "Unbekannter Fehler";
  }
  if (failed) {
    // The box comes before the exit step, while the program's windows still exist. Without an
    // application object the backend is still ours.
    TBackend* const platform = app != nullptr ? &app->Backend() : backend.get();
    if (platform != nullptr)
      platform->ShowMessage("Anwendungsfehler", message, TMessageBoxKind::TaskModalError);
  }
  // Also reached after a fault, provided the step was registered before it. It needs the
  // application object, so it precedes the reset.
  if (app != nullptr && app->ExitStepRegistered()) app->ExitStep();
  app.reset();
  return failed ? 1 : 0;
}
