// The node builder's classic placers and deformers: Attractor, Hyperpatch,
// Revo, Hydra, Wreath and Phiball.

#include "classic/Attractor.h"
#include "classic/ClassicHydra.h"
#include "classic/ClassicHyperpatch.h"
#include "classic/ClassicPhiball.h"
#include "classic/ClassicRevo.h"
#include "classic/ClassicWreath.h"
#include "foundation/CurveParam.h"
#include "foundation/Log.h"
#include "scene/ClassicNodeBuilder.h"
#include "scene/NodeMaking.h"
#include "scene/NodeWrites.h"

namespace sylvo {

// Writes no centre, strength or mode, so this method leaves those to the shape;
// createClassicSimpleAttractor makes the same Attractor and sets them.
std::string ClassicNodeBuilder::createClassicAttractor(const ComponentInfo& info) {
    logDebug("createClassicAttractor(" + info.name + ")");
    auto made = makeComponentNode<Attractor>(info);
    if (!made) return "";
    writeAlignment(made.params(), info);
    return registerNode(info.name, made.node.release());
}

// The three arguments go to ids 5000 to 5002, away from the 20000 range of the other components.
// The mode is passed on as it comes, without a range check here.
std::string ClassicNodeBuilder::createClassicSimpleAttractor(const ComponentInfo& info, int mode, double centre,
                                                             double strength) {
    logDebug("createClassicSimpleAttractor(" + info.name + ")");
    auto made = makeComponentNode<Attractor>(info);
    if (!made) return "";
    ParamSet& p = made.params();
    writeAlignment(p, info);
    p.setReal(5000, centre);
    p.setReal(5001, strength);
    p.setInt(5002, mode);
    return registerNode(info.name, made.node.release());
}

// The points are handed to the shape and not to the parameters. Their number is not checked here,
// so a short list from readPointList arrives as it is.
std::string ClassicNodeBuilder::createClassicHyperpatch(const ComponentInfo& info,
                                                        const std::vector<Vector>& patchPoints) {
    logDebug("createClassicHyperpatch");
    auto made = makeComponentNode<ClassicHyperpatch>(info);
    if (!made) return "";
    made.shape->setLattice(patchPoints);
    writeAlignment(made.params(), info);
    return registerNode(info.name, made.node.release());
}

// Of the placers and deformers here, this one alone takes a primitive, so it alone ends in
// attachPrimitive. With an empty primitive, a revo named "Vase" gets a child made from
// "Vase_Undefined".
std::string ClassicNodeBuilder::createClassicRevo(const ComponentInfo& info, const std::string& primitive,
                                                  const std::vector<Vector>& profile, const CurveParam& displace) {
    logDebug("createClassicRevo");
    auto made = makeComponentNode<ClassicRevo>(info);
    if (!made) return "";
    made.shape->setProfile(profile);
    ParamSet& p = made.params();
    p.setCurve(20107, displace);
    writeAlignment(p, info);
    writeAttractor(p, info);
    // Registration is the inner call and so runs first; the name it answers is the parent for the
    // primitive. If it is empty, attachPrimitive links nothing and returns it.
    return attachPrimitive(registerNode(info.name, made.node.release()), info, primitive);
}

// No child is attached here, unlike in createClassicRevo; children come through separate
// insertUnder calls using the returned name.
std::string ClassicNodeBuilder::createClassicHydra(const ComponentInfo& info, const CurveParam& spin,
                                                   const CurveParam& twist, const CurveParam& fan,
                                                   const CurveParam& scale, double size, double number) {
    logDebug("createClassicHydra");
    auto made = makeComponentNode<ClassicHydra>(info);
    if (!made) return "";
    ParamSet& p = made.params();
    p.setReal(20600, number);
    // The list order assigns the curves to parameters: spin, twist, fan, scale, starting right
    // after the number at 20600.
    writeCurves(p, 20601, {&spin, &twist, &fan, &scale});
    p.setReal(20102, size);
    writeAlignment(p, info);
    writeAttractor(p, info);
    return registerNode(info.name, made.node.release());
}

// The record has a radius but no size, so the shared size id 20102, which Hydra and Phiball write,
// is not written here. The number is stored as a real, so a fraction is not cut off by this
// method.
std::string ClassicNodeBuilder::createClassicWreath(const ComponentInfo& info, double number, double radius) {
    logDebug("createClassicWreath");
    auto made = makeComponentNode<ClassicWreath>(info);
    if (!made) return "";
    ParamSet& p = made.params();
    p.setReal(20700, number);
    p.setReal(20701, radius);
    writeAlignment(p, info);
    writeAttractor(p, info);
    return registerNode(info.name, made.node.release());
}

// Three reals take 20300 to 20302 and the curves start at 20303. The size comes before the number
// in the argument list but goes to the shared id 20102, so two swapped doubles would compile and
// land in the wrong parameters.
std::string ClassicNodeBuilder::createClassicPhiball(const ComponentInfo& info, const CurveParam& angle,
                                                     const CurveParam& fan, const CurveParam& scale,
                                                     const CurveParam& trans, double size, double number,
                                                     double radius, double influence) {
    logDebug("createClassicPhiball");
    auto made = makeComponentNode<ClassicPhiball>(info);
    if (!made) return "";
    ParamSet& p = made.params();
    p.setReal(20300, number);
    p.setReal(20301, radius);
    p.setReal(20302, influence);
    // Fan is second and scale third here, while Hydra has them third and fourth. The lists are not
    // interchangeable.
    writeCurves(p, 20303, {&angle, &fan, &scale, &trans});
    p.setReal(20102, size);
    writeAlignment(p, info);
    writeAttractor(p, info);
    return registerNode(info.name, made.node.release());
}

}  // namespace sylvo
