#include "X11ErrorFilter.h"

#include <X11/Xlib.h>
#include <X11/Xproto.h>

namespace {

using ErrorHandler = int (*)(Display*, XErrorEvent*);

// Xlib's handler is process-wide state; this remembers the one to chain to.
ErrorHandler previousHandler = nullptr;

int FilterError(Display* display, XErrorEvent* error) {
  if (error->error_code == BadWindow && error->request_code == X_SendEvent) return 0;
  return previousHandler != nullptr ? previousHandler(display, error) : 0;
}

}  // namespace

TX11ErrorFilter::TX11ErrorFilter() {
  previousHandler = XSetErrorHandler(FilterError);
}

TX11ErrorFilter::~TX11ErrorFilter() {
  // Only while nobody has replaced the filter in the meantime.
  const ErrorHandler current = XSetErrorHandler(previousHandler);
  if (current != FilterError) XSetErrorHandler(current);
}
