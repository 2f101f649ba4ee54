// A Revo whose profile turns back in height has no Branch to express it: the
// classic component computes its surface into a mesh.
#include <memory>
#include <new>

#include "classic/ClassicParams.h"
#include "classic/ClassicRevo.h"
#include "foundation/Log.h"
#include "foundation/MemoryMesh.h"
#include "foundation/ObjectProxy.h"
#include "foundation/ParamSet.h"
#include "foundation/PolygonStream.h"
#include "scene/ClassicConverter.h"
#include "scene/NodeWrites.h"

namespace sylvo {

std::string ClassicConverter::createRevoMesh(const ComponentInfo& info, const std::string& primitive,
                                             const std::vector<Vector>& profile, const CurveParam& displace) {
    std::unique_ptr<ObjectProxy> crossSection(findSplineProxy(primitive));
    std::unique_ptr<ClassicRevo> revo(new (std::nothrow) ClassicRevo());
    std::unique_ptr<ParamSet> params(new (std::nothrow) ParamSet());
    std::unique_ptr<MemoryMesh> mesh(new (std::nothrow) MemoryMesh());
    std::unique_ptr<PolygonStream> stream(mesh ? new (std::nothrow) PolygonStream(mesh.get(), 1) : nullptr);
    if (!revo || !params || !stream) {
        logDebug("Revo " + info.name + ": no memory for its mesh");
        return "";
    }
    revo->setProfile(profile);
    params->setCurve(ClassicParam::Displacement, displace);
    writeAlignment(*params, info);
    // The component reads its cross-section from the fixed field.
    params->geometryLink = crossSection.get();
    std::vector<ComponentOutput> outputs;
    revo->evaluate(params.get(), stream.get(), 1, &outputs, 1.0);
    stream->flush();
    stream.reset();
    return createMesh(info.name, false, info.transform, mesh.get(), 1);
}

}  // namespace sylvo
