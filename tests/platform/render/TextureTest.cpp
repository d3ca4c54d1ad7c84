// Run-time textures: pixel layout, colour conversion, uploads counted.

#include "platform/render/Texture.h"

#include <gtest/gtest.h>

using namespace Fenwold;

TEST(Texture, PixelsRunRowByRowFromTheBottomLeft) {
    Texture t("Ring", 3, 2);
    EXPECT_EQ(t.pixels().size(), 3u * 2u * 4u);
    EXPECT_EQ(t.GetPixel(2, 1), glm::u8vec4(0)) << "transparent black at first";
    t.SetPixel(2, 1, glm::u8vec4(1, 2, 3, 4));
    // Row 1 of width 3, column 2, four bytes a pixel: (3 + 2) * 4 = 20, the last pixel of the 24
    // bytes.
    const std::size_t at = (1 * 3 + 2) * 4;
    EXPECT_EQ(t.pixels()[at], 1);
    EXPECT_EQ(t.pixels()[at + 3], 4);
    t.Fill(glm::u8vec4(9, 9, 9, 9));
    EXPECT_EQ(t.GetPixel(0, 0), glm::u8vec4(9));
}

TEST(Texture, ColoursAreClampedAndRoundedToBytes) {
    Texture t("T", 1, 1);
    // 0.5 * 255 = 127.5 rounds up to 128, and 0.999 * 255 = 254.7 to 255, where cutting off would
    // give 127 and 254.
    t.SetPixel(0, 0, glm::vec4(0.5f, 1.7f, -0.2f, 0.999f));
    EXPECT_EQ(t.GetPixel(0, 0), glm::u8vec4(128, 255, 0, 255));
}

TEST(Texture, ApplyCountsUploads) {
    Texture t("T", 2, 2);
    const auto before = t.version();
    t.Apply();
    t.Apply();
    EXPECT_EQ(t.version(), before + 2);
}
