#include "ImageListData.h"

#include <cstring>

#include "Bitmap.h"
#include "Exceptions.h"
#include "ImageList.h"

namespace {
int U16(const std::vector<std::uint8_t>& data, std::size_t at) {
  return data[at] | (data[at + 1] << 8);
}
}  // namespace

void LoadImageListData(TImageList& list, const std::vector<std::uint8_t>& data) {
  if (data.size() < 9 || data[0] != 'I' || data[1] != 'L' || data[2] != 1)
    throw Exception("keine Bilddaten einer Bildliste");
  const int width = U16(data, 3);
  const int height = U16(data, 5);
  const int count = U16(data, 7);
  const std::size_t colourBytes = static_cast<std::size_t>(width) * height * 3;
  const std::size_t maskRow = (static_cast<std::size_t>(width) + 7) / 8;
  const std::size_t perImage = colourBytes + maskRow * height;
  if (data.size() != 9 + perImage * count)
    throw Exception("Bilddaten der Bildliste sind abgeschnitten");

  // Rows are copied as they are stored (B, G, R, as a bitmap keeps them) and the mask goes in
  // as palette indices: a strip is loaded at every start.
  const std::size_t colourRow = static_cast<std::size_t>(width) * 3;
  std::vector<std::pair<TBitmap, TBitmap>> images;
  std::size_t at = 9;
  for (int i = 0; i < count; ++i) {
    TBitmap image(width, height, pf24bit);
    for (int y = 0; y < height && colourRow > 0; ++y, at += colourRow)
      std::memcpy(image.ScanLine(y), data.data() + at, colourRow);
    TBitmap mask(width, height, pf8bit);
    mask.SetPalette({clBlack, clWhite});
    for (int y = 0; y < height; ++y, at += maskRow) {
      std::uint8_t* row = mask.ScanLine(y);
      for (int x = 0; x < width; ++x)
        row[x] = (data[at + static_cast<std::size_t>(x / 8)] >> (7 - x % 8)) & 1;
    }
    images.emplace_back(std::move(image), std::move(mask));
  }
  list.SetWidth(width);
  list.SetHeight(height);
  list.Clear();
  for (const auto& [image, mask] : images) list.Add(image, mask);
}
