#include "ArtworkImport.h"

#include <png.h>
#include <setjmp.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

// jpeglib.h needs FILE and size_t declared first.
#include <jpeglib.h>

namespace fs = std::filesystem;

namespace {

const char* const kPictureFile = "background.jpg";
const char* const kStripFile = "buttons.png";
const char* const kIconFile = "icon.ico";

std::string Pos(int x, int y) {
  return "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
}

std::string Size(int w, int h) {
  return std::to_string(w) + " x " + std::to_string(h);
}

// --- The picture: decoded whole by libjpeg, which reports truncation only as a warning ---

struct JpegErrors {
  jpeg_error_mgr Mgr;
  jmp_buf Jump;
  char Message[JMSG_LENGTH_MAX];
  int Warnings;
};

void JpegFail(j_common_ptr info) {
  auto* errors = reinterpret_cast<JpegErrors*>(info->err);
  (*info->err->format_message)(info, errors->Message);
  longjmp(errors->Jump, 1);
}

void JpegMessage(j_common_ptr info, int level) {
  auto* errors = reinterpret_cast<JpegErrors*>(info->err);
  // Level -1 is corrupt data (a premature end among it), which libjpeg covers over with grey.
  if (level < 0 && errors->Warnings++ == 0) (*info->err->format_message)(info, errors->Message);
}

struct JpegFacts {
  bool Read = false;  // the header was read
  int Width = 0, Height = 0, Components = 0;
  J_COLOR_SPACE Space = JCS_UNKNOWN;
  bool Progressive = false;
  bool Complete = false;  // decoded to the end without a warning
  char Message[JMSG_LENGTH_MAX] = {};
};

// Plain C data only between setjmp and longjmp.
void ReadJpeg(const TArtBytes& bytes, JpegFacts& facts, std::vector<JSAMPLE>& row) {
  jpeg_decompress_struct info;
  JpegErrors errors;
  std::memset(&errors, 0, sizeof errors);
  info.err = jpeg_std_error(&errors.Mgr);
  errors.Mgr.error_exit = JpegFail;
  errors.Mgr.emit_message = JpegMessage;
  if (setjmp(errors.Jump)) {
    std::memcpy(facts.Message, errors.Message, sizeof facts.Message);
    jpeg_destroy_decompress(&info);
    return;
  }
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
  jpeg_read_header(&info, TRUE);
  facts.Read = true;
  facts.Width = static_cast<int>(info.image_width);
  facts.Height = static_cast<int>(info.image_height);
  facts.Components = info.num_components;
  facts.Space = info.jpeg_color_space;
  facts.Progressive = info.progressive_mode != 0;
  if (facts.Components == 3 && facts.Width == TArtworkImport::kPictureWidth &&
      facts.Height == TArtworkImport::kPictureHeight) {
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    JSAMPROW rows[1] = {row.data()};
    while (info.output_scanline < info.output_height) jpeg_read_scanlines(&info, rows, 1);
    jpeg_finish_decompress(&info);
    facts.Complete = errors.Warnings == 0;
    std::memcpy(facts.Message, errors.Message, sizeof facts.Message);
  }
  jpeg_destroy_decompress(&info);
}

// --- The strip and the icon's PNG forms, through libpng's simplified interface ---

bool DecodePng(const TArtBytes& bytes, TArtRgba& out, std::string& error) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
    error = image.message;
    return false;
  }
  image.format = PNG_FORMAT_RGBA;
  out.Width = static_cast<int>(image.width);
  out.Height = static_cast<int>(image.height);
  out.Rgba.assign(PNG_IMAGE_SIZE(image), 0);
  if (!png_image_finish_read(&image, nullptr, out.Rgba.data(), 0, nullptr)) {
    error = image.message;
    png_image_free(&image);
    return false;
  }
  return true;
}

void WritePng(const fs::path& path, int width, int height, png_uint_32 format,
              const TArtBytes& pixels) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = format;
  if (!png_image_write_to_file(&image, path.string().c_str(), 0, pixels.data(), 0, nullptr))
    throw std::runtime_error("cannot write " + path.string() + ": " + image.message);
}

// --- The icon file: a directory of images, each a PNG or a BMP without its file header ---

unsigned U16(const TArtBytes& b, std::size_t at) {
  return static_cast<unsigned>(b[at] | (b[at + 1] << 8));
}

std::uint32_t U32(const TArtBytes& b, std::size_t at) {
  return static_cast<std::uint32_t>(b[at]) | (static_cast<std::uint32_t>(b[at + 1]) << 8) |
         (static_cast<std::uint32_t>(b[at + 2]) << 16) |
         (static_cast<std::uint32_t>(b[at + 3]) << 24);
}

struct IconImage {
  int Width = 0, Height = 0, Bits = 0;
  std::size_t Offset = 0, Bytes = 0;
  std::size_t HeaderSize = 0, Colours = 0;
};

// Reads the directory and every image's header; returns the problem, empty when sound.
std::string ReadIconDirectory(const TArtBytes& b, std::vector<IconImage>& images) {
  if (b.size() < 6 || U16(b, 0) != 0 || U16(b, 2) != 1 || U16(b, 4) == 0)
    return "is not a Windows icon file (no icon directory at its start)";
  const unsigned count = U16(b, 4);
  if (b.size() < 6 + 16u * count)
    return "is truncated: its directory lists " + std::to_string(count) +
           " images but the file ends";
  for (unsigned i = 0; i < count; ++i) {
    const std::size_t at = 6 + 16u * i;
    IconImage image;
    image.Width = b[at] ? b[at] : 256;
    image.Height = b[at + 1] ? b[at + 1] : 256;
    image.Bytes = U32(b, at + 8);
    image.Offset = U32(b, at + 12);
    const std::string name =
        "image " + std::to_string(i + 1) + " (" + Size(image.Width, image.Height) + ")";
    if (image.Offset > b.size() || image.Bytes > b.size() - image.Offset)
      return "is truncated: " + name + " lies beyond the end of the file";
    static const std::uint8_t kPng[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (image.Bytes >= sizeof kPng &&
        std::equal(std::begin(kPng), std::end(kPng), b.begin() + static_cast<long>(image.Offset)))
      return "holds " + name +
             " PNG-compressed, which Windows before Vista cannot read: store every image "
             "uncompressed (BMP)";
    if (image.Bytes < 40 || U32(b, image.Offset) < 40)
      return "is damaged: " + name + " has no bitmap header";
    const std::size_t h = image.Offset;
    image.HeaderSize = U32(b, h);
    const auto biWidth = static_cast<std::int32_t>(U32(b, h + 4));
    const auto biHeight = static_cast<std::int32_t>(U32(b, h + 8));
    image.Bits = static_cast<int>(U16(b, h + 14));
    const std::uint32_t compression = U32(b, h + 16);
    const std::uint32_t used = U32(b, h + 32);
    if (biWidth != image.Width || biHeight != 2 * image.Height)
      return "is damaged: " + name + " has a bitmap of " + std::to_string(biWidth) + " x " +
             std::to_string(biHeight) + " (colour and mask rows)";
    if (U16(b, h + 12) != 1 || (image.Bits != 1 && image.Bits != 4 && image.Bits != 8 &&
                                image.Bits != 24 && image.Bits != 32))
      return "is damaged: " + name + " has " + std::to_string(image.Bits) + " bits per pixel";
    if (compression != 0) return "holds " + name + " compressed; Windows icons are uncompressed";
    if (image.Bits <= 8) image.Colours = used ? used : (std::size_t{1} << image.Bits);
    if (image.Colours > 256) return "is damaged: " + name + " has a colour table too large";
    const std::size_t colourRow =
        ((static_cast<std::size_t>(image.Width) * image.Bits + 31) / 32) * 4;
    const std::size_t maskRow = ((static_cast<std::size_t>(image.Width) + 31) / 32) * 4;
    const std::size_t need = image.HeaderSize + image.Colours * 4 +
                             (colourRow + maskRow) * static_cast<std::size_t>(image.Height);
    if (image.HeaderSize > image.Bytes || need > image.Bytes)
      return "is truncated: " + name + " is shorter than its pixels";
    images.push_back(image);
  }
  return "";
}

TArtBytes ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot be read");
  TArtBytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) throw std::runtime_error("cannot be read");
  return bytes;
}

void WriteFile(const fs::path& path, const TArtBytes& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  out.close();
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace

std::string TArtworkImport::CheckPicture(const TArtBytes& jpeg) {
  JpegFacts facts;
  std::vector<JSAMPLE> row(static_cast<std::size_t>(kPictureWidth) * 3);
  ReadJpeg(jpeg, facts, row);
  if (!facts.Read)
    return std::string("is not a JPEG picture that libjpeg can read (libjpeg: ") + facts.Message +
           ")";
  if (facts.Components == 1) return "is a greyscale picture; the window needs a colour one (RGB)";
  if (facts.Components == 4)
    return "is a CMYK picture; the window needs an RGB one (three components, YCbCr or RGB)";
  if (facts.Components != 3)
    return "has " + std::to_string(facts.Components) +
           " colour components; the window needs three (RGB)";
  if (facts.Width != kPictureWidth || facts.Height != kPictureHeight)
    return "is " + Size(facts.Width, facts.Height) + " pixels; the window needs " +
           Size(kPictureWidth, kPictureHeight);
  if (!facts.Complete)
    return std::string("is truncated or damaged (libjpeg: ") + facts.Message + ")";
  return "";
}

TArtRgba TArtworkImport::DecodeStrip(const TArtBytes& png) {
  TArtRgba image;
  std::string error;
  if (!DecodePng(png, image, error)) throw std::runtime_error("is not a PNG image (" + error + ")");
  return image;
}

std::string TArtworkImport::CheckStrip(const TArtBytes& png) {
  TArtRgba strip;
  std::string error;
  if (!DecodePng(png, strip, error))
    return "is not a PNG image that libpng can read (libpng: " + error + ")";
  if (strip.Width != kStripWidth || strip.Height != kStripHeight)
    return "is " + Size(strip.Width, strip.Height) + " pixels; the buttons need " +
           Size(kStripWidth, kStripHeight) + " (four bands of 20 rows)";
  const int bandHeight = kStripHeight / kBands;
  bool opaqueInBand[kBands] = {};
  for (int y = 0; y < strip.Height; ++y)
    for (int x = 0; x < strip.Width; ++x) {
      const std::uint8_t a = strip.Rgba[(static_cast<std::size_t>(y) * strip.Width + x) * 4 + 3];
      if (a != 0 && a != 255)
        return "has pixel " + Pos(x, y) + " half-transparent (alpha " + std::to_string(a) +
               "); the buttons' mask is 1-bit: each pixel's alpha must be 0 (see-through) or 255 "
               "(opaque)";
      if (a == 255) opaqueInBand[y / bandHeight] = true;
    }
  static const char* const kLooks[kBands] = {"normal", "hot", "pressed", "disabled"};
  for (int band = 0; band < kBands; ++band)
    if (!opaqueInBand[band])
      return "has no opaque pixel in band " + std::to_string(band) + " (rows " +
             std::to_string(band * bandHeight) + " to " +
             std::to_string(band * bandHeight + bandHeight - 1) + ", the " + kLooks[band] +
             " look): a button would show nothing there";
  for (int y = 0; y < strip.Height; ++y)
    for (int x = 0; x < strip.Width; ++x) {
      const std::uint8_t* p = &strip.Rgba[(static_cast<std::size_t>(y) * strip.Width + x) * 4];
      if (p[3] == 0 && (x == kRoundWidth + 1 || x == kRoundWidth + 2))
        return "has pixel " + Pos(x, y) + " see-through, but columns " +
               std::to_string(kRoundWidth + 1) + " and " + std::to_string(kRoundWidth + 2) +
               " fill the middle of a button, where see-through shows white";
      // The buttons compose on a surface of this colour and leave it out when copying.
      if (p[3] == 255 && p[0] == 70 && p[1] == 95 && p[2] == 135)
        return "has pixel " + Pos(x, y) +
               " in RGB (70, 95, 135), the colour the buttons treat as see-through; it would "
               "show as a hole: shift it by one shade";
    }
  return "";
}

std::string TArtworkImport::CheckIcon(const TArtBytes& ico) {
  std::vector<IconImage> images;
  const std::string problem = ReadIconDirectory(ico, images);
  if (!problem.empty()) return problem;
  std::string sizes;
  bool has16 = false, has32 = false;
  for (const IconImage& image : images) {
    has16 = has16 || (image.Width == 16 && image.Height == 16);
    has32 = has32 || (image.Width == 32 && image.Height == 32);
    sizes += (sizes.empty() ? "" : ", ") + Size(image.Width, image.Height);
  }
  if (!has16 || !has32)
    return std::string("holds no ") + (!has16 ? "16 x 16" : "32 x 32") + " image (it holds " +
           sizes + "); Windows 95 shows a 16 x 16 and a 32 x 32 image";
  return "";
}

TArtRgba TArtworkImport::DecodeIcon32(const TArtBytes& ico) {
  std::vector<IconImage> images;
  if (!ReadIconDirectory(ico, images).empty()) throw std::runtime_error("is not a sound icon");
  const IconImage* best = nullptr;
  for (const IconImage& image : images)
    if (image.Width == 32 && image.Height == 32 && (!best || image.Bits > best->Bits))
      best = &image;
  if (!best) throw std::runtime_error("holds no 32 x 32 image");
  const IconImage& im = *best;
  const std::size_t palette = im.Offset + im.HeaderSize;
  const std::size_t colours = palette + im.Colours * 4;
  const std::size_t colourRow = ((static_cast<std::size_t>(im.Width) * im.Bits + 31) / 32) * 4;
  const std::size_t mask = colours + colourRow * static_cast<std::size_t>(im.Height);
  const std::size_t maskRow = ((static_cast<std::size_t>(im.Width) + 31) / 32) * 4;
  // A 32-bit image whose alpha is all zero is an old one that relies on its AND mask alone.
  bool alpha = false;
  if (im.Bits == 32)
    for (int y = 0; y < im.Height && !alpha; ++y)
      for (int x = 0; x < im.Width && !alpha; ++x)
        alpha = ico[colours + colourRow * static_cast<std::size_t>(y) + 4u * x + 3] != 0;
  TArtRgba out;
  out.Width = im.Width;
  out.Height = im.Height;
  out.Rgba.assign(static_cast<std::size_t>(im.Width) * im.Height * 4, 0);
  for (int y = 0; y < im.Height; ++y) {
    const std::size_t row = colours + colourRow * static_cast<std::size_t>(im.Height - 1 - y);
    const std::size_t maskAt = mask + maskRow * static_cast<std::size_t>(im.Height - 1 - y);
    for (int x = 0; x < im.Width; ++x) {
      std::uint8_t r, g, b, a = 255;
      if (im.Bits <= 8) {
        const int perByte = 8 / im.Bits;
        const int shift = 8 - im.Bits * (x % perByte + 1);
        const unsigned index =
            (ico[row + static_cast<std::size_t>(x / perByte)] >> shift) & ((1u << im.Bits) - 1);
        if (index >= im.Colours) throw std::runtime_error("has a pixel outside its colour table");
        const std::size_t entry = palette + index * 4u;
        b = ico[entry], g = ico[entry + 1], r = ico[entry + 2];
      } else {
        const std::size_t at = row + static_cast<std::size_t>(x) * (im.Bits / 8);
        b = ico[at], g = ico[at + 1], r = ico[at + 2];
        if (alpha) a = ico[at + 3];
      }
      if (!alpha && (ico[maskAt + static_cast<std::size_t>(x / 8)] & (0x80 >> (x % 8)))) a = 0;
      std::uint8_t* p = &out.Rgba[(static_cast<std::size_t>(y) * out.Width + x) * 4];
      if (a == 0) continue;  // transparent black
      p[0] = r, p[1] = g, p[2] = b, p[3] = a;
    }
  }
  return out;
}

std::vector<TArtworkProblem> TArtworkImport::CheckFolder(const std::string& folder) {
  std::vector<TArtworkProblem> problems;
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) {
    problems.push_back({folder, "is not a folder (it does not exist, or is a file)"});
    return problems;
  }
  const char* const known[] = {kPictureFile, kStripFile, kIconFile};
  bool any = false;
  // A name that differs only in case would be passed over on Linux without a word.
  fs::directory_iterator it(folder, ec), end;
  if (ec) {
    problems.push_back({folder, "cannot be read (" + ec.message() + ")"});
    return problems;
  }
  for (; it != end; it.increment(ec)) {
    if (ec) break;
    const std::string name = it->path().filename().string();
    std::string lower = name;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const char* k : known) {
      if (name == k)
        any = true;
      else if (lower == k)
        problems.push_back({(fs::path(folder) / name).string(),
                            std::string("is named in the wrong case: the name must be ") + k});
    }
  }
  if (ec) {
    problems.push_back({folder, "cannot be read (" + ec.message() + ")"});
    return problems;
  }
  if (!any && problems.empty())
    problems.push_back({folder, "holds none of background.jpg, buttons.png, icon.ico"});

  using Check = std::string (*)(const TArtBytes&);
  const std::pair<const char*, Check> checks[] = {
      {kPictureFile, CheckPicture}, {kStripFile, CheckStrip}, {kIconFile, CheckIcon}};
  for (const auto& [name, check] : checks) {
    const fs::path path = fs::path(folder) / name;
    if (!fs::exists(fs::symlink_status(path, ec))) continue;
    if (!fs::is_regular_file(path, ec)) {
      problems.push_back({path.string(), "is not a regular file"});
      continue;
    }
    try {
      const std::string what = check(ReadFile(path));
      if (!what.empty()) problems.push_back({path.string(), what});
    } catch (const std::exception& e) {
      problems.push_back({path.string(), e.what()});
    }
  }
  return problems;
}

void TArtworkImport::Import(const std::string& given, const std::string& generated,
                            const std::string& output) {
  const std::vector<TArtworkProblem> problems = CheckFolder(given);
  if (!problems.empty()) {
    std::string text;
    for (const TArtworkProblem& p : problems)
      text += (text.empty() ? "" : "\n") + p.File + " " + p.What;
    throw std::runtime_error(text);
  }
  const fs::path in(given), gen(generated), out(output);
  fs::create_directories(out);
  for (const char* name : {"background.jpg", "icon.png", "icon.ico", "icon.bgra", "skin-strip.png",
                           "skin-strip-mask.png", "skin-strip.bgr", "skin-strip-mask.pbm"})
    WriteFile(out / name, ReadFile(gen / name));

  std::error_code ec;
  if (fs::exists(in / kPictureFile, ec))  // byte for byte: the layout stores the file itself
    WriteFile(out / "background.jpg", ReadFile(in / kPictureFile));

  if (fs::exists(in / kStripFile, ec)) {
    // The image list holds opaque colour (black under the see-through pixels) and a 1-bit mask.
    const TArtRgba strip = DecodeStrip(ReadFile(in / kStripFile));
    const std::size_t n = static_cast<std::size_t>(strip.Width) * strip.Height;
    TArtBytes rgb(n * 3, 0), bgr(n * 3, 0), mask(n, 0);
    const std::size_t pbmRow = (static_cast<std::size_t>(strip.Width) + 7) / 8;
    const std::string pbmHead =
        "P4\n" + std::to_string(strip.Width) + " " + std::to_string(strip.Height) + "\n";
    TArtBytes pbm(pbmHead.begin(), pbmHead.end());
    pbm.resize(pbm.size() + pbmRow * static_cast<std::size_t>(strip.Height), 0);
    for (std::size_t i = 0; i < n; ++i) {
      const std::uint8_t* p = &strip.Rgba[i * 4];
      const std::size_t x = i % static_cast<std::size_t>(strip.Width);
      const std::size_t y = i / static_cast<std::size_t>(strip.Width);
      if (p[3] == 0) {
        mask[i] = 255;
        continue;
      }
      rgb[i * 3] = p[0], rgb[i * 3 + 1] = p[1], rgb[i * 3 + 2] = p[2];
      bgr[i * 3] = p[2], bgr[i * 3 + 1] = p[1], bgr[i * 3 + 2] = p[0];
      pbm[pbmHead.size() + y * pbmRow + x / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
    }
    WritePng(out / "skin-strip.png", strip.Width, strip.Height, PNG_FORMAT_RGB, rgb);
    WritePng(out / "skin-strip-mask.png", strip.Width, strip.Height, PNG_FORMAT_GRAY, mask);
    WriteFile(out / "skin-strip.bgr", bgr);
    WriteFile(out / "skin-strip-mask.pbm", pbm);
  }

  if (fs::exists(in / kIconFile, ec)) {
    // Windows takes the file as it is; the Linux launcher embeds its 32 x 32 image.
    const TArtBytes ico = ReadFile(in / kIconFile);
    WriteFile(out / "icon.ico", ico);
    const TArtRgba icon = DecodeIcon32(ico);
    WritePng(out / "icon.png", icon.Width, icon.Height, PNG_FORMAT_RGBA, icon.Rgba);
    TArtBytes bgra(icon.Rgba.size());
    for (std::size_t i = 0; i < icon.Rgba.size(); i += 4) {
      const bool clear = icon.Rgba[i + 3] < 128;
      bgra[i] = clear ? 0 : icon.Rgba[i + 2];
      bgra[i + 1] = clear ? 0 : icon.Rgba[i + 1];
      bgra[i + 2] = clear ? 0 : icon.Rgba[i];
      bgra[i + 3] = clear ? 0 : 255;
    }
    WriteFile(out / "icon.bgra", bgra);
  }
}
