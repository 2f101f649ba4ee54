#include "components/Deviation.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <vector>

#include "foundation/Angles.h"
#include "foundation/Count.h"
#include "foundation/CurveBase.h"
#include "foundation/CurveKnotIterator.h"
#include "foundation/CurveParam.h"
#include "foundation/DensityIntegration.h"
#include "foundation/ParameterSource.h"

namespace sylvo {

namespace {

// The node parameters in [0, 1]: floor(n) nodes, each one placed where the
// distribution's integral from the node before reaches 1 / (n + 1) of the
// whole. None when the distribution has no area to speak of.
std::vector<double> nodeParameters(const CurveParam& distribution, double n) {
    CurveKnotIterator knots(distribution);
    const double whole = integrateSegments(&knots, 0.0, 1.0);
    const int32_t count = cappedCount(n, "Deviation node count");
    std::vector<double> nodes;
    if (!(std::fabs(whole) > 1e-6) || count <= 0) return nodes;
    const double step = whole / (n + 1.0);
    nodes.reserve(static_cast<size_t>(count));
    double previous = 0.0;
    for (int32_t j = 0; j < count; ++j) {
        previous = inverseIntegral(&knots, previous, 1.0, step);
        nodes.push_back(previous);
    }
    return nodes;
}

// The turn at a node, about the node's frame: into the frame, tip the z axis
// by `tip` towards +y, turn by `side` about z, and back out.
Matrix4 nodeTurn(const Matrix4& frame, double side, double tip) {
    Matrix4 turn = Matrix4::multiply(Matrix4::inverse(frame), Matrix4::rotateX(-tip));
    Matrix4::multiply(turn, turn, Matrix4::rotateZ(-side));
    return Matrix4::multiply(turn, frame);
}

// A parameter for ordering the points; one that is not a number sorts first.
double orderKey(double u) { return std::isnan(u) ? -std::numeric_limits<double>::infinity() : u; }

struct Curves {
    const CurveParam* screw;
    const CurveParam* angle;
};

// Turns the points [start, start + count) of segment `segment`: a point at
// or past node k moves by the turns of nodes k, k - 1, ..., 1 in that order.
// Every point is written back.
void deviateSegment(CurveBase* path, uint32_t segment, uint32_t start, uint32_t count,
                    const std::vector<double>& nodes, const Curves& curves) {
    std::vector<Vector> p(count);
    std::vector<double> u(count, 0.0);
    for (uint32_t i = 0; i < count; ++i) path->getPoint(start + i, &u[i], &p[i]);

    std::vector<uint32_t> order(count);
    std::iota(order.begin(), order.end(), 0u);
    std::stable_sort(order.begin(), order.end(),
                     [&](uint32_t a, uint32_t b) { return orderKey(u[a]) < orderKey(u[b]); });

    // The turns are taken about the frames of the unbent path: nothing is
    // written until every node has been visited.
    std::vector<Vector> moved = p;
    Matrix4 turn;  // the turns of the nodes passed so far, the latest applied first
    size_t next = 0;
    for (size_t j = 0; j <= nodes.size(); ++j) {
        if (j > 0) {
            const double x = nodes[j - 1];
            const Matrix4 frame = path->transportedFrameAt(segment, true, x);
            const double side = curves.screw->evaluate(x);
            const double tip = curves.angle->evaluate(x);
            turn = Matrix4::multiply(nodeTurn(frame, side, tip), turn);
        }
        const double upper = j < nodes.size() ? nodes[j] : std::numeric_limits<double>::infinity();
        for (; next < count && orderKey(u[order[next]]) < upper; ++next) {
            if (j > 0) moved[order[next]] = turn.transformPoint(p[order[next]]);
        }
    }
    for (uint32_t i = 0; i < count; ++i) path->setPoint(start + i, moved[i], u[i]);
}

}  // namespace

bool Deviation::initParams(ParameterSource* params, double size) {
    if (!Simple::initParams(params, size) || !params) return false;
    constexpr double quarterPi = kPi / 4.0;
    params->setCurve(angle, CurveParam("id", 0.0, kPi, quarterPi, quarterPi));
    return true;
}

std::string Deviation::getName() const { return "Deviation"; }

int32_t Deviation::deformerKind() const { return DeformerKind::PathModifier; }

bool Deviation::modifyPaths(ParameterSource* params, CurveBase* path, const Matrix4*) {
    if (!params || !path) return false;
    bool haveCount = false;
    const double n = params->getReal(nodeCount, &haveCount);
    const CurveParam* distribution = params->getCurve(nodeDistribution);
    const CurveParam* screw = params->getCurve(nodeScrew);
    const CurveParam* angleCurve = params->getCurve(angle);
    // Not below a branch (or a curve is missing): nothing to bend by.
    if (!distribution || !screw || !angleCurve || !haveCount) return true;
    const uint32_t segments = path->segmentCount();
    if (segments == 0) return true;

    const std::vector<double> nodes = nodeParameters(*distribution, n);
    const Curves curves{screw, angleCurve};
    const uint32_t points = path->pointCount();
    uint32_t start = 0;
    for (uint32_t s = 0; s < segments && start < points; ++s) {
        const uint32_t count = std::min(path->segmentPointCount(s), points - start);
        deviateSegment(path, s, start, count, nodes, curves);
        start += count;
    }
    return true;
}

}  // namespace sylvo
