#include "PictureFormats.h"

#include <algorithm>
#include <cctype>

#include "Exceptions.h"

namespace {
std::string NormalExtension(std::string_view extension) {
  if (!extension.empty() && extension.front() == '.') extension.remove_prefix(1);
  std::string result(extension);
  for (char& c : result) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return result;
}
}  // namespace

void TPictureFormats::Register(std::string_view extension, std::string_view description,
                               std::string_view className, Factory create) {
  const std::string ext = NormalExtension(extension);
  if (ext.empty() || className.empty() || !create)
    throw Exception("Bildformat unvollst\344ndig angegeben");
  formats_.erase(std::remove_if(formats_.begin(), formats_.end(),
                                [&](const Format& f) { return f.Extension == ext; }),
                 formats_.end());
  formats_.push_back(
      Format{ext, std::string(description), std::string(className), std::move(create)});
}

void TPictureFormats::Unregister(std::string_view className) {
  formats_.erase(std::remove_if(formats_.begin(), formats_.end(),
                                [&](const Format& f) { return f.ClassName == className; }),
                 formats_.end());
}

bool TPictureFormats::IsRegistered(std::string_view className) const {
  return std::any_of(formats_.begin(), formats_.end(),
                     [&](const Format& f) { return f.ClassName == className; });
}

std::unique_ptr<TGraphic> TPictureFormats::Create(std::string_view className) const {
  for (const Format& f : formats_)
    if (f.ClassName == className) return f.Create();
  return nullptr;
}

const TPictureFormats::Format* TPictureFormats::FindByExtension(std::string_view extension) const {
  const std::string ext = NormalExtension(extension);
  for (const Format& f : formats_)
    if (f.Extension == ext) return &f;
  return nullptr;
}
