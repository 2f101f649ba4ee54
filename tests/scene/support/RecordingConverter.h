#pragma once

#include <map>
#include <string>
#include <vector>

#include "foundation/SplineCurve.h"
#include "scene/ClassicConverter.h"
#include "scene/support/RecordingBuilder.h"

namespace sylvo::test {

// A converter that makes nothing but records every call of the builder
// operations and of the generator operations, one Record per call. It keeps
// a copy of every spline it is asked to create, so that findSplineProxy
// answers a proxy over it (tests may add splines of their own). A Branch
// takes its profile and path, a Phyllotaxis its profile as children, as the
// host's generators do.
class RecordingConverter : public RecordingBuilder<ClassicConverter> {
public:
    std::string createSpline(const std::string& name, bool bake, const Matrix4& matrix, int curveType,
                             int subdivision, SplineCurve* spline) override;

    std::string createNull(const ComponentInfo& info) override;
    std::string createBranch(const ComponentInfo& info, const std::string& profile, const std::string& path,
                             bool inheritGrowth, bool inheritThickness, bool passThickness,
                             const CurveParam& thickness, bool twoPerNode, bool countByDensity,
                             const CurveParam& nodeAngle, bool useNodeGrowth, const CurveParam& nodeGrowth,
                             const CurveParam& nodeFlap, const CurveParam& nodeDistribution,
                             const CurveParam& nodeScale, const CurveParam& nodeScrew, bool useNodeDensity,
                             const CurveParam& nodeDensity, int preset, double growth, double nodeCount) override;
    std::string createPhyllotaxis(const ComponentInfo& info, const std::string& profile,
                                  const CurveParam& divergence, const CurveParam& scale, bool partialLast,
                                  bool useLinkedGeometry, const CurveParam& tilt, bool alignToProfile, double count,
                                  double sizeSpacing) override;
    std::string createHydra(const ComponentInfo& info, bool partialLast, const CurveParam& azimuth,
                            const CurveParam& elevation, int mode, const CurveParam& twist, const CurveParam& scale,
                            double count, double radius) override;
    std::string createTropism(const std::string& name, int mode, int axis, const CurveParam& strength) override;
    std::string createCurvatureSpline(const std::string& name, bool partialLast, const CurveParam& rotX,
                                      const CurveParam& rotY, const CurveParam& rotZ, const CurveParam& trX,
                                      const CurveParam& trY, const CurveParam& trZ, double segments,
                                      double forwardScale, double length) override;
    std::string createLattice(const ComponentInfo& info, const std::vector<Vector>& points) override;
    // Records the name; a proxy when a spline of that name is kept.
    ObjectProxy* findSplineProxy(const std::string& name) override;

    // The conversions' own view of the settings.
    ImportOptions options() const { return importOptions(); }
    void useSettings(ParameterSource* source) { settings = source; }

    std::map<std::string, SplineCurve> splines;
};

}  // namespace sylvo::test
