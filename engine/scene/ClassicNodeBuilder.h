#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "scene/ClassicImporter.h"
#include "scene/MaterialRecord.h"
#include "scene/NodeRegistry.h"

namespace sylvo {

class Node;
class World;

// The classic importer that builds the engine's own scene graph: every
// create operation makes one Node holding a primitive, a classic component
// or a spline, writes the file's values into the node's parameters over the
// shape's defaults (size 1.0), and registers it under a name of its own.
// insertUnder links the nodes below the World, addMaterial gives them their
// material indices and keeps the records.
//
// The World must outlive the builder: the builder releases, when it goes,
// every node it made that no parent holds (an unlinked primitive, a failed
// insert, a subtree the walk abandoned).
class ClassicNodeBuilder : public ClassicImporter {
public:
    using MaterialMap = std::map<int32_t, MaterialRecord>;

    explicit ClassicNodeBuilder(World* world);
    ~ClassicNodeBuilder() override;

    // Material index to the first record stored for it.
    const MaterialMap& materialTable() const { return materialTable_; }
    // The node registered under the name now, or null.
    Node* registeredNode(const std::string& name) const { return registry_.find(name); }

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

private:
    // Registers a made node ("" for none) and answers its name.
    std::string registerNode(const std::string& name, Node* node);
    // Gives the component node registered as `name` its primitive child:
    // the registered primitive, or a placeholder named after the info.
    std::string attachPrimitive(const std::string& name, const ComponentInfo& info, const std::string& primitive);

    NodeRegistry registry_;
    MaterialMap materialTable_;
    World* world_;
};

}  // namespace sylvo
