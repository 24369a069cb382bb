#pragma once
// The floor programs' picture: decoded once with libjpeg's defaults, as plainly as a program can,
// into rows of the layout their window system takes without another pass.

// libjpeg's header needs FILE and size_t declared first.
#include <cstddef>
#include <cstdio>

#include <jpeglib.h>

#include <csetjmp>
#include <vector>

struct TFloorPicture {
  int width = 0;
  int height = 0;
  int stride = 0;  // bytes from one row to the next
  std::vector<unsigned char> pixels;
};

namespace floor_picture_detail {
struct JpegError {
  jpeg_error_mgr manager;
  std::jmp_buf escape;
};

[[noreturn]] inline void OnJpegError(j_common_ptr info) {
  std::longjmp(reinterpret_cast<JpegError*>(info->err)->escape, 1);
}
}  // namespace floor_picture_detail

// Three bytes a pixel in `order` (JCS_RGB, JCS_EXT_BGR...), each row padded to a multiple of
// `rowAlignment` bytes. False for a picture libjpeg refuses.
// Plain data only between setjmp and longjmp: nothing here needs unwinding.
inline bool DecodeFloorPicture(const unsigned char* data, unsigned long size, J_COLOR_SPACE order,
                               int rowAlignment, TFloorPicture& picture) {
  using floor_picture_detail::JpegError;
  jpeg_decompress_struct info{};
  JpegError error{};
  info.err = jpeg_std_error(&error.manager);
  error.manager.error_exit = floor_picture_detail::OnJpegError;
  if (setjmp(error.escape) != 0) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, data, size);
  jpeg_read_header(&info, TRUE);
  info.out_color_space = order;
  jpeg_start_decompress(&info);
  picture.width = static_cast<int>(info.output_width);
  picture.height = static_cast<int>(info.output_height);
  picture.stride = (picture.width * 3 + rowAlignment - 1) / rowAlignment * rowAlignment;
  picture.pixels.resize(static_cast<std::size_t>(picture.stride) * picture.height);
  while (info.output_scanline < info.output_height) {
    JSAMPROW row =
        picture.pixels.data() + static_cast<std::size_t>(info.output_scanline) * picture.stride;
    jpeg_read_scanlines(&info, &row, 1);
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  return true;
}
