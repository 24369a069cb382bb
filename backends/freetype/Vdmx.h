#pragma once
// The 'VDMX' table of a TrueType face: the hinted maximum ascent and descent per pixel size,
// which Windows takes as the character cell instead of the scaled OS/2 win metrics.
// The table bytes come from the font file, so every read is bounds-checked.

#include <cstdint>
#include <optional>
#include <vector>

struct TVdmxRecord {
  int PixelsPerEm = 0;
  int YMax = 0;  // ascent in pixels
  int YMin = 0;  // negative: descent below the baseline in pixels
};

class TVdmx {
 public:
  // An absent, truncated or malformed table yields an empty TVdmx, never an error.
  explicit TVdmx(const std::vector<std::uint8_t>& table);

  bool Empty() const { return records_.empty(); }
  // The record for exactly this em size, for a request by character height.
  std::optional<TVdmxRecord> ForPixelsPerEm(int ppem) const;
  // The largest size whose cell (YMax - YMin) fits `cellHeight`, for a request by cell height.
  std::optional<TVdmxRecord> ForCellHeight(int cellHeight) const;

 private:
  void ReadGroup(const std::vector<std::uint8_t>& table, std::size_t offset);

  std::vector<TVdmxRecord> records_;  // ascending PixelsPerEm
};
