/*
 * Checks, measures, decodes and encodes pictures through the stb libraries, reporting each failure
 * as a Result with a message. Measure and Decode apply the same checks in the same order (empty,
 * too long, wrong signature) before stb sees the data. Decode copies stb's buffer into a Bitmap
 * that owns its pixels; EncodePng takes such a Bitmap and collects the PNG bytes through a
 * callback. The codec keeps no state between calls.
 */
#include "engine/services/Image.h"

#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>

#include <stb_image.h>
#include <stb_image_write.h>

namespace engine {

namespace {

// stb_image reads many more formats than the two it is asked for here; pictures come from
// outside, so the rarely used decoders are kept out of reach by the signature.
bool IsPngOrJpeg(const std::vector<std::uint8_t>& bytes) {
    // In both tests the length is compared first, so input shorter than a signature is rejected
    // without reading past its end.
    static constexpr std::uint8_t kPng[] = {0x89, 'P', 'N', 'G', 0x0d, 0x0a, 0x1a, 0x0a};
    if (bytes.size() >= sizeof kPng && std::memcmp(bytes.data(), kPng, sizeof kPng) == 0) return true;
    return bytes.size() >= 3 && bytes[0] == 0xff && bytes[1] == 0xd8 && bytes[2] == 0xff;
}

}  // namespace

Result<ImageSize> StbImageCodec::Measure(const std::vector<std::uint8_t>& bytes) const {
    if (bytes.empty()) return Result<ImageSize>::Fail("no picture data");
    // stb takes the length as an int, so a longer buffer could not be described to it by the cast
    // below.
    if (bytes.size() > static_cast<std::size_t>(INT_MAX)) return Result<ImageSize>::Fail("picture data too large");
    if (!IsPngOrJpeg(bytes)) return Result<ImageSize>::Fail("cannot read picture header: not PNG or JPEG data");
    int width = 0;
    int height = 0;
    int channels = 0;
    if (!stbi_info_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height, &channels)) {
        const char* reason = stbi_failure_reason();
        return Result<ImageSize>::Fail(std::string("cannot read picture header: ") + (reason ? reason : "unknown format"));
    }
    return Result<ImageSize>::Ok(ImageSize{width, height});
}

Result<Bitmap> StbImageCodec::Decode(const std::vector<std::uint8_t>& bytes) const {
    if (bytes.empty()) return Result<Bitmap>::Fail("no picture data");
    if (bytes.size() > static_cast<std::size_t>(INT_MAX)) return Result<Bitmap>::Fail("picture data too large");
    if (!IsPngOrJpeg(bytes)) return Result<Bitmap>::Fail("cannot decode picture: not PNG or JPEG data");
    int width = 0;
    int height = 0;
    int channels = 0;
    // The final 4 makes stb deliver RGBA whatever the source holds; channels receives the source's
    // own count and is not used for the size.
    stbi_uc* pixels = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height,
                                            &channels, 4);
    if (!pixels) {
        const char* reason = stbi_failure_reason();
        return Result<Bitmap>::Fail(std::string("cannot decode picture: ") + (reason ? reason : "unknown format"));
    }
    Bitmap image;
    image.width = width;
    image.height = height;
    std::size_t size = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4u;
    image.pixels.assign(pixels, pixels + size);
    // The pixels have been copied by now, and stb's buffer must be released with stb's own
    // function.
    stbi_image_free(pixels);
    return Result<Bitmap>::Ok(std::move(image));
}

namespace {

// The context is the output vector given to stbi_write_png_to_func; appending keeps the result
// right however many pieces the data comes in.
void AppendToVector(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(context);
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

}  // namespace

Result<std::vector<std::uint8_t>> StbImageCodec::EncodePng(const Bitmap& image) const {
    using R = Result<std::vector<std::uint8_t>>;
    if (image.width <= 0 || image.height <= 0) return R::Fail("picture has no pixels");
    // The row length passed below is width * 4 as an int. The largest width let through,
    // 536870911, gives 2147483644, which still fits; one more would overflow.
    if (image.width > INT_MAX / 4) return R::Fail("picture too wide");
    // Computed in size_t because an int would overflow: 30000 x 30000 x 4 is 3600000000. An exact
    // match is required, since stb reads that many bytes without knowing the buffer's length.
    std::size_t expected = static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4u;
    if (image.pixels.size() != expected) {
        return R::Fail("picture of " + std::to_string(image.width) + "x" + std::to_string(image.height) + " has " +
                       std::to_string(image.pixels.size()) + " bytes, expected " + std::to_string(expected));
    }
    std::vector<std::uint8_t> png;
    if (!stbi_write_png_to_func(&AppendToVector, &png, image.width, image.height, 4, image.pixels.data(),
                                image.width * 4)) {
        return R::Fail("PNG encoding failed");
    }
    return R::Ok(std::move(png));
}

}  // namespace engine
