// The node builder's classic placers and deformers: Attractor, Hyperpatch,
// Revo, Hydra, Wreath and Phiball. Their components are not part of the
// engine yet; until they are, these make nothing.

#include "foundation/CurveParam.h"
#include "foundation/Log.h"
#include "scene/ClassicNodeBuilder.h"

namespace sylvo {

std::string ClassicNodeBuilder::createClassicAttractor(const ComponentInfo& info) {
    logDebug("createClassicAttractor(" + info.name + ")");
    return "";
}

std::string ClassicNodeBuilder::createClassicSimpleAttractor(const ComponentInfo& info, int, double, double) {
    logDebug("createClassicSimpleAttractor(" + info.name + ")");
    return "";
}

std::string ClassicNodeBuilder::createClassicHyperpatch(const ComponentInfo&, const std::vector<Vector>&) {
    logDebug("createClassicHyperpatch");
    return "";
}

std::string ClassicNodeBuilder::createClassicRevo(const ComponentInfo&, const std::string&,
                                                  const std::vector<Vector>&, const CurveParam&) {
    logDebug("createClassicRevo");
    return "";
}

std::string ClassicNodeBuilder::createClassicHydra(const ComponentInfo&, const CurveParam&, const CurveParam&,
                                                   const CurveParam&, const CurveParam&, double, double) {
    logDebug("createClassicHydra");
    return "";
}

std::string ClassicNodeBuilder::createClassicWreath(const ComponentInfo&, double, double) {
    logDebug("createClassicWreath");
    return "";
}

std::string ClassicNodeBuilder::createClassicPhiball(const ComponentInfo&, const CurveParam&, const CurveParam&,
                                                     const CurveParam&, const CurveParam&, double, double, double,
                                                     double) {
    logDebug("createClassicPhiball");
    return "";
}

}  // namespace sylvo
