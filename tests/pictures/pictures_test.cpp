/*
 * Checks the pixmaps and icons that vsk::pictures supplies for five tools. The fixture makes sure
 * a QGuiApplication exists and initialises the pictures before each test. The tests then inspect
 * pixels for size, transparency and palette, compare the pictures with each other, and check that
 * icons and scaled sizes derive from the 16 and 32 pixel drawings.
 */
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QSet>

#include "pictures/pictures.h"

namespace {

using vsk::pictures::Tool;

// Pixmaps need a running application; one lives for the whole test program.
void ensureApplication()
{
    // Qt keeps referring to argc and argv for as long as the application lives, so these are
    // static rather than locals of the call. An application that already exists is reused, because
    // Qt allows just one.
    static int argc = 1;
    static char name[] = "test_pictures";
    static char* argv[] = {name, nullptr};
    static QGuiApplication* app = QCoreApplication::instance() ? nullptr : new QGuiApplication(argc, argv);
    (void)app;
}

const QSet<QRgb>& vgaPalette()
{
    // Entries are 0xAARRGGBB with full alpha, so a lookup can match opaque pixels only; callers
    // must leave out transparent ones first.
    static const QSet<QRgb> palette{
        0xFF000000, 0xFF0000AA, 0xFF00AA00, 0xFF00AAAA, 0xFFAA0000, 0xFFAA00AA, 0xFFAA5500, 0xFFAAAAAA,
        0xFF555555, 0xFF5555FF, 0xFF55FF55, 0xFF55FFFF, 0xFFFF5555, 0xFFFF55FF, 0xFFFFFF55, 0xFFFFFFFF};
    return palette;
}

struct Picture {
    Tool tool;
    const char* name;
};

// The tests loop over this table, so a new tool is covered once it is added here.
const Picture kPictures[] = {
    {Tool::Factory, "Factory"}, {Tool::Weapon, "Weapon"}, {Tool::Creature, "Creature"},
    {Tool::City, "City"},       {Tool::House, "House"},
};

class PicturesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ensureApplication();
        // Runs again for each test in the same process, so initialise has to tolerate repeated
        // calls.
        vsk::pictures::initialise();
    }
};

TEST_F(PicturesTest, EveryPictureIsDrawnAtBothSizesInTheVgaColoursWithTransparency)
{
    for (const Picture& picture : kPictures) {
        for (int size : {16, 32}) {
            SCOPED_TRACE(std::string(picture.name) + " " + std::to_string(size));
            const QPixmap pixmap = vsk::pictures::pixmap(picture.tool, size);
            ASSERT_FALSE(pixmap.isNull());
            EXPECT_EQ(pixmap.size(), QSize(size, size));
            EXPECT_TRUE(pixmap.hasAlphaChannel());

            // A fixed, non-premultiplied format, so that alpha and colour can be read
            // independently of how the pixmap stores them.
            const QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
            QSet<QRgb> colours;
            int transparent = 0;
            for (int y = 0; y < image.height(); ++y) {
                for (int x = 0; x < image.width(); ++x) {
                    const QRgb pixel = image.pixel(x, y);
                    if (qAlpha(pixel) == 0) {
                        ++transparent;
                        continue;
                    }
                    EXPECT_EQ(qAlpha(pixel), 255) << "half-transparent pixel at " << x << "," << y;
                    colours.insert(pixel);
                }
            }
            // Together with the next check this bounds the empty area: at size 16, between 1 and
            // 191 of the 256 pixels may be transparent.
            EXPECT_GT(transparent, 0);
            // Enough of the picture is drawn to be more than a speck.
            EXPECT_GT(size * size - transparent, size * size / 4);
            EXPECT_LE(colours.size(), 16);
            for (QRgb colour : colours)
                EXPECT_TRUE(vgaPalette().contains(colour)) << "colour " << std::hex << colour << " is not a VGA colour";
        }
    }
}

TEST_F(PicturesTest, ThePicturesAreDistinct)
{
    for (int size : {16, 32}) {
        for (size_t a = 0; a < std::size(kPictures); ++a) {
            // Starting after a compares each pair once and never a picture with itself: ten pairs
            // per size.
            for (size_t b = a + 1; b < std::size(kPictures); ++b) {
                SCOPED_TRACE(std::string(kPictures[a].name) + " vs " + kPictures[b].name + " " + std::to_string(size));
                EXPECT_NE(vsk::pictures::pixmap(kPictures[a].tool, size).toImage(),
                          vsk::pictures::pixmap(kPictures[b].tool, size).toImage());
            }
        }
    }
}

TEST_F(PicturesTest, IconCarriesBothSizes)
{
    for (const Picture& picture : kPictures) {
        SCOPED_TRACE(picture.name);
        const QIcon icon = vsk::pictures::icon(picture.tool);
        ASSERT_FALSE(icon.isNull());
        const QList<QSize> sizes = icon.availableSizes();
        EXPECT_TRUE(sizes.contains(QSize(16, 16)));
        EXPECT_TRUE(sizes.contains(QSize(32, 32)));
        // The small size comes from the small drawing, not from scaling the large one down.
        EXPECT_EQ(icon.pixmap(QSize(16, 16)).toImage().convertToFormat(QImage::Format_ARGB32),
                  vsk::pictures::pixmap(picture.tool, 16).toImage().convertToFormat(QImage::Format_ARGB32));
    }
}

TEST_F(PicturesTest, OtherSizesAreScaledFromTheNearerDrawing)
{
    const QPixmap big = vsk::pictures::pixmap(Tool::Factory, 64);
    ASSERT_FALSE(big.isNull());
    EXPECT_EQ(big.size(), QSize(64, 64));
    // Both images get the same format before their pixels are compared.
    const QImage drawn = vsk::pictures::pixmap(Tool::Factory, 32).toImage().convertToFormat(QImage::Format_ARGB32);
    const QImage scaled = big.toImage().convertToFormat(QImage::Format_ARGB32);
    // Unsmoothed doubling: every drawn pixel becomes a 2x2 block of the same colour.
    EXPECT_EQ(scaled.pixel(41, 27), drawn.pixel(20, 13));
    // Doubling maps a target pixel to half its coordinates, rounded down: (41, 27) comes from (20,
    // 13), and the corner stays the corner.
    EXPECT_EQ(scaled.pixel(0, 0), drawn.pixel(0, 0));
    // Size zero yields a null pixmap, so callers can test for it with isNull.
    EXPECT_TRUE(vsk::pictures::pixmap(Tool::Factory, 0).isNull());
}

}  // namespace
