#include "JPEGImage.h"

#include "Canvas.h"
#include "PictureFormats.h"

void TJPEGImage::Register(TPictureFormats& formats) {
  const auto create = [] { return std::unique_ptr<TGraphic>(std::make_unique<TJPEGImage>()); };
  formats.Register("jpeg", Description, ClassName, create);
  formats.Register("jpg", Description, ClassName, create);
}

void TJPEGImage::Unregister(TPictureFormats& formats) {
  formats.Unregister(ClassName);
}

void TJPEGImage::LoadFromBytes(const std::uint8_t* data, std::size_t size) {
  const TJPEGHeader header = TJPEGDecoder::ReadHeader(data, size);
  std::vector<std::uint8_t> bytes(data, data + size);
  data_ = std::move(bytes);
  header_ = header;
  bitmap_.reset();
}

void TJPEGImage::SetPixelFormat(TJPEGPixelFormat format) {
  if (format == pixelFormat_) return;
  pixelFormat_ = format;
  bitmap_.reset();
}

const TBitmap& TJPEGImage::Bitmap() {
  if (!bitmap_) {
    bitmap_ = std::make_unique<TBitmap>(
        Empty()                  ? TBitmap()
        : pixelFormat_ == jf8Bit ? TJPEGDecoder::Decode8(data_.data(), data_.size(), PaletteColors)
                                 : TJPEGDecoder::Decode24(data_.data(), data_.size()));
  }
  return *bitmap_;
}

void TJPEGImage::Draw(TCanvas& canvas, int x, int y) {
  canvas.Draw(x, y, Bitmap());
}

std::vector<TColor> TJPEGImage::Palette() {
  if (pixelFormat_ != jf8Bit) return {};
  return Bitmap().Palette();
}
