#pragma once
// The root of the class tree and the event signatures that controls and forms share.

#include <functional>
#include <string>

#include "Types.h"

class TObject {
 public:
  TObject() = default;
  virtual ~TObject() = default;
  TObject(const TObject&) = delete;
  TObject& operator=(const TObject&) = delete;

  // The class's name as the layout and the error texts spell it ("TForm", "TMainForm").
  virtual std::string ClassName() const { return "TObject"; }
};

// Handlers are bound to components by method name; each takes the object that raised the event.
using TNotifyEvent = std::function<void(TObject* Sender)>;
using TMouseEvent =
    std::function<void(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)>;
using TMouseMoveEvent = std::function<void(TObject* Sender, TShiftState Shift, int X, int Y)>;
