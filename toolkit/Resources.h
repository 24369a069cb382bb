#pragma once
// Named blobs compiled into the program: the window layouts, the icon. The program hands its
// table to the application at start; nothing is read from disk.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

struct TResource {
  std::string_view Name;
  std::string_view Type;  // "LAYOUT", "ICON", ...
  const std::uint8_t* Data = nullptr;
  std::size_t Size = 0;
};

class TResourceTable {
 public:
  TResourceTable() = default;
  explicit TResourceTable(std::vector<TResource> entries) : entries_(std::move(entries)) {}
  // nullptr when no resource of that name and type exists.
  const TResource* Find(std::string_view name, std::string_view type) const {
    for (const TResource& r : entries_)
      if (r.Name == name && r.Type == type) return &r;
    return nullptr;
  }

 private:
  std::vector<TResource> entries_;
};
