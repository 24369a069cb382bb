#include "Picture.h"

#include <string>

#include "Exceptions.h"
#include "PictureFormats.h"

void TPicture::LoadFromData(std::string_view className, const std::vector<std::uint8_t>& data,
                            const TPictureFormats& formats) {
  std::unique_ptr<TGraphic> graphic = formats.Create(className);
  if (!graphic) throw Exception("unbekanntes Bildformat " + std::string(className));
  graphic->LoadFromBytes(data.data(), data.size());
  graphic_ = std::move(graphic);
}
