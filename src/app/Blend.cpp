#include "app/Blend.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace app {

void BlendFillRow(std::uint32_t* row, int n, int r, int g, int b, int a) {
  const unsigned inva = 255u - static_cast<unsigned>(a);
  const unsigned pr = static_cast<unsigned>(r * a) / 255u, pg = static_cast<unsigned>(g * a) / 255u,
                 pb = static_cast<unsigned>(b * a) / 255u;
  int x = 0;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  const __m128i scale = _mm_set1_epi16(static_cast<short>(inva));
  const __m128i divide = _mm_set1_epi16(static_cast<short>(0x8081));  // x / 255 == (x * 0x8081) >> 23 for x <= 65025
  const __m128i colour = _mm_set_epi16(0, static_cast<short>(pr), static_cast<short>(pg), static_cast<short>(pb), 0,
                                       static_cast<short>(pr), static_cast<short>(pg), static_cast<short>(pb));
  const __m128i rgb = _mm_set1_epi32(0x00ffffff);
  for (; x + 4 <= n; x += 4) {
    const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x));
    __m128i lo = _mm_unpacklo_epi8(p, zero), hi = _mm_unpackhi_epi8(p, zero);
    lo = _mm_add_epi16(_mm_srli_epi16(_mm_mulhi_epu16(_mm_mullo_epi16(lo, scale), divide), 7), colour);
    hi = _mm_add_epi16(_mm_srli_epi16(_mm_mulhi_epu16(_mm_mullo_epi16(hi, scale), divide), 7), colour);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(row + x), _mm_and_si128(_mm_packus_epi16(lo, hi), rgb));
  }
#endif
  for (; x < n; ++x) {
    const std::uint32_t p = row[x];
    const unsigned dr = ((p >> 16) & 0xffu) * inva / 255u + pr, dg = ((p >> 8) & 0xffu) * inva / 255u + pg,
                   db = (p & 0xffu) * inva / 255u + pb;
    row[x] = (dr << 16) | (dg << 8) | db;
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
  for (; x < n; ++x) row[x] = from[x] & 0x00ffffffu;
}

}  // namespace app
