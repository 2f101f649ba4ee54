/*
 * Declares the recording counterpart of the classic importer for tests. RecordingBuilder,
 * instantiated over ClassicImporter, supplies the shared recording, and this class adds overrides
 * for the classic component creators. It declares no fields of its own, so what a test inspects
 * lives in the base. The override keyword on each creator makes the build fail if a signature
 * stops matching the virtual function it replaces, instead of leaving a call unrecorded.
 */
#pragma once

#include "scene/ClassicImporter.h"
#include "scene/support/RecordingBuilder.h"

namespace sylvo::test {

// A builder that makes nothing but records every call of its operations,
// the classic component creators included.
class RecordingImporter : public RecordingBuilder<ClassicImporter> {
public:
    // As with the other creators here, the wanted name travels inside the info, and the returned
    // string is the name the base answers with.
    std::string createClassicSimple(const ComponentInfo& info) override;
    std::string createClassicPruning(const ComponentInfo& info, uint16_t method) override;
    std::string createClassicAttractor(const ComponentInfo& info) override;
    // Takes its mode as an int, while createClassicPruning takes its method as uint16_t; an
    // override must repeat such types exactly.
    std::string createClassicSimpleAttractor(const ComponentInfo& info, int mode, double centre,
                                             double strength) override;
    // Points are taken by const reference and can hold any number of entries; no patch size is
    // enforced.
    std::string createClassicHyperpatch(const ComponentInfo& info, const std::vector<Vector>& patchPoints) override;
    std::string createClassicRevo(const ComponentInfo& info, const std::string& primitive,
                                  const std::vector<Vector>& profile, const CurveParam& displace) override;
    std::string createClassicHydra(const ComponentInfo& info, const CurveParam& spin, const CurveParam& twist,
                                   const CurveParam& fan, const CurveParam& scale, double size,
                                   double number) override;
    std::string createClassicWreath(const ComponentInfo& info, double number, double radius) override;
    // The last four parameters are all doubles, so a call with two of them exchanged still
    // compiles and shows only in the record.
    std::string createClassicPhiball(const ComponentInfo& info, const CurveParam& angle, const CurveParam& fan,
                                     const CurveParam& scale, const CurveParam& trans, double size, double number,
                                     double radius, double influence) override;
    // Path comes before the curves, and separator sits between the curves and the closing doubles;
    // the record keeps this order.
    std::string createClassicHorn(const ComponentInfo& info, const std::string& primitive, bool top, bool smooth,
                                  const SplinePath& path, const CurveParam& shape, const CurveParam& rotX,
                                  const CurveParam& rotY, const CurveParam& rotZ, const CurveParam& trX,
                                  const CurveParam& trY, const CurveParam& trZ, const CurveParam& screw,
                                  const CurveParam& flap, const CurveParam& scale, const CurveParam& steps,
                                  const CurveParam& displace, bool separator, double size, double segments,
                                  double moveScale, double length) override;
    // Close to the horn signature, but hasChildren stands where top does, and there is no steps,
    // separator or moveScale.
    std::string createClassicLeaf(const ComponentInfo& info, const std::string& primitive, bool hasChildren,
                                  bool smooth, const SplinePath& path, const CurveParam& shape,
                                  const CurveParam& rotX, const CurveParam& rotY, const CurveParam& rotZ,
                                  const CurveParam& trX, const CurveParam& trY, const CurveParam& trZ,
                                  const CurveParam& screw, const CurveParam& flap, const CurveParam& scale,
                                  const CurveParam& phototropism, const CurveParam& gravitropism,
                                  const CurveParam& displace, double size, double segments,
                                  double length) override;
    // Here the path follows the version number instead of the leading flags, so an argument list
    // cannot be carried over from horn or leaf.
    std::string createClassicTree(const ComponentInfo& info, const std::string& primitive, bool top,
                                  const CurveParam& shape, const CurveParam& deviate, const CurveParam& kruschtl,
                                  const CurveParam& branchiness, const CurveParam& screw, const CurveParam& angle,
                                  const CurveParam& dense, const CurveParam& scale, const CurveParam& geomScale,
                                  uint16_t pairs, const CurveParam& phototropism, const CurveParam& gravitropism,
                                  uint16_t version, const SplinePath& path, const CurveParam& displace,
                                  bool separator, double size, double segments, double length, double iniScale,
                                  double branchNum, double kruschtlKnots) override;

};

}  // namespace sylvo::test
