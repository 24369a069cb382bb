#include "LauncherMain.h"

#include "Application.h"
#include "Backend.h"
#include "RunProgram.h"
#include "ZindleButtonClass.h"
#include "start_main.h"

TResourceTable LauncherResources();  // generated from the stored layout and the artwork

int LauncherMain(std::unique_ptr<TBackend> backend) {
  const int exitCode = RunProgram(
      std::move(backend), LauncherResources(),
      // The program's own modules: the skinned button's class becomes known to layouts.
      [](TApplication& application) { RegisterZindleButton(application.Classes()); },
      [] {
        Application->Initialize();
        Application->SetTitle("Tavrinor");
        Application->CreateForm(MainForm);
        Application->Run();
      });
  MainForm = nullptr;  // destroyed by the exit step
  return exitCode;
}
