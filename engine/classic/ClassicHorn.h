#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "classic/ClassicSimple.h"
#include "classic/PathFrame.h"
#include "classic/SplinePath.h"

namespace sylvo {

class CurveParam;

// Parameter ids of the classic horn (the leaf shares 20400 to 20414).
namespace HornParam {
inline constexpr int64_t Segments = 20400;      // real: growth steps
inline constexpr int64_t Length = 20401;        // real: whole spine (smooth) or one step
inline constexpr int64_t AdvanceScale = 20402;  // real: times the advance along z
inline constexpr int64_t Top = 20403;           // bool: close the surface at the tip
inline constexpr int64_t Smooth = 20404;        // bool: what Length means
inline constexpr int64_t Radius = 20405;        // curve along the spine
inline constexpr int64_t TurnX = 20406;         // curves: turning rates per unit step
inline constexpr int64_t TurnY = 20407;
inline constexpr int64_t TurnZ = 20408;
inline constexpr int64_t AdvanceX = 20409;  // curves: advance rates per unit step
inline constexpr int64_t AdvanceY = 20410;
inline constexpr int64_t AdvanceZ = 20411;
inline constexpr int64_t Screw = 20412;  // curve: twist of the surface and inner placements
inline constexpr int64_t Flap = 20413;   // curve: turn of an inner placement about its z
inline constexpr int64_t Scale = 20414;  // curve: scale of an inner placement
inline constexpr int64_t Steps = 20415;  // curve: an inner placement every so many frames
}  // namespace HornParam

// The classic horn: a spine grown step by step from turning and advance
// rates, or laid along its own path, with the linked cross-section (child 0)
// swept along it. Child 1 is placed on the inner frames, child 2 at the tip,
// further children at the base.
class ClassicHorn : public ClassicSimple {
public:
    ~ClassicHorn() override = default;

    bool initParams(ParameterSource* params, double size) override;
    std::string getName() const override;
    bool usesLinkedGeometry(ParameterSource* params) override;
    bool listOutputTypes(ParameterSource* params, std::vector<int32_t>* types,
                         uint32_t childCount) override;
    int32_t evaluate(ParameterSource* params, GeometryStream* geometry, int32_t mask,
                     std::vector<ComponentOutput>* outputs, double detail) override;

    // ⌊segments⌋ + 1 frames at t = i / ⌊segments⌋ (one frame at t = 0 below
    // one segment, none below zero), each step of length / segments turning
    // the previous frame about its own z, y and x axes and advancing it along
    // the turned axes, the rates read at the previous frame's t. Each frame
    // is handed out twisted about its z axis by twist(t). The count is
    // capped at the engine's element limit.
    static void buildSpineFrames(std::vector<PathFrame>& out, const CurveParam& turnX,
                                 const CurveParam& turnY, const CurveParam& turnZ,
                                 const CurveParam& advanceX, const CurveParam& advanceY,
                                 const CurveParam& advanceZ, const CurveParam& twist,
                                 double segments, double length, double advanceScale);

    // The classic file's knots; empty unless the builder fills it.
    SplinePath& path() { return path_; }
    const SplinePath& path() const { return path_; }

private:
    SplinePath path_;
};

}  // namespace sylvo
