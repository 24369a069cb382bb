#pragma once
// The window's controls for screen readers, through the AT-SPI module beside the program
// (tavrinor-atspi.so). The module is loaded at the first tree; where it or the libraries it needs
// are missing, nothing is published and the program runs as without it.

#include <SDL.h>

#include <atomic>
#include <string>

#include "Accessible.h"
#include "AtspiModule.h"

class TSdlAccessibility {
 public:
  // Presses come back as an event of `eventType` with code `requestCode`, the node's index in
  // data1 and the window's id.
  TSdlAccessibility(Uint32 eventType, Sint32 requestCode)
      : eventType_(eventType), requestCode_(requestCode) {}
  ~TSdlAccessibility();
  TSdlAccessibility(const TSdlAccessibility&) = delete;
  TSdlAccessibility& operator=(const TSdlAccessibility&) = delete;

  // The window's tree, its corner on the screen and its size, all in screen pixels.
  void Publish(Uint32 windowId, const std::string& applicationName, const TAccessibleTree& tree,
               const SDL_Rect& window, int scale);

  // The module's path: beside the program's own file, never from the environment.
  static std::string ModulePath();

 private:
  bool Load(const std::string& applicationName);
  static void Press(void* context, int index);

  Uint32 eventType_;
  Sint32 requestCode_;
  bool tried_ = false;
  const TavrinorAtspiApi* api_ = nullptr;
  TavrinorAtspiHost host_{};  // outlives handle_
  void* handle_ = nullptr;
  std::atomic<Uint32> windowId_{0};
};
