// What the curve area draws, as commands and as pixels, on the 102 x 52
// area of CurveEditorHost (inner 100 x 50 from (1, 1)). Every row below is
// worked out by hand from py = trunc(1 + 49 (1 - (v - min) / (max - min))).
#include <gtest/gtest.h>

#include <limits>

#include "CurveEditorHost.h"

namespace {

using Editor = CurveEditorHost;
using host::DrawCommand;
using host::Rgba;

constexpr Rgba kBackground = {200, 200, 200, 255};  // host colour 1000 in the stand-in palette
constexpr Rgba kFill = {128, 128, 128, 255};        // (0.5, 0.5, 0.5)
constexpr Rgba kOrange = {255, 102, 0, 255};        // (1, 0.4, 0)
constexpr Rgba kBlack = {0, 0, 0, 255};

// y = u on the range 0 to 1: both ends corners.
sylvo::CurveParam linear() {
    sylvo::CurveParam c;
    c.setPointY(1, 1.0);
    return c;
}

std::vector<std::string> printed(const host::DrawList& list) {
    std::vector<std::string> out;
    for (const DrawCommand& c : list) out.push_back(host::printCommand(c));
    return out;
}

size_t count(const host::DrawList& list, const std::string& line) {
    size_t n = 0;
    for (const DrawCommand& c : list) n += host::printCommand(c) == line;
    return n;
}

// The squares around the handle pixels (40, 35) and (60, 15) of
// HandlesAppearOnlyForSelectedKnotsWithUserHandles.
size_t handleSquares(const host::DrawList& list) {
    return count(list, "rectangle 39 34 41 36") + count(list, "rectangle 59 14 61 16");
}

struct Drawn : ::testing::Test {
    void draw(const sylvo::CurveParam& c) {
        e.give(c);
        e.area->draw();
        image = e.area->picture();
    }
    Editor e;
    host::Image image;
    void SetUp() override { e.open(); }
};

TEST_F(Drawn, TheFillLiesBelowTheCurveAndTheBackgroundAbove) {
    draw(linear());
    // Column 51: u = 0.5, row trunc(25.5) = 25. Column 90: u = 0.89, row
    // trunc(6.39) = 6; sampling by W - 1 instead of W would give row 5.
    const std::pair<int32_t, int32_t> columns[] = {{51, 25}, {90, 6}, {20, 40}};
    for (const auto& [x, top] : columns) {
        SCOPED_TRACE(x);
        EXPECT_EQ(image.at(x, top - 1), kBackground);
        EXPECT_EQ(image.at(x, top), kFill);
        EXPECT_EQ(image.at(x, 50), kFill);
        EXPECT_EQ(count(e.area->commands, "line " + std::to_string(x) + " 51 " + std::to_string(x) + " " +
                                              std::to_string(top)),
                  1u);
    }
    // One fill line per inner column, 1 to 100, and the border around all.
    EXPECT_EQ(count(e.area->commands, "line 1 51 1 50"), 1u);
    EXPECT_EQ(count(e.area->commands, "line 101 51 101 1"), 0u);
    EXPECT_EQ(printed(e.area->commands).front(), "offscreen");
    EXPECT_EQ(printed(e.area->commands).back(), "border 1 0 0 101 51");
    EXPECT_EQ(image.at(0, 0), host::kBorderColour);
    EXPECT_EQ(image.at(101, 51), host::kBorderColour);
}

TEST_F(Drawn, TheZeroLineFollowsTheRange) {
    struct Case {
        double min, max;
        int32_t row;  // -1: no zero line
    } cases[] = {
        {0.0, 1.0, -1},   // row 50 = H: the bottom inner row is not drawn on
        {-1.0, 1.0, 25},  // 1 + 49 / 2
        {-1.0, 0.0, 1},   // the top inner row
        {-2.0, -1.0, -1}, // above the area
        {0.5, 1.0, -1},   // below it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.min);
        sylvo::CurveParam curve = linear();
        curve.setMin(c.min);
        curve.setMax(c.max);
        draw(curve);
        size_t zeroLines = 0;
        for (size_t i = 0; i + 1 < e.area->commands.size(); ++i) {
            if (host::printCommand(e.area->commands[i]) != "pen 1007") continue;
            ++zeroLines;
            EXPECT_EQ(host::printCommand(e.area->commands[i + 1]),
                      "line 1 " + std::to_string(c.row) + " 101 " + std::to_string(c.row));
        }
        EXPECT_EQ(zeroLines, c.row < 0 ? 0u : 1u);
    }
}

TEST_F(Drawn, TheDisabledStyleDrawsTwoTonesAPixelApartAndNoFill) {
    e.host.controls.userAreasEnabled = false;
    sylvo::CurveParam curve = linear();
    curve.setMin(-1.0);
    e.ua().selection = {0};
    draw(curve);
    // Column 51: u = 0.5, v = 0.5, row trunc(1 + 49 * 0.25) = 13; column 50
    // (u = 0.49, v = 0.49) row trunc(13.495) = 13.
    EXPECT_EQ(count(e.area->commands, "line 50 13 51 13"), 1u);
    EXPECT_EQ(count(e.area->commands, "line 51 14 52 14"), 1u);
    EXPECT_EQ(image.at(51, 13), host::colourOf(host::Colour::host(1103)));
    EXPECT_EQ(image.at(52, 14), host::colourOf(host::Colour::host(1102)));
    EXPECT_EQ(image.at(51, 40), kBackground);
    // The zero line at row 25 in the dark tone, one row lower in the light one.
    EXPECT_EQ(count(e.area->commands, "line 1 25 101 25"), 1u);
    EXPECT_EQ(count(e.area->commands, "line 1 26 101 26"), 1u);
    EXPECT_EQ(image.at(30, 25), host::colourOf(host::Colour::host(1103)));
    EXPECT_EQ(image.at(30, 26), host::colourOf(host::Colour::host(1102)));
    // The start knot (1, 25) is not highlighted although it is selected:
    // a 3 x 3 square clipped to x >= 1, light one pixel down and right.
    EXPECT_EQ(count(e.area->commands, "rectangle 1 24 2 26"), 1u);
    EXPECT_EQ(count(e.area->commands, "rectangle 2 25 3 27"), 1u);
    for (const DrawCommand& c : e.area->commands) EXPECT_NE(c.colour, host::Colour::rgb(1.0, 0.4, 0.0));
}

TEST_F(Drawn, ASelectedKnotIsAnOrangeSquareWithoutCorners) {
    e.ua().selection = {2};
    draw(threeKnots());
    // The inner knot (0.5, 0.5) lies at (trunc(50.5), trunc(25.5)) = (50, 25).
    for (const auto& [x, y] : {std::pair{50, 25}, {49, 23}, {51, 27}, {48, 24}, {52, 26}}) {
        EXPECT_EQ(image.at(x, y), kOrange) << x << " " << y;
    }
    for (const auto& [x, y] : {std::pair{48, 23}, {52, 23}, {48, 27}, {52, 27}}) {
        EXPECT_NE(image.at(x, y), kOrange) << x << " " << y;
    }
    // The unselected ends are black: the start (1, 50) cut to the inner area.
    EXPECT_EQ(count(e.area->commands, "rectangle 1 48 2 51"), 1u);
    EXPECT_EQ(image.at(1, 49), kBlack);
}

TEST_F(Drawn, HandlesAppearOnlyForSelectedKnotsWithUserHandles) {
    struct Case {
        sylvo::CurveInterpolation type;
        bool selected;
        size_t squares;
    } cases[] = {
        {sylvo::CurveInterpolation::Mirrored, true, 2}, {sylvo::CurveInterpolation::Free, true, 2},
        {sylvo::CurveInterpolation::Smooth, true, 0},   {sylvo::CurveInterpolation::Mirrored, false, 0},
        {sylvo::CurveInterpolation::Corner, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        sylvo::CurveParam curve = threeKnots();
        sylvo::CurvePoint p = *curve.getPointById(2);
        p.interpolation = c.type;
        p.leftX = 0.4, p.leftY = 0.3, p.rightX = 0.6, p.rightY = 0.7;
        ASSERT_TRUE(curve.setPoint(p, false));
        e.ua().selection.clear();
        if (c.selected) e.ua().selection = {2};
        draw(curve);
        EXPECT_EQ(handleSquares(e.area->commands), c.squares);
        // Handle lines go from the knot to each handle for every selected
        // knot that is not a corner: (40, 35) and (60, 15) for user handles.
        const bool userHandles = c.type == sylvo::CurveInterpolation::Mirrored || c.type == sylvo::CurveInterpolation::Free;
        EXPECT_EQ(count(e.area->commands, "line 50 25 40 35"), c.selected && userHandles ? 1u : 0u);
        if (c.squares) {
            EXPECT_EQ(image.at(39, 34), kBlack);
            EXPECT_EQ(image.at(61, 16), kBlack);
        }
    }
}

TEST_F(Drawn, TheExpressionMarkShowsOnlyWithTheFlag) {
    sylvo::CurveParam curve = linear();
    draw(curve);
    EXPECT_EQ(count(e.area->commands, "text 3 3 f(x)"), 0u);
    ASSERT_TRUE(curve.setExpression("x*2"));
    draw(curve);
    EXPECT_EQ(count(e.area->commands, "textcolours rgb 1 0 0 on 999"), 1u);
    EXPECT_EQ(count(e.area->commands, "text 3 3 f(x)"), 1u);
    // The knot curve is drawn without the expression: column 51 still at row 25.
    EXPECT_EQ(count(e.area->commands, "line 51 51 51 25"), 1u);
    e.host.controls.userAreasEnabled = false;
    e.area->draw();
    EXPECT_EQ(count(e.area->commands, "textcolours 1159 on 999"), 1u);
}

TEST_F(Drawn, TheMultipleValuesStateAndTinyAreasDrawBackgroundAndBorderOnly) {
    e.give(linear(), 1);
    e.area->draw();
    EXPECT_EQ(printed(e.area->commands),
              (std::vector<std::string>{"offscreen", "pen 1017", "rectangle 0 0 102 52", "border 1 0 0 101 51"}));
    e.give(linear());
    const std::pair<int32_t, int32_t> tiny[] = {{3, 52}, {102, 3}, {2, 2}, {0, 0}};
    for (const auto& [w, h] : tiny) {
        e.area->width = w;
        e.area->height = h;
        e.area->draw();
        EXPECT_EQ(printed(e.area->commands),
                  (std::vector<std::string>{"offscreen", "pen 1000", "rectangle 0 0 " + std::to_string(w) + " " +
                                                                       std::to_string(h),
                                            "border 1 0 0 " + std::to_string(w - 1) + " " + std::to_string(h - 1)}));
    }
}

// px = 1 + 99 x and py = 1 + 49 (1 - y) on the range 0 to 1, truncated
// toward zero; NaN gives 0 and far values the ends of the int range.
TEST_F(Drawn, CurveToPixelTruncatesTowardZeroAndSaturates) {
    e.give(linear());
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        double x, y;
        c4d::Long px, py;
    } cases[] = {
        {0.5, 0.5, 50, 25},       // 50.5 and 25.5
        {1.0, 1.03, 100, 0},      // py = -0.47: toward zero, not down to -1
        {0.0, 1.05, 1, -1},       // py = -1.45
        {nan, nan, 0, 0},
        {1e300, -1e300, INT32_MAX, INT32_MAX},
        {-1e300, 1e300, INT32_MIN, INT32_MIN},
    };
    for (const Case& c : cases) {
        c4d::Long px = 7, py = 7;
        e.ua().curveToPixel(c.x, c.y, px, py);
        EXPECT_EQ(px, c.px) << c.x;
        EXPECT_EQ(py, c.py) << c.y;
    }
    CurveUserArea detached(0, nullptr);
    c4d::Long px = 7, py = 8;
    detached.curveToPixel(0.5, 0.5, px, py);
    EXPECT_EQ(px, 7);
    EXPECT_EQ(py, 8);
}

// A range of no width puts every row at the end of the int range (or 0 for
// NaN); the drawing and its pixels stay sound and quick.
TEST_F(Drawn, AnEmptyRangeDrawsWithoutFault) {
    sylvo::CurveParam curve = threeKnots();
    curve.setMax(0.0);
    e.ua().selection = {2};
    draw(curve);
    EXPECT_EQ(image.width, 102);
    EXPECT_EQ(printed(e.area->commands).back(), "border 1 0 0 101 51");
}

TEST_F(Drawn, TheReadoutFollowsTheUnitAndFlipsAtTheEdges) {
    const std::string degree = "\xB0";
    struct Case {
        c4d::Long unit;
        int32_t id;
        double max;
        const char* text;
        int32_t x, y;
    } cases[] = {
        // Knot 2 at (0.1, 0.5): (10, 25); text at (20, 25).
        {0, 2, 1.0, "[0.1 | 0.5]", 20, 25},
        {7, 2, 1.0, "[0.1 | 0.5]", 20, 25},
        {1, 2, 1.0, "[0.1 | 50 %]", 20, 25},
        {3, 2, 1.0, "[0.1 | 0.5 m]", 20, 25},
        // y = pi/2 on the range 0 to 2: row trunc(1 + 49 (1 - pi/4)) = 11.
        {2, 2, 2.0, "[0.1 | 90 \xB0]", 20, 11},
        // The start (1, 50): 50 + 9 > 50, so above it at x = px.
        {0, 0, 1.0, "[0 | 0]", 1, 41},
        // The end (100, 1): 110 + 42 > 100, so left of it by the width 42.
        {0, 1, 1.0, "[1 | 1]", 58, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The unit the area read from its settings when it was made.
        e.ua().unit = c.unit;
        const double y = c.unit == 2 ? M_PI / 2 : 0.5;
        e.give(sylvo::CurveParam({{0.0, 0.0}, {0.1, y}, {1.0, 1.0}}, true, "id", 0.0, c.max));
        e.ua().dragging = true;
        e.ua().draggedId = c.id;
        e.area->draw();
        EXPECT_EQ(count(e.area->commands, "textcolours 998 on 999"), 1u);
        std::string texts;
        for (const DrawCommand& d : e.area->commands) {
            if (d.kind == DrawCommand::Text) texts += host::printCommand(d) + "\n";
        }
        EXPECT_EQ(texts, "text " + std::to_string(c.x) + " " + std::to_string(c.y) + " " + c.text + "\n");
        e.ua().dragging = false;
        e.area->draw();
        EXPECT_EQ(count(e.area->commands, "textcolours 998 on 999"), 0u);
    }
}

}  // namespace
