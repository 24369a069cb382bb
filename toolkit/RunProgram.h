#pragma once
// The program's entry helper: the run-time start around the entry routine and the last-chance
// handler behind it.

#include <functional>
#include <memory>

#include "Backend.h"
#include "Resources.h"

// Creates the application object from `backend` and `resources`, runs `entry` (Initialize,
// Title, CreateForm, Run), runs the exit step if Run registered it, destroys the application
// and returns 0. A fault that escapes `entry`, or the creation of the application object, is
// shown in a task-modal error box captioned "Anwendungsfehler" and the result is 1. Nothing
// here ends the process: the caller returns the result from main.
int RunProgram(std::unique_ptr<TBackend> backend, TResourceTable resources,
               const std::function<void()>& entry);
// The same, with the program's own modules started once the application object exists and
// before the entry routine (registering component classes, for instance).
class TApplication;
int RunProgram(std::unique_ptr<TBackend> backend, TResourceTable resources,
               const std::function<void(TApplication&)>& startModules,
               const std::function<void()>& entry);
