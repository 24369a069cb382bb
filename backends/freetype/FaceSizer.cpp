#include "FaceSizer.h"

#include FT_TRUETYPE_TABLES_H
#include FT_TRUETYPE_TAGS_H
#include FT_WINFONTS_H

#include <algorithm>
#include <vector>

#include "Exceptions.h"
#include "Vdmx.h"

namespace {
// value * ppem / unitsPerEm to the nearest pixel, halves rounded up, as GDI's fixed-point
// scaling does.
int Scale(long value, int ppem, int unitsPerEm) {
  const long long n = 2LL * value * ppem + unitsPerEm;
  const long long d = 2LL * unitsPerEm;
  return static_cast<int>(n >= 0 ? n / d : -((-n + d - 1) / d));
}

long Requested(int height) {
  if (height == 0) return TFaceSizer::DefaultCellHeight;
  const long magnitude = height < 0 ? -static_cast<long>(height) : height;
  return std::clamp(magnitude, 1L, static_cast<long>(TFaceSizer::MaxPixels));
}

std::vector<std::uint8_t> LoadVdmx(FT_Face face) {
  FT_ULong length = 0;
  if (FT_Load_Sfnt_Table(face, TTAG_VDMX, 0, nullptr, &length) != 0 || length == 0) return {};
  std::vector<std::uint8_t> table(length);
  if (FT_Load_Sfnt_Table(face, TTAG_VDMX, 0, table.data(), &length) != 0) return {};
  return table;
}
}  // namespace

TCellMetrics TFaceSizer::Apply(FT_Face face, int height) {
  return FT_IS_SCALABLE(face) ? ApplyOutline(face, height) : ApplyStrike(face, height);
}

// Windows' cell for an outline face: the VDMX record for the size when the face has one
// (the hinted extremes of its glyphs), else OS/2 usWinAscent and usWinDescent scaled to the
// em and rounded each. A request by cell height picks the em whose cell fits it.
TCellMetrics TFaceSizer::ApplyOutline(FT_Face face, int height) {
  const int unitsPerEm = face->units_per_EM > 0 ? face->units_per_EM : 1000;
  const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
  long winAscent = face->ascender;
  long winDescent = -static_cast<long>(face->descender);
  if (os2 != nullptr && os2->version != 0xFFFF && os2->usWinAscent + os2->usWinDescent > 0) {
    winAscent = os2->usWinAscent;
    // A few fonts store the descent as a negative number; Windows reads those as such.
    winDescent = os2->usWinDescent > 0x8000 ? 0x10000L - os2->usWinDescent : os2->usWinDescent;
  }
  if (winAscent + winDescent <= 0) {
    winAscent = unitsPerEm;
    winDescent = 0;
  }

  const TVdmx vdmx(LoadVdmx(face));
  const long requested = Requested(height);
  std::optional<TVdmxRecord> record;
  long ppem = 0;
  if (height < 0) {
    ppem = requested;
    record = vdmx.ForPixelsPerEm(static_cast<int>(ppem));
  } else {
    record = vdmx.ForCellHeight(static_cast<int>(requested));
    ppem = record ? record->PixelsPerEm
                  : std::max(
                        1, Scale(requested, unitsPerEm, static_cast<int>(winAscent + winDescent)));
  }
  ppem = std::clamp(ppem, 1L, static_cast<long>(MaxPixels));
  if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(ppem)) != 0) {
    throw Exception(std::string("Schriftgr\366\337e nicht einstellbar: ") +
                    (face->family_name != nullptr ? face->family_name : "?"));
  }

  const int em = static_cast<int>(ppem);
  TCellMetrics m;
  m.Ascent = record ? record->YMax : Scale(winAscent, em, unitsPerEm);
  m.Descent = record ? -record->YMin : Scale(winDescent, em, unitsPerEm);

  const auto* post = static_cast<const TT_Postscript*>(FT_Get_Sfnt_Table(face, FT_SFNT_POST));
  if (post != nullptr && post->underlineThickness > 0) {
    m.UnderlinePosition = Scale(post->underlinePosition, em, unitsPerEm);
    m.UnderlineThickness = std::max(1, Scale(post->underlineThickness, em, unitsPerEm));
  } else {
    m.UnderlinePosition = -(m.Descent / 2);
    m.UnderlineThickness = 1;
  }
  if (os2 != nullptr && os2->version != 0xFFFF && os2->yStrikeoutSize > 0) {
    m.StrikeoutPosition = Scale(os2->yStrikeoutPosition, em, unitsPerEm);
    m.StrikeoutThickness = std::max(1, Scale(os2->yStrikeoutSize, em, unitsPerEm));
  } else {
    m.StrikeoutPosition = (m.Ascent + 2) / 3;
    m.StrikeoutThickness = m.UnderlineThickness;
  }
  return m;
}

int TFaceSizer::AverageCharWidth(FT_Face face) {
  FT_WinFNT_HeaderRec header;
  if (FT_Get_WinFNT_Header(face, &header) == 0) return header.avg_width;
  if (!FT_IS_SCALABLE(face) || face->size == nullptr) return 0;
  const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
  if (os2 == nullptr || os2->version == 0xFFFF || os2->xAvgCharWidth <= 0) return 0;
  const int unitsPerEm = face->units_per_EM > 0 ? face->units_per_EM : 1000;
  return Scale(os2->xAvgCharWidth, face->size->metrics.x_ppem, unitsPerEm);
}

// A bitmap face offers fixed strikes: take the one nearest the request without exceeding it
// (else the smallest); its cell is the strike's own, its ascent the font file's.
TCellMetrics TFaceSizer::ApplyStrike(FT_Face face, int height) {
  if (face->num_fixed_sizes <= 0) throw Exception("Schrift ohne Gr\366\337en");
  FT_WinFNT_HeaderRec header;
  const bool windowsFont = FT_Get_WinFNT_Header(face, &header) == 0;
  const long requested = Requested(height);
  auto sizeOf = [&](int i) -> long {
    const FT_Bitmap_Size& s = face->available_sizes[i];
    if (height >= 0) return s.height;
    if (windowsFont) return static_cast<long>(header.pixel_height) - header.internal_leading;
    return (s.y_ppem + 32) >> 6;
  };
  int fitting = -1;
  int smallest = 0;
  for (int i = 0; i < face->num_fixed_sizes; ++i) {
    const long size = sizeOf(i);
    if (size <= requested && (fitting < 0 || size > sizeOf(fitting))) fitting = i;
    if (size < sizeOf(smallest)) smallest = i;
  }
  const int chosen = fitting >= 0 ? fitting : smallest;
  if (FT_Select_Size(face, chosen) != 0) throw Exception("Schriftgr\366\337e nicht w\344hlbar");

  TCellMetrics m;
  if (windowsFont) {
    m.Ascent = header.ascent;
    m.Descent = std::max(0, static_cast<int>(header.pixel_height) - header.ascent);
  } else {
    m.Ascent = static_cast<int>((face->size->metrics.ascender + 63) >> 6);
    m.Descent = static_cast<int>((-face->size->metrics.descender + 63) >> 6);
  }
  // Raster fonts carry no line metrics: one row, below the baseline when the cell has room.
  m.UnderlinePosition = m.Descent >= 2 ? -1 : 0;
  m.UnderlineThickness = 1;
  m.StrikeoutPosition = (m.Ascent + 2) / 3;
  m.StrikeoutThickness = 1;
  return m;
}
