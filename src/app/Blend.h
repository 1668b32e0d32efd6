// Rows of pixels written straight into the frame of a software renderer whose pixels are RGB888
// (a window's surface), with the same arithmetic SDL's own software renderer uses, so a frame
// drawn either way is the same to the byte; only faster, because these run four pixels at a time.
#pragma once

#include <cstdint>

namespace app {

// A translucent colour over `n` pixels, as SDL fills a rectangle with SDL_BLENDMODE_BLEND:
// each channel becomes d * (255 - a) / 255 + c * a / 255, both divisions rounding down, and the
// unused top byte 0.
void BlendFillRow(std::uint32_t* row, int n, int r, int g, int b, int a);
// The same with the colour's share given as it is added (BlendFillRow's c * a / 255), which may be
// below 0 or above 255 (a graded colour pushed past black or white); each channel is clamped.
void BlendPremultipliedFillRow(std::uint32_t* row, int n, int pr, int pg, int pb, int a);

// ARGB8888 pixels blended over `n` pixels of the frame, as SDL blits a surface with per-pixel
// alpha (SDL_BLENDMODE_BLEND, no colour or alpha modulation): a pixel of alpha 0 leaves the frame,
// one of 255 is copied, any other gives each channel (s * a >> 8) + (d * (255 - a) >> 8), the top
// byte (255 * a >> 8) + (its old value * (255 - a) >> 8).
void BlendRow(std::uint32_t* row, const std::uint32_t* from, int n);

// The same with the picture's colour and alpha modulated (SDL_SetTextureColorMod / AlphaMod), as
// SDL blends such a blit: A = a * ma / 255, C = (s * mc / 255) * A / 255, each channel
// C + (255 - A) * d / 255, all divisions rounding down; the top byte 0.
void ModulateBlendRow(std::uint32_t* row, const std::uint32_t* from, int n, int mr, int mg, int mb, int ma);

// Opaque ARGB8888 pixels into the frame, as SDL copies them without blending: the colour kept, the
// unused top byte 0.
void CopyRowOpaque(std::uint32_t* row, const std::uint32_t* from, int n);

}  // namespace app
