#include "classic/TreeFrames.h"

#include <cmath>

#include "classic/ClassicAlignment.h"
#include "foundation/Angles.h"
#include "foundation/Count.h"
#include "foundation/CurveKnotIterator.h"
#include "foundation/CurveParam.h"
#include "foundation/DensityIntegration.h"
#include "foundation/FrameRoutines.h"
#include "foundation/Matrix4f.h"
#include "foundation/TryReserve.h"

namespace sylvo {

namespace {

// A curve value clamped to [lo, hi]; NaN counts as 0.
double clampedOrZero(double value, double lo, double hi) {
    if (std::isnan(value)) return 0.0;
    if (value < lo) value = lo;
    if (value > hi) value = hi;
    return value;
}

// Three control points, each exactly 0: the shape of the tree's flat defaults.
bool isFlatDefault(const CurveParam& curve) {
    if (curve.getPointCount() != 3) return false;
    for (uint32_t i = 0; i < 3; ++i) {
        if (curve.getPointByIndex(i)->y != 0.0) return false;
    }
    return true;
}

bool hasPoints(const SplinePath& path) { return !path.points().empty(); }

// The rotation's 3x3 block transposed: its inverse.
template <class M>
M transposed(const M& rotation) {
    M out;
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) out(r, c) = rotation(c, r);
    }
    return out;
}

// The inverse rotation followed by the move (0, 0, -advance): it maps the
// world into a frame turned by the rotation and moved forward by advance.
template <class M, class Real>
M inverseStep(const M& rotation, Real advance) {
    M out = transposed(rotation);
    out(3, 2) = -advance;
    return out;
}

// The matrix's 3x3 block applied to a direction, in float.
Vector3f turnDirection(const Matrix4f& m, const Vector3f& d) {
    return {d.x * m(0, 0) + d.y * m(1, 0) + d.z * m(2, 0),
            d.x * m(0, 1) + d.y * m(1, 1) + d.z * m(2, 1),
            d.x * m(0, 2) + d.y * m(1, 2) + d.z * m(2, 2)};
}

// The trunk knot that matches the dense knot just shaped takes the shaped
// length so far; the samples since the previous trunk knot are spread evenly
// between the two, in float.
struct TrunkRetiming {
    std::vector<KnotSample>& trunk;
    size_t cursor = 1;
    size_t previousKnot = 0;

    void atKnot(double total) {
        size_t idx = cursor;
        while (idx + 1 < trunk.size() && !trunk[idx].isKnot) ++idx;
        if (idx >= trunk.size()) return;
        trunk[idx].t = total;
        if (idx > previousKnot + 1) {
            const float a = static_cast<float>(trunk[previousKnot].t);
            const auto gaps = static_cast<double>(idx - previousKnot);
            const auto step = static_cast<float>((total - a) / gaps);
            for (size_t m = 1; m < idx - previousKnot; ++m) {
                trunk[previousKnot + m].t = static_cast<float>(static_cast<float>(m) * step + a);
            }
        }
        previousKnot = idx;
        cursor = idx + 1;
    }
};

// Walks the dense samples and moves their points: a knot starts a new frame
// aimed at it along the unshaped line (W maps the world into it, D maps it
// into the shaped world) and may kink D there; the samples between knots are
// pushed sideways by the wobble in the current frame. Answers the length of
// the shaped polyline.
double shapeTrunk(const std::vector<KnotSample>& dense, std::vector<Vector>& points,
                  TrunkRetiming& retiming, uint16_t version, const CurveParam& wobble,
                  const CurveParam& kink, const CurveParam& screw) {
    Matrix4 W, D;
    Vector previousKnot;
    double sumAll = 0.0, sumKnot = 0.0, total = 0.0;
    const double kinkSign = version <= 5 ? 1.0 : -1.0;
    const double wobbleMin = wobble.getMin(), wobbleMax = wobble.getMax();
    for (size_t j = 0; j < dense.size(); ++j) {
        const double t = dense[j].t;
        const double turn = screw.evaluate(t);
        sumAll += turn;
        if (j > 0 && dense[j].isKnot) sumKnot += turn;
        if (j == 0) continue;

        if (dense[j].isKnot) {
            const Vector unshaped = points[j];
            const Vector v = W.transformPoint(unshaped);
            const Matrix4 R = rotationFromDirection(v);
            Matrix4::multiply(W, W, inverseStep(R, sylvo::length(unshaped - previousKnot)));
            Matrix4 step = R;
            step.setRow(3, v);
            Matrix4::multiply(D, step, D);
            const double kappa = clampedOrZero(kink.evaluate(t), 0.0, 1.0) * kinkSign;
            if (std::fabs(kappa) > 1e-8) {
                D = applyEulerRotation(applyEulerRotation(D, 0.0, 0.0, sumKnot),
                                       -kappa * kPi / 3.0, 0.0, -sumKnot);
            }
            points[j] = D.row(3);
            previousKnot = unshaped;
        } else {
            Vector local = W.transformPoint(points[j]);
            double r = wobble.evaluate(t);
            if (std::isnan(r)) r = 0.0;
            if (r < wobbleMin) r = wobbleMin;
            if (r > wobbleMax) r = wobbleMax;
            if (std::fabs(r) > 1e-8) {
                local.x += r * std::sin(sumAll);
                local.y += r * std::cos(sumAll);
            }
            points[j] = D.transformPoint(local);
        }
        total += length(points[j - 1] - points[j]);
        if (dense[j].isKnot) retiming.atKnot(total);
    }
    return total;
}

}  // namespace

std::vector<double> sampleByDensity(const CurveParam& density, uint16_t version, double count,
                                    double divisor) {
    std::vector<double> positions;
    double n = version < 4 ? count + 1.0 : (count + 1.0) / divisor;
    // A divisor of 0 makes n infinite: every target i·total/n would be 0.
    if (!std::isfinite(n) || n < 1.0) return positions;
    const int32_t steps = cappedCount(n, "tree branch positions");
    if (steps < 1) return positions;
    // Beyond the cap the positions still spread over the whole trunk.
    if (n > steps + 1.0) n = steps;

    CurveKnotIterator knots(density);
    const double total = integrateSegments(&knots, 0.0, 1.0);
    if (!(std::fabs(total) >= 1e-6)) return positions;

    if (!tryReserve(positions, static_cast<size_t>(steps) + 1)) return positions;
    positions.push_back(0.0);
    for (int32_t i = 1; i <= steps; ++i) {
        positions.push_back(inverseIntegral(&knots, 0.0, 1.0, i * total / n));
    }
    return positions;
}

SplinePath buildPathSamples(const std::vector<double>& knots, uint16_t version,
                            const CurveParam& wobble, const CurveParam& kink,
                            const SplinePath& treePath, const CurveParam& screw,
                            std::vector<KnotSample>& trunkSamples, double& trunkLength,
                            double segments, double length, double knotFactor, double density) {
    SplinePath trunkLine;
    const auto knotCount = static_cast<double>(knots.size());
    const std::vector<KnotSample> dense = refineSamples(
        knots, cappedCount(std::floor((knotCount - 1.0) * knotFactor), "tree wobble samples"));
    const double wholeSegments = std::trunc(segments);
    const double extra =
        version < 4 ? wholeSegments - knotCount : wholeSegments / density - knotCount;
    trunkSamples = refineSamples(knots, cappedCount(extra, "tree trunk samples"));
    if (!trunkSamples.empty()) trunkSamples.back().isKnot = false;

    std::vector<Vector> points;
    if (!tryReserve(points, dense.size())) {
        trunkSamples.clear();
        trunkLength = 0.0;
        return trunkLine;
    }
    const bool onPath = hasPoints(treePath);
    for (const KnotSample& sample : dense) {
        points.push_back(onPath ? treePath.pointAt(sample.t) : Vector(0.0, 0.0, sample.t * length));
    }
    trunkLength = onPath ? treePath.length() : length;

    double total;
    if (isFlatDefault(wobble) && isFlatDefault(kink)) {
        total = onPath ? treePath.length() : 0.0;
    } else {
        TrunkRetiming retiming{trunkSamples};
        total = shapeTrunk(dense, points, retiming, version, wobble, kink, screw);
        // A line shaped to no length leaves the samples as the pass timed them.
        if (total > 0.0 && std::isfinite(total)) {
            for (KnotSample& sample : trunkSamples) sample.t /= total;
        }
        trunkLength = total;
    }
    if (!trunkSamples.empty()) trunkSamples.back().t = 1.0;

    const bool byLength = total > 0.0 && std::isfinite(total);
    const double lastIndex = points.size() > 1 ? static_cast<double>(points.size() - 1) : 1.0;
    double run = 0.0;
    for (size_t j = 0; j < points.size(); ++j) {
        if (j > 0) run += sylvo::length(points[j] - points[j - 1]);
        trunkLine.setPoint(byLength ? run / total : static_cast<double>(j) / lastIndex, points[j]);
    }
    return trunkLine;
}

std::vector<PathFrame> buildBranchFrames(uint16_t version, const SplinePath& trunkLine,
                                         const std::vector<KnotSample>& samples,
                                         const SplinePath& treePath, double pathScale,
                                         double trunkLength, double oldFactor) {
    std::vector<PathFrame> frames;
    std::vector<Vector> points;
    if (!tryReserve(frames, samples.size()) || !tryReserve(points, samples.size())) return frames;
    for (const KnotSample& sample : samples) points.push_back(trunkLine.pointAt(sample.t));
    const double unit = hasPoints(treePath) ? pathScale : 20.0;

    Matrix4f W;
    Matrix4 M;
    size_t knotBefore = 0;  // the last knot among the samples 1 ... i - 1, else 0
    for (size_t i = 0; i < samples.size(); ++i) {
        const double delta = i == 0 ? samples[0].t : samples[i].t - samples[i - 1].t;
        double advance = delta * unit * (trunkLength / 20.0);
        if (version <= 3) advance *= oldFactor;

        Vector3f q;
        transformPoint4f(q, W, toVector3f(points[i]));
        const bool onOrigin = std::fabs(q.x) <= 1e-8f && std::fabs(q.y) <= 1e-8f &&
                              std::fabs(q.z) <= 1e-8f;
        if (!onOrigin) {
            Matrix4f R;
            rotationFromDirectionInPlace(R, q);
            mulAffine4f(W, inverseStep(R, length(q)), W);
            const Matrix4 step =
                Matrix4::multiply(Matrix4::translation({0.0, 0.0, advance}), toMatrix4(R));
            Matrix4::multiply(M, step, M);

            // Searched from knots only: the searches then cover the list once.
            size_t knotAfter = i + 1;
            if (samples[i].isKnot) {
                while (knotAfter < samples.size() && !samples[knotAfter].isKnot) ++knotAfter;
            }
            if (samples[i].isKnot && knotAfter < samples.size()) {
                const Vector3f chord =
                    turnDirection(W, toVector3f(points[knotAfter] - points[knotBefore]));
                Matrix4f R2;
                rotationFromDirectionInPlace(R2, chord);
                mulAffine4f(W, transposed(R2), W);
                Matrix4::multiply(M, toMatrix4(R2), M);
            }

            const float n = std::sqrt(W(0, 0) * W(0, 0) + W(0, 1) * W(0, 1));
            if (n > 1e-8f) {
                const float c = W(0, 0) / n, s = W(0, 1) / n;
                const Matrix4f roll = Matrix4f::rotationZ(c, s);
                mulAffine4f(W, roll, W);
                Matrix4::multiply(M, transposed(toMatrix4(roll)), M);
            }
        }
        frames.push_back({samples[i].t, M});
        if (i >= 1 && samples[i].isKnot) knotBefore = i;
    }
    return frames;
}

bool applyTropisms(const CurveParam& up, const CurveParam& down, std::vector<PathFrame>& frames,
                   const Matrix4& base, double scale, double amount) {
    if (!(scale >= 1e-8) || !std::isfinite(scale)) return true;
    Matrix4f A = toMatrix4f(base);
    Matrix4 previous;  // the untilted frame before this one
    Matrix4 placed;    // the tilted chain so far
    for (size_t i = 0; i < frames.size(); ++i) {
        const Matrix4 original = frames[i].matrix;
        const Matrix4 relative =
            i == 0 ? original : Matrix4::multiply(original, Matrix4::inverse(previous));
        previous = original;

        Matrix4f F = toMatrix4f(relative);
        Matrix4f G;
        mulMatrix4f(G, A, F);
        const double u = frames[i].t / scale;
        const double upward = clampedOrZero(up.evaluate(u), 0.0, 1.0) * amount;
        const double downward = clampedOrZero(down.evaluate(u), 0.0, 1.0) * amount;
        tiltFrame(F, G, upward, downward);
        mulMatrix4f(A, A, F);

        frames[i].matrix = i == 0 ? toMatrix4(F) : Matrix4::multiply(toMatrix4(F), placed);
        placed = frames[i].matrix;
    }
    return true;
}

}  // namespace sylvo
