#include "GdiFontEngine.h"

#include <algorithm>
#include <climits>
#include <cstring>

#include "Bitmap.h"
#include "DibSection.h"
#include "Exceptions.h"

namespace {

int Length(std::string_view text) {
  return static_cast<int>(std::min<std::size_t>(text.size(), INT_MAX));
}

bool SameFace(const TFont& a, const TFont& b) {
  return a.Name == b.Name && a.Height == b.Height && a.Style == b.Style && a.Charset == b.Charset &&
         a.Pitch == b.Pitch;
}

}  // namespace

TGdiFontEngine::TGdiFontEngine() : dc_(CreateCompatibleDC(nullptr)) {
  if (!dc_) throw Exception("Kein Ger\344tekontext f\374r Schriften");
}

TGdiFontEngine::~TGdiFontEngine() {
  // The fonts can only be deleted once no device context holds them.
  SelectObject(dc_.get(), GetStockObject(SYSTEM_FONT));
}

LOGFONTA TGdiFontEngine::LogFont(const TFont& font) {
  LOGFONTA lf{};
  lf.lfHeight = font.Height;
  lf.lfWeight = (font.Style & fsBold) != 0 ? FW_BOLD : FW_NORMAL;
  lf.lfItalic = (font.Style & fsItalic) != 0 ? TRUE : FALSE;
  lf.lfUnderline = (font.Style & fsUnderline) != 0 ? TRUE : FALSE;
  lf.lfStrikeOut = (font.Style & fsStrikeOut) != 0 ? TRUE : FALSE;
  lf.lfCharSet = font.Charset;
  lf.lfOutPrecision = OUT_DEFAULT_PRECIS;
  lf.lfClipPrecision = CLIP_DEFAULT_PRECIS;
  lf.lfQuality = NONANTIALIASED_QUALITY;
  const BYTE pitch = font.Pitch == fpFixed      ? FIXED_PITCH
                     : font.Pitch == fpVariable ? VARIABLE_PITCH
                                                : DEFAULT_PITCH;
  lf.lfPitchAndFamily = static_cast<BYTE>(pitch | FF_DONTCARE);
  // Face names longer than LOGFONT holds are cut, as Windows itself would.
  const std::size_t n = std::min(font.Name.size(), sizeof(lf.lfFaceName) - 1);
  std::memcpy(lf.lfFaceName, font.Name.data(), n);
  return lf;
}

HFONT TGdiFontEngine::FontFor(const TFont& font) {
  for (const auto& entry : fonts_)
    if (SameFace(entry.first, font)) return entry.second.get();
  const LOGFONTA lf = LogFont(font);
  GdiObjectPtr<HFONT> handle(CreateFontIndirectA(&lf));
  if (!handle) throw Exception("Schrift " + font.Name + " l\344sst sich nicht anlegen");
  fonts_.emplace_back(font, std::move(handle));
  return fonts_.back().second.get();
}

TTextExtent TGdiFontEngine::Measure(const TFont& font, std::string_view text) {
  SelectObject(dc_.get(), FontFor(font));
  SIZE size{};
  GetTextExtentPoint32A(dc_.get(), text.data(), Length(text), &size);
  TEXTMETRICA metrics{};
  GetTextMetricsA(dc_.get(), &metrics);
  return TTextExtent{size.cx, metrics.tmHeight};
}

int TGdiFontEngine::AverageCharWidth(const TFont& font) {
  SelectObject(dc_.get(), FontFor(font));
  TEXTMETRICA metrics{};
  GetTextMetricsA(dc_.get(), &metrics);
  return metrics.tmAveCharWidth;
}

void TGdiFontEngine::Draw(const TFont& font, std::string_view text, TBitmap& target, int x, int y,
                          const TRect& clip, TColor rgb) {
  if (text.empty()) return;
  const HFONT handle = FontFor(font);
  SelectObject(dc_.get(), handle);
  SIZE size{};
  GetTextExtentPoint32A(dc_.get(), text.data(), Length(text), &size);
  TEXTMETRICA metrics{};
  GetTextMetricsA(dc_.get(), &metrics);
  // Glyphs may reach past the advance width on either side (italics, overhangs), never past
  // the cell's height.
  const int margin = metrics.tmMaxCharWidth + metrics.tmOverhang;
  const TRect cell = Rect(x - margin, y, x + size.cx + margin, y + metrics.tmHeight);
  const TRect box = IntersectRect(IntersectRect(cell, clip), target.BoundsRect());
  if (box.IsEmpty()) return;

  TDibSection mask(box.Width(), box.Height());
  {
    const TSelection selected(mask.Dc(), handle);
    SetTextColor(mask.Dc(), 0xFFFFFF);
    SetBkMode(mask.Dc(), TRANSPARENT);
    SetTextAlign(mask.Dc(), TA_LEFT | TA_TOP | TA_NOUPDATECP);
    ExtTextOutA(mask.Dc(), x - box.Left, y - box.Top, 0, nullptr, text.data(), Length(text),
                nullptr);
    GdiFlush();
  }
  const TColor color = ColorToRGB(rgb);
  const auto b = static_cast<std::uint8_t>(GetBValue(color));
  const auto g = static_cast<std::uint8_t>(GetGValue(color));
  const auto r = static_cast<std::uint8_t>(GetRValue(color));
  const bool direct = target.PixelFormat() == pf24bit;
  for (int row = 0; row < box.Height(); ++row) {
    const std::uint8_t* in = mask.ScanLine(row);
    std::uint8_t* out =
        direct ? target.ScanLine(box.Top + row) + static_cast<std::size_t>(box.Left) * 3 : nullptr;
    for (int col = 0; col < box.Width(); ++col, in += 3) {
      if ((in[0] | in[1] | in[2]) == 0) continue;
      if (direct) {
        out[col * 3] = b;
        out[col * 3 + 1] = g;
        out[col * 3 + 2] = r;
      } else {
        target.SetPixel(box.Left + col, box.Top + row, color);
      }
    }
  }
}
