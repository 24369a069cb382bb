#pragma once
// A JPEG picture. Loading keeps the compressed bytes and reads only the header; the first
// Draw (or Bitmap()) decodes the whole picture once, at full size, and keeps the result.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "Bitmap.h"
#include "Graphic.h"
#include "JPEGDecoder.h"

class TPictureFormats;

// jf8Bit is for displays of 8 or fewer bits per pixel.
enum TJPEGPixelFormat { jf24Bit, jf8Bit };

class TJPEGImage : public TGraphic {
 public:
  static constexpr const char* ClassName = "TJPEGImage";
  static constexpr const char* Description = "JPEG-Grafikdatei";
  // The number of colours an 8-bit decode may use: 256 less the 20 the system keeps.
  static constexpr int PaletteColors = 236;

  // Makes the class known under the extensions "jpeg" and "jpg".
  static void Register(TPictureFormats& formats);
  static void Unregister(TPictureFormats& formats);

  TJPEGImage() = default;

  int Width() const override { return header_.Width; }
  int Height() const override { return header_.Height; }
  bool Empty() const override { return data_.empty(); }
  // Throws EJPEG when the header cannot be read or the picture is refused (see
  // TJPEGDecoder::ReadHeader); the image then keeps its previous picture.
  void LoadFromBytes(const std::uint8_t* data, std::size_t size) override;
  // Decodes on first use; throws EJPEG when the picture turns out damaged.
  void Draw(TCanvas& canvas, int x, int y) override;
  std::vector<TColor> Palette() override;

  bool ProgressiveEncoding() const { return header_.Progressive; }
  TJPEGColorSpace ColorSpace() const { return header_.ColorSpace; }
  int Components() const { return header_.Components; }

  // Changing the format drops a decoded bitmap; the next use decodes again.
  TJPEGPixelFormat PixelFormat() const { return pixelFormat_; }
  void SetPixelFormat(TJPEGPixelFormat format);

  // The decoded picture, decoded now if it was not yet: 24-bit, or 8-bit with its palette.
  // An empty image gives an empty bitmap.
  const TBitmap& Bitmap();
  bool Decoded() const { return bitmap_ != nullptr; }

 private:
  std::vector<std::uint8_t> data_;
  TJPEGHeader header_;
  TJPEGPixelFormat pixelFormat_ = jf24Bit;
  std::unique_ptr<TBitmap> bitmap_;
};
