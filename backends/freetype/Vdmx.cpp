#include "Vdmx.h"

namespace {
std::optional<unsigned> U8(const std::vector<std::uint8_t>& t, std::size_t at) {
  if (at >= t.size()) return std::nullopt;
  return t[at];
}
std::optional<unsigned> U16(const std::vector<std::uint8_t>& t, std::size_t at) {
  if (at + 2 > t.size()) return std::nullopt;
  return static_cast<unsigned>(t[at]) << 8 | t[at + 1];
}
int S16(unsigned v) {
  return static_cast<int>(static_cast<std::int16_t>(static_cast<std::uint16_t>(v)));
}

// Our screens have square pixels: a ratio range covers 1:1 when it is the catch-all 0:0:0 or
// when yStartRatio <= xRatio <= yEndRatio.
bool CoversSquarePixels(unsigned xRatio, unsigned yStart, unsigned yEnd) {
  if (xRatio == 0 && yStart == 0 && yEnd == 0) return true;
  return yStart <= xRatio && xRatio <= yEnd;
}
}  // namespace

TVdmx::TVdmx(const std::vector<std::uint8_t>& table) {
  const auto version = U16(table, 0);
  const auto numRatios = U16(table, 4);
  if (!version || !numRatios || *version > 1) return;
  const std::size_t ratiosAt = 6;
  const std::size_t offsetsAt = ratiosAt + 4u * *numRatios;
  for (unsigned i = 0; i < *numRatios; ++i) {
    const auto charSet = U8(table, ratiosAt + 4u * i);
    const auto xRatio = U8(table, ratiosAt + 4u * i + 1);
    const auto yStart = U8(table, ratiosAt + 4u * i + 2);
    const auto yEnd = U8(table, ratiosAt + 4u * i + 3);
    const auto offset = U16(table, offsetsAt + 2u * i);
    if (!charSet || !xRatio || !yStart || !yEnd || !offset) return;
    // Version 1 marks groups for other character sets than the Windows ANSI one; skip those.
    if (*version == 1 && *charSet > 1) continue;
    if (!CoversSquarePixels(*xRatio, *yStart, *yEnd)) continue;
    ReadGroup(table, *offset);
    return;
  }
}

void TVdmx::ReadGroup(const std::vector<std::uint8_t>& table, std::size_t offset) {
  const auto count = U16(table, offset);
  if (!count) return;
  std::vector<TVdmxRecord> records;
  records.reserve(*count);
  for (unsigned i = 0; i < *count; ++i) {
    const std::size_t at = offset + 4 + 6u * i;
    const auto ppem = U16(table, at);
    const auto yMax = U16(table, at + 2);
    const auto yMin = U16(table, at + 4);
    if (!ppem || !yMax || !yMin) return;  // truncated: trust none of it
    const TVdmxRecord record{static_cast<int>(*ppem), S16(*yMax), S16(*yMin)};
    if (record.YMax < record.YMin) return;
    if (!records.empty() && records.back().PixelsPerEm >= record.PixelsPerEm) return;
    records.push_back(record);
  }
  records_ = std::move(records);
}

std::optional<TVdmxRecord> TVdmx::ForPixelsPerEm(int ppem) const {
  for (const TVdmxRecord& r : records_) {
    if (r.PixelsPerEm == ppem) return r;
  }
  return std::nullopt;
}

std::optional<TVdmxRecord> TVdmx::ForCellHeight(int cellHeight) const {
  std::optional<TVdmxRecord> best;
  for (const TVdmxRecord& r : records_) {
    if (r.YMax - r.YMin <= cellHeight) best = r;
  }
  return best;
}
