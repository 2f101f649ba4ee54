// Branch::evaluateLinks: the walk along each path segment (with the pruning
// cut), the node placements with their arrangements, and the tip.

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "components/Branch.h"
#include "foundation/Angles.h"
#include "foundation/Count.h"
#include "foundation/CurveBase.h"
#include "foundation/CurveKnotIterator.h"
#include "foundation/CurveParam.h"
#include "foundation/DensityIntegration.h"
#include "foundation/Log.h"
#include "foundation/ObjectProxy.h"
#include "foundation/ParameterSource.h"

namespace sylvo {

namespace {

constexpr double kTwoPi = 6.283185307179586;
// A share at or above this counts as fully grown; a share below kGrownMin as not grown.
constexpr double kFullyGrown = 0.99999999;
// Serves also as the tolerance for a point already lying at the branch end, and as the end
// parameter a tip must exceed.
constexpr double kGrownMin = 1e-08;
// A ray hit this close to the previous frame ends the branch there.
constexpr double kPruneAtStart = 0.0001;

void reportMissing(const char* label) {
    logError(std::string("Parameter Retrieval failed!") + label);
}

// Saturates instead of wrapping to a negative number: 3000000000 becomes 2147483647.
int32_t clampToInt32(uint64_t value) {
    return static_cast<int32_t>(std::min<uint64_t>(value, std::numeric_limits<int32_t>::max()));
}

// Everything one evaluation reads before it walks the segments.
struct BranchInputs {
    CurveBase* path = nullptr;
    CurveParam* thickness = nullptr;
    CurveParam* nodeGrowth = nullptr;
    CurveParam* nodeDensity = nullptr;
    CurveParam* distribution = nullptr;
    CurveParam* nodeScale = nullptr;
    // May stay null, which means no pruning; the curve and path pointers above are non-null once
    // readInputs has answered true.
    ObjectProxy* prune = nullptr;
    Matrix4 global;
    double totalGrowth = 0.0;      // G
    double thicknessFactor = 1.0;  // f
    // Need not be whole: the fraction still tightens the spacing, but only whole nodes are placed.
    double nodes = 0.0;            // N
    double inheritedGrowth = 1.0;
    double inheritedThickness = 1.0;
    double inheritedDensity = 1.0;
    bool passThickness = true;
    bool useNodeGrowth = true;
    bool useNodeDensity = true;
    bool spanRealised = true;  // curves along the branch span the length left after pruning
    int32_t mode = 0;
    int32_t elements = 1;
};

// Answers false at the first missing path or curve, after logging it; the inputs are then only
// partly filled and must not be used.
bool readInputs(ParameterSource* params, BranchInputs* in) {
    const double growth = params->getReal(Branch::growth);
    in->inheritedGrowth = params->getReal(6000);
    const bool inheritGrowth = params->getBool(Branch::inheritGrowth);
    const bool inheritThickness = params->getBool(Branch::inheritThickness);
    in->inheritedThickness = params->getReal(6003);
    in->inheritedDensity = params->getReal(6004);
    in->passThickness = params->getBool(Branch::passThickness);
    in->useNodeGrowth = params->getBool(Branch::useNodeGrowth);
    in->useNodeDensity = params->getBool(Branch::useNodeDensity);

    in->path = params->getLinkedSpline(Branch::pathSpline);
    if (!in->path) return reportMissing("Branch::pathSpline"), false;
    in->thickness = params->getCurve(Branch::thickness);
    if (!in->thickness) return reportMissing("Branch::thickness"), false;
    in->nodeGrowth = params->getCurve(Branch::nodeGrowth);
    if (!in->nodeGrowth) return reportMissing("Branch::nodeGrowth"), false;
    in->nodeDensity = params->getCurve(Branch::nodeDensity);
    if (!in->nodeDensity) return reportMissing("Branch::nodeDensity"), false;
    in->prune = params->getLink(Branch::pruneObject);
    in->spanRealised = params->getInt(Branch::positionMode) == 1;
    in->global = params->getMatrix(1004);

    const double nodeCount = params->getReal(Branch::nodeCount);
    const bool byDensity = params->getBool(Branch::nodeCountByDensity);
    in->elements = cappedCount(static_cast<int64_t>(params->getInt(Branch::nodeElements)),
                               "Branch node elements");
    in->mode = params->getInt(Branch::nodeMode);
    in->distribution = params->getCurve(Branch::nodeDistribution);
    in->nodeScale = params->getCurve(Branch::nodeScale);
    if (!in->distribution || !in->nodeScale) {
        return reportMissing("Branch::nodeDistribution,nodeScale,thickness"), false;
    }

    const double g = inheritGrowth ? growth * in->inheritedGrowth : growth;
    // Clamps to 0..1. Both comparisons fail for NaN, which therefore ends as 0 and grows nothing.
    in->totalGrowth = g > 1.0 ? 1.0 : (g > 0.0 ? g : 0.0);
    in->thicknessFactor = inheritThickness ? in->inheritedThickness : 1.0;
    // With a node count of 10 and an inherited density of 0.5, five nodes are spread over each
    // segment.
    in->nodes = byDensity ? nodeCount * in->inheritedDensity : nodeCount;
    return true;
}

// One grown path segment.
struct Segment {
    uint32_t index = 0;
    uint32_t first = 0;  // absolute index of its first point
    uint32_t count = 0;
    bool closed = false;
    // Total growth times the segment count, less this segment's index.
    double share = 0.0;  // r: may exceed 1
    double grown = 0.0;  // g_s
};

// x as a parameter along the grown or realised length `base`; a branch cut
// back to nothing reads its curves at 0.
double alongBranch(double x, double base) { return base != 0.0 ? x / base : 0.0; }

// The blend weight of a cut between two frames; 0 where it is undefined.
double cutWeight(double offset, double span) {
    const double k = offset / span;
    return std::isnan(k) ? 0.0 : k;
}

// Frames at the segment's points up to the grown share, cut where the prune
// object is hit. Appends them to `frames` and returns the end parameter e_s.
double walkSegment(const BranchInputs& in, const Segment& seg, std::vector<Link>* frames) {
    // Starts at the grown share and can only move back towards the base as prune hits are found.
    double end = seg.grown;
    Matrix4 previous;
    double previousPosition = 0.0;
    {
        double u = 0.0;
        Matrix4 start;
        // Gives the first pointFrame call a reference frame; later calls get the frame of the
        // point before, so the points have to be visited in order.
        if (in.path->transportedPointFrame(seg.first, &u, &start)) previous = start;
    }
    // A partly grown closed segment may continue past its last point to its first.
    const uint64_t pieces = uint64_t{seg.count} + (seg.closed && seg.share < kFullyGrown ? 1 : 0);
    // Each Link carries the segment's full point count, even when growth or pruning stops the walk
    // early.
    const int32_t count = clampToInt32(seg.count);
    for (uint64_t j = 0; j < pieces; ++j) {
        const bool wrap = j == seg.count;
        const uint32_t point = wrap ? seg.first : static_cast<uint32_t>(seg.first + j);
        double u = 0.0;
        Matrix4 frame;
        if (!in.path->pointFrame(point, previous, &u, &frame)) break;
        // The repeated first point stands for the far end of the loop here, so its own parameter
        // is replaced by 1.
        if (wrap) u = 1.0;

        if (in.prune && j > 0) {
            // The test runs in global space from the last frame towards this one. These frames are
            // not yet scaled by thickness, and row 3 holds their position.
            const Vector a = in.global.transformPoint(previous.row(3));
            const Vector b = in.global.transformPoint(frame.row(3));
            const double d = in.prune->rayDistance(a, b - a, true);
            if (d > 0.0) {
                if (d <= kPruneAtStart) {
                    end = previousPosition;
                    break;
                }
                // Turns the hit distance into a path parameter by its share of the piece. From 0.5
                // to 0.75, a hit halfway along gives 0.5 + 0.5 * 0.25 = 0.625.
                const double hit = previousPosition + (d / length(b - a)) * (u - previousPosition);
                end = std::min(end, hit);
            }
        }

        Link link;
        link.hasInstanceData = true;
        link.index = clampToInt32(uint64_t{seg.first} + j);
        link.count = count;
        bool last;
        // The end falls inside this piece, so the last frame is blended at the cut. With the
        // previous frame at 0.5, this point at 0.75 and the end at 0.6, the weight is 0.1 / 0.25 =
        // 0.4. From j = 1 on, frames is never empty, since each completed pass appends one.
        if (j > 0 && end < u) {
            const Link& before = frames->back();
            const double k = cutWeight(end - before.position, u - before.position);
            Matrix4::blend(link.transform, before.transform, frame, k);
            link.position = end;
            last = true;
        } else {
            link.transform = frame;
            link.position = u;
            // A point practically at the end finishes the walk, which avoids a further piece of
            // almost no length.
            last = end - u < kGrownMin;
        }
        // This may reallocate the vector, so the reference to the previous Link must not be used
        // past this point.
        frames->push_back(link);
        previous = link.transform;
        previousPosition = link.position;
        if (last) break;
    }
    return end;
}

// The node Links of one segment, spaced by the distribution curve's
// integral, before their arrangement.
std::vector<Link> placeNodes(const BranchInputs& in, const Segment& seg, double end, double base) {
    std::vector<Link> nodes;
    CurveKnotIterator knots(*in.distribution);
    const double total = integrateSegments(&knots, 0.0, 1.0);
    // Without a usable integral there is no spacing to derive, so the segment gets no nodes.
    if (std::fabs(total) <= 1e-06) return nodes;
    // N nodes part the integral into N + 1 equal shares, which keeps them off both ends. With a
    // constant distribution and N = 4 they fall at 0.2, 0.4, 0.6 and 0.8.
    const double step = total / (1.0 + in.nodes);
    const int32_t n = cappedCount(std::floor(in.nodes), "Branch node count");
    double previous = 0.0;
    for (int32_t i = 0; i < n; ++i) {
        const double x = inverseIntegral(&knots, previous, 1.0, step);
        // Spacing is worked out over the whole segment and then cut off, so nodes hold their
        // places while the branch grows. With the end at 0.5, the example above keeps 0.2 and 0.4.
        if (x >= end) break;
        previous = x;
        const Matrix4 frame = in.path->transportedFrameAt(seg.index, true, x);
        // If the base is the realised length 0.5, a node at 0.4 reads its scale, thickness and
        // growth curves at 0.8.
        const double t = alongBranch(x, base);
        Link node;
        node.hasInstanceData = true;
        node.transform = Matrix4::multiply(Matrix4::scale(in.nodeScale->evaluate(t)), frame);
        node.thickness = in.passThickness ? in.thickness->evaluate(t) * in.thicknessFactor
                                          : in.inheritedThickness;
        node.growth = in.useNodeGrowth ? in.nodeGrowth->evaluate(t) * seg.grown : in.inheritedGrowth;
        node.density = in.useNodeDensity ? in.nodeDensity->evaluate(x) : in.inheritedDensity;
        node.position = x;
        node.index = i;
        // The planned number, not the number placed: nodes dropped beyond the end still count.
        node.count = n;
        nodes.push_back(std::move(node));
    }
    return nodes;
}

// Turns each node about the path and tilts it away from it: a whorl of
// elements, a mirrored pair or the node as it is. False, with the nodes
// untouched, when a node curve is missing.
bool arrangeNodes(ParameterSource* params, const BranchInputs& in, std::vector<Link>* nodes) {
    CurveParam* angle = params->getCurve(Branch::nodeAngle);
    CurveParam* flap = params->getCurve(Branch::nodeFlap);
    CurveParam* screw = params->getCurve(Branch::nodeScrew);
    if (!angle || !flap || !screw) return reportMissing("Branch::nodeAngle,nodeFlap,nodeScrew"), false;

    // Mode 0 with fewer than one element is no whorl and falls to the last branch below, which
    // copies the node unturned.
    const bool whorl = in.mode == 0 && in.elements >= 1;
    int64_t perNode = whorl ? in.elements : (in.mode == 1 ? 2 : 1);
    // Bounds nodes times elements by lowering the elements per node, never below one. The product
    // is taken in 64 bits so that it cannot overflow before the comparison.
    if (whorl && !nodes->empty() && perNode * static_cast<int64_t>(nodes->size()) > kMaxElementCount) {
        perNode = std::max<int64_t>(1, kMaxElementCount / static_cast<int64_t>(nodes->size()));
        logWarning("Branch node elements limited to " + std::to_string(perNode) + " per node");
    }
    // Three elements stand 120 degrees apart. The angle follows the requested count even when
    // perNode was lowered; a count of 0 gives infinity, which only the whorl branch would read.
    const double spacing = kTwoPi / static_cast<double>(in.elements);
    Matrix4 mirrorY;
    mirrorY(1, 1) = -1.0;

    std::vector<Link> arranged;
    arranged.reserve(nodes->size() * static_cast<size_t>(perNode));
    // Accumulates from node to node, so the nodes must stay in path order. Each path segment
    // starts again at half a turn.
    double turn = kPi;
    for (const Link& node : *nodes) {
        // The three curves are read at the node's place on the whole segment, so pruning does not
        // alter the pose of the nodes that remain.
        const double x = node.position;
        const double turnStep = screw->evaluate(x);
        const double tilt = angle->evaluate(x);
        const double spin = flap->evaluate(x);
        turn += turnStep;
        // Positions sit in row 3, so products act from left to right: spin about z, tilt about x,
        // then the turn and the node's own frame.
        const Matrix4 tilted = Matrix4::multiply(Matrix4::rotateZ(-spin), Matrix4::rotateX(-tilt));
        if (whorl) {
            for (int64_t e = 0; e < perNode; ++e) {
                // The copies keep the node's index and count, so all elements of one whorl share
                // them.
                Link element = node;
                const Matrix4 around = Matrix4::rotateZ(static_cast<double>(e) * spacing - turn);
                element.transform =
                    Matrix4::multiply(Matrix4::multiply(tilted, around), node.transform);
                arranged.push_back(std::move(element));
            }
        } else if (in.mode == 1) {
            const Matrix4 around = Matrix4::rotateZ(-turn);
            Link first = node;
            first.transform = Matrix4::multiply(Matrix4::multiply(tilted, around), node.transform);
            // A pair doubles the numbering: node 3 of 10 becomes elements 6 and 7 of 20.
            first.index = node.index * 2;
            first.count = node.count * 2;
            Link second = node;
            // The mirror acts after the tilt but before the turn, so the second element leans to
            // the opposite side of the same turned node.
            second.transform = Matrix4::multiply(
                Matrix4::multiply(Matrix4::multiply(tilted, mirrorY), around), node.transform);
            second.index = node.index * 2 + 1;
            second.count = node.count * 2;
            arranged.push_back(std::move(first));
            arranged.push_back(std::move(second));
        } else {
            arranged.push_back(node);
        }
    }
    nodes->swap(arranged);
    return true;
}

// The tip's frame is left unscaled; thickness travels only as a field. Index and count number the
// path segments, not points or nodes.
Link tipLink(const BranchInputs& in, const Segment& seg, double end, uint32_t segments) {
    Link tip;
    tip.hasInstanceData = true;
    tip.transform = in.path->transportedFrameAt(seg.index, true, end);
    tip.thickness = in.passThickness ? in.thickness->evaluate(1.0 / end) * in.thicknessFactor
                                     : in.inheritedThickness;
    tip.growth = in.useNodeGrowth ? in.nodeGrowth->evaluate(1.0 / seg.grown) * seg.grown
                                  : in.inheritedGrowth;
    tip.density = in.useNodeDensity ? in.nodeDensity->evaluate(1.0) : in.inheritedDensity;
    tip.position = seg.grown;
    tip.index = clampToInt32(seg.index);
    tip.count = clampToInt32(segments);
    return tip;
}

}  // namespace

// Appends behind whatever the list already holds. Each segment adds its frames, then its node
// elements, then its tip, before the next segment starts.
int32_t Branch::evaluateLinks(ParameterSource* params, int32_t mask,
                              std::vector<ComponentOutput>* outputs) {
    if (!params || !outputs) return 0;
    BranchInputs in;
    if (!readInputs(params, &in)) return 0;

    const bool nodesWanted = (mask & OutputType::Elements) && in.nodes > 0.0;
    // A prune object forces the walk even when no frames are asked for, because only the walk
    // finds where nodes and tip must stop.
    const bool walks = in.prune || (mask & OutputType::Geometry);
    const uint32_t segments = in.path->segmentCount();
    int32_t result = 0;
    uint64_t first = 0;
    // Advances by the path's own point count rather than the capped one, so later segments still
    // start at their true index.
    for (uint32_t s = 0; s < segments; first += in.path->segmentPointCount(s), ++s) {
        Segment seg;
        seg.index = s;
        // Segments grow one after another: total growth 0.5 over three segments gives 1.5, 0.5 and
        // -0.5, that is one full, one half grown and one not started.
        seg.share = in.totalGrowth * static_cast<double>(segments) - static_cast<double>(s);
        // The share falls from segment to segment: none of the rest is grown either.
        if (seg.share < kGrownMin) break;
        seg.grown = seg.share >= kFullyGrown ? 1.0 : seg.share;
        seg.first = static_cast<uint32_t>(std::min<uint64_t>(first, std::numeric_limits<uint32_t>::max()));
        seg.count = static_cast<uint32_t>(cappedCount(static_cast<int64_t>(in.path->segmentPointCount(s)),
                                                      "Branch path points"));
        seg.closed = in.path->isSegmentClosed(s);

        double end = seg.grown;
        std::vector<Link> frames;
        if (walks) end = walkSegment(in, seg, &frames);
        // Has to follow the walk, which may have moved the end.
        const double base = in.spanRealised ? end : seg.grown;

        if ((mask & OutputType::Geometry) && !frames.empty()) {
            for (Link& frame : frames) {
                const double th = in.thickness->evaluate(alongBranch(frame.position, base));
                // Scaling comes after the walk so that the blending there worked on plain frames.
                // With the scale on the left only the local axes change, and the position stays on
                // the path.
                frame.transform = Matrix4::multiply(Matrix4::scale(th * in.thicknessFactor), frame.transform);
            }
            ComponentOutput pieces;
            pieces.type = OutputType::Geometry;
            // sweepProfile takes this as a closed path: it repeats the first row and writes no
            // caps. A partly grown loop stays open.
            pieces.flag = seg.share >= kFullyGrown && seg.closed;
            pieces.links = std::move(frames);
            outputs->push_back(std::move(pieces));
            result |= OutputType::Geometry;
        }

        if (nodesWanted) {
            std::vector<Link> nodes = placeNodes(in, seg, end, base);
            // Outputs already appended for this and earlier segments stay in the list although the
            // answer is 0.
            if (!arrangeNodes(params, in, &nodes)) return 0;
            if (!nodes.empty()) {
                ComponentOutput elements;
                elements.type = OutputType::Elements;
                elements.links = std::move(nodes);
                outputs->push_back(std::move(elements));
                result |= OutputType::Elements;
            }
        }

        if (mask & OutputType::Tip) {
            ComponentOutput tip;
            tip.type = OutputType::Tip;
            // The tip output is appended even without a Link, so each segment reached here adds
            // exactly one; it stays empty for a closed segment or one cut back to nothing.
            if (end > kGrownMin && !seg.closed) tip.links.push_back(tipLink(in, seg, end, segments));
            outputs->push_back(std::move(tip));
            result |= OutputType::Tip;
        }
    }
    return result;
}

}  // namespace sylvo
