/*
 * Supplies one set of conversion arguments and three functions that pass it on in the parameter
 * order of the Horn, Leaf and Tree conversions. A test copies SpineArgs, changes the few fields it
 * is about, calls one function and then reads the converter's records.
 */
#pragma once

#include <string>

#include "classic/SplinePath.h"
#include "foundation/CurveParam.h"
#include "scene/ComponentInfo.h"
#include "scene/ConverterFixture.h"
#include "scene/support/RecordingConverter.h"

namespace sylvo::test {

// The arguments of a Horn, a Leaf and a Tree conversion, at plain values the
// tests change one by one.
struct SpineArgs {
    ComponentInfo info = placeholderInfo("S");
    std::string primitive = "Prim";
    bool flag = false;  // a Horn's smooth, a Leaf's children
    SplinePath path;
    // The idCurve numbers are the lower and upper limit, then the values at the start and at the
    // end: this one falls from 1 to 0 within 0 to 1.
    CurveParam shape = idCurve(0, 1, 1, 0);
    CurveParam rotX = idCurve(-1, 1, 0.1, 0.2);
    CurveParam rotY = idCurve(-1, 1, 0, 0);
    CurveParam rotZ = idCurve(-1, 1, 0.3, 0.3);
    CurveParam trX = idCurve(-1, 1, 0, 0);
    CurveParam trY = idCurve(-1, 1, 0, 0);
    CurveParam trZ = idCurve(0, 2, 1, 1);
    CurveParam screw = idCurve(0, 7, 0, 0);
    CurveParam flap = idCurve(-1, 1, 0.25, 0.25);
    CurveParam scale = idCurve(0, 5, 1, 1);
    // With both tropisms left like this, a Tree conversion makes just a spline and a branch, with
    // no tropism between them.
    CurveParam phototropism = idCurve(0, 1, 0, 0);
    CurveParam gravitropism = idCurve(0, 1, 0, 0);
    double size = 3.0;
    double segments = 10.0;
    double moveScale = 4.0;
    double length = 2.0;
    // The Tree's own.
    CurveParam deviate = CurveParam(CurveInterpolation::Smooth, -1, 1, 0, 0, 0);
    CurveParam kruschtl = CurveParam(CurveInterpolation::Smooth, -1, 1, 0, 0, 0);
    CurveParam branchiness = idCurve(0, 2, 1, 1);
    CurveParam angle = idCurve(0, 4, 1, 1);
    CurveParam dense = idCurve(0, 4, 1, 1);
    CurveParam geomScale = idCurve(0, 1, 1, 0.5);
    uint16_t pairs = 0;
    uint16_t version = 6;
    double iniScale = 1.0;
    double branchNum = 4.0;
    double kruschtlKnots = 4.0;
};

// The tropism fields of SpineArgs are not passed on, so changing them has no effect on a Horn.
inline std::string convertHorn(RecordingConverter& c, const SpineArgs& a) {
    return c.createClassicHorn(a.info, a.primitive, false, a.flag, a.path, a.shape, a.rotX, a.rotY, a.rotZ, a.trX,
                               a.trY, a.trZ, a.screw, a.flap, a.scale, CurveParam(), CurveParam(), false, a.size,
                               a.segments, a.moveScale, a.length);
}

// Here flag is the third argument, not the fourth, and moveScale is not used.
inline std::string convertLeaf(RecordingConverter& c, const SpineArgs& a) {
    return c.createClassicLeaf(a.info, a.primitive, a.flag, false, a.path, a.shape, a.rotX, a.rotY, a.rotZ, a.trX,
                               a.trY, a.trZ, a.screw, a.flap, a.scale, a.phototropism, a.gravitropism, CurveParam(),
                               a.size, a.segments, a.length);
}

// The rotation, translation and flap curves, flag and moveScale play no part in a Tree, so a test
// that changes them sees no difference.
inline std::string convertTree(RecordingConverter& c, const SpineArgs& a) {
    return c.createClassicTree(a.info, a.primitive, false, a.shape, a.deviate, a.kruschtl, a.branchiness, a.screw,
                               a.angle, a.dense, a.scale, a.geomScale, a.pairs, a.phototropism, a.gravitropism,
                               a.version, a.path, CurveParam(), false, a.size, a.segments, a.length, a.iniScale,
                               a.branchNum, a.kruschtlKnots);
}

}  // namespace sylvo::test
