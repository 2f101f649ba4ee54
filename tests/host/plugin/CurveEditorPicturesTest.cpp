// Pictures of the curve area for a person to look at: with SYLVO_DUMP_PNG
// naming a folder, five states are written there as PNG files. Without it
// the states are still drawn and rasterised.
#include <gtest/gtest.h>

#include <cstdlib>

#include "CurveEditorHost.h"
#include "PngFile.h"

namespace {

// Smooth ends at 0.2 and 0.3 and a mirrored knot (0.5, 0.8), id 2, whose
// handles reach to (0.35, 0.65) and (0.65, 0.95).
sylvo::CurveParam smoothWithHandles() {
    sylvo::CurveParam c({{0.0, 0.2}, {0.5, 0.8}, {1.0, 0.3}}, false, "id", -0.2, 1.0);
    sylvo::CurvePoint p = *c.getPointById(2);
    p.interpolation = sylvo::CurveInterpolation::Mirrored;
    p.leftX = 0.35, p.leftY = 0.65, p.rightX = 0.65, p.rightY = 0.95;
    c.setPoint(p, false);
    return c;
}

TEST(CurveEditorPictures, FiveStatesAreDrawnAndWrittenWhenAskedFor) {
    struct State {
        const char* name;
        c4d::Long unit;
        sylvo::CurveParam (*curve)();
        std::set<int32_t> selection;
        bool enabled;
        c4d::Long tri;
        int32_t dragged;  // -1: no drag
    } states[] = {
        {"curve-default", 0, [] { return sylvo::CurveParam(); }, {}, true, 0, -1},
        {"curve-selected-handles", 0, smoothWithHandles, {2}, true, 0, -1},
        {"curve-disabled", 0, smoothWithHandles, {2}, false, 0, -1},
        {"curve-multiple-values", 0, smoothWithHandles, {}, true, 1, -1},
        {"curve-drag-degrees", 2,
         [] { return sylvo::CurveParam({{0.0, 0.0}, {0.4, M_PI / 2}, {1.0, 1.0}}, true, "x*2", 0.0, 2.0); }, {2}, true,
         0, 2},
    };
    const bool dumping = std::getenv("SYLVO_DUMP_PNG") && *std::getenv("SYLVO_DUMP_PNG");
    for (const State& s : states) {
        SCOPED_TRACE(s.name);
        CurveEditorHost e;
        e.openWithUnit(s.unit);
        e.area->width = 282;
        e.area->height = 102;
        e.host.controls.userAreasEnabled = s.enabled;
        e.ua().selection = s.selection;
        e.give(s.curve(), s.tri);
        e.ua().dragging = s.dragged >= 0;
        e.ua().draggedId = s.dragged;
        e.area->draw();
        const host::Image image = e.area->picture();
        EXPECT_EQ(image.width, 282);
        EXPECT_EQ(image.at(0, 0), host::kBorderColour);
        EXPECT_EQ(host::dumpPng(s.name, image), dumping);
    }
}

}  // namespace
