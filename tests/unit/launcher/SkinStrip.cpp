#include "SkinStrip.h"

#include <png.h>

#include <string>

#include "Exceptions.h"

namespace {

std::vector<std::uint8_t> ReadPng(const std::string& path, png_uint_32 format, int width,
                                  int height) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_file(&image, path.c_str()) == 0)
    throw Exception("nicht lesbar: " + path);
  if (image.width != static_cast<png_uint_32>(width) ||
      image.height != static_cast<png_uint_32>(height)) {
    png_image_free(&image);
    throw Exception("unerwartete Größe: " + path);
  }
  image.format = format;
  std::vector<std::uint8_t> pixels(PNG_IMAGE_SIZE(image));
  if (png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr) == 0)
    throw Exception("nicht lesbar: " + path);
  return pixels;
}

}  // namespace

TSkinStrip::TSkinStrip()
    : rgb_(ReadPng(TAVRINOR_ARTWORK_DIR "/skin-strip.png", PNG_FORMAT_RGB, kWidth, kHeight)),
      mask_(
          ReadPng(TAVRINOR_ARTWORK_DIR "/skin-strip-mask.png", PNG_FORMAT_GRAY, kWidth, kHeight)) {}

TColor TSkinStrip::Pixel(int x, int y) const {
  const std::size_t at = (static_cast<std::size_t>(y) * kWidth + static_cast<std::size_t>(x)) * 3;
  return RGB(rgb_.at(at), rgb_.at(at + 1), rgb_.at(at + 2));
}

bool TSkinStrip::SeeThrough(int x, int y) const {
  return mask_.at(static_cast<std::size_t>(y) * kWidth + static_cast<std::size_t>(x)) == 255;
}
