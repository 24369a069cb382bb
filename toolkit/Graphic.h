#pragma once
// A picture that can load itself from its stored bytes and draw itself at its natural size.
// Picture classes are created by class name through a TPictureFormats registry.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "Types.h"

class TCanvas;

class TGraphic {
 public:
  virtual ~TGraphic() = default;
  TGraphic(const TGraphic&) = delete;
  TGraphic& operator=(const TGraphic&) = delete;

  virtual int Width() const = 0;
  virtual int Height() const = 0;
  // True until a picture has been loaded.
  virtual bool Empty() const = 0;
  // Takes the picture's stored form (its file's bytes). Throws an Exception with a message
  // when the bytes are no picture of this class; the graphic is then left as it was.
  virtual void LoadFromBytes(const std::uint8_t* data, std::size_t size) = 0;
  // The whole picture at its natural size with its top-left corner at (x, y).
  virtual void Draw(TCanvas& canvas, int x, int y) = 0;
  // The colours an 8-bit display must realise to show the picture; empty when any will do.
  virtual std::vector<TColor> Palette() { return {}; }

 protected:
  TGraphic() = default;
};
