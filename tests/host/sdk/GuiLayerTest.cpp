// The stand-in host's GUI layer without a plug-in: default real texts, the
// 7-bit escape encoding, the rasteriser, PNG files and popup printouts.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <limits>

#include "PngFile.h"
#include "PopupMenu.h"
#include "Raster.h"
#include "c4d/GuiIds.h"
#include "c4d/String.h"

namespace {

using host::Colour;
using host::DrawCommand;
using host::Rgba;

TEST(GuiStrings, RealToStringKeepsAtMostThreeDecimalsWithoutTrailingZeros) {
    // The value -0.0001 rounds to zero and must lose its minus sign too. The sum 0.1 + 0.2 is
    // slightly more than 0.3 in binary, and the rounding hides that.
    const std::pair<double, const char*> cases[] = {
        {0.5, "0.5"},       {90.0, "90"},       {-90.0, "-90"},      {1.0 / 3, "0.333"}, {2.0 / 3, "0.667"},
        {0.1 + 0.2, "0.3"}, {1e6, "1000000"},   {-0.0001, "0"},      {0.0, "0"},         {12.25, "12.25"},
        {222.49202, "222.492"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(c4d::RealToString(value).Bytes(), text) << value;
}

TEST(GuiStrings, TheSevenBitEncodingDecodesUnicodeEscapes) {
    // An escape needs exactly four hex digits in either case, and anything shorter or malformed
    // stays as it was written. A character that does not fit one byte, such as 20AC, becomes a
    // question mark. The literal "\xB0" "C" is split because C is a hex digit and would otherwise
    // join the escape.
    const std::pair<const char*, std::string> cases[] = {
        {"\\u00B0", "\xB0"},  {"a\\u0041b", "aAb"}, {"\\u00b0C", "\xB0" "C"}, {"\\u20AC", "?"},
        {"\\u00G0", "\\u00G0"}, {"\\u00", "\\u00"}, {"plain", "plain"},       {"\\x", "\\x"},
    };
    for (const auto& [text, expected] : cases) {
        c4d::String s;
        s.SetCString(text, -1, c4d::STRINGENCODING_7BITHEX);
        EXPECT_EQ(s.Bytes(), expected) << text;
    }
}

// A pen colour holds for the shapes after it in the list, so it has to come before them.
DrawCommand pen(const Colour& c) {
    DrawCommand d;
    d.kind = DrawCommand::Pen;
    d.colour = c;
    return d;
}
DrawCommand shape(DrawCommand::Kind kind, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    DrawCommand d;
    d.kind = kind;
    d.x1 = x1, d.y1 = y1, d.x2 = x2, d.y2 = y2;
    return d;
}

// This is the value of a pixel that nothing has drawn on, fully transparent.
constexpr Rgba kNone = {0, 0, 0, 0};
constexpr Rgba kWhite = {255, 255, 255, 255};

TEST(GuiRaster, LinesIncludeBothEndsAndRectanglesBothCorners) {
    // The rectangle's corners are given in reverse, from 8 down to 6, and must still fill it.
    const host::Image image = host::rasterise({pen(Colour::rgb(1, 1, 1)), shape(DrawCommand::Line, 2, 3, 6, 3),
                                               shape(DrawCommand::Rectangle, 8, 8, 6, 6)},
                                              10, 10);
    for (int32_t x = 2; x <= 6; ++x) EXPECT_EQ(image.at(x, 3), kWhite) << x;
    EXPECT_EQ(image.at(1, 3), kNone);
    EXPECT_EQ(image.at(7, 3), kNone);
    // Counting the white pixels of the whole image also catches strays that the single checks
    // would miss.
    int filled = 0;
    for (int32_t y = 0; y < 10; ++y) {
        for (int32_t x = 0; x < 10; ++x) filled += image.at(x, y) == kWhite;
    }
    EXPECT_EQ(filled, 5 + 9);  // the line and the 3 x 3 rectangle
    EXPECT_EQ(image.at(6, 6), kWhite);
    EXPECT_EQ(image.at(8, 8), kWhite);
}

TEST(GuiRaster, FarCoordinatesAreClippedBeforeStepping) {
    // The span from -big to big is 4,294,967,294, which overflows 32 bits and would take billions
    // of steps if walked pixel by pixel.
    const int32_t big = std::numeric_limits<int32_t>::max();
    const host::Image image = host::rasterise({pen(Colour::host(1000)), shape(DrawCommand::Line, -big, 4, big, 4),
                                               shape(DrawCommand::Line, 3, -big, 3, big),
                                               shape(DrawCommand::Rectangle, -big, -big, 0, big),
                                               shape(DrawCommand::Line, big, big, big - 5, big)},
                                              8, 8);
    const Rgba grey = host::colourOf(Colour::host(1000));
    // Row 4 and column 3 come from the two lines. Column 0 is all that shows of the rectangle,
    // whose right edge is at 0.
    for (int32_t i = 0; i < 8; ++i) {
        EXPECT_EQ(image.at(i, 4), grey);
        EXPECT_EQ(image.at(3, i), grey);
        EXPECT_EQ(image.at(0, i), grey);
    }
    // The last line lies wholly outside. Clamping its ends to the image instead of dropping it
    // would colour this corner.
    EXPECT_EQ(image.at(7, 7), kNone);
}

TEST(GuiRaster, ColoursTextAndBorders) {
    EXPECT_EQ(host::colourOf(Colour::host(12345)), (Rgba{255, 0, 255, 255}));
    // Channels run from 0 to 1 and are scaled to a byte: 0.4 * 255 = 102.
    EXPECT_EQ(host::colourOf(Colour::rgb(1.0, 0.4, 0.0)), (Rgba{255, 102, 0, 255}));
    DrawCommand colours;
    colours.kind = DrawCommand::TextColours;
    colours.colour = Colour::rgb(0, 0, 0);
    colours.background = Colour::rgb(1, 1, 1);
    // Text uses only its first point, so the second is left at 0.
    DrawCommand text = shape(DrawCommand::Text, 1, 1, 0, 0);
    text.text = "\xB0";
    DrawCommand border = shape(DrawCommand::Border, 0, 0, 11, 11);
    border.style = 1;
    const host::Image image = host::rasterise({colours, text, border}, 12, 12);
    // The degree sign: a ring in the cell's top rows, glyph row 0 = image row 2.
    const Rgba black = {0, 0, 0, 255};
    // The x positions are the text's left edge, 1, plus the glyph column. The ring's hole at
    // column 1 shows the text background, not an undrawn pixel.
    EXPECT_EQ(image.at(1 + 1, 2), black);
    EXPECT_EQ(image.at(1 + 0, 3), black);
    EXPECT_EQ(image.at(1 + 1, 3), kWhite);
    EXPECT_EQ(image.at(1 + 1, 7), kWhite);  // below the ring, the background
    EXPECT_EQ(image.at(11, 5), host::kBorderColour);
    EXPECT_EQ(image.at(5, 0), host::kBorderColour);
    // The border draws only its edge, so a pixel inside it and away from the text stays undrawn.
    EXPECT_EQ(image.at(8, 8), kNone);
}

TEST(GuiPng, APictureWrittenAndReadBackHasTheSamePixels) {
    host::Image image(7, 5);
    for (int32_t y = 0; y < 5; ++y) {
        for (int32_t x = 0; x < 7; ++x) {
            // The channels depend on different coordinates, so swapped axes or channels would
            // show. The largest products, 6 * 30 = 180 and 4 * 50 = 200, still fit a byte.
            image.set(x, y, {static_cast<uint8_t>(x * 30), static_cast<uint8_t>(y * 50), 77, static_cast<uint8_t>(255 - x)});
        }
    }
    // The process id keeps test processes running at the same time from using the same file.
    const std::string path = testing::TempDir() + "/sylvo-png-" + std::to_string(getpid()) + ".png";
    ASSERT_TRUE(host::writePng(path, image));
    host::Image read;
    // The result is kept and the file removed before the assertion, which would otherwise leave
    // the file behind on failure.
    const bool ok = host::readPng(path, read);
    std::remove(path.c_str());
    ASSERT_TRUE(ok);
    EXPECT_EQ(read, image);
    // The file is gone by now, so this covers reading a missing file. The next line covers a
    // picture with no width.
    EXPECT_FALSE(host::readPng(path, read));
    EXPECT_FALSE(host::writePng(path, host::Image(0, 3)));
}

TEST(GuiPopup, MenusPrintWithTheirMarkersAndSubmenus) {
    c4d::BaseContainer sub;
    // In a submenu the string at id 1 is its title. It is printed on the line of the parent's
    // entry 20 and not as an item.
    sub.SetString(1, "Title");
    // The markers can follow one another: &c& gives checked, &d& gives disabled, and both are
    // taken out of the printed name.
    sub.SetString(11, c4d::String("Both&c&&d&"));
    c4d::BaseContainer menu;
    menu.SetString(10, c4d::String("Off&d&"));
    menu.SetContainer(20, sub);
    // The entry with id 0 prints as a separator. Entries print in the order they were set, so it
    // comes between 20 and 30.
    menu.SetString(0, c4d::String());
    menu.SetString(30, c4d::String("On&c&"));
    EXPECT_EQ(host::printMenu(menu),
              "10 \"Off\" disabled\n"
              "20 \"Title\"\n"
              "  11 \"Both\" checked disabled\n"
              "separator\n"
              "30 \"On\" checked\n");
}

}  // namespace
