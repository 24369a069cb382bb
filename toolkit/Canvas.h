#pragma once
// Drawing onto a bitmap, or onto one control's area of a window's back buffer (origin at the
// control, clipped to it). Every operation clips, so no coordinate can reach outside a bitmap.
// Coordinates are the canvas's own; all rectangles are half-open.

#include <functional>
#include <string_view>

#include "Bitmap.h"
#include "Font.h"
#include "FontEngine.h"
#include "Types.h"
#include "WideRect.h"

struct TBrush {
  TColor Color = clWhite;
  TBrushStyle Style = bsSolid;
};

class TCanvas {
 public:
  // Called after each drawing operation with the area of the target that may have changed,
  // in target coordinates; a window uses it to put direct drawing on the screen at once.
  using ChangeHandler = std::function<void(const TRect& targetArea)>;

  explicit TCanvas(TBitmap& target);
  // `clip` is in target coordinates; it is further limited to the target's bounds.
  TCanvas(TBitmap& target, TPoint origin, const TRect& clip);

  TBrush Brush;
  TFont Font;

  TBitmap& Target() const { return *target_; }
  TPoint Origin() const { return origin_; }
  // The drawable area in canvas coordinates.
  TRect ClipRect() const;
  void SetChangeHandler(ChangeHandler handler) { onChange_ = std::move(handler); }

  // clNone outside the drawable area.
  TColor Pixel(int x, int y) const;
  void SetPixel(int x, int y, TColor color);

  // Every pixel of the rectangle takes the brush colour (a clear brush fills nothing).
  void FillRect(const TRect& rect);
  // The source rectangle's pixels replace the destination's; equal sizes copy 1:1, others
  // stretch by nearest pixel. Source pixels outside the source bitmap leave the destination as is.
  void CopyRect(const TRect& dest, const TCanvas& source, const TRect& sourceRect);
  // The whole bitmap at its natural size with its top-left corner at (x, y).
  void Draw(int x, int y, const TBitmap& bitmap);
  // The whole image at (x, y); where `mask` is exactly white (a palette entry or a pixel of
  // clWhite) the canvas keeps its pixel. Image columns and rows beyond the mask are drawn
  // opaque. The image or the mask may be the target itself: both are read as before the draw.
  void DrawMasked(int x, int y, const TBitmap& image, const TBitmap& mask);
  // For each source pixel: exactly `key` leaves the destination unchanged, any other colour
  // replaces it. No stretching: of two sizes that differ, the smaller width and the smaller
  // height are copied from both top-left corners. Source pixels outside the source bitmap
  // leave the destination as is.
  void BrushCopy(const TRect& dest, const TBitmap& source, const TRect& sourceRect, TColor key);

  TTextExtent TextExtent(std::string_view text) const;
  int TextWidth(std::string_view text) const { return TextExtent(text).Width; }
  int TextHeight(std::string_view text) const { return TextExtent(text).Height; }
  // Glyphs in the font's colour, the character cell's top-left corner at (x, y). A solid brush
  // first fills the text's cell; a clear brush leaves the pixels around the glyphs alone.
  void TextOut(int x, int y, std::string_view text);
  // TextOut of one line with its tabs expanded as the platform's labels expand them
  // (TTabbedLine): each run between the tabs at its stop. A solid brush fills the whole line's
  // cell first.
  void TabbedTextOut(int x, int y, std::string_view text);

 private:
  // The drawable area in target coordinates.
  TRect TargetClip() const;
  // A canvas rectangle in target coordinates (shifted by the origin), whole and limited to the
  // drawable area; the difference between the two tells where a clipped source starts.
  struct TPlacement {
    TWideRect Placed;
    TWideRect Clipped;  // empty (all zero) when nothing of it is drawable
  };
  TPlacement Place(const TWideRect& rect) const;
  // Canvas rectangle -> target rectangle, limited to the drawable area.
  TRect ToTarget(const TRect& rect) const;
  // Fills an area already in target coordinates and inside the drawable area.
  void FillTarget(const TRect& area);
  void Changed(const TRect& targetArea) const;

  TBitmap* target_;
  TPoint origin_;
  TRect clip_;  // target coordinates, inside the target's bounds
  bool followsTargetSize_ = false;
  ChangeHandler onChange_;
};
