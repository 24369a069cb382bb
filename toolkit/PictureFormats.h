#pragma once
// The picture classes a program knows, by file extension and by class name. A stored layout
// names a picture's class; the reader creates it here. The application owns one registry;
// each picture module registers itself into it before any layout is read.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Graphic.h"

class TPictureFormats {
 public:
  using Factory = std::function<std::unique_ptr<TGraphic>()>;

  struct Format {
    std::string Extension;  // lower case, without the dot
    std::string Description;
    std::string ClassName;
    Factory Create;
  };

  // Adds one extension for a class. Extensions compare without regard to case; registering
  // an extension again hands it to the newer class.
  void Register(std::string_view extension, std::string_view description,
                std::string_view className, Factory create);
  // Forgets every extension of the class.
  void Unregister(std::string_view className);

  bool IsRegistered(std::string_view className) const;
  // A new, empty graphic of the class; nullptr when no extension names it.
  std::unique_ptr<TGraphic> Create(std::string_view className) const;
  // The format for an extension ("jpg" or ".JPG"); nullptr when none is registered.
  const Format* FindByExtension(std::string_view extension) const;
  const std::vector<Format>& Formats() const { return formats_; }

 private:
  std::vector<Format> formats_;
};
