#include <gtest/gtest.h>

#include "engine/services/Image.h"

namespace engine {
namespace {

TEST(ImageCodec, PngRoundTripKeepsEveryPixel) {
    Bitmap image;
    image.width = 3;
    image.height = 2;
    for (int i = 0; i < image.width * image.height; ++i) {
        image.pixels.insert(image.pixels.end(), {static_cast<std::uint8_t>(i * 40), static_cast<std::uint8_t>(255 - i),
                                                 static_cast<std::uint8_t>(i * 7), static_cast<std::uint8_t>(i * 50)});
    }
    StbImageCodec codec;
    auto png = codec.EncodePng(image);
    ASSERT_TRUE(png) << png.error();
    ASSERT_GE(png->size(), 8u);
    EXPECT_EQ((*png)[1], 'P');

    auto decoded = codec.Decode(*png);
    ASSERT_TRUE(decoded) << decoded.error();
    EXPECT_EQ(decoded->width, 3);
    EXPECT_EQ(decoded->height, 2);
    EXPECT_EQ(decoded->pixels, image.pixels);
}

TEST(ImageCodec, BadInputGivesAMessage) {
    StbImageCodec codec;
    EXPECT_FALSE(codec.Decode({}));
    auto garbage = codec.Decode({0x89, 'P', 'N', 'G', 1, 2, 3});
    EXPECT_FALSE(garbage);
    EXPECT_NE(garbage.error().find("cannot decode"), std::string::npos);

    Bitmap wrongSize;
    wrongSize.width = 2;
    wrongSize.height = 2;
    wrongSize.pixels.resize(15);
    EXPECT_FALSE(codec.EncodePng(wrongSize));
    EXPECT_FALSE(codec.EncodePng(Bitmap{}));
}

}  // namespace
}  // namespace engine
