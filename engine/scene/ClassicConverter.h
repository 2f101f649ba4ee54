#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "scene/ClassicImporter.h"

namespace sylvo {

class ObjectProxy;

// A classic import that expresses every classic component through the
// plug-in's generator objects: Branch, Phyllotaxis, Hydra, Tropism and
// Curvature Spline, plus splines, groups, lattices and, for a Revo whose
// profile turns back, a finished mesh. The builder operations that make those
// objects are left to the concrete converter.
//
// On the host the order of a generator's children carries their roles (a
// Branch's profile first, its path second), so each conversion makes the
// path or profile objects first and hands their names on.
class ClassicConverter : public ClassicImporter {
public:
    ClassicConverter() = default;
    ~ClassicConverter() override;

    // Keeps the settings for the conversions, then reads and builds the file.
    bool load(ParameterSource* settings, const std::string& path) override;

    // The plain components become groups and the Hyperpatch a lattice.
    std::string createClassicSimple(const ComponentInfo& info) override;
    std::string createClassicPruning(const ComponentInfo& info, uint16_t method) override;
    std::string createClassicAttractor(const ComponentInfo& info) override;
    std::string createClassicSimpleAttractor(const ComponentInfo& info, int mode, double centre,
                                             double strength) override;
    std::string createClassicHyperpatch(const ComponentInfo& info, const std::vector<Vector>& patchPoints) override;

    // A Branch along a straight "_Path" spline through the profile's heights,
    // or the classic surface as a mesh when the heights turn back.
    std::string createClassicRevo(const ComponentInfo& info, const std::string& primitive,
                                  const std::vector<Vector>& profile, const CurveParam& displace) override;
    // A Hydra whose elevation and twist curves accumulate the classic twist
    // and spin from arm to arm.
    std::string createClassicHydra(const ComponentInfo& info, const CurveParam& spin, const CurveParam& twist,
                                   const CurveParam& fan, const CurveParam& scale, double size,
                                   double number) override;
    // A Hydra with fixed curves, turned a quarter turn about y.
    std::string createClassicWreath(const ComponentInfo& info, double number, double radius) override;
    // A Phyllotaxis over a "_Spline", "_Arc" or "_CS" profile.
    std::string createClassicPhiball(const ComponentInfo& info, const CurveParam& angle, const CurveParam& fan,
                                     const CurveParam& scale, const CurveParam& trans, double size, double number,
                                     double radius, double influence) override;
    // A Branch over a spline through the path or over a Curvature Spline.
    std::string createClassicHorn(const ComponentInfo& info, const std::string& primitive, bool top, bool smooth,
                                  const SplinePath& path, const CurveParam& shape, const CurveParam& rotX,
                                  const CurveParam& rotY, const CurveParam& rotZ, const CurveParam& trX,
                                  const CurveParam& trY, const CurveParam& trZ, const CurveParam& screw,
                                  const CurveParam& flap, const CurveParam& scale, const CurveParam& steps,
                                  const CurveParam& displace, bool separator, double size, double segments,
                                  double moveScale, double length) override;
    // A Branch over a Curvature Spline bent by Tropism modifiers.
    std::string createClassicLeaf(const ComponentInfo& info, const std::string& primitive, bool hasChildren,
                                  bool smooth, const SplinePath& path, const CurveParam& shape,
                                  const CurveParam& rotX, const CurveParam& rotY, const CurveParam& rotZ,
                                  const CurveParam& trX, const CurveParam& trY, const CurveParam& trZ,
                                  const CurveParam& screw, const CurveParam& flap, const CurveParam& scale,
                                  const CurveParam& phototropism, const CurveParam& gravitropism,
                                  const CurveParam& displace, double size, double segments,
                                  double length) override;
    // A Branch over a "_Path" through the classic tree's trunk.
    std::string createClassicTree(const ComponentInfo& info, const std::string& primitive, bool top,
                                  const CurveParam& shape, const CurveParam& deviate, const CurveParam& kruschtl,
                                  const CurveParam& branchiness, const CurveParam& screw, const CurveParam& angle,
                                  const CurveParam& dense, const CurveParam& scale, const CurveParam& geomScale,
                                  uint16_t pairs, const CurveParam& phototropism, const CurveParam& gravitropism,
                                  uint16_t version, const SplinePath& path, const CurveParam& displace,
                                  bool separator, double size, double segments, double length, double iniScale,
                                  double branchNum, double kruschtlKnots) override;

    // The generator objects. Each answers the created object's name, "" when
    // it made nothing.

    // A group with the record's name, matrix and visibility.
    virtual std::string createNull(const ComponentInfo& info) = 0;
    // A Branch whose first child is the object named `profile` (a placeholder
    // when there is none) and whose second is the one named `path`; nothing
    // when no object is named `path`.
    virtual std::string createBranch(const ComponentInfo& info, const std::string& profile,
                                     const std::string& path, bool inheritGrowth, bool inheritThickness,
                                     bool passThickness, const CurveParam& thickness, bool twoPerNode,
                                     bool countByDensity, const CurveParam& nodeAngle, bool useNodeGrowth,
                                     const CurveParam& nodeGrowth, const CurveParam& nodeFlap,
                                     const CurveParam& nodeDistribution, const CurveParam& nodeScale,
                                     const CurveParam& nodeScrew, bool useNodeDensity,
                                     const CurveParam& nodeDensity, int preset, double growth,
                                     double nodeCount) = 0;
    // A Phyllotaxis whose child is the object named `profile`; nothing for an
    // empty name.
    virtual std::string createPhyllotaxis(const ComponentInfo& info, const std::string& profile,
                                          const CurveParam& divergence, const CurveParam& scale,
                                          bool partialLast, bool useLinkedGeometry, const CurveParam& tilt,
                                          bool alignToProfile, double count, double sizeSpacing) = 0;
    // A Hydra generator without children.
    virtual std::string createHydra(const ComponentInfo& info, bool partialLast, const CurveParam& azimuth,
                                    const CurveParam& elevation, int mode, const CurveParam& twist,
                                    const CurveParam& scale, double count, double radius) = 0;
    virtual std::string createTropism(const std::string& name, int mode, int axis, const CurveParam& strength) = 0;
    virtual std::string createCurvatureSpline(const std::string& name, bool partialLast, const CurveParam& rotX,
                                              const CurveParam& rotY, const CurveParam& rotZ,
                                              const CurveParam& trX, const CurveParam& trY,
                                              const CurveParam& trZ, double segments, double forwardScale,
                                              double length) = 0;
    // A free-form lattice over the points.
    virtual std::string createLattice(const ComponentInfo& info, const std::vector<Vector>& points) = 0;
    // A proxy over the created spline named `name`, owned by the caller; null
    // when there is none.
    virtual ObjectProxy* findSplineProxy(const std::string& name) = 0;

    // Replaces the curve by its samples at 0, the inner keys (the first and
    // last key are skipped) and 1, clamped into [lo, hi], as a linear curve
    // with the range lo - 0.1 to hi + 0.1 and no expression. False, leaving
    // the curve as it is, when every sample already lies in [lo, hi].
    static bool clampCurve(CurveParam& curve, const std::vector<double>& keys, double lo, double hi);

protected:
    // The loader settings the spine conversions read; without settings the
    // loader's defaults.
    struct ImportOptions {
        bool partialLast = false;  // 2007: of the Curvature Splines
        bool pathPoints = false;   // 2008: a Horn's spline through its path's own points
        bool trunkPath = false;    // 2009: a Tree's path through its trunk line
        double scale = 100.0;      // 2011
    };
    ImportOptions importOptions() const;

    // The loader settings; not owned, null until load.
    ParameterSource* settings = nullptr;

private:
    // The classic Revo's own surface as a mesh, evaluated on a private
    // parameter set; "" when its temporaries cannot be had.
    std::string createRevoMesh(const ComponentInfo& info, const std::string& primitive,
                               const std::vector<Vector>& profile, const CurveParam& displace);
    // The classic Phiball's elements, evaluated on a private parameter set:
    // each one's distance from the z axis and height as a profile point, and
    // its tilt by position. False when its temporaries cannot be had.
    bool phiballElements(const ComponentInfo& info, const CurveParam& angle, const CurveParam& fan,
                         const CurveParam& scale, const CurveParam& trans, double size, double number,
                         double radius, double influence, std::vector<Vector>& profile,
                         std::map<double, double>& tilt);
};

}  // namespace sylvo
