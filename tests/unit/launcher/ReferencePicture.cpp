#include "ReferencePicture.h"

#include <cstdio>
// jpeglib.h needs FILE and size_t declared first.
#include <jpeglib.h>

#include <memory>

#include "Exceptions.h"

namespace {

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};

struct Decompressor {
  jpeg_decompress_struct info{};
  jpeg_error_mgr error{};
  Decompressor() {
    info.err = jpeg_std_error(&error);
    // A broken picture ends the test program with libjpeg's own message; it is generated at
    // build time, so that never happens quietly.
    jpeg_create_decompress(&info);
  }
  ~Decompressor() { jpeg_destroy_decompress(&info); }
  Decompressor(const Decompressor&) = delete;
  Decompressor& operator=(const Decompressor&) = delete;
};

}  // namespace

TReferencePicture::TReferencePicture() {
  const std::unique_ptr<std::FILE, FileCloser> file(
      std::fopen(TAVRINOR_ARTWORK_DIR "/background.jpg", "rb"));
  if (!file) throw Exception("background.jpg fehlt");
  Decompressor d;
  jpeg_stdio_src(&d.info, file.get());
  jpeg_read_header(&d.info, TRUE);
  d.info.out_color_space = JCS_RGB;
  jpeg_start_decompress(&d.info);
  width_ = static_cast<int>(d.info.output_width);
  height_ = static_cast<int>(d.info.output_height);
  rgb_.resize(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 3);
  while (d.info.output_scanline < d.info.output_height) {
    JSAMPROW row = rgb_.data() + static_cast<std::size_t>(d.info.output_scanline) *
                                     static_cast<std::size_t>(width_) * 3;
    jpeg_read_scanlines(&d.info, &row, 1);
  }
  jpeg_finish_decompress(&d.info);
}

TColor TReferencePicture::Pixel(int x, int y) const {
  const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                          static_cast<std::size_t>(x)) *
                         3;
  return RGB(rgb_.at(at), rgb_.at(at + 1), rgb_.at(at + 2));
}
