#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "scene/ClassicImporter.h"
#include "scene/support/Record.h"

namespace sylvo::test {

// A builder that makes nothing but records every call of its operations, one
// Record per call, and keeps the tree of names its insertUnder calls build.
// Each create call answers the requested name, unless `answers` holds that
// name: then it answers the mapped name ("" making the call fail), as a
// builder that makes names unique would.
class RecordingImporter : public ClassicImporter {
public:
    bool setFrames(int frames) override;
    bool setBackground(const float* rgb) override;
    bool addMaterial(const std::string& name, const MaterialRecord& material, const Vector& uvScale,
                     const Vector& uvOffset, int materialIndex) override;
    bool insertUnder(const std::string& name, const std::string& parent) override;
    std::string createMesh(const std::string& name, bool hidden, const Matrix4& matrix, PolygonMesh* mesh,
                           int smooth) override;
    std::string createSpline(const std::string& name, bool bake, const Matrix4& matrix, int curveType,
                             int subdivision, SplineCurve* spline) override;
    std::string createBox(const std::string& name, const Matrix4& matrix, int segments, double size) override;
    std::string createCone(const std::string& name, const Matrix4& matrix, int a, int b, int c, double height,
                           double radius) override;
    std::string createCylinder(const std::string& name, const Matrix4& matrix, int segments, double radius,
                               double height) override;
    std::string createSphere(const std::string& name, const Matrix4& matrix, int segments, double radius) override;
    std::string createPlane(const std::string& name, const Matrix4& matrix, int orientation, int segments,
                            double size) override;
    std::string createDisk(const std::string& name, const Matrix4& matrix, int segments, double radius) override;
    std::string createCircle(const std::string& name, const Matrix4& matrix, int points, double radius) override;
    std::string createArc(const std::string& name, double radius, double endAngle, double startAngle,
                          double offsetY) override;
    std::string createAttractorPrim(const std::string& name, const Matrix4& matrix, int mode, double centre,
                                    double strength) override;
    std::string createVariation(const std::string& name, int mode, int seed, int compareIndex) override;
    std::string createClassicSimple(const ComponentInfo& info) override;
    std::string createClassicPruning(const ComponentInfo& info, uint16_t method) override;
    std::string createClassicAttractor(const ComponentInfo& info) override;
    std::string createClassicSimpleAttractor(const ComponentInfo& info, int mode, double centre,
                                             double strength) override;
    std::string createClassicHyperpatch(const ComponentInfo& info, const std::vector<Vector>& patchPoints) override;
    std::string createClassicRevo(const ComponentInfo& info, const std::string& primitive,
                                  const std::vector<Vector>& profile, const CurveParam& displace) override;
    std::string createClassicHydra(const ComponentInfo& info, const CurveParam& spin, const CurveParam& twist,
                                   const CurveParam& fan, const CurveParam& scale, double size,
                                   double number) override;
    std::string createClassicWreath(const ComponentInfo& info, double number, double radius) override;
    std::string createClassicPhiball(const ComponentInfo& info, const CurveParam& angle, const CurveParam& fan,
                                     const CurveParam& scale, const CurveParam& trans, double size, double number,
                                     double radius, double influence) override;
    std::string createClassicHorn(const ComponentInfo& info, const std::string& primitive, bool top, bool smooth,
                                  const SplinePath& path, const CurveParam& shape, const CurveParam& rotX,
                                  const CurveParam& rotY, const CurveParam& rotZ, const CurveParam& trX,
                                  const CurveParam& trY, const CurveParam& trZ, const CurveParam& screw,
                                  const CurveParam& flap, const CurveParam& scale, const CurveParam& steps,
                                  const CurveParam& displace, bool separator, double size, double segments,
                                  double moveScale, double length) override;
    std::string createClassicLeaf(const ComponentInfo& info, const std::string& primitive, bool hasChildren,
                                  bool smooth, const SplinePath& path, const CurveParam& shape,
                                  const CurveParam& rotX, const CurveParam& rotY, const CurveParam& rotZ,
                                  const CurveParam& trX, const CurveParam& trY, const CurveParam& trZ,
                                  const CurveParam& screw, const CurveParam& flap, const CurveParam& scale,
                                  const CurveParam& phototropism, const CurveParam& gravitropism,
                                  const CurveParam& displace, double size, double segments,
                                  double length) override;
    std::string createClassicTree(const ComponentInfo& info, const std::string& primitive, bool top,
                                  const CurveParam& shape, const CurveParam& deviate, const CurveParam& kruschtl,
                                  const CurveParam& branchiness, const CurveParam& screw, const CurveParam& angle,
                                  const CurveParam& dense, const CurveParam& scale, const CurveParam& geomScale,
                                  uint16_t pairs, const CurveParam& phototropism, const CurveParam& gravitropism,
                                  uint16_t version, const SplinePath& path, const CurveParam& displace,
                                  bool separator, double size, double segments, double length, double iniScale,
                                  double branchNum, double kruschtlKnots) override;

    // The records of one operation, in call order.
    std::vector<Record> recordsOf(const std::string& op) const;
    // One line per call of the given operations (all when empty): the
    // operation and the name, "insertUnder child > parent" for insertions.
    std::vector<std::string> calls(const std::set<std::string>& ops = {}) const;
    // The tree the insertions made, one name a line, two blanks of indent per
    // level, from the top level down; children in insertion order.
    std::string hierarchy() const;

    std::vector<Record> records;
    std::map<std::string, std::string> answers;
    bool materialAnswer = true;

private:
    std::string answer(Record record, const std::string& requested);

    std::map<std::string, std::vector<std::string>> children_;
};

}  // namespace sylvo::test
