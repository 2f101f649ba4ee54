// A Phiball whose sphere is lifted along the band places its elements on no
// arc: the classic component places them, and their distances from the axis
// and heights become the Phyllotaxis profile.
#include <cmath>
#include <memory>
#include <new>

#include "classic/ClassicParams.h"
#include "classic/ClassicPhiball.h"
#include "foundation/Log.h"
#include "foundation/NullGeometrySink.h"
#include "foundation/ParamSet.h"
#include "foundation/PolygonStream.h"
#include "scene/ClassicConverter.h"
#include "scene/ConversionCurves.h"
#include "scene/FiniteValues.h"
#include "scene/NodeWrites.h"

namespace sylvo {

// Feeds the inputs to a ClassicPhiball and turns each link of its first output into one point of
// profile: distance from the z axis in x, zero in y, height in z. Points are appended and nothing
// is cleared, so entries the caller already holds stay. False is returned only when an allocation
// fails, before profile or tilt is touched.
bool ClassicConverter::phiballElements(const ComponentInfo& info, const CurveParam& angle, const CurveParam& fan,
                                       const CurveParam& scale, const CurveParam& trans, double size,
                                       double number, double radius, double influence,
                                       std::vector<Vector>& profile, std::map<double, double>& tilt) {
    std::unique_ptr<ClassicPhiball> phiball(new (std::nothrow) ClassicPhiball());
    std::unique_ptr<ParamSet> params(new (std::nothrow) ParamSet());
    std::unique_ptr<NullGeometrySink> sink(new (std::nothrow) NullGeometrySink());
    // Without a sink the stream stays null too, so the check below covers both. The stream is
    // declared after the sink it points to and is therefore destroyed first.
    std::unique_ptr<PolygonStream> stream(sink ? new (std::nothrow) PolygonStream(sink.get(), 1) : nullptr);
    if (!phiball || !params || !stream) {
        logDebug("Phiball " + info.name + ": no memory for its elements");
        return false;
    }
    params->setReal(ClassicPhiballParam::Count, number);
    params->setReal(ClassicPhiballParam::Radius, radius);
    params->setReal(ClassicPhiballParam::Influence, influence);
    params->setReal(ClassicParam::Size, size);
    params->setCurve(ClassicPhiballParam::Angle, angle);
    params->setCurve(ClassicPhiballParam::Band, fan);
    params->setCurve(ClassicPhiballParam::Scale, scale);
    params->setCurve(ClassicPhiballParam::Offset, trans);
    writeAlignment(*params, info);
    std::vector<ComponentOutput> outputs;
    phiball->evaluate(params.get(), stream.get(), 4, &outputs, 1.0);
    // No output still counts as success, with nothing added.
    if (outputs.empty()) return true;
    for (const Link& link : outputs.front().links) {
        // Row 3 holds the translation: (3, 4, 7) gives the point (5, 0, 7). The cosine is clamped
        // because rounding can carry it just past 1, where acos yields NaN.
        const Matrix4& m = link.transform;
        profile.push_back(finiteOrZero(Vector{std::hypot(m(3, 0), m(3, 1)), 0.0, m(3, 2)}));
        // The angle between the element's z axis and -z.
        putLast(tilt, link.position, std::acos(clampInto(-m(2, 2), -1.0, 1.0)));
    }
    return true;
}

}  // namespace sylvo
