#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "components/ComponentOutput.h"
#include "components/Simple.h"

namespace sylvo {

class CurveParam;

// Grows a branch along every segment of a path spline. Its outputs are the
// frames at the path points (type 1, scaled by the thickness curve), node
// elements distributed by a density curve (type 4) and the tip (type 8); a
// linked ray target prunes the path. When a profile spline is linked too, the
// profile is swept along the type-1 frames into a tube.
//
// Children by role: the first is the profile, the second the path, the third
// is copied at the nodes and the fourth at the tip.
class Branch : public virtual Simple {
public:
    // Parameter ids.
    static constexpr int64_t growth = 1103;
    static constexpr int64_t inheritGrowth = 1106;
    static constexpr int64_t thickness = 1104;
    static constexpr int64_t inheritThickness = 1114;
    static constexpr int64_t passThickness = 1134;
    static constexpr int64_t nodeCount = 1301;
    static constexpr int64_t nodeCountByDensity = 1302;
    static constexpr int64_t nodeMode = 1311;
    static constexpr int64_t nodeElements = 1308;
    static constexpr int64_t nodeAngle = 1304;
    static constexpr int64_t nodeFlap = 1305;
    static constexpr int64_t nodeDistribution = 1306;
    static constexpr int64_t nodeScale = 1307;
    static constexpr int64_t nodeScrew = 1309;
    static constexpr int64_t useNodeGrowth = 1323;
    static constexpr int64_t nodeGrowth = 1303;
    static constexpr int64_t useNodeDensity = 1330;
    static constexpr int64_t nodeDensity = 1310;
    static constexpr int64_t positionMode = 1121;
    static constexpr int64_t capStart = 1130;
    static constexpr int64_t capEnd = 1131;
    static constexpr int64_t profileSpline = 1006;
    static constexpr int64_t pathSpline = 1007;
    static constexpr int64_t pruneObject = 1120;

    // Turn from one node to the next about the path (the default of nodeScrew).
    static constexpr double defaultScrew = 3.883221519818898;

    ~Branch() override = default;

    bool initParams(ParameterSource* params, double size) override;
    std::string getName() const override;
    // True when both the profile and the path link give splines.
    bool usesLinkedGeometry(ParameterSource* params) override;
    // 1, 2, 4, 8 for the first four children, 16 (never produced) for the rest.
    bool listOutputTypes(ParameterSource* params, std::vector<int32_t>* types,
                         uint32_t childCount) override;
    // The placements, then the sweep when a profile and a path are linked;
    // answers the placements' result.
    int32_t evaluate(ParameterSource* params, GeometryStream* geometry, int32_t mask,
                     std::vector<ComponentOutput>* outputs, double detail) override;

    virtual int32_t evaluateLinksForward(ParameterSource* params, int32_t mask,
                                         std::vector<ComponentOutput>* outputs);
    // Appends per grown path segment its type-1, type-4 and type-8 outputs
    // (as the mask asks) and answers the OR of their types, 0 when a required
    // parameter is missing.
    virtual int32_t evaluateLinks(ParameterSource* params, int32_t mask,
                                  std::vector<ComponentOutput>* outputs);
    // Sweeps the profile along the frames of every type-1 output, one patch
    // per output and profile segment, with end caps when asked; false when no
    // profile spline is linked.
    virtual bool sweepProfile(ParameterSource* params, GeometryStream* geometry,
                              const std::vector<ComponentOutput>* outputs);

    // The default thickness: a smooth curve falling from 1 at the base to 0 at the tip.
    static CurveParam defaultThickness();
};

}  // namespace sylvo
