// The node builder's classic components: Simple, Prune, Horn, Leaf and Tree.

#include <cmath>

#include "classic/ClassicHorn.h"
#include "classic/ClassicLeaf.h"
#include "classic/ClassicPrune.h"
#include "classic/ClassicSimple.h"
#include "classic/ClassicTree.h"
#include "foundation/CurveParam.h"
#include "foundation/DecimalText.h"
#include "foundation/Log.h"
#include "scene/ClassicNodeBuilder.h"
#include "scene/NodeMaking.h"
#include "scene/NodeWrites.h"

namespace sylvo {

// Links by the name registerNode answered, since a node may be registered under another name than
// info.name. An empty name means that no component was made, so nothing is linked and the failure
// passes on to the caller. The answer is the component's name whatever insertUnder returns.
std::string ClassicNodeBuilder::attachPrimitive(const std::string& name, const ComponentInfo& info,
                                                const std::string& primitive) {
    if (name.empty()) return name;
    if (!primitive.empty()) {
        insertUnder(primitive, name);
    } else {
        // Without a primitive the component still gets a child: for info.name "Stem" the
        // placeholder is made from "Stem_Undefined". It goes through createClassicSimple, so it is
        // registered like any other node before it is linked.
        insertUnder(createClassicSimple(placeholderInfo(info.name + "_Undefined")), name);
    }
    return name;
}

// Serves both the Simple records of a file and attachPrimitive, which uses it for its placeholder.
// Alignment is all this method writes itself.
std::string ClassicNodeBuilder::createClassicSimple(const ComponentInfo& info) {
    logDebug("createClassicSimple(" + info.name + ")");
    auto made = makeComponentNode<ClassicSimple>(info);
    if (!made) return "";
    writeAlignment(made.params(), info);
    // release() gives up the hold that `made` has on the node, so the parameters are written
    // before this call. On the early return above, nothing has been registered.
    return registerNode(info.name, made.node.release());
}

std::string ClassicNodeBuilder::createClassicPruning(const ComponentInfo& info, uint16_t method) {
    logDebug("createClassicPruning(" + info.name + ")");
    auto made = makeComponentNode<ClassicPrune>(info);
    if (!made) return "";
    writeAlignment(made.params(), info);
    made.params().setInt(20800, method);
    return registerNode(info.name, made.node.release());
}

// The path goes to the shape itself, while the remaining values go to numbered parameters. The
// primitive is linked last, because attachPrimitive needs the name under which the horn was
// registered.
std::string ClassicNodeBuilder::createClassicHorn(
    const ComponentInfo& info, const std::string& primitive, bool top, bool smooth, const SplinePath& path,
    const CurveParam& shape, const CurveParam& rotX, const CurveParam& rotY, const CurveParam& rotZ,
    const CurveParam& trX, const CurveParam& trY, const CurveParam& trZ, const CurveParam& screw,
    const CurveParam& flap, const CurveParam& scale, const CurveParam& steps, const CurveParam& displace,
    bool separator, double size, double segments, double moveScale, double length) {
    logDebug("createClassicHorn");
    auto made = makeComponentNode<ClassicHorn>(info);
    if (!made) return "";
    made.shape->path() = path;
    ParamSet& p = made.params();
    p.setReal(20400, segments);
    // The builder's order: the move scale first, then the length.
    p.setReal(20401, moveScale);
    p.setReal(20402, length);
    p.setBool(20403, top);
    p.setBool(20404, smooth);
    // writeCurves gets just a first id and a list, so the position in the list decides which
    // parameter a curve reaches. Reordering the list would silently swap curves.
    writeCurves(p, 20405, {&shape, &rotX, &rotY, &rotZ, &trX, &trY, &trZ, &screw, &flap, &scale, &steps});
    p.setBool(20421, separator);
    p.setCurve(20107, displace);
    p.setReal(20102, size);
    writeAlignment(p, info);
    writeAttractor(p, info);
    return attachPrimitive(registerNode(info.name, made.node.release()), info, primitive);
}

// The flag and the path stay unnamed because the signature comes from the importer interface;
// neither reaches the node. Ids 20400 to 20404 are the ones createClassicHorn uses.
std::string ClassicNodeBuilder::createClassicLeaf(
    const ComponentInfo& info, const std::string& primitive, bool, bool smooth, const SplinePath&,
    const CurveParam& shape, const CurveParam& rotX, const CurveParam& rotY, const CurveParam& rotZ,
    const CurveParam& trX, const CurveParam& trY, const CurveParam& trZ, const CurveParam& screw,
    const CurveParam& flap, const CurveParam& scale, const CurveParam& phototropism,
    const CurveParam& gravitropism, const CurveParam& displace, double size, double segments, double length) {
    logDebug("createClassicLeaf");
    auto made = makeComponentNode<ClassicLeaf>(info);
    if (!made) return "";
    ParamSet& p = made.params();
    p.setCurve(20510, phototropism);
    p.setCurve(20511, gravitropism);
    p.setReal(20400, segments);
    // In the horn this id takes the move scale. A leaf record passes none, so the value is fixed
    // at 0.05, just as the horn's `top` id 20403 is fixed at false.
    p.setReal(20401, 0.05);
    p.setReal(20402, length);
    p.setBool(20403, false);
    p.setBool(20404, smooth);
    // The same ten curves in the same order and from the same id as in createClassicHorn, without
    // its eleventh, steps. Keep both lists in step.
    writeCurves(p, 20405, {&shape, &rotX, &rotY, &rotZ, &trX, &trY, &trZ, &screw, &flap, &scale});
    p.setCurve(20107, displace);
    p.setReal(20102, size);
    writeAlignment(p, info);
    return attachPrimitive(registerNode(info.name, made.node.release()), info, primitive);
}

// Uses ids of its own from 20200 on, but shares 20107 for displace and 20102 for size with the
// horn and the leaf. As in the horn, the path is stored on the shape.
std::string ClassicNodeBuilder::createClassicTree(
    const ComponentInfo& info, const std::string& primitive, bool top, const CurveParam& shape,
    const CurveParam& deviate, const CurveParam& kruschtl, const CurveParam& branchiness, const CurveParam& screw,
    const CurveParam& angle, const CurveParam& dense, const CurveParam& scale, const CurveParam& geomScale,
    uint16_t pairs, const CurveParam& phototropism, const CurveParam& gravitropism, uint16_t version,
    const SplinePath& path, const CurveParam& displace, bool separator, double size, double segments,
    double length, double iniScale, double branchNum, double kruschtlKnots) {
    std::string line = "createClassicTree ";
    appendShortDecimal(line, segments);
    logDebug(line);
    auto made = makeComponentNode<ClassicTree>(info);
    if (!made) return "";
    made.shape->path() = path;
    ParamSet& p = made.params();
    p.setReal(20200, segments);
    p.setReal(20201, length);
    p.setBool(20203, top);
    p.setReal(20202, iniScale);
    p.setReal(20204, branchNum);
    p.setCurve(20205, shape);
    p.setCurve(20206, deviate);
    p.setReal(20207, kruschtlKnots);
    // Seven curves for the seven ids 20208 to 20214; the next id, 20215, belongs to pairs. A curve
    // added to this list would need an id beyond that gap.
    writeCurves(p, 20208, {&kruschtl, &branchiness, &screw, &angle, &dense, &scale, &geomScale});
    p.setInt(20215, pairs);
    p.setCurve(20216, phototropism);
    p.setCurve(20217, gravitropism);
    // The version is stored as a value and selects nothing here: every tree is written the same
    // way.
    p.setInt(20220, version);
    p.setBool(20221, separator);
    p.setCurve(20107, displace);
    p.setReal(20102, size);
    writeAlignment(p, info);
    return attachPrimitive(registerNode(info.name, made.node.release()), info, primitive);
}

}  // namespace sylvo
