// Writes a binary PPM test scene: smooth gradients, hard edges, saturated colours and some
// deterministic noise, so that colour conversion, upsampling and quantisation all show.
// Usage: testpicture WIDTH HEIGHT OUTPUT.ppm

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: testpicture WIDTH HEIGHT OUTPUT.ppm\n";
    return 2;
  }
  const int width = std::atoi(argv[1]);
  const int height = std::atoi(argv[2]);
  if (width <= 0 || height <= 0 || width > 4096 || height > 4096) {
    std::cerr << "testpicture: size out of range\n";
    return 2;
  }
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * 3);
  std::uint32_t noise = 12345;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      noise = noise * 1103515245u + 12345u;
      const int jitter = static_cast<int>((noise >> 16) & 15) - 8;
      int r = 40 + 200 * x / width;
      int g = 20 + 120 * y / height;
      int b = 30 + 60 * (x + y) / (width + height);
      if ((x / 24 + y / 24) % 5 == 0) {  // hard-edged saturated tiles
        r = 250;
        g = 30;
        b = 20;
      }
      if (y > height * 3 / 4) {  // a darker lower band
        r /= 3;
        g /= 3;
        b /= 3;
      }
      const auto clamp = [](int v) {
        return static_cast<std::uint8_t>(v < 0 ? 0 : v > 255 ? 255 : v);
      };
      std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * width + x) * 3];
      p[0] = clamp(r + jitter);
      p[1] = clamp(g + jitter / 2);
      p[2] = clamp(b - jitter);
    }
  std::ofstream out(argv[3], std::ios::binary);
  out << "P6\n" << width << ' ' << height << "\n255\n";
  out.write(reinterpret_cast<const char*>(pixels.data()),
            static_cast<std::streamsize>(pixels.size()));
  return out ? 0 : 1;
}
