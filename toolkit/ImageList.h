#pragma once
// A list of equally sized images with 1-bit masks, drawn the way the platform's image lists
// draw: opaque where the mask is clear, the target's own pixel where the mask is set.
// A component, so that a control drawing from a list hears of the list's removal.

#include <cstdint>
#include <string>
#include <vector>

#include "Bitmap.h"
#include "Component.h"
#include "Types.h"

class TCanvas;

class TImageList : public TComponent {
 public:
  // 16 x 16, masked, no background colour, empty.
  explicit TImageList(TComponent* AOwner = nullptr) : TComponent(AOwner) {}
  std::string ClassName() const override { return "TImageList"; }

  // The size of every image. Changing either clears the list, as the platform does.
  // Negative sizes count as zero; a list of zero width or height takes no images.
  int Width() const { return width_; }
  int Height() const { return height_; }
  void SetWidth(int width);
  void SetHeight(int height);

  // Draw shows an unmasked list's images opaque; the masks it was given are kept.
  bool Masked() const { return masked_; }
  void SetMasked(bool masked) { masked_ = masked; }

  // For Draw: clNone draws see-through pixels as see-through; any other colour fills them.
  TColor BkColor() const { return bkColor_; }
  void SetBkColor(TColor color) { bkColor_ = color; }

  int Count() const { return static_cast<int>(images_.size()); }

  // Cuts `image` into Width()-wide images from the left and appends them; a remainder
  // narrower than Width() is dropped. A mask pixel of exactly white marks see-through; every
  // other colour, and every pixel the mask does not cover, is opaque. Rows beyond the
  // bitmap are black and opaque. Returns the index of the first new image, or -1 when the
  // bitmap is narrower than one image and nothing was added.
  int Add(const TBitmap& image, const TBitmap& mask);
  void Clear() {
    images_.clear();
    ++revision_;
  }
  // Changes with every change of the images (Add, Clear, a new size), so that whoever keeps
  // something drawn from the list can tell whether it still shows the list as it is.
  std::uint32_t Revision() const { return revision_; }

  // The whole image `index` with its top-left corner at (x, y), clipped by the canvas: where
  // the mask is clear the canvas takes the image's pixel, where it is set the canvas keeps its
  // own (or takes BkColor when one is set). No blending. Disabled draws the platform's
  // embossed look: every opaque, non-white pixel in the button highlight colour one pixel
  // down and right, then in the button shadow colour in place. An index naming no image
  // draws nothing.
  void Draw(TCanvas& canvas, int x, int y, int index, bool enabled = true) const;
  // The whole image `index` through its mask with no background colour, whatever BkColor and
  // Masked say: where the mask is clear the canvas takes the image's pixel, where it is set the
  // canvas keeps its own. No fill, no blending. An index naming no image draws nothing.
  void DrawTransparent(TCanvas& canvas, int x, int y, int index) const;

 private:
  struct Entry {
    TBitmap Image;  // 24-bit, Width x Height
    TBitmap Mask;   // 8-bit, index 0 opaque (black), index 1 see-through (white)
  };

  void Resize(int width, int height);
  // Sets `to`'s pixels see-through where `mask`, read from column `left` on, is white.
  void MarkSeeThrough(TBitmap& to, const TBitmap& mask, int left) const;
  void DrawDisabled(TCanvas& canvas, int x, int y, const Entry& entry) const;

  int width_ = 16;
  int height_ = 16;
  bool masked_ = true;
  TColor bkColor_ = clNone;
  std::vector<Entry> images_;
  std::uint32_t revision_ = 0;
};
