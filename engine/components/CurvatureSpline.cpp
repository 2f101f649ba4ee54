/*
 * Grows a chain of frames step by step and then answers curve queries from it. computeFrames fills
 * frames_ with one matrix and parameter per step, plus the starting frame; outputFrames runs it
 * and turns each frame into a Link. The point and frame queries only read frames_, so they
 * describe the last computation, and before one has succeeded there are no points and the frame is
 * the identity. Lookups by parameter rely on the frames being stored in ascending t.
 */
#include "components/CurvatureSpline.h"

#include <algorithm>
#include <cmath>

#include "foundation/Angles.h"
#include "foundation/Count.h"
#include "foundation/CurveParam.h"
#include "foundation/Log.h"
#include "foundation/ParameterSource.h"
#include "foundation/TryReserve.h"

namespace sylvo {

namespace {

// The six curves of a step, in the order they are evaluated: the x, y and z
// turns, then the x, y and z moves.
struct StepCurves {
    const CurveParam* turnX;
    const CurveParam* turnY;
    const CurveParam* turnZ;
    const CurveParam* moveX;
    const CurveParam* moveY;
    const CurveParam* moveZ;
};

// The step from the frame at u: turned about the frame's own axes, then
// moved along them. `weight` is the share of a partial last step; it turns
// by sin(weight·pi/2) of a full turn but moves by weight of a full move.
Matrix4 stepMatrix(const StepCurves& c, double u, double weight, double angleUnit, double stepLength,
                   double forward) {
    // At weight 0.5 the sine is about 0.707, so a half step makes about 71% of a full turn but
    // exactly half of a full move. At weight 1 both are whole.
    const double s = std::sin(weight * kPi / 2.0);
    const double ax = -c.turnX->evaluate(u) * s * angleUnit;
    const double ay = c.turnY->evaluate(u) * s * angleUnit;
    const double az = -c.turnZ->evaluate(u) * s * angleUnit;
    const double tx = c.moveX->evaluate(u) * weight * stepLength;
    const double ty = c.moveY->evaluate(u) * weight * stepLength;
    const double tz = c.moveZ->evaluate(u) * weight * stepLength * forward;
    // The left operand is applied first. The move therefore passes through this step's own turns
    // and runs along the axes as already turned; swapping the operands would move along the old
    // axes instead.
    Matrix4 m = Matrix4::multiply(Matrix4::translation({tx, ty, tz}), Matrix4::rotateZ(az));
    m = Matrix4::multiply(m, Matrix4::rotateY(ay));
    return Matrix4::multiply(m, Matrix4::rotateX(ax));
}

// A frame parameter below 0, or one that is not a number, counts as 0.
double clampedParameter(double t) { return t > 0.0 ? std::min(t, 1.0) : 0.0; }

}  // namespace

uint32_t CurvatureSpline::segmentPointCount(uint32_t segment) const {
    return segment == 0 ? pointCount() : 0;
}

uint32_t CurvatureSpline::pointCount() const { return static_cast<uint32_t>(frames_.size()); }

bool CurvatureSpline::getPoint(uint32_t index, double* u, Vector* position) const {
    if (index >= frames_.size()) return false;
    if (u) *u = frames_[index].t;
    if (position) *position = frames_[index].matrix.row(3);
    return true;
}

bool CurvatureSpline::transportedPointFrame(uint32_t index, double* u, Matrix4* frame) const {
    if (index >= frames_.size()) return false;
    if (u) *u = frames_[index].t;
    if (frame) *frame = frames_[index].matrix;
    return true;
}

Matrix4 CurvatureSpline::transportedFrameAt(uint32_t, bool, double t) const {
    if (frames_.empty()) return Matrix4::identity();
    // This test must come first: comparisons with NaN are false, so the search below would
    // otherwise settle on the first frame instead of the last.
    if (std::isnan(t)) return frames_.back().matrix;
    if (t < frames_.front().t) return frames_.front().matrix;
    const auto after = std::lower_bound(frames_.begin(), frames_.end(), t,
                                        [](const CurvatureFrame& f, double v) { return f.t < v; });
    if (after == frames_.end()) return frames_.back().matrix;
    // An exact hit is answered here. That includes t equal to the first frame's parameter, where
    // the search returns begin() and stepping back one frame would leave the vector.
    if (!(t < after->t)) return after->matrix;
    const CurvatureFrame& before = *(after - 1);
    // Here before.t < t < after->t holds, so the divisor is not zero. With frames at 0.4 and 0.8,
    // t = 0.5 gives w = 0.25.
    const double w = (t - before.t) / (after->t - before.t);
    return Matrix4::blend(w, before.matrix, after->matrix);
}

Vector CurvatureSpline::positionAt(uint32_t, double t) const {
    return transportedFrameAt(0, true, t).row(3);
}

Vector CurvatureSpline::tangentAt(uint32_t, bool, double t) const {
    // A row blended from two differently turned frames is shorter than 1, so callers that need a
    // unit tangent have to normalise it.
    return transportedFrameAt(0, true, t).row(2);
}

bool CurvatureSpline::initParams(ParameterSource* params, double size) {
    if (!params || !Simple::initParams(params, size)) return false;
    params->setReal(segments, 20.0);
    params->setBool(partialLast, true);
    params->setReal(forwardScale, 1.0);
    params->setReal(length, 1.0);
    const CurveParam noTurn("id", -kPi, kPi, 0.0, 0.0);
    params->setCurve(rotationX, noTurn);
    params->setCurve(rotationY, noTurn);
    params->setCurve(rotationZ, noTurn);
    const CurveParam noMove("id", -5.0, 5.0, 0.0, 0.0);
    params->setCurve(translationX, noMove);
    params->setCurve(translationY, noMove);
    // A constant z move of 5 * size, with 20 segments and length 1, makes 20 steps of 0.25 * size:
    // a straight run of 5 * size along z.
    params->setCurve(translationZ, CurveParam("id", -5.0 * size, 10.0 * size, 5.0 * size, 5.0 * size));
    return true;
}

std::string CurvatureSpline::getName() const { return "Curvature Spline"; }

bool CurvatureSpline::computeFrames(ParameterSource* params) {
    // Cleared before any check, so a failed call does not leave the frames of an earlier one
    // behind.
    frames_.clear();
    if (!params) return false;
    double n = params->getReal(segments);
    const double forward = params->getReal(forwardScale);
    const double total = params->getReal(length);
    const bool partial = params->getBool(partialLast);
    StepCurves curves{params->getCurve(rotationX),    params->getCurve(rotationY),
                      params->getCurve(rotationZ),    params->getCurve(translationX),
                      params->getCurve(translationY), params->getCurve(translationZ)};
    if (!curves.turnX || !curves.turnY || !curves.turnZ) {
        logError("Parameter Retrieval failed!CurvatureSpline::curv_rota_x,y,z");
        return false;
    }
    if (!curves.moveX || !curves.moveY || !curves.moveZ) {
        logError("Parameter Retrieval failed!CurvatureSpline::curv_tran_x,y,z");
        return false;
    }

    const double rounded = partial ? std::ceil(n) : std::floor(n);
    const int32_t count = cappedCount(rounded, "Curvature Spline segments");
    // Past the cap the steps are the cap, so that the curve still runs to t = 1.
    if (rounded > count) n = count;
    // Turns are shared over n + 1 but moves over n: with total = 1 and n = 4, a full step turns by
    // 0.2 and moves by 0.25 of its curve's value.
    const double angleUnit = total / (n + 1.0);
    const double stepLength = total / n;

    if (!tryReserve(frames_, static_cast<size_t>(count) + 1)) return false;
    Matrix4 m;
    double u = 0.0;
    for (int32_t i = 0; i <= count; ++i) {
        // With n = 2.5 and partial set, the frames stand at 0, 0.4, 0.8 and 1, the last clamped
        // from 1.2. When n is 0 the starting frame's 0 / 0 is NaN, which the clamp turns into 0.
        const double t = partial ? clampedParameter(i / n)
                                 : (count == 0 ? 0.0 : static_cast<double>(i) / count);
        if (i >= 1) {
            // Only the last step can be partial. For n = 2.5, step 3 has weight 0.5, so the
            // weights add up to 2.5 and the move shares to the full length.
            const double weight = i > n ? 1.0 - (i - n) : 1.0;
            // The step goes on the left so that it acts in the current frame's coordinates. Its
            // curves are read at u, the parameter of the frame being left, not at t.
            m = Matrix4::multiply(stepMatrix(curves, u, weight, angleUnit, stepLength, forward), m);
        }
        frames_.push_back({m, t});
        u = t;
    }
    return true;
}

int32_t CurvatureSpline::outputFrames(ParameterSource* params, int32_t mask,
                                      std::vector<ComponentOutput>* outputs) {
    if (!(mask & OutputType::Geometry) || !outputs) return 0;
    if (!computeFrames(params)) return 0;
    ComponentOutput out;
    out.type = OutputType::Geometry;
    // On failure here the fresh frames stay available to the curve queries, though nothing is
    // appended to outputs.
    if (!tryReserve(out.links, frames_.size())) return 0;
    const int32_t frameCount = static_cast<int32_t>(frames_.size());
    for (int32_t i = 0; i < frameCount; ++i) {
        const CurvatureFrame& frame = frames_[static_cast<size_t>(i)];
        out.links.push_back(instanceLink(frame.matrix, frame.t, i, frameCount));
    }
    outputs->push_back(std::move(out));
    return OutputType::Geometry;
}

}  // namespace sylvo
