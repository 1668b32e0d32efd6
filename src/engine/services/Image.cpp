#include "engine/services/Image.h"

#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>

#include <stb_image.h>
#include <stb_image_write.h>

namespace engine {

Result<Bitmap> StbImageCodec::Decode(const std::vector<std::uint8_t>& bytes) const {
    if (bytes.empty()) return Result<Bitmap>::Fail("no picture data");
    if (bytes.size() > static_cast<std::size_t>(INT_MAX)) return Result<Bitmap>::Fail("picture data too large");
    int width = 0;
    int height = 0;
    int channels = 0;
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
    stbi_image_free(pixels);
    return Result<Bitmap>::Ok(std::move(image));
}

namespace {

void AppendToVector(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(context);
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

}  // namespace

Result<std::vector<std::uint8_t>> StbImageCodec::EncodePng(const Bitmap& image) const {
    using R = Result<std::vector<std::uint8_t>>;
    if (image.width <= 0 || image.height <= 0) return R::Fail("picture has no pixels");
    if (image.width > INT_MAX / 4) return R::Fail("picture too wide");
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
