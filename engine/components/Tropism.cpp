#include "components/Tropism.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "foundation/CurveBase.h"
#include "foundation/CurveKnotIterator.h"
#include "foundation/CurveParam.h"
#include "foundation/DensityIntegration.h"
#include "foundation/Log.h"
#include "foundation/ObjectProxy.h"
#include "foundation/ParameterSource.h"

namespace sylvo {

namespace {

// Whether the engine's normalisation would leave v as it is (no component
// above 1e-10 in magnitude): such a vector has no usable direction.
bool hasNoDirection(const Vector& v) {
    return !(std::fabs(v.x) > 1e-10 || std::fabs(v.y) > 1e-10 || std::fabs(v.z) > 1e-10);
}

Vector unitAxis(int32_t axis) {
    switch (axis) {
        case 0: return {1, 0, 0};
        case 1: return {-1, 0, 0};
        case 2: return {0, 1, 0};
        case 3: return {0, -1, 0};
        case 5: return {0, 0, -1};
        default: return {0, 0, 1};
    }
}

// A unit vector perpendicular to the unit vector e, always the same for the same e.
Vector perpendicularTo(const Vector& e) {
    const Vector helper = std::fabs(e.x) < 0.9 ? Vector(1, 0, 0) : Vector(0, 1, 0);
    return normalized(cross(e, helper));
}

// x turned by the angle whose cosine and sine are c and s about the unit axis n.
Vector rotateAbout(const Vector& x, const Vector& n, double c, double s) {
    return x * c + cross(n, x) * s + n * (dot(n, x) * (1.0 - c));
}

// Where each piece is pulled, in world coordinates.
struct Pull {
    int32_t mode = Tropism::AxisMode;
    Vector fixed{0, 0, 1};   // every mode but 1 and 2
    Vector targetPosition;   // mode 1
    const CurveBase* spline = nullptr;  // mode 2
    Matrix4 turn;            // the target's rotation part (no translation)

    Vector at(const Vector& worldEnd) const {
        if (mode == Tropism::TargetPointMode) return targetPosition - worldEnd;
        if (mode == Tropism::TargetSplineMode) {
            uint32_t segment = 0;
            double t = 0.0;
            if (!spline->nearestPoint(worldEnd, &segment, &t)) return {};
            return turn.transformDirection(spline->tangentAt(segment, true, t));
        }
        return fixed;
    }
};

// The turn of a piece with direction `edge` towards the direction `pull`
// (both in path coordinates): by the angle between the piece and itself plus
// amount times the unit pull. False when the piece does not turn.
bool pieceTurn(const Vector& edge, const Vector& pull, double amount, Matrix4* turn) {
    // A piece without length keeps it; the bend goes on with the next piece.
    // No pull at all leaves the piece exactly as it is.
    if (hasNoDirection(edge) || !std::isfinite(amount) || amount == 0.0) return false;
    const Vector e = normalized(edge);
    const Vector sum = e + amount * normalized(pull);
    // The pull cancels the piece exactly: no direction to turn towards.
    if (hasNoDirection(sum)) return false;
    const Vector v = normalized(sum);
    // The dot of two unit vectors may leave [-1, 1] by a rounding step.
    const double angle = std::acos(std::clamp(dot(e, v), -1.0, 1.0));
    if (!(angle > 1e-8)) return false;
    const Vector across = cross(e, v);
    Vector n = normalized(across);
    if (hasNoDirection(across)) {
        // Parallel up to rounding, where acos of a dot a step below 1 still
        // gives 1.5e-8: a piece along its pull stays as it is. Turning
        // straight back has no axis from the cross product: turn the piece
        // about a fixed perpendicular instead of mirroring it.
        if (!(dot(e, v) < 0.0)) return false;
        n = perpendicularTo(e);
    }
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    // Row vectors: row i is the image of axis i.
    turn->setRow(0, rotateAbout({1, 0, 0}, n, c, s));
    turn->setRow(1, rotateAbout({0, 1, 0}, n, c, s));
    turn->setRow(2, rotateAbout({0, 0, 1}, n, c, s));
    return true;
}

struct BendContext {
    Pull pull;
    Matrix4 toWorld;
    Matrix4 fromWorld;
    CurveKnotIterator* strength = nullptr;
    double growth = 1.0;
};

// Bends the points [start, start + count) of the path and writes back those
// that moved. Turning a piece about its start carries every later point
// along, which is the same as turning every later piece: so each piece is
// its original direction turned by the turns of the pieces before it, and the
// points follow from the first one piece by piece.
void bendSegment(CurveBase* path, uint32_t start, uint32_t count, const BendContext& ctx) {
    std::vector<Vector> p(count);
    std::vector<double> u(count, 0.0);
    for (uint32_t i = 0; i < count; ++i) path->getPoint(start + i, &u[i], &p[i]);
    Matrix4 turned;  // the turns of the pieces so far, the earliest first
    size_t firstMoved = count;
    Vector original = p[0];  // the piece's start before any turn
    for (size_t k = 0; k + 1 < count; ++k) {
        Vector edge = p[k + 1] - original;
        original = p[k + 1];
        if (firstMoved < count) {
            edge = turned.transformDirection(edge);
            p[k + 1] = p[k] + edge;
        }
        const Vector world = ctx.pull.at(ctx.toWorld.transformPoint(p[k + 1]));
        const Vector local = ctx.fromWorld.transformDirection(world);
        const double amount =
            integrateSegments(ctx.strength, u[k] / ctx.growth, u[k + 1] / ctx.growth);
        Matrix4 turn;
        if (!pieceTurn(edge, local, amount, &turn)) continue;
        p[k + 1] = p[k] + turn.transformDirection(edge);
        Matrix4::multiply(turned, turned, turn);
        firstMoved = std::min(firstMoved, k + 1);
    }
    for (size_t j = firstMoved; j < count; ++j) {
        path->setPoint(start + static_cast<uint32_t>(j), p[j], u[j]);
    }
}

}  // namespace

bool Tropism::initParams(ParameterSource* params, double size) {
    if (!Simple::initParams(params, size) || !params) return false;
    params->setInt(mode, AxisMode);
    params->setInt(axis, 4);
    params->setCurve(strength, CurveParam("id", -1.0, 1.0, 0.2, 0.2));
    params->setBool(scaleByGrowth, false);
    return true;
}

std::string Tropism::getName() const { return "Tropism"; }

int32_t Tropism::deformerKind() const { return DeformerKind::PathModifier; }

bool Tropism::modifyPaths(ParameterSource* params, CurveBase* path, const Matrix4* pathMatrix) {
    if (!params || !path) return false;
    BendContext ctx;
    ctx.pull.mode = params->getInt(mode);
    const int32_t axisCode = params->getInt(axis);
    if (params->getBool(scaleByGrowth)) {
        ctx.growth = params->getReal(ParamId::Growth) * params->getReal(enclosingGrowth);
    }
    CurveParam* curve = params->getCurve(strength);
    ObjectProxy* targetObject = params->getLink(target);
    ctx.pull.spline = params->getLinkedSpline(target);
    if (!curve) {
        logError("Parameter Retrieval failed!");
        return false;
    }

    if (targetObject) ctx.pull.turn = targetObject->getGlobalMatrix();
    ctx.pull.targetPosition = ctx.pull.turn.row(3);
    ctx.pull.turn.setRow(3, {0, 0, 0});
    if (ctx.pull.mode == AxisMode) {
        ctx.pull.fixed = ctx.pull.turn.transformDirection(unitAxis(axisCode));
    }
    if (ctx.pull.mode == TargetSplineMode && !ctx.pull.spline) return true;
    // A growth of zero (or below, or not a number) stretches the strength
    // curve into nothing: the path stays as it is.
    if (!(ctx.growth > 0.0)) return true;

    const uint32_t segments = path->segmentCount();
    if (segments == 0) {
        path->finish();
        return true;
    }
    if (pathMatrix) ctx.toWorld = *pathMatrix;
    ctx.fromWorld = Matrix4::inverse(ctx.toWorld);
    CurveKnotIterator knots(*curve);
    ctx.strength = &knots;

    const uint32_t points = path->pointCount();
    uint32_t start = 0;
    for (uint32_t s = 0; s < segments && start < points; ++s) {
        const uint32_t count = std::min(path->segmentPointCount(s), points - start);
        if (count >= 2) bendSegment(path, start, count, ctx);
        start += count;
    }
    path->finish();
    return true;
}

}  // namespace sylvo
