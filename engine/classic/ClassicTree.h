#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "classic/ClassicSimple.h"
#include "classic/PathFrame.h"
#include "classic/SplinePath.h"

namespace sylvo {

// Parameter ids of the classic tree, with the classic file's entry names.
namespace TreeParam {
inline constexpr int64_t Segments = 20200;       // real "Segments": trunk samples aimed at
inline constexpr int64_t Length = 20201;         // real "Length": trunk length, or path scale
inline constexpr int64_t InitialScale = 20202;   // real "IniScale": times the growth
inline constexpr int64_t Top = 20203;            // bool "Top": close the trunk's surface
inline constexpr int64_t BranchCount = 20204;    // real "Branch_Num"
inline constexpr int64_t Shape = 20205;          // curve "ShapeKnots": radius, branch thickness
inline constexpr int64_t Kink = 20206;           // curve "Deviate": kink at the branch knots
inline constexpr int64_t WobbleSamples = 20207;  // real "KruschtlKnots": per branch interval
inline constexpr int64_t Wobble = 20208;         // curve "Kruschtl": wobble between knots
inline constexpr int64_t BranchDensity = 20209;  // curve "Branchiness": where branches sit
inline constexpr int64_t Screw = 20210;          // curve "Screw": turn from branch to branch
inline constexpr int64_t Angle = 20211;          // curve "Angle": tilt away from the trunk
inline constexpr int64_t Dense = 20212;          // curve "Dense": density handed on
inline constexpr int64_t Scale = 20213;          // curve "Scale": growth handed on
inline constexpr int64_t GeomScale = 20214;      // curve "GeomScale": branch axes' scale
inline constexpr int64_t Pairs = 20215;          // int "Pairs": branch arrangement
inline constexpr int64_t UpTilt = 20216;         // curve "Phototropism"
inline constexpr int64_t DownTilt = 20217;       // curve "Gravitropism"
inline constexpr int64_t Version = 20220;        // int "Version": compatibility level
}  // namespace TreeParam

// The classic tree: a trunk framed along its path (or the z axis) with the
// linked profile (child 0) swept along it. Child 1 is placed at branch
// positions chosen by a density curve, child 2 at the tip, further children
// once at the base. The nearest enclosing pruning node (link 1120) may cut
// the trunk where it leaves the node's first solid child.
class ClassicTree : public ClassicSimple {
public:
    ~ClassicTree() override = default;

    bool initParams(ParameterSource* params, double size) override;
    std::string getName() const override;
    bool usesLinkedGeometry(ParameterSource* params) override;
    bool listOutputTypes(ParameterSource* params, std::vector<int32_t>* types,
                         uint32_t childCount) override;
    int32_t evaluate(ParameterSource* params, GeometryStream* geometry, int32_t mask,
                     std::vector<ComponentOutput>* outputs, double detail) override;

    // The classic file's knots; empty unless the builder fills it.
    SplinePath& path() { return path_; }
    const SplinePath& path() const { return path_; }

private:
    SplinePath path_;
};

}  // namespace sylvo
