/*
 * Checks the image codec on small bitmaps built in memory, with four bytes per pixel. Encoding and
 * decoding must return the same pixels, and bad input must give a failed result. Measuring must
 * work from the header alone, and formats other than PNG and JPEG must be refused even when their
 * data is valid.
 */
#include <gtest/gtest.h>

#include "engine/services/Image.h"

namespace engine {
namespace {

TEST(ImageCodec, PngRoundTripKeepsEveryPixel) {
    Bitmap image;
    image.width = 3;
    image.height = 2;
    // Six pixels with a different value in each channel; the largest, 5 * 50 = 250, still fits a
    // byte. Alpha starts at 0, so the colour under a fully transparent pixel must survive too.
    for (int i = 0; i < image.width * image.height; ++i) {
        image.pixels.insert(image.pixels.end(), {static_cast<std::uint8_t>(i * 40), static_cast<std::uint8_t>(255 - i),
                                                 static_cast<std::uint8_t>(i * 7), static_cast<std::uint8_t>(i * 50)});
    }
    StbImageCodec codec;
    auto png = codec.EncodePng(image);
    ASSERT_TRUE(png) << png.error();
    ASSERT_GE(png->size(), 8u);
    // A PNG file starts with the byte 0x89, followed by the letters "PNG".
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
    // A 2 x 2 bitmap needs 2 * 2 * 4 = 16 bytes, so 15 is one short.
    wrongSize.pixels.resize(15);
    EXPECT_FALSE(codec.EncodePng(wrongSize));
    EXPECT_FALSE(codec.EncodePng(Bitmap{}));
}

TEST(ImageCodec, MeasureReadsTheHeaderOnly) {
    Bitmap image;
    image.width = 5;
    image.height = 7;
    image.pixels.assign(5 * 7 * 4, 0x80);
    StbImageCodec codec;
    auto png = codec.EncodePng(image);
    ASSERT_TRUE(png) << png.error();
    auto size = codec.Measure(*png);
    ASSERT_TRUE(size) << size.error();
    EXPECT_EQ(size->width, 5);
    EXPECT_EQ(size->height, 7);

    // A header that claims a huge picture is measured without decoding anything: the header
    // alone (with its length and checksum unchecked by the measure) is all there is.
    std::vector<std::uint8_t> header(png->begin(), png->begin() + 33);
    // The first 33 bytes are the 8-byte signature and the whole IHDR chunk. Width sits at bytes 16
    // to 19, highest byte first, so 00 01 00 00 is 65536.
    header[16] = 0x00, header[17] = 0x01, header[18] = 0x00, header[19] = 0x00;  // width 65536
    auto huge = codec.Measure(header);
    ASSERT_TRUE(huge) << huge.error();
    EXPECT_EQ(huge->width, 65536);
    EXPECT_FALSE(codec.Measure({}));
    EXPECT_FALSE(codec.Measure({'h', 'e', 'l', 'l', 'o'}));
}

TEST(ImageCodec, OnlyPngAndJpegAreDecoded) {
    // A valid 1 x 1 BMP: stb_image could read it, but pictures from outside are PNG or JPEG only.
    std::vector<std::uint8_t> bmp = {'B', 'M', 58, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0, 40, 0, 0, 0, 1, 0, 0, 0, 1, 0,
                                     0, 0, 1, 0, 24, 0, 0, 0, 0, 0, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                     0, 0, 0, 0, 255, 0, 0, 0};
    // The bytes have to form a proper BMP: a broken one would be refused for its damage and prove
    // nothing about the format check.
    StbImageCodec codec;
    auto decoded = codec.Decode(bmp);
    ASSERT_FALSE(decoded);
    EXPECT_NE(decoded.error().find("not PNG or JPEG"), std::string::npos) << decoded.error();
    EXPECT_FALSE(codec.Measure(bmp));
}

}  // namespace
}  // namespace engine
