#pragma once
// The stored form of an image list's images: "IL", version 1, then width, height and count as
// 16-bit little-endian numbers; per image its rows top-down as B, G, R bytes, then its mask
// rows, each padded to whole bytes, most significant bit first, 1 = see-through.

#include <cstdint>
#include <vector>

class TImageList;

// Replaces the list's size and images. Throws Exception for a damaged or truncated payload;
// the list is then left unchanged.
void LoadImageListData(TImageList& list, const std::vector<std::uint8_t>& data);
