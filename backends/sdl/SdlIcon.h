#pragma once
// The program icon, taken from the "MAINICON" resource: "IC", width and height (u16 little
// endian), then R, G, B, A bytes top-down.

#include <cstddef>
#include <cstdint>

#include "SdlHandles.h"

class TResourceTable;

class TSdlIcon {
 public:
  // An icon without a surface when the resource is missing or its payload is malformed; the
  // window manager then shows its default icon.
  explicit TSdlIcon(const TResourceTable& resources);
  TSdlIcon(const std::uint8_t* data, std::size_t size);

  // nullptr when there is no icon.
  SDL_Surface* Surface() const { return surface_.get(); }

 private:
  SdlSurfacePtr surface_;
};
