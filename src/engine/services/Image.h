// Picture decoding (PNG, JPEG) to RGBA8 and PNG encoding, for downloaded catalog pictures and
// their cache in the data folder.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/services/Result.h"

namespace engine {

// An RGBA8 picture, rows top to bottom, 4 bytes a pixel.
struct Bitmap {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // width * height * 4 bytes
};

// A picture's size as its header tells it, read without decoding the pixels.
struct ImageSize {
    int width = 0;
    int height = 0;
};

class IImageCodec {
public:
    virtual ~IImageCodec() = default;
    // Reads the width and height from the header of PNG or JPEG `bytes`, without decoding, so a
    // picture from outside can be refused before it takes memory.
    virtual Result<ImageSize> Measure(const std::vector<std::uint8_t>& bytes) const = 0;
    // Decodes PNG or JPEG `bytes` to RGBA8; a failure names the decoder's reason.
    virtual Result<Bitmap> Decode(const std::vector<std::uint8_t>& bytes) const = 0;
    // Encodes `image` as PNG; fails when its size and pixel count disagree.
    virtual Result<std::vector<std::uint8_t>> EncodePng(const Bitmap& image) const = 0;
};

// The codec on stb_image and stb_image_write.
class StbImageCodec final : public IImageCodec {
public:
    Result<ImageSize> Measure(const std::vector<std::uint8_t>& bytes) const override;
    Result<Bitmap> Decode(const std::vector<std::uint8_t>& bytes) const override;
    Result<std::vector<std::uint8_t>> EncodePng(const Bitmap& image) const override;
};

}  // namespace engine
