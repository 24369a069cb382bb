#include "ArtworkFixtures.h"

#include <png.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <stdexcept>

#include <jpeglib.h>

namespace artfix {

Rgb Picture(int x, int y) {
  const int band = ((x + y) / 23) % 6;
  static const Rgb kHues[6] = {{200, 30, 40},  {30, 160, 60},  {40, 60, 210},
                               {220, 200, 40}, {20, 180, 190}, {150, 40, 170}};
  const Rgb h = kHues[band];
  const int shade = (x * 3 + y) % 40;
  return {static_cast<std::uint8_t>(h.R - (h.R > shade ? shade : 0)),
          static_cast<std::uint8_t>(h.G - (h.G > shade ? shade : 0)),
          static_cast<std::uint8_t>(h.B - (h.B > shade ? shade : 0))};
}

Bytes Jpeg(int width, int height, int components, bool progressive) {
  jpeg_compress_struct info;
  jpeg_error_mgr errors;
  info.err = jpeg_std_error(&errors);
  jpeg_create_compress(&info);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&info, &buffer, &size);
  info.image_width = static_cast<JDIMENSION>(width);
  info.image_height = static_cast<JDIMENSION>(height);
  info.input_components = components;
  info.in_color_space = components == 1 ? JCS_GRAYSCALE : components == 4 ? JCS_CMYK : JCS_RGB;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, 90, TRUE);
  if (progressive) jpeg_simple_progression(&info);
  jpeg_start_compress(&info, TRUE);
  std::vector<JSAMPLE> row(static_cast<std::size_t>(width) * components);
  while (info.next_scanline < info.image_height) {
    const int y = static_cast<int>(info.next_scanline);
    for (int x = 0; x < width; ++x) {
      const Rgb c = Picture(x, y);
      JSAMPLE* p = &row[static_cast<std::size_t>(x) * components];
      if (components == 1) {
        p[0] = static_cast<JSAMPLE>((c.R + c.G + c.B) / 3);
      } else if (components == 4) {
        p[0] = static_cast<JSAMPLE>(255 - c.R), p[1] = static_cast<JSAMPLE>(255 - c.G);
        p[2] = static_cast<JSAMPLE>(255 - c.B), p[3] = 0;
      } else {
        p[0] = c.R, p[1] = c.G, p[2] = c.B;
      }
    }
    JSAMPROW rows[1] = {row.data()};
    jpeg_write_scanlines(&info, rows, 1);
  }
  jpeg_finish_compress(&info);
  Bytes out(buffer, buffer + size);
  jpeg_destroy_compress(&info);
  std::free(buffer);
  return out;
}

Bytes PngRgba(int width, int height, const Bytes& rgba) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = PNG_FORMAT_RGBA;
  png_alloc_size_t size = 0;
  if (!png_image_write_to_memory(&image, nullptr, &size, 0, rgba.data(), 0, nullptr))
    throw std::runtime_error(image.message);
  Bytes out(size);
  if (!png_image_write_to_memory(&image, out.data(), &size, 0, rgba.data(), 0, nullptr))
    throw std::runtime_error(image.message);
  out.resize(size);
  return out;
}

bool StripSeeThrough(int x, int y) {
  const int row = y % 20;
  const int fromEdge = row < 10 ? row : 19 - row;
  const int fromSide = x < 30 ? x : 59 - x;
  if (fromEdge + fromSide < 3) return true;  // the diagonal cut, 6 pixels per corner
  return row < 2 && (x == 4 || x == 5);      // the notch
}

Rgb StripColour(int x, int y) {
  static const Rgb kBands[4] = {{40, 90, 200}, {60, 170, 80}, {130, 30, 150}, {120, 120, 110}};
  const Rgb c = kBands[y / 20];
  const int row = y % 20;
  if (row == 0 || row == 19 || x == 0 || x == 59) return {10, 10, 40};
  const int lift = row * 5;
  return {static_cast<std::uint8_t>(c.R + lift / 2), static_cast<std::uint8_t>(c.G + lift / 3),
          static_cast<std::uint8_t>(c.B - lift / 4)};
}

Bytes StripRgba() {
  Bytes rgba(60 * 80 * 4, 0);
  for (int y = 0; y < 80; ++y)
    for (int x = 0; x < 60; ++x) {
      std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * 60 + x) * 4];
      const Rgb c = StripColour(x, y);
      // Colour under the see-through pixels too: the import must not carry it.
      p[0] = c.R, p[1] = c.G, p[2] = c.B, p[3] = StripSeeThrough(x, y) ? 0 : 255;
    }
  return rgba;
}

bool IconClear(int size, int x, int y) {
  const int c2 = size - 1;  // doubled centre
  const int dx = 2 * x - c2, dy = 2 * y - c2;
  const int r2 = dx * dx + dy * dy;  // four times the squared distance
  return r2 > size * size || r2 < size * size / 4;
}

Rgb IconColour(int size, int x, int y) {
  return {static_cast<std::uint8_t>(20 + x * 200 / size), static_cast<std::uint8_t>(120),
          static_cast<std::uint8_t>(230 - y * 200 / size)};
}

namespace {
void Put16(Bytes& b, unsigned v) {
  b.push_back(static_cast<std::uint8_t>(v));
  b.push_back(static_cast<std::uint8_t>(v >> 8));
}
void Put32(Bytes& b, std::uint32_t v) {
  Put16(b, v & 0xFFFF);
  Put16(b, v >> 16);
}

Bytes IconBitmap(const IconImage& im) {
  const int s = im.Size;
  Bytes b;
  Put32(b, 40);
  Put32(b, static_cast<std::uint32_t>(s));
  Put32(b, static_cast<std::uint32_t>(2 * s));
  Put16(b, 1);
  Put16(b, static_cast<unsigned>(im.Bits));
  for (int i = 0; i < 6; ++i) Put32(b, 0);
  // 8 bits: the palette holds each pixel's own colour at index (y * s + x) % 256, which is
  // exact for the 16 x 16 image; larger ones reuse entries, so they are written at 24 or 32.
  std::vector<Rgb> palette(256, Rgb{0, 0, 0});
  if (im.Bits == 8) {
    for (int y = 0; y < s; ++y)
      for (int x = 0; x < s; ++x)
        palette[static_cast<std::size_t>((y * s + x) % 256)] = IconColour(s, x, y);
    for (const Rgb& c : palette) b.insert(b.end(), {c.B, c.G, c.R, 0});
  }
  const int bpp = im.Bits / 8;
  const std::size_t colourRow = ((static_cast<std::size_t>(s) * im.Bits + 31) / 32) * 4;
  for (int y = s - 1; y >= 0; --y) {
    Bytes row(colourRow, 0);
    for (int x = 0; x < s; ++x) {
      const Rgb c = IconColour(s, x, y);
      const bool clear = IconClear(s, x, y);
      if (im.Bits == 8) {
        row[static_cast<std::size_t>(x)] = static_cast<std::uint8_t>((y * s + x) % 256);
      } else {
        std::uint8_t* p = &row[static_cast<std::size_t>(x) * bpp];
        p[0] = c.B, p[1] = c.G, p[2] = c.R;
        if (bpp == 4) p[3] = clear ? 0 : 255;
      }
    }
    b.insert(b.end(), row.begin(), row.end());
  }
  const std::size_t maskRow = ((static_cast<std::size_t>(s) + 31) / 32) * 4;
  for (int y = s - 1; y >= 0; --y) {
    Bytes row(maskRow, 0);
    for (int x = 0; x < s; ++x)
      if (IconClear(s, x, y))
        row[static_cast<std::size_t>(x / 8)] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
    b.insert(b.end(), row.begin(), row.end());
  }
  return b;
}
}  // namespace

Bytes Ico(const std::vector<IconImage>& images) {
  std::vector<Bytes> data;
  for (const IconImage& im : images) {
    if (im.Png) {
      Bytes rgba(static_cast<std::size_t>(im.Size) * im.Size * 4, 0);
      for (int y = 0; y < im.Size; ++y)
        for (int x = 0; x < im.Size; ++x) {
          const Rgb c = IconColour(im.Size, x, y);
          std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * im.Size + x) * 4];
          p[0] = c.R, p[1] = c.G, p[2] = c.B, p[3] = IconClear(im.Size, x, y) ? 0 : 255;
        }
      data.push_back(PngRgba(im.Size, im.Size, rgba));
    } else {
      data.push_back(IconBitmap(im));
    }
  }
  Bytes b;
  Put16(b, 0);
  Put16(b, 1);
  Put16(b, static_cast<unsigned>(images.size()));
  std::uint32_t offset = static_cast<std::uint32_t>(6 + 16 * images.size());
  for (std::size_t i = 0; i < images.size(); ++i) {
    const IconImage& im = images[i];
    b.push_back(static_cast<std::uint8_t>(im.Size >= 256 ? 0 : im.Size));
    b.push_back(static_cast<std::uint8_t>(im.Size >= 256 ? 0 : im.Size));
    b.push_back(0);
    b.push_back(0);
    Put16(b, 1);
    Put16(b, static_cast<unsigned>(im.Bits));
    Put32(b, static_cast<std::uint32_t>(data[i].size()));
    Put32(b, offset);
    offset += static_cast<std::uint32_t>(data[i].size());
  }
  for (const Bytes& d : data) b.insert(b.end(), d.begin(), d.end());
  return b;
}

void WriteFile(const std::string& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  out.close();
  if (!out) throw std::runtime_error("cannot write " + path);
}

}  // namespace artfix
