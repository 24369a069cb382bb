#include "ReferenceGlyphs.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_DRIVER_H
#include FT_MODULE_H
#include FT_TRUETYPE_TABLES_H
#include FT_TRUETYPE_TAGS_H
#include FT_WINFONTS_H

#include <algorithm>
#include <cctype>

#include "Bitmap.h"
#include "Exceptions.h"

namespace {

const char kLiberation[] = "/usr/share/fonts/truetype/liberation/";
const char kDejaVu[] = "/usr/share/fonts/truetype/dejavu/";
const char kSansSerifStrikes[] = "/usr/share/wine/fonts/sserife.fon";
constexpr int kDefaultCell = 16;

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// value * numerator / denominator to the nearest whole number, halves up (all positive here).
long ScaleHalfUp(long value, long numerator, long denominator) {
  return (2 * value * numerator + denominator) / (2 * denominator);
}

void Check(FT_Error error, const std::string& what) {
  if (error != 0) throw Exception("FreeType: " + what + " (Fehler " + std::to_string(error) + ")");
}

}  // namespace

struct TReferenceGlyphs::TLibrary {
  TLibrary() {
    Check(FT_Init_FreeType(&Handle), "start");
    FT_UInt interpreter = TT_INTERPRETER_VERSION_35;
    Check(FT_Property_Set(Handle, "truetype", "interpreter-version", &interpreter),
          "interpreter 35");
  }
  ~TLibrary() { FT_Done_FreeType(Handle); }
  TLibrary(const TLibrary&) = delete;
  TLibrary& operator=(const TLibrary&) = delete;

  FT_Library Handle = nullptr;
};

// One face file opened once, set to the size of each request as it comes.
class TReferenceGlyphs::TSizedFace {
 public:
  TSizedFace(FT_Library library, const std::string& path, int index) {
    Check(FT_New_Face(library, path.c_str(), index, &face_), "open " + path);
    bitmap_ = !FT_IS_SCALABLE(face_);
    if (bitmap_) {
      // A Windows bitmap font's one map is indexed by the code page's bytes themselves.
      if (face_->num_charmaps == 0) throw Exception(path + " has no charmap");
      Check(FT_Set_Charmap(face_, face_->charmaps[0]), "charmap of " + path);
    } else {
      Check(FT_Select_Charmap(face_, FT_ENCODING_UNICODE), "Unicode charmap of " + path);
      FT_ULong length = 0;
      if (FT_Load_Sfnt_Table(face_, TTAG_VDMX, 0, nullptr, &length) == 0 && length > 0)
        throw Exception(path + " has a VDMX table: its cell heights are not worked out here");
    }
  }
  ~TSizedFace() { FT_Done_Face(face_); }
  TSizedFace(const TSizedFace&) = delete;
  TSizedFace& operator=(const TSizedFace&) = delete;

  void SetSize(const TFont& font) {
    if (bitmap_) {
      Check(FT_Select_Size(face_, 0), "strike");
      FT_WinFNT_HeaderRec header;
      Check(FT_Get_WinFNT_Header(face_, &header), "strike header");
      ascent_ = header.ascent;
      cell_ = header.pixel_height;
      extraBold_ = (font.Style & fsBold) != 0 && header.weight < 600 ? 1 : 0;
      averageWidth_ = header.avg_width > 0 ? header.avg_width + extraBold_ : 0;
      return;
    }
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face_, FT_SFNT_OS2));
    if (os2 == nullptr) throw Exception("no OS/2 table");
    const long em = face_->units_per_EM;
    const long winAscent = os2->usWinAscent;
    const long winDescent = os2->usWinDescent;
    long ppem = -static_cast<long>(font.Height);
    if (font.Height >= 0) {
      const long cell = font.Height == 0 ? kDefaultCell : font.Height;
      ppem = std::max(1L, ScaleHalfUp(cell, em, winAscent + winDescent));
    }
    Check(FT_Set_Pixel_Sizes(face_, 0, static_cast<FT_UInt>(ppem)), "size");
    ascent_ = static_cast<int>(ScaleHalfUp(winAscent, ppem, em));
    cell_ = ascent_ + static_cast<int>(ScaleHalfUp(winDescent, ppem, em));
    extraBold_ = 0;  // a bold request names a bold file
    averageWidth_ = os2->version != 0xFFFF && os2->xAvgCharWidth > 0
                        ? static_cast<int>(ScaleHalfUp(os2->xAvgCharWidth, ppem, em))
                        : 0;
  }

  // 0 when the face gives no figure.
  int AverageWidth() const { return averageWidth_; }
  int Ascent() const { return ascent_; }
  int Cell() const { return cell_; }
  bool Synthetic() const { return extraBold_ != 0; }

  // Loads and renders the glyph of `byte`; its advance in whole pixels.
  int Load(unsigned char byte) {
    if (byte < 0x20 || (byte >= 0x7F && byte < 0xA0))
      throw Exception("byte " + std::to_string(byte) + " is not a Latin-1 letter");
    // Latin-1 letters share their numbers with Unicode.
    Check(FT_Load_Char(face_, byte, FT_LOAD_TARGET_MONO), "glyph " + std::to_string(byte));
    if (face_->glyph->format != FT_GLYPH_FORMAT_BITMAP)
      Check(FT_Render_Glyph(face_->glyph, FT_RENDER_MODE_MONO), "render");
    return static_cast<int>((face_->glyph->advance.x + 32) >> 6) + extraBold_;
  }
  // The glyph Load left: whether its pixel (column, row) is ink, and where it stands.
  const FT_Bitmap& Bitmap() const { return face_->glyph->bitmap; }
  int Left() const { return face_->glyph->bitmap_left; }
  int Top() const { return face_->glyph->bitmap_top; }

 private:
  FT_Face face_ = nullptr;
  bool bitmap_ = false;
  int ascent_ = 0;
  int cell_ = 0;
  int extraBold_ = 0;
  int averageWidth_ = 0;
};

TReferenceGlyphs::TReferenceGlyphs() : library_(std::make_unique<TLibrary>()) {}

TReferenceGlyphs::~TReferenceGlyphs() {
  faces_.clear();  // before the library
}

std::pair<std::string, int> TReferenceGlyphs::FaceOf(const TFont& font) {
  const std::string name = Lower(font.Name);
  const bool bold = (font.Style & fsBold) != 0;
  if (name == "arial")
    return {std::string(kLiberation) +
                (bold ? "LiberationSans-Bold.ttf" : "LiberationSans-Regular.ttf"),
            0};
  if (name == "verdana")
    return {std::string(kDejaVu) + (bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf"), 0};
  if (name != "ms sans serif") throw Exception("no stand-in here for " + font.Name);

  // The ANSI strikes of the file, by the size GDI compares: the character height for a request
  // by character height, else the cell.
  const long requested = font.Height < 0   ? -static_cast<long>(font.Height)
                         : font.Height > 0 ? font.Height
                                           : kDefaultCell;
  FT_Face probe = nullptr;
  Check(FT_New_Face(library_->Handle, kSansSerifStrikes, 0, &probe), "open strikes");
  const long count = probe->num_faces;
  FT_Done_Face(probe);
  int fitting = -1;
  long fittingSize = 0;
  int smallest = -1;
  long smallestSize = 0;
  for (long index = 0; index < count; ++index) {
    FT_Face face = nullptr;
    Check(FT_New_Face(library_->Handle, kSansSerifStrikes, index, &face), "open strike");
    FT_WinFNT_HeaderRec header;
    const FT_Error error = FT_Get_WinFNT_Header(face, &header);
    FT_Done_Face(face);
    Check(error, "strike header");
    if (header.charset != FT_WinFNT_ID_CP1252) continue;
    const long size = font.Height < 0 ? header.pixel_height - header.internal_leading
                                      : static_cast<long>(header.pixel_height);
    if (size <= requested && (fitting < 0 || size > fittingSize)) {
      fitting = static_cast<int>(index);
      fittingSize = size;
    }
    if (smallest < 0 || size < smallestSize) {
      smallest = static_cast<int>(index);
      smallestSize = size;
    }
  }
  if (smallest < 0) throw Exception("no ANSI strike in " + std::string(kSansSerifStrikes));
  return {kSansSerifStrikes, fitting >= 0 ? fitting : smallest};
}

TReferenceGlyphs::TSizedFace& TReferenceGlyphs::Sized(const TFont& font) {
  if ((font.Style & (fsItalic | fsStrikeOut)) != 0)
    throw Exception("italic and struck-out text are not worked out here");
  const auto key = FaceOf(font);
  std::unique_ptr<TSizedFace>& face = faces_[key];
  if (!face) face = std::make_unique<TSizedFace>(library_->Handle, key.first, key.second);
  face->SetSize(font);
  return *face;
}

TTextExtent TReferenceGlyphs::Measure(const TFont& font, std::string_view text) {
  TSizedFace& face = Sized(font);
  int width = 0;
  for (const char c : text) width += face.Load(static_cast<unsigned char>(c));
  return {width, face.Cell()};
}

int TReferenceGlyphs::AverageCharWidth(const TFont& font) {
  TSizedFace& face = Sized(font);
  return face.AverageWidth() > 0 ? face.AverageWidth() : face.Load('x');
}

void TReferenceGlyphs::Draw(const TFont& font, std::string_view text, TBitmap& target, int x, int y,
                            const TRect& clip, TColor rgb) {
  if ((font.Style & fsUnderline) != 0) throw Exception("underlined text is only measured here");
  TSizedFace& face = Sized(font);
  if (face.Synthetic()) throw Exception("emboldened strikes are only measured here");
  // Windows keeps glyph pixels inside the character cell.
  TRect area = IntersectRect(clip, target.BoundsRect());
  area.Top = std::max(area.Top, y);
  area.Bottom = std::min(area.Bottom, y + face.Cell());
  const int baseline = y + face.Ascent();
  int pen = x;
  for (const char c : text) {
    const int advance = face.Load(static_cast<unsigned char>(c));
    const FT_Bitmap& bitmap = face.Bitmap();
    if (bitmap.pixel_mode != FT_PIXEL_MODE_MONO || bitmap.pitch < 0)
      throw Exception("FreeType left no monochrome bitmap");
    for (unsigned row = 0; row < bitmap.rows; ++row) {
      const unsigned char* line = bitmap.buffer + static_cast<long>(row) * bitmap.pitch;
      for (unsigned column = 0; column < bitmap.width; ++column) {
        if ((line[column / 8] & (0x80u >> (column % 8))) == 0) continue;
        const TPoint p{pen + face.Left() + static_cast<int>(column),
                       baseline - face.Top() + static_cast<int>(row)};
        if (area.Contains(p)) target.SetPixel(p.X, p.Y, rgb);
      }
    }
    pen += advance;
  }
}
