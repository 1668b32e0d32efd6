/*
 * Blends rows of 32-bit pixels, blue in the lowest byte, in blocks of four with SSE2 and one by
 * one for the rest. Each routine has both forms, and they must round alike, or a pixel's colour
 * would depend on its position in the row. The vector form widens bytes to 16-bit lanes, where a
 * product of two bytes, at most 65025, still fits unsigned. Loads and stores are unaligned, so a
 * row may start at any pixel.
 */
#include "app/Blend.h"

#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace app {

void BlendFillRow(std::uint32_t* row, int n, int r, int g, int b, int a) {
  // Colour 200 at alpha 128 adds 200 * 128 / 255 = 100; over a frame value of 100, which keeps 100
  // * 127 / 255 = 49, the result is 149.
  BlendPremultipliedFillRow(row, n, r * a / 255, g * a / 255, b * a / 255, a);
}

void BlendPremultipliedFillRow(std::uint32_t* row, int n, int pr, int pg, int pb, int a) {
  // `a` must be 0 to 255; a larger value would wrap here.
  const unsigned inva = 255u - static_cast<unsigned>(a);
  // The frame's share lies between 0 and 255, so a colour share of -255 already forces 0 and
  // anything from 255 up forces 255. The clamp therefore changes no result, but keeps the sums
  // within signed 16-bit lanes.
  pr = std::clamp(pr, -255, 510);
  pg = std::clamp(pg, -255, 510);
  pb = std::clamp(pb, -255, 510);
  int x = 0;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  const __m128i scale = _mm_set1_epi16(static_cast<short>(inva));
  const __m128i divide = _mm_set1_epi16(static_cast<short>(0x8081));  // x / 255 == (x * 0x8081) >> 23 for x <= 65025
  // Arguments run from the highest lane to the lowest, so blue lands in lane 0, matching the
  // unpacked pixel.
  const __m128i colour = _mm_set_epi16(0, static_cast<short>(pr), static_cast<short>(pg), static_cast<short>(pb), 0,
                                       static_cast<short>(pr), static_cast<short>(pg), static_cast<short>(pb));
  const __m128i rgb = _mm_set1_epi32(0x00ffffff);
  for (; x + 4 <= n; x += 4) {
    const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x));
    __m128i lo = _mm_unpacklo_epi8(p, zero), hi = _mm_unpackhi_epi8(p, zero);
    // mulhi drops 16 bits and the shift 7 more, the 23 of the division. The colour may be
    // negative; the signed saturation of packus below then clamps to 0 to 255.
    lo = _mm_add_epi16(_mm_srli_epi16(_mm_mulhi_epu16(_mm_mullo_epi16(lo, scale), divide), 7), colour);
    hi = _mm_add_epi16(_mm_srli_epi16(_mm_mulhi_epu16(_mm_mullo_epi16(hi, scale), divide), 7), colour);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(row + x), _mm_and_si128(_mm_packus_epi16(lo, hi), rgb));
  }
#endif
  // With n = 10 the blocks cover 8 pixels and this loop the last 2; without SSE2 it does the whole
  // row.
  for (; x < n; ++x) {
    const std::uint32_t p = row[x];
    const auto channel = [&](int shift, int premultiplied) {
      const int v = static_cast<int>(((p >> shift) & 0xffu) * inva / 255u) + premultiplied;
      return static_cast<std::uint32_t>(std::clamp(v, 0, 255)) << shift;
    };
    row[x] = channel(16, pr) | channel(8, pg) | channel(0, pb);
  }
}

void BlendRow(std::uint32_t* row, const std::uint32_t* from, int n) {
  int x = 0;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  const __m128i alphaBits = _mm_set1_epi32(static_cast<int>(0xff000000u));
  const __m128i alphaLane = _mm_set_epi16(0xff, 0, 0, 0, 0xff, 0, 0, 0);
  const __m128i full = _mm_set1_epi16(255);
  for (; x + 4 <= n; x += 4) {
    const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + x));
    const __m128i a = _mm_and_si128(s, alphaBits);
    // Alpha 0 and 255 need their own handling because shifting by 8 is not an exact division by
    // 255: at alpha 0 a frame value of 100 would become 100 * 255 >> 8 = 99, and at alpha 255 a
    // source of 255 would become 254.
    const __m128i clear = _mm_cmpeq_epi32(a, zero), solid = _mm_cmpeq_epi32(a, alphaBits);
    if (_mm_movemask_epi8(clear) == 0xffff) continue;
    if (_mm_movemask_epi8(solid) == 0xffff) {
      _mm_storeu_si128(reinterpret_cast<__m128i*>(row + x), s);
      continue;
    }
    const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x));
    const auto half = [&](__m128i s16, __m128i d16) {
      // Each pixel's alpha in all four of its lanes; the source's alpha lane counts as 255.
      const __m128i a16 = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s16, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
      const __m128i t1 = _mm_srli_epi16(_mm_mullo_epi16(_mm_or_si128(s16, alphaLane), a16), 8);
      const __m128i t2 = _mm_srli_epi16(_mm_mullo_epi16(d16, _mm_sub_epi16(full, a16)), 8);
      // The two terms add up to at most 254, so neither this sum nor the pack saturates.
      return _mm_add_epi16(t1, t2);
    };
    const __m128i mixed = _mm_packus_epi16(half(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero)),
                                           half(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero)));
    // In a mixed block all four pixels were blended; the masks now put back the source where it is
    // solid and the frame where it is clear.
    __m128i out = _mm_or_si128(_mm_andnot_si128(solid, mixed), _mm_and_si128(solid, s));
    out = _mm_or_si128(_mm_andnot_si128(clear, out), _mm_and_si128(clear, d));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(row + x), out);
  }
#endif
  for (; x < n; ++x) {
    const std::uint32_t s = from[x], a = s >> 24;
    if (a == 0) continue;
    if (a == 255) {
      row[x] = s;
      continue;
    }
    const std::uint32_t d = row[x];
    std::uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
      const std::uint32_t sc = shift == 24 ? 255u : (s >> shift) & 0xffu, dc = (d >> shift) & 0xffu;
      out |= (((sc * a) >> 8) + ((dc * (255u - a)) >> 8)) << shift;
    }
    row[x] = out;
  }
}

// The factors must be 0 to 255. The order of the divisions matters, since each rounds down: an
// opaque source of 200 with mc and ma at 128 gives 200 * 128 / 255 = 100, then 100 * 128 / 255 =
// 50; a frame value of 100 adds 49, making 99. Alpha 0 and 255 come out exact here, so they need
// no special case.
void ModulateBlendRow(std::uint32_t* row, const std::uint32_t* from, int n, int mr, int mg, int mb, int ma) {
  int x = 0;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  const __m128i divide = _mm_set1_epi16(static_cast<short>(0x8081));
  const __m128i full = _mm_set1_epi16(255);
  const __m128i mod = _mm_set_epi16(static_cast<short>(ma), static_cast<short>(mr), static_cast<short>(mg), static_cast<short>(mb),
                                    static_cast<short>(ma), static_cast<short>(mr), static_cast<short>(mg), static_cast<short>(mb));
  const __m128i rgb = _mm_set1_epi32(0x00ffffff);
  const auto div255 = [&](__m128i v) { return _mm_srli_epi16(_mm_mulhi_epu16(v, divide), 7); };
  for (; x + 4 <= n; x += 4) {
    const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + x));
    const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x));
    const auto half = [&](__m128i s16, __m128i d16) {
      const __m128i m = div255(_mm_mullo_epi16(s16, mod));  // channels and alpha modulated
      const __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(m, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
      const __m128i c = div255(_mm_mullo_epi16(m, a));
      return _mm_add_epi16(c, div255(_mm_mullo_epi16(d16, _mm_sub_epi16(full, a))));
    };
    const __m128i out = _mm_packus_epi16(half(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero)),
                                         half(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero)));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(row + x), _mm_and_si128(out, rgb));
  }
#endif
  // Blue first, so that index k matches the shift of 8 * k below.
  const unsigned mods[3] = {static_cast<unsigned>(mb), static_cast<unsigned>(mg), static_cast<unsigned>(mr)};
  for (; x < n; ++x) {
    const std::uint32_t s = from[x], d = row[x];
    const unsigned a = (s >> 24) * static_cast<unsigned>(ma) / 255u;
    std::uint32_t out = 0;
    for (int k = 0; k < 3; ++k) {
      const unsigned c = ((s >> (8 * k)) & 0xffu) * mods[k] / 255u * a / 255u;
      // The first term is at most a and the second at most 255 - a, so a channel cannot spill into
      // its neighbour.
      out |= (c + (255u - a) * ((d >> (8 * k)) & 0xffu) / 255u) << (8 * k);
    }
    row[x] = out;
  }
}

void CopyRowOpaque(std::uint32_t* row, const std::uint32_t* from, int n) {
  int x = 0;
#if defined(__SSE2__)
  const __m128i rgb = _mm_set1_epi32(0x00ffffff);
  for (; x + 4 <= n; x += 4)
    _mm_storeu_si128(reinterpret_cast<__m128i*>(row + x),
                     _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(from + x)), rgb));
#endif
  // The source's alpha is dropped, not applied: 0xff102030 and 0x80102030 both store 0x00102030.
  for (; x < n; ++x) row[x] = from[x] & 0x00ffffffu;
}

}  // namespace app
