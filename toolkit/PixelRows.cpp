#include "PixelRows.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace pixel_rows {
namespace {

// Pixels tested at once: one 16-byte vector of an 8-bit mask, three of 24-bit pixels.
constexpr int kChunk = 16;

void CopyRun(std::uint8_t* to, const std::uint8_t* from, int start, int end) {
  if (end > start)
    std::memcpy(to + 3 * start, from + 3 * start, static_cast<std::size_t>(end - start) * 3);
}

#if defined(__SSE2__)
// The test of kChunk pixels against one colour at once: 16 pixels are 48 bytes, three vectors,
// each starting on another channel. A pixel matches when all three of its bytes do: bits 3k,
// 3k + 1 and 3k + 2 of the byte mask.
class ColorChunks {
 public:
  explicit ColorChunks(TColor rgb) {
    const std::uint32_t bgr = static_cast<std::uint32_t>(GetBValue(rgb)) |
                              (static_cast<std::uint32_t>(GetGValue(rgb)) << 8u) |
                              (static_cast<std::uint32_t>(GetRValue(rgb)) << 16u);
    const auto word = [bgr](int phase) {
      // Four bytes of the repeating B, G, R sequence, starting at channel `phase`.
      const std::uint64_t twice = bgr | (static_cast<std::uint64_t>(bgr) << 24);
      return static_cast<int>(static_cast<std::uint32_t>(twice >> (8 * phase)));
    };
    const int w0 = word(0), w1 = word(1), w2 = word(2);
    p0_ = _mm_setr_epi32(w0, w1, w2, w0);
    p1_ = _mm_setr_epi32(w1, w2, w0, w1);
    p2_ = _mm_setr_epi32(w2, w0, w1, w2);
  }

  // Bit 3k is set when pixel k of the kChunk pixels from `pixels` on is the colour.
  std::uint64_t Bits(const std::uint8_t* pixels) const {
    const auto* p = reinterpret_cast<const __m128i*>(pixels);
    const auto m0 = static_cast<std::uint64_t>(
        static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_loadu_si128(p), p0_))));
    const auto m1 = static_cast<std::uint64_t>(
        static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_loadu_si128(p + 1), p1_))));
    const auto m2 = static_cast<std::uint64_t>(
        static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_loadu_si128(p + 2), p2_))));
    const std::uint64_t bytes = m0 | (m1 << 16) | (m2 << 32);
    return bytes & (bytes >> 1) & (bytes >> 2) & 0x249249249249ULL;
  }

 private:
  __m128i p0_;
  __m128i p1_;
  __m128i p2_;
};
#endif

// Copies the pixels of a row that are not see-through, one memcpy per run between
// see-through pixels. `chunkBits(i)` describes the kChunk pixels from i on: bit k * Spacing
// is set when pixel i + k is see-through; `seeThrough(i)` tests a single pixel of a row
// shorter than a chunk.
template <int Spacing, class ChunkBits, class SeeThrough>
void CopyRuns(std::uint8_t* to, const std::uint8_t* from, int count, ChunkBits chunkBits,
              SeeThrough seeThrough) {
  int runStart = 0;
  const auto seeThroughAt = [&](int pixel) {
    CopyRun(to, from, runStart, pixel);
    runStart = pixel + 1;
  };
  if (count < kChunk) {
    for (int i = 0; i < count; ++i)
      if (seeThrough(i)) seeThroughAt(i);
  } else {
    int i = 0;
    for (; i + kChunk <= count; i += kChunk)
      for (std::uint64_t bits = chunkBits(i); bits != 0; bits &= bits - 1)
        seeThroughAt(i + __builtin_ctzll(bits) / Spacing);
    if (i < count) {
      // The last chunk overlaps the one before; the pixels already seen are shifted out.
      const int last = count - kChunk;
      for (std::uint64_t bits = chunkBits(last) >> ((i - last) * Spacing); bits != 0;
           bits &= bits - 1)
        seeThroughAt(i + __builtin_ctzll(bits) / Spacing);
    }
  }
  CopyRun(to, from, runStart, count);
}

// The same, testing one pixel at a time: where no vector instructions are at hand, and for
// masks with several see-through values. Small, for the size of the 32-bit program.
template <class SeeThrough>
void CopyRunsByPixel(std::uint8_t* to, const std::uint8_t* from, int count, SeeThrough seeThrough) {
  int runStart = 0;
  for (int i = 0; i < count; ++i) {
    if (!seeThrough(i)) continue;
    CopyRun(to, from, runStart, i);
    runStart = i + 1;
  }
  CopyRun(to, from, runStart, count);
}

}  // namespace

void Fill(std::uint8_t* row, int count, TColor rgb) {
  if (count <= 0) return;
  const std::size_t bytes = static_cast<std::size_t>(count) * 3;
  const auto b = static_cast<std::uint8_t>(GetBValue(rgb));
  const auto g = static_cast<std::uint8_t>(GetGValue(rgb));
  const auto r = static_cast<std::uint8_t>(GetRValue(rgb));
  if (b == g && g == r) {
    std::memset(row, b, bytes);
    return;
  }
  row[0] = b;
  row[1] = g;
  row[2] = r;
  // Doubling the filled part: a handful of copies for any row.
  for (std::size_t done = 3; done < bytes;) {
    const std::size_t n = std::min(done, bytes - done);
    std::memcpy(row + done, row, n);
    done += n;
  }
}

void CopyUnlessColor(std::uint8_t* to, std::ptrdiff_t toStride, const std::uint8_t* from,
                     std::ptrdiff_t fromStride, const std::uint8_t* test, std::ptrdiff_t testStride,
                     int count, int rows, TColor rgb) {
  const auto b = static_cast<std::uint8_t>(GetBValue(rgb));
  const auto g = static_cast<std::uint8_t>(GetGValue(rgb));
  const auto r = static_cast<std::uint8_t>(GetRValue(rgb));
#if defined(__SSE2__)
  const ColorChunks chunks(rgb);
#endif
  for (int row = 0; row < rows; ++row, to += toStride, from += fromStride, test += testStride) {
    const auto single = [test, b, g, r](int i) {
      const std::uint8_t* p = test + 3 * i;
      return p[0] == b && p[1] == g && p[2] == r;
    };
#if defined(__SSE2__)
    const auto chunk = [test, &chunks](int i) { return chunks.Bits(test + 3 * i); };
    CopyRuns<3>(to, from, count, chunk, single);
#else
    CopyRunsByPixel(to, from, count, single);
#endif
  }
}

void MarkColor(const std::uint8_t* row, int count, TColor rgb, std::uint8_t* marks) {
  const auto b = static_cast<std::uint8_t>(GetBValue(rgb));
  const auto g = static_cast<std::uint8_t>(GetGValue(rgb));
  const auto r = static_cast<std::uint8_t>(GetRValue(rgb));
  int i = 0;
#if defined(__SSE2__)
  const ColorChunks chunks(rgb);
  for (; i + kChunk <= count; i += kChunk) {
    std::memset(marks + i, 0, kChunk);
    for (std::uint64_t bits = chunks.Bits(row + 3 * i); bits != 0; bits &= bits - 1)
      marks[i + __builtin_ctzll(bits) / 3] = 1;
  }
#endif
  for (const std::uint8_t* p = row + 3 * i; i < count; ++i, p += 3)
    marks[i] = p[0] == b && p[1] == g && p[2] == r ? 1 : 0;
}

void CopyUnlessIndex(std::uint8_t* to, std::ptrdiff_t toStride, const std::uint8_t* from,
                     std::ptrdiff_t fromStride, const std::uint8_t* mask, std::ptrdiff_t maskStride,
                     int count, int rows, std::uint8_t index) {
#if defined(__SSE2__)
  const __m128i wanted = _mm_set1_epi8(static_cast<char>(index));
#endif
  for (int row = 0; row < rows; ++row, to += toStride, from += fromStride, mask += maskStride) {
    const auto single = [mask, index](int i) { return mask[i] == index; };
#if defined(__SSE2__)
    const auto chunk = [mask, wanted](int i) {
      const __m128i m = _mm_loadu_si128(reinterpret_cast<const __m128i*>(mask + i));
      return static_cast<std::uint64_t>(
          static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(m, wanted))));
    };
    CopyRuns<1>(to, from, count, chunk, single);
#else
    CopyRunsByPixel(to, from, count, single);
#endif
  }
}

void CopyUnlessIndexIn(std::uint8_t* to, const std::uint8_t* from, const std::uint8_t* mask,
                       int count, const std::array<bool, 256>& seeThrough) {
  const auto single = [mask, &seeThrough](int i) { return seeThrough[mask[i]]; };
  CopyRunsByPixel(to, from, count, single);
}

}  // namespace pixel_rows
