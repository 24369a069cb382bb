#include "ImageCodec.h"

#include <png.h>

#include <jpeglib.h>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "Exceptions.h"

namespace {

// libjpeg reports faults through error_exit, which must not return; a longjmp back to the
// encoder is the documented way out. No C++ object is created between setjmp and longjmp.
struct TJpegErrorManager {
  jpeg_error_mgr Base;
  std::jmp_buf Escape;
  char Message[JMSG_LENGTH_MAX];
};

void JpegErrorExit(j_common_ptr info) {
  auto* manager = reinterpret_cast<TJpegErrorManager*>(info->err);
  (*info->err->format_message)(info, manager->Message);
  std::longjmp(manager->Escape, 1);
}

struct TFreeDeleter {
  void operator()(unsigned char* p) const { std::free(p); }
};

// Row-packed R, G, B without the bitmap's row padding, as libjpeg and libpng read it.
std::vector<std::uint8_t> PackedRgb(const TBitmap& picture) {
  std::vector<std::uint8_t> rgb(static_cast<std::size_t>(picture.Width()) * picture.Height() * 3);
  std::size_t o = 0;
  for (int y = 0; y < picture.Height(); ++y)
    for (int x = 0; x < picture.Width(); ++x) {
      const TColor c = picture.Pixel(x, y);
      rgb[o++] = static_cast<std::uint8_t>(GetRValue(c));
      rgb[o++] = static_cast<std::uint8_t>(GetGValue(c));
      rgb[o++] = static_cast<std::uint8_t>(GetBValue(c));
    }
  return rgb;
}

// Returns false and fills `message` when libjpeg fails. Kept free of C++ objects because
// of the longjmp.
bool CompressJpeg(const std::uint8_t* rgb, int width, int height, int quality, unsigned char** out,
                  unsigned long* outSize, char* message) {
  jpeg_compress_struct info;
  TJpegErrorManager errors;
  info.err = jpeg_std_error(&errors.Base);
  errors.Base.error_exit = JpegErrorExit;
  if (setjmp(errors.Escape)) {
    std::snprintf(message, JMSG_LENGTH_MAX, "%s", errors.Message);
    jpeg_destroy_compress(&info);
    return false;
  }
  jpeg_create_compress(&info);
  jpeg_mem_dest(&info, out, outSize);
  info.image_width = static_cast<JDIMENSION>(width);
  info.image_height = static_cast<JDIMENSION>(height);
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  jpeg_set_defaults(&info);  // YCbCr, 4:2:0, JFIF 1.01 marker
  jpeg_set_quality(&info, quality, TRUE);
  jpeg_simple_progression(&info);
  info.write_JFIF_header = TRUE;
  info.JFIF_major_version = 1;
  info.JFIF_minor_version = 1;
  info.density_unit = 1;  // dots per inch
  info.X_density = 72;
  info.Y_density = 72;
  info.dct_method = JDCT_ISLOW;  // the same coefficients on every machine
  jpeg_start_compress(&info, TRUE);
  while (info.next_scanline < info.image_height) {
    JSAMPROW row =
        const_cast<JSAMPROW>(rgb + static_cast<std::size_t>(info.next_scanline) * width * 3);
    jpeg_write_scanlines(&info, &row, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  return true;
}

TBytes EncodePng(png_uint_32 format, int width, int height,
                 const std::vector<std::uint8_t>& pixels) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = format;
  png_alloc_size_t size = 0;
  if (!png_image_write_to_memory(&image, nullptr, &size, 0, pixels.data(), 0, nullptr))
    throw Exception(std::string("PNG: ") + image.message);
  TBytes bytes(size);
  if (!png_image_write_to_memory(&image, bytes.data(), &size, 0, pixels.data(), 0, nullptr))
    throw Exception(std::string("PNG: ") + image.message);
  bytes.resize(size);
  png_image_free(&image);
  return bytes;
}

bool SeeThrough(const TBitmap& mask, int x, int y) {
  return mask.Pixel(x, y) == clWhite;
}

}  // namespace

TBytes TImageCodec::EncodeProgressiveJpeg(const TBitmap& picture, int quality) {
  const std::vector<std::uint8_t> rgb = PackedRgb(picture);
  unsigned char* raw = nullptr;
  unsigned long size = 0;
  char message[JMSG_LENGTH_MAX] = {};
  const bool ok =
      CompressJpeg(rgb.data(), picture.Width(), picture.Height(), quality, &raw, &size, message);
  const std::unique_ptr<unsigned char, TFreeDeleter> owned(raw);
  if (!ok) throw Exception(std::string("JPEG: ") + message);
  return TBytes(raw, raw + size);
}

TBytes TImageCodec::EncodePngRgb(const TBitmap& picture) {
  return EncodePng(PNG_FORMAT_RGB, picture.Width(), picture.Height(), PackedRgb(picture));
}

TBytes TImageCodec::EncodePngRgba(const TBitmap& picture, const TBitmap& mask) {
  std::vector<std::uint8_t> rgba;
  rgba.reserve(static_cast<std::size_t>(picture.Width()) * picture.Height() * 4);
  for (int y = 0; y < picture.Height(); ++y)
    for (int x = 0; x < picture.Width(); ++x) {
      const TColor c = picture.Pixel(x, y);
      const bool clear = SeeThrough(mask, x, y);
      rgba.push_back(clear ? 0 : static_cast<std::uint8_t>(GetRValue(c)));
      rgba.push_back(clear ? 0 : static_cast<std::uint8_t>(GetGValue(c)));
      rgba.push_back(clear ? 0 : static_cast<std::uint8_t>(GetBValue(c)));
      rgba.push_back(clear ? 0 : 255);
    }
  return EncodePng(PNG_FORMAT_RGBA, picture.Width(), picture.Height(), rgba);
}

TBytes TImageCodec::EncodePngMask(const TBitmap& mask) {
  std::vector<std::uint8_t> grey;
  grey.reserve(static_cast<std::size_t>(mask.Width()) * mask.Height());
  for (int y = 0; y < mask.Height(); ++y)
    for (int x = 0; x < mask.Width(); ++x) grey.push_back(SeeThrough(mask, x, y) ? 255 : 0);
  return EncodePng(PNG_FORMAT_GRAY, mask.Width(), mask.Height(), grey);
}
