/*
 * Renders the built-in images and checks their pixels directly, with no window. Sizes,
 * transparency and turtle colours are read from the rendered picture, and a last case renders at
 * double density.
 */
#include <gtest/gtest.h>

#include <set>

#include "platform/resources.h"

using namespace plovix::resources;

TEST(Images, TwentyTwoImagesAtTheirSizesWithTransparentCorners) {
    // A set, so two images sharing a name would leave fewer than 22 entries at the end.
    std::set<std::string> names;
    for (Image image : kAllImages) {
        names.insert(image_name(image));
        const QImage picture = render(image);
        const int expected = image == IMG_turtle_blue || image == IMG_turtle_green || image == IMG_turtle_red
                                 ? 39
                             : image == IMG_module_plus || image == IMG_module_minus ? 15
                                                                                     : 25;
        EXPECT_EQ(picture.size(), QSize(expected, expected)) << image_name(image);
        // Everything outside the motif lets the surface behind show through.
        if (image != IMG_module_plus && image != IMG_module_minus) {
            EXPECT_EQ(qAlpha(picture.pixel(0, 0)), 0) << image_name(image);
        }
        int opaque = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                opaque += qAlpha(picture.pixel(x, y)) == 255;
        // More than a tenth must be fully opaque: for a 25-pixel image, over 62 of its 625 pixels.
        EXPECT_GT(opaque, expected * expected / 10) << image_name(image) << " has hardly any motif";
    }
    EXPECT_EQ(names.size(), 22u);
}

TEST(Images, TurtleBodiesAreDiscsOfTheirColour) {
    struct Case {
        Image image;
        QRgb centre;
    };
    for (const Case& c : {Case{IMG_turtle_blue, 0x00CCFF}, Case{IMG_turtle_green, 0x00FF00},
                          Case{IMG_turtle_red, 0xFF3366}}) {
        const QImage picture = render(c.image);
        // The mask drops the alpha byte, leaving only the colour to compare.
        EXPECT_EQ(picture.pixel(19, 19) & 0xFFFFFF, c.centre);
        // The radius is 14.5, so 13 pixels up is still inside and 16 is outside.
        EXPECT_EQ(qAlpha(picture.pixel(19, 19 - 13)), 255);  // inside the 29-pixel disc
        EXPECT_EQ(qAlpha(picture.pixel(19, 19 - 16)), 0);    // outside it
    }
    EXPECT_EQ(turtle_image("blue"), IMG_turtle_blue);
    EXPECT_EQ(turtle_image("green"), IMG_turtle_green);
    // A colour without an image of its own falls back to red.
    EXPECT_EQ(turtle_image("purple"), IMG_turtle_red);
}

TEST(Images, HighDensityScreensGetMorePixelsForTheSameSize) {
    const QImage sharp = render(IMG_menu_play, 2.0);
    // 25 units at a ratio of 2 make 50 pixels.
    EXPECT_EQ(sharp.size(), QSize(50, 50));
    EXPECT_EQ(sharp.deviceIndependentSize(), QSizeF(25, 25));
}
