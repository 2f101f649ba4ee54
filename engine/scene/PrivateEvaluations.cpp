// The conversions that evaluate a classic component make nothing while the
// component is not part of the engine.
#include "foundation/Log.h"
#include "scene/ClassicConverter.h"

namespace sylvo {

std::string ClassicConverter::createRevoMesh(const ComponentInfo& info, const std::string&,
                                             const std::vector<Vector>&, const CurveParam&) {
    logDebug("Revo " + info.name + ": no classic Revo to compute its mesh");
    return "";
}

bool ClassicConverter::phiballElements(const ComponentInfo& info, const CurveParam&, const CurveParam&,
                                       const CurveParam&, const CurveParam&, double, double, double, double,
                                       std::vector<Vector>&, std::map<double, double>&) {
    logDebug("Phiball " + info.name + ": no classic Phiball to place its elements");
    return false;
}

}  // namespace sylvo
