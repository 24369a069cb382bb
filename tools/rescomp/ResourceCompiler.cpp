#include "ResourceCompiler.h"

#include <png.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>

#include "LayoutParser.h"

namespace {

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void PutU16(std::vector<std::uint8_t>& out, int value) {
  if (value < 0 || value > 0xFFFF) throw std::runtime_error("size does not fit the payload");
  out.push_back(static_cast<std::uint8_t>(value & 0xFF));
  out.push_back(static_cast<std::uint8_t>(value >> 8));
}

std::vector<std::string> Words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

// A payload in the layout's counted form: the bytes as they are, no base64 to store or decode.
std::string CountedPayload(const std::string& bytes) {
  return " *" + std::to_string(bytes.size()) + ":" + bytes + " ";
}

}  // namespace

TRgbaImage ReadPng(const std::string& path) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str()))
    throw std::runtime_error("cannot read PNG " + path + ": " + image.message);
  image.format = PNG_FORMAT_RGBA;
  TRgbaImage out;
  out.Width = static_cast<int>(image.width);
  out.Height = static_cast<int>(image.height);
  out.Rgba.resize(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, out.Rgba.data(), 0, nullptr)) {
    png_image_free(&image);
    throw std::runtime_error("cannot decode PNG " + path + ": " + image.message);
  }
  return out;
}

std::vector<std::uint8_t> ImageListPayload(const TRgbaImage& colour, const TRgbaImage& mask) {
  if (colour.Width != mask.Width || colour.Height != mask.Height)
    throw std::runtime_error("image and mask differ in size");
  std::vector<std::uint8_t> out{'I', 'L', 1};
  PutU16(out, colour.Width);
  PutU16(out, colour.Height);
  PutU16(out, 1);
  for (int y = 0; y < colour.Height; ++y)
    for (int x = 0; x < colour.Width; ++x) {
      const std::uint8_t* p = &colour.Rgba[(static_cast<std::size_t>(y) * colour.Width + x) * 4];
      out.insert(out.end(), {p[2], p[1], p[0]});
    }
  const int rowBytes = (mask.Width + 7) / 8;
  for (int y = 0; y < mask.Height; ++y) {
    std::vector<std::uint8_t> row(static_cast<std::size_t>(rowBytes), 0);
    for (int x = 0; x < mask.Width; ++x) {
      const std::uint8_t* p = &mask.Rgba[(static_cast<std::size_t>(y) * mask.Width + x) * 4];
      if (p[0] >= 128)
        row[static_cast<std::size_t>(x / 8)] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
    }
    out.insert(out.end(), row.begin(), row.end());
  }
  return out;
}

std::vector<std::uint8_t> IconPayload(const TRgbaImage& icon) {
  std::vector<std::uint8_t> out{'I', 'C'};
  PutU16(out, icon.Width);
  PutU16(out, icon.Height);
  out.insert(out.end(), icon.Rgba.begin(), icon.Rgba.end());
  return out;
}

TResourceCompiler::TResourceCompiler(std::vector<std::string> searchPath)
    : searchPath_(std::move(searchPath)) {}

std::string TResourceCompiler::Find(const std::string& file) const {
  for (const std::string& dir : searchPath_) {
    const std::string path = dir + "/" + file;
    if (std::ifstream(path).good()) return path;
  }
  throw std::runtime_error("artwork not found: " + file);
}

std::string TResourceCompiler::ExpandPayloads(const std::string& text) const {
  std::string out;
  std::size_t pos = 0;
  for (;;) {
    const std::size_t open = text.find('{', pos);
    if (open == std::string::npos) break;
    const std::size_t close = text.find('}', open);
    if (close == std::string::npos) break;
    const std::vector<std::string> words = Words(text.substr(open + 1, close - open - 1));
    out.append(text, pos, open + 1 - pos);
    if (!words.empty() && words[0] == "@file" && words.size() == 2) {
      out += CountedPayload(ReadFile(Find(words[1])));
    } else if (!words.empty() && words[0] == "@imagelist" && words.size() == 3) {
      const auto payload = ImageListPayload(ReadPng(Find(words[1])), ReadPng(Find(words[2])));
      out += CountedPayload(std::string(payload.begin(), payload.end()));
    } else if (!words.empty() && words[0][0] == '@') {
      throw std::runtime_error("unknown payload directive " + words[0]);
    } else {
      out.append(text, open + 1, close - open - 1);
    }
    pos = close;
  }
  out.append(text, pos, std::string::npos);
  return out;
}

void TResourceCompiler::AddLayout(const std::string& name, const std::string& sourceFile) {
  const std::string text = ExpandPayloads(ReadFile(sourceFile));
  TLayoutParser(text, name).Parse();  // a broken layout fails the build, not the program
  entries_.push_back({name, "LAYOUT", std::vector<std::uint8_t>(text.begin(), text.end())});
}

void TResourceCompiler::AddIcon(const std::string& name, const std::string& pngFile) {
  entries_.push_back({name, "ICON", IconPayload(ReadPng(Find(pngFile)))});
}

std::string TResourceCompiler::Generate(const std::string& function) const {
  std::ostringstream out;
  out << "// Generated by rescomp from the stored layouts and the artwork; do not edit.\n"
      << "#include <cstdint>\n\n#include \"Resources.h\"\n\nnamespace {\n";
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    out << "const std::uint8_t kResource" << i << "[] = {";
    const auto& data = entries_[i].Data;
    for (std::size_t b = 0; b < data.size(); ++b) {
      if (b % 20 == 0) out << "\n   ";
      out << ' ' << static_cast<unsigned>(data[b]) << ',';
    }
    out << "\n};\n";
  }
  out << "}  // namespace\n\nTResourceTable " << function << "() {\n  return TResourceTable({\n";
  for (std::size_t i = 0; i < entries_.size(); ++i)
    out << "      {\"" << entries_[i].Name << "\", \"" << entries_[i].Type << "\", kResource" << i
        << ", sizeof kResource" << i << "},\n";
  out << "  });\n}\n";
  return out.str();
}
