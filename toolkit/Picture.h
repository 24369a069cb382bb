#pragma once
// The picture a TImage shows: one graphic of a registered picture class, or none.

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "Graphic.h"

class TPictureFormats;

class TPicture {
 public:
  // nullptr while the picture is empty.
  TGraphic* Graphic() const { return graphic_.get(); }
  void SetGraphic(std::unique_ptr<TGraphic> graphic) { graphic_ = std::move(graphic); }
  int Width() const { return graphic_ ? graphic_->Width() : 0; }
  int Height() const { return graphic_ ? graphic_->Height() : 0; }

  // Creates a graphic of `className` through `formats` and loads it from `data`. Throws
  // Exception for a class that no picture format names, or for bytes the class refuses; the
  // picture then keeps what it had.
  void LoadFromData(std::string_view className, const std::vector<std::uint8_t>& data,
                    const TPictureFormats& formats);

 private:
  std::unique_ptr<TGraphic> graphic_;
};
