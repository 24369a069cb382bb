#include "Artwork.h"

#include <filesystem>
#include <fstream>

#include "Background.h"
#include "Exceptions.h"
#include "HandCursor.h"
#include "Icon.h"
#include "IconFile.h"
#include "ImageCodec.h"
#include "RawImage.h"
#include "SkinStrip.h"

namespace {
void WriteFile(const std::filesystem::path& path, const TBytes& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  out.close();
  if (!out) throw Exception("Kann nicht schreiben: " + path.string());
}
}  // namespace

TBitmap TArtwork::Background(const std::string& fontPath) {
  return TBackground(fontPath).Paint();
}

TMaskedImage TArtwork::Icon() {
  return TIcon::Make();
}

TMaskedImage TArtwork::SkinStrip() {
  return TSkinStrip::Make();
}

void TArtwork::WriteAll(const std::string& folder, const std::string& fontPath) {
  const std::filesystem::path dir(folder);
  std::filesystem::create_directories(dir);

  WriteFile(dir / "background.jpg",
            TImageCodec::EncodeProgressiveJpeg(Background(fontPath), kJpegQuality));

  const TMaskedImage icon = Icon();
  WriteFile(dir / "icon.png", TImageCodec::EncodePngRgba(icon.Image, icon.Mask));
  WriteFile(dir / "icon.ico", TIconFile::Encode(icon));
  WriteFile(dir / "icon.bgra", TRawImage::Bgra(icon));

  WriteFile(dir / "hand.cur", THandCursor::Encode());

  const TMaskedImage strip = SkinStrip();
  WriteFile(dir / "skin-strip.png", TImageCodec::EncodePngRgb(strip.Image));
  WriteFile(dir / "skin-strip-mask.png", TImageCodec::EncodePngMask(strip.Mask));
  WriteFile(dir / "skin-strip.bgr", TRawImage::Bgr(strip.Image));
  WriteFile(dir / "skin-strip-mask.pbm", TRawImage::Pbm(strip.Mask));
}
