#include "ButtonFace.h"

#include <algorithm>
#include <cstring>

#include "Canvas.h"
#include "ImageList.h"
#include "PixelRows.h"

namespace {

// The scratch surface's size: the default size of an unshown picture control, whose canvas
// the middle columns have always been read from.
constexpr int kScratchSize = 105;

// Far enough outside any bitmap that clamping a coordinate to it changes nothing that is
// drawn, near enough that sums of a few such values stay inside an int.
constexpr long long kFar = 1LL << 28;

int ClampFar(long long v) {
  return static_cast<int>(std::clamp(v, -kFar, kFar));
}

int TextLeftFor(const TButtonFaceSpec& spec, int textWidth) {
  switch (spec.Alignment) {
    case taLeftJustify:
      return spec.TextDistance;
    case taRightJustify:
      return Saturate(static_cast<long long>(spec.Width) - textWidth - spec.TextDistance);
    case taCenter:
      break;
  }
  return Saturate(static_cast<long long>(Round(spec.Width / 2.0)) - textWidth / 2);
}

}  // namespace

int BandHeight(int stripHeight) {
  return Round(stripHeight / 4.0);
}

TButtonFace::TButtonFace() : image_(0, 0, pf24bit), keyMask_(0, 0, pf8bit) {
  keyMask_.SetPalette({clBlack, clWhite});
}

void TButtonFace::Compose(const TButtonFaceSpec& spec) {
  FillWithKey(spec.Width, spec.Height);
  TBitmap& scratch = FreshScratch();
  scratchDrawnRows_ = std::min(kScratchSize, spec.Strip->Height());
  spec.Strip->DrawTransparent(scratch.Canvas(), 0, 0, spec.ImageIndex);
  DrawEnds(spec);
  DrawMiddle(spec, scratch.Canvas());
  DrawCaption(spec);
  MarkKey();
}

void TButtonFace::MarkKey() {
  keyMask_.SetSize(image_.Width(), image_.Height());
  for (int y = 0; y < image_.Height(); ++y)
    pixel_rows::MarkColor(image_.ScanLine(y), image_.Width(), SkinKeyColor, keyMask_.ScanLine(y));
}

void TButtonFace::FillWithKey(int width, int height) {
  if (image_.Width() != width) image_.SetWidth(width);
  if (image_.Height() != height) image_.SetHeight(height);
  TCanvas& canvas = image_.Canvas();
  canvas.Brush.Style = bsSolid;
  canvas.Brush.Color = SkinKeyColor;
  canvas.FillRect(Rect(0, 0, width, height));
}

TBitmap& TButtonFace::FreshScratch() {
  if (scratch_.Empty()) scratch_.SetSize(kScratchSize, kScratchSize);  // white
  // White is 0xFF in every byte: the rows the last strip was drawn on, as one block.
  std::memset(scratch_.ScanLine(0), 0xFF,
              static_cast<std::size_t>(scratch_.Stride()) * scratchDrawnRows_);
  scratchDrawnRows_ = 0;
  return scratch_;
}

void TButtonFace::DrawEnds(const TButtonFaceSpec& spec) {
  // Only the rows of the band fall inside the face.
  const int bandTop = Saturate(-static_cast<long long>(spec.Band) * spec.Height);
  TCanvas& canvas = image_.Canvas();
  spec.Strip->DrawTransparent(canvas, 0, bandTop, spec.ImageIndex);
  spec.Strip->DrawTransparent(canvas,
                              Saturate(static_cast<long long>(spec.Width) - spec.Strip->Width()),
                              bandTop, spec.ImageIndex);
}

// Passes i = 0 .. n with n = Width - 2 * RoundWidth, each copying band columns RoundWidth + 1
// and + 2 to face columns RoundWidth + i and + i + 1; later passes overwrite the second column
// of earlier ones.
void TButtonFace::DrawMiddle(const TButtonFaceSpec& spec, const TCanvas& scratch) {
  const long long roundWidth = spec.RoundWidth;
  const long long width = spec.Width;
  const long long n = width - 2 * roundWidth;
  if (n < 0) return;

  const long long bandHeight = BandHeight(spec.Strip->Height());
  const long long band = spec.Band;
  const TRect source = Rect(ClampFar(roundWidth + 1), ClampFar(bandHeight * band),
                            ClampFar(roundWidth + 3), ClampFar(bandHeight * (band + 1)));
  // Source pixels beyond the scratch surface come out white, as its own see-through pixels
  // do: such a pass whitens its two columns first and the copy then writes what it has.
  const bool partlyOutside = IntersectRect(source, scratch.Target().BoundsRect()) != source;
  TCanvas& canvas = image_.Canvas();
  const TBrush white{clWhite, bsSolid};

  // Passes whose two columns lie wholly left of or right of the face draw nothing.
  const long long first = std::max(0LL, -roundWidth - 1);
  const long long last = std::min(n, width - 1 - roundWidth);
  for (long long i = first; i <= last; ++i) {
    const int left = static_cast<int>(roundWidth + i);
    const TRect dest = Rect(left, 0, left + 2, spec.Height);
    if (partlyOutside) {
      const TBrush saved = canvas.Brush;
      canvas.Brush = white;
      canvas.FillRect(dest);
      canvas.Brush = saved;
    }
    canvas.CopyRect(dest, scratch, source);
  }
}

void TButtonFace::DrawCaption(const TButtonFaceSpec& spec) {
  TCanvas& canvas = image_.Canvas();
  canvas.Font = spec.Font;
  canvas.Brush.Style = bsClear;
  textLeft_ = TextLeftFor(spec, canvas.TextWidth(spec.Caption));
  const int y = Round(spec.Height / 2.0) - canvas.TextHeight(spec.Caption) / 2;
  canvas.TextOut(textLeft_, y, spec.Caption);
}
