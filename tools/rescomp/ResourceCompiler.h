#pragma once
// Turns layout sources and artwork files into one C++ source that defines a function returning
// the program's TResourceTable. Payload directives inside a layout's braces are replaced by the
// bytes of what they name, in the layout's counted form ("*<length>:<bytes>"):
//   { @file background.jpg }                       the file's bytes as they are
//   { @imagelist strip.png strip-mask.png }        an image list payload (see ImageListPayload)
// Artwork is looked up in the given search folders, in order.

#include <cstdint>
#include <string>
#include <vector>

struct TRgbaImage {
  int Width = 0;
  int Height = 0;
  std::vector<std::uint8_t> Rgba;  // top-down, 4 bytes a pixel
};

TRgbaImage ReadPng(const std::string& path);

// The image list payload: "IL", version 1, width, height, count (u16 little endian each);
// per image its rows top-down as B, G, R bytes, then its mask rows, each padded to whole bytes,
// most significant bit first, 1 = see-through (a white mask pixel).
std::vector<std::uint8_t> ImageListPayload(const TRgbaImage& colour, const TRgbaImage& mask);

// The icon payload: "IC", width, height (u16 little endian each), then R, G, B, A top-down.
std::vector<std::uint8_t> IconPayload(const TRgbaImage& icon);

class TResourceCompiler {
 public:
  explicit TResourceCompiler(std::vector<std::string> searchPath);
  // Adds a layout, checked by the layout parser after its payloads are expanded.
  void AddLayout(const std::string& name, const std::string& sourceFile);
  void AddIcon(const std::string& name, const std::string& pngFile);
  // The C++ source defining `TResourceTable <function>()`.
  std::string Generate(const std::string& function) const;

 private:
  struct Entry {
    std::string Name;
    std::string Type;
    std::vector<std::uint8_t> Data;
  };
  std::string Find(const std::string& file) const;
  std::string ExpandPayloads(const std::string& text) const;

  std::vector<std::string> searchPath_;
  std::vector<Entry> entries_;
};
