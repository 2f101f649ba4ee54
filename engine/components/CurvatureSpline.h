#pragma once

#include <cstdint>
#include <vector>

#include "components/CurvatureFrame.h"
#include "components/Simple.h"
#include "foundation/CurveBase.h"

namespace sylvo {

// A curve grown the way a turtle walks: from the identity frame it takes a
// number of steps, each turning the current frame about its own x, y and z
// axes and moving it, by amounts that curves give over the curve parameter.
// It is itself a curve over the frames it computed last: one open segment
// through their origins, with frames blended between them. It refuses every
// write.
class CurvatureSpline : public CurveBase, public virtual Simple {
public:
    // Parameter ids.
    static constexpr int64_t segments = 1102;  // real: the number of steps; may be fractional
    static constexpr int64_t partialLast = 1105;  // bool: round a fractional count up
    static constexpr int64_t forwardScale = 1201;  // real: factor on the z move only
    static constexpr int64_t length = 1202;  // real: spread over the steps
    static constexpr int64_t rotationX = 1203;  // curves: turns per step about the frame's axes
    static constexpr int64_t rotationY = 1205;
    static constexpr int64_t rotationZ = 1204;
    static constexpr int64_t translationX = 1206;  // curves: moves per step along its axes
    static constexpr int64_t translationY = 1208;
    static constexpr int64_t translationZ = 1207;

    CurvatureSpline() = default;
    ~CurvatureSpline() override = default;

    // CurveBase over the frames.
    uint32_t segmentCount() const override { return 1; }
    uint32_t segmentPointCount(uint32_t segment) const override;
    bool isSegmentClosed(uint32_t) const override { return false; }
    // The origin of transportedFrameAt(0, true, t).
    Vector positionAt(uint32_t segment, double t) const override;
    // The z axis of transportedFrameAt(0, true, t), as it stands.
    Vector tangentAt(uint32_t segment, bool smooth, double t) const override;
    // The stored frame at t, or the element-by-element blend of the two
    // frames around it; the end frame beyond either end or for a t that is
    // not a number; the identity when there are no frames. The segment and
    // smooth arguments play no part.
    Matrix4 transportedFrameAt(uint32_t segment, bool smooth, double t) const override;
    uint32_t pointCount() const override;
    bool getPoint(uint32_t index, double* u, Vector* position) const override;
    bool transportedPointFrame(uint32_t index, double* u, Matrix4* frame) const override;
    bool isEditable() const override { return false; }

    bool initParams(ParameterSource* params, double size) override;
    std::string getName() const override;
    // When the mask has bit 1, computes the frames and appends one output of
    // type 1 with a Link per frame; 0 with nothing appended when the mask
    // lacks the bit or the computation fails.
    virtual int32_t outputFrames(ParameterSource* params, int32_t mask,
                                 std::vector<ComponentOutput>* outputs);
    // Replaces the frames by a fresh computation. A missing curve logs the
    // failure, leaves no frames and answers false.
    virtual bool computeFrames(ParameterSource* params);

    const std::vector<CurvatureFrame>& frames() const { return frames_; }

private:
    std::vector<CurvatureFrame> frames_;
};

}  // namespace sylvo
