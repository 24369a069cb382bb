#pragma once
// The look of a skinned button in one visual state, composed off-screen from its skin strip:
// a function of the strip, the band, the size, the caption, its font and colour and the layout
// values, and of nothing else, so that a test or a fuzzer can compose a face without a form.
//
// A face is SkinKeyColor wherever nothing was drawn. It shows the strip's band at its left edge
// and again flush with its right edge, both through the strip's mask (the end caps); between
// them a middle of two strip columns repeated; the caption on top, vertically centred.

#include <cstdint>
#include <string_view>
#include <tuple>

#include "Bitmap.h"
#include "Font.h"
#include "Types.h"

class TCanvas;
class TImageList;

// The visual state, and at the same time the index of the skin band that shows it.
enum TButtonVisualState : std::int32_t { vsNormal = 0, vsHot = 1, vsPressed = 2, vsDisabled = 3 };

// Composing colour and see-through key of the final copy: pixels of exactly this colour
// leave the window's pixel showing.
constexpr TColor SkinKeyColor = RGB(70, 95, 135);

// Round(Hs / 4), ties to even: the height of one band of a strip `stripHeight` high.
int BandHeight(int stripHeight);

// What one face is composed from. The values are neutral ones; the button's defaults are the
// button's.
struct TButtonFaceSpec {
  const TImageList* Strip = nullptr;  // not owned; Compose needs one
  std::int32_t ImageIndex = 0;
  TButtonVisualState Band = vsNormal;
  int Width = 0;
  int Height = 0;
  std::string_view Caption;
  TFont Font;  // its Color is the caption's colour
  // The end caps' width: the middle's two columns are read from RoundWidth + 1 on.
  std::int32_t RoundWidth = 0;
  // The caption's distance from the edge it is aligned to; unused when centred.
  std::int32_t TextDistance = 0;
  TAlignment Alignment = taCenter;

  // Every field above, the one list that tells two specs apart: a field missing here would
  // let a changed face be taken for the one already composed.
  auto Inputs() const {
    return std::tie(Strip, ImageIndex, Band, Width, Height, Caption, Font, RoundWidth, TextDistance,
                    Alignment);
  }
};

class TButtonFace {
 public:
  TButtonFace();

  // Composes the face `spec` describes into Image(). The result depends on `spec` alone, not
  // on earlier faces: the memory of the last composition is reused, never its pixels.
  void Compose(const TButtonFaceSpec& spec);

  // 24-bit, spec.Width x spec.Height (empty for a size of zero or less).
  const TBitmap& Image() const { return image_; }
  // The caption's x in the last face.
  std::int32_t TextLeft() const { return textLeft_; }
  // Image()'s see-through pixels as an 8-bit mask of Image()'s size: index 1 (white) where the
  // face is SkinKeyColor, 0 (black) elsewhere. Made once per face, so that showing the face
  // again tests one byte per pixel instead of three.
  const TBitmap& KeyMask() const { return keyMask_; }

 private:
  void FillWithKey(int width, int height);
  TBitmap& FreshScratch();
  void DrawEnds(const TButtonFaceSpec& spec);
  void DrawMiddle(const TButtonFaceSpec& spec, const TCanvas& scratch);
  void DrawCaption(const TButtonFaceSpec& spec);
  void MarkKey();

  TBitmap image_;
  std::int32_t textLeft_ = 0;
  TBitmap keyMask_;
  // The scratch surface the middle is read from. Its memory is kept for the next face, which
  // whitens again the rows the strip was drawn on, so that each face starts on an all-white
  // surface without allocating one.
  TBitmap scratch_;
  int scratchDrawnRows_ = 0;
};
