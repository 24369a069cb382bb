#include "JPEGDecoder.h"

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

// jpeglib.h needs FILE and size_t declared before it.
#include <jerror.h>
#include <jpeglib.h>

#include "Exceptions.h"

namespace {

// libjpeg reports a fatal error by calling error_exit, which must not return. We take the
// remedy libjpeg documents for C: error_exit formats libjpeg's message into the error manager
// and longjmps back to the setjmp in RunGuarded, which returns false; the caller then throws
// EJPEG with that message. The jump crosses only libjpeg's own C frames and one step function
// whose locals are plain pointers and integers, so no C++ destructor is skipped (skipping one
// is what would make the jump undefined). Every C++ object a step touches (the input bytes,
// the bitmap) is created before the step and outlives it. Throwing straight out of error_exit
// instead would unwind through C code that need not carry unwind tables (the 32-bit Windows
// build), which is not portable.
struct ErrorManager {
  jpeg_error_mgr pub;  // first member: libjpeg sees only this part
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
};

void ErrorExit(j_common_ptr cinfo) {
  ErrorManager* err = reinterpret_cast<ErrorManager*>(cinfo->err);
  (*cinfo->err->format_message)(cinfo, err->message);
  std::longjmp(err->jump, 1);
}

// Warnings ("corrupt data", "extraneous bytes") are counted by libjpeg but never printed.
void OutputMessage(j_common_ptr) {}

// The whole picture is in memory from the start, so a request for more bytes means the data
// ended before the picture did: an error, not the "fake end marker" of a file source.
void InitSource(j_decompress_ptr) {}
boolean FillInputBuffer(j_decompress_ptr cinfo) {
  ERREXIT(cinfo, JERR_INPUT_EOF);
  return FALSE;
}
void SkipInputData(j_decompress_ptr cinfo, long count) {
  if (count <= 0) return;
  jpeg_source_mgr* src = cinfo->src;
  if (static_cast<unsigned long>(count) > src->bytes_in_buffer) ERREXIT(cinfo, JERR_INPUT_EOF);
  src->next_input_byte += count;
  src->bytes_in_buffer -= static_cast<std::size_t>(count);
}
void TermSource(j_decompress_ptr) {}

using Step = void (*)(j_decompress_ptr cinfo, void* context);

bool RunGuarded(j_decompress_ptr cinfo, Step step, void* context) {
  ErrorManager* err = reinterpret_cast<ErrorManager*>(cinfo->err);
  if (setjmp(err->jump) != 0) return false;
  step(cinfo, context);
  return true;
}

// Where decoded rows go: row y starts at first + y * stride.
struct RowTarget {
  std::uint8_t* first;
  std::size_t stride;
};

void CreateStep(j_decompress_ptr cinfo, void*) {
  jpeg_create_decompress(cinfo);
}
void HeaderStep(j_decompress_ptr cinfo, void*) {
  jpeg_read_header(cinfo, TRUE);
}
void StartStep(j_decompress_ptr cinfo, void*) {
  jpeg_start_decompress(cinfo);
}
void FinishStep(j_decompress_ptr cinfo, void*) {
  jpeg_finish_decompress(cinfo);
}

// Reads every row into the target as libjpeg puts it out.
void RowsStep(j_decompress_ptr cinfo, void* context) {
  const RowTarget* target = static_cast<const RowTarget*>(context);
  while (cinfo->output_scanline < cinfo->output_height) {
    JSAMPROW row =
        target->first + static_cast<std::size_t>(cinfo->output_scanline) * target->stride;
    if (jpeg_read_scanlines(cinfo, &row, 1) != 1) ERREXIT(cinfo, JERR_INPUT_EOF);
  }
}

// One decompression object over a block of bytes, destroyed however we leave.
class Decompressor {
 public:
  Decompressor(const std::uint8_t* data, std::size_t size) {
    std::memset(&cinfo_, 0, sizeof cinfo_);
    std::memset(&err_, 0, sizeof err_);
    cinfo_.err = jpeg_std_error(&err_.pub);
    err_.pub.error_exit = ErrorExit;
    err_.pub.output_message = OutputMessage;
    if (!RunGuarded(&cinfo_, CreateStep, nullptr)) {
      jpeg_destroy_decompress(&cinfo_);
      throw EJPEG(err_.message);
    }
    source_.next_input_byte = data;
    source_.bytes_in_buffer = data != nullptr ? size : 0;
    source_.init_source = InitSource;
    source_.fill_input_buffer = FillInputBuffer;
    source_.skip_input_data = SkipInputData;
    source_.resync_to_restart = jpeg_resync_to_restart;
    source_.term_source = TermSource;
    cinfo_.src = &source_;
  }
  ~Decompressor() { jpeg_destroy_decompress(&cinfo_); }
  Decompressor(const Decompressor&) = delete;
  Decompressor& operator=(const Decompressor&) = delete;

  void Run(Step step, void* context = nullptr) {
    if (!RunGuarded(&cinfo_, step, context)) throw EJPEG(err_.message);
  }
  jpeg_decompress_struct& Info() { return cinfo_; }

  // Reads and checks the header, leaving the object ready for decompression.
  TJPEGHeader ReadHeader() {
    Run(HeaderStep);
    TJPEGHeader header;
    const long long width = cinfo_.image_width;
    const long long height = cinfo_.image_height;
    if (width > TJPEGDecoder::MaxSide || height > TJPEGDecoder::MaxSide ||
        width * height > TJPEGDecoder::MaxPixels)
      throw EJPEG("JPEG-Bild zu gro\337: " + std::to_string(width) + " x " +
                  std::to_string(height) + " Pixel");
    header.Width = static_cast<int>(width);
    header.Height = static_cast<int>(height);
    header.Components = cinfo_.num_components;
    header.Progressive = cinfo_.progressive_mode != FALSE;
    switch (cinfo_.jpeg_color_space) {
      case JCS_GRAYSCALE:
        header.ColorSpace = jcsGrayscale;
        break;
      case JCS_RGB:
        header.ColorSpace = jcsRGB;
        break;
      case JCS_YCbCr:
        header.ColorSpace = jcsYCbCr;
        break;
      case JCS_CMYK:
        header.ColorSpace = jcsCMYK;
        break;
      case JCS_YCCK:
        header.ColorSpace = jcsYCCK;
        break;
      default:
        header.ColorSpace = jcsUnknown;
        break;
    }
    if (header.ColorSpace != jcsGrayscale && header.ColorSpace != jcsRGB &&
        header.ColorSpace != jcsYCbCr)
      throw EJPEG("JPEG-Farbraum wird nicht unterst\374tzt (" +
                  std::to_string(cinfo_.num_components) + " Komponenten)");
    return header;
  }

 private:
  jpeg_decompress_struct cinfo_;
  ErrorManager err_;
  jpeg_source_mgr source_{};
};

}  // namespace

TJPEGHeader TJPEGDecoder::ReadHeader(const std::uint8_t* data, std::size_t size) {
  Decompressor decompressor(data, size);
  return decompressor.ReadHeader();
}

TBitmap TJPEGDecoder::Decode24(const std::uint8_t* data, std::size_t size) {
  Decompressor decompressor(data, size);
  decompressor.ReadHeader();
  // A 24-bit row holds B, G, R: libjpeg-turbo's colour conversion writes that order itself,
  // grey pictures included, with the very values it gives as R, G, B.
  decompressor.Info().out_color_space = JCS_EXT_BGR;
  decompressor.Run(StartStep);
  const jpeg_decompress_struct& info = decompressor.Info();
  TBitmap bitmap(static_cast<int>(info.output_width), static_cast<int>(info.output_height),
                 pf24bit);
  if (bitmap.Empty()) return bitmap;
  RowTarget target{bitmap.ScanLine(0), static_cast<std::size_t>(bitmap.Stride())};
  decompressor.Run(RowsStep, &target);
  decompressor.Run(FinishStep);
  return bitmap;
}

TBitmap TJPEGDecoder::Decode8(const std::uint8_t* data, std::size_t size, int colors) {
  Decompressor decompressor(data, size);
  decompressor.ReadHeader();
  jpeg_decompress_struct& info = decompressor.Info();
  info.quantize_colors = TRUE;
  info.desired_number_of_colors = colors;
  info.two_pass_quantize = TRUE;
  info.dither_mode = JDITHER_FS;
  // For colour output this runs the quantiser's first pass over the whole picture.
  decompressor.Run(StartStep);
  std::vector<TColor> palette(static_cast<std::size_t>(info.actual_number_of_colors));
  for (std::size_t i = 0; i < palette.size(); ++i) {
    const int r = info.colormap[0][i];
    palette[i] = info.out_color_components == 3 ? RGB(r, info.colormap[1][i], info.colormap[2][i])
                                                : RGB(r, r, r);
  }
  TBitmap bitmap(static_cast<int>(info.output_width), static_cast<int>(info.output_height), pf8bit);
  bitmap.SetPalette(std::move(palette));
  if (bitmap.Empty()) return bitmap;
  RowTarget target{bitmap.ScanLine(0), static_cast<std::size_t>(bitmap.Stride())};
  decompressor.Run(RowsStep, &target);
  decompressor.Run(FinishStep);
  return bitmap;
}
