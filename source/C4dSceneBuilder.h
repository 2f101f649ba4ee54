#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "c4d/BaseContainer.h"
#include "c4d/BaseDocument.h"
#include "c4d/BaseObject.h"
#include "c4d/Filename.h"
#include "c4d/LineObject.h"
#include "scene/ClassicConverter.h"

namespace sylvo {
class CurveParam;
}

// The registry of a scene builder: unique name to the object made for it.
using SceneObjects = std::map<std::string, c4d::BaseObject*>;

// The base name itself when the registry lacks it, else the base name
// followed by the first number 1, 2, 3, ... that gives a free key.
std::string uniqueObjectName(const std::string& base, const SceneObjects& objects);
// The same, trying the numbers from `next` on and leaving it at the one
// after the number taken. A registry that only grows may start where the
// last search for the same base ended: every number below it stays taken.
std::string uniqueObjectName(const std::string& base, const SceneObjects& objects, uint64_t& next);

// The hierarchy import: builds a classic scene as host objects. Every object
// is made free-standing and registered under a unique name (the host object
// keeps the name asked for); insertUnder places it, the first time as itself
// and later as an Instance of it. Generators get their role children at
// creation, in role order.
//
// Objects the builder made that never reached the document (a subtree left
// by a failed walk, the primitive of a Hydra or a lattice that is never
// placed) are freed by its destructor, each free-standing tree once; so are
// the line objects behind the spline proxies it handed out.
class C4dSceneBuilder : public sylvo::ClassicConverter {
public:
    // 89 degrees, the Phong angle of what the builder smooths.
    static constexpr c4d::Real PHONG_ANGLE = 1.5533430342749535;

    // The document may be null: such a builder only tests a file's header.
    C4dSceneBuilder(c4d::BaseDocument* document, c4d::BaseContainer* settings, const c4d::Filename& sceneFile,
                    uint32_t sceneFilter);
    ~C4dSceneBuilder() override;

    c4d::BaseDocument* getDocument() const { return document_; }
    const SceneObjects& objects() const { return objectsByName_; }

    bool setFrames(int frames) override;
    // Prints the colour on the console; the scene is left as it is.
    bool setBackground(const float* rgb) override;
    bool addMaterial(const std::string& name, const sylvo::MaterialRecord& material, const sylvo::Vector& uvScale,
                     const sylvo::Vector& uvOffset, int materialIndex) override;
    // Refused, changing nothing, when the placement would make the object its
    // own ancestor, or an Instance reach itself through its target.
    bool insertUnder(const std::string& name, const std::string& parent) override;

    std::string createMesh(const std::string& name, bool hidden, const sylvo::Matrix4& matrix,
                           sylvo::PolygonMesh* mesh, int smooth) override;
    std::string createSpline(const std::string& name, bool bake, const sylvo::Matrix4& matrix, int curveType,
                             int subdivision, sylvo::SplineCurve* spline) override;

    std::string createBox(const std::string& name, const sylvo::Matrix4& matrix, int segments, double size) override;
    std::string createCone(const std::string& name, const sylvo::Matrix4& matrix, int a, int b, int c, double height,
                           double radius) override;
    // The host's default cylinder: the sizes are not passed on.
    std::string createCylinder(const std::string& name, const sylvo::Matrix4& matrix, int segments, double radius,
                               double height) override;
    std::string createSphere(const std::string& name, const sylvo::Matrix4& matrix, int segments,
                             double radius) override;
    std::string createPlane(const std::string& name, const sylvo::Matrix4& matrix, int orientation, int segments,
                            double size) override;
    std::string createDisk(const std::string& name, const sylvo::Matrix4& matrix, int segments,
                           double radius) override;
    std::string createCircle(const std::string& name, const sylvo::Matrix4& matrix, int points,
                             double radius) override;
    std::string createArc(const std::string& name, double radius, double endAngle, double startAngle,
                          double offsetY) override;
    // A small sphere that marks the attractor.
    std::string createAttractorPrim(const std::string& name, const sylvo::Matrix4& matrix, int mode, double centre,
                                    double strength) override;

    std::string createVariation(const std::string& name, int mode, int seed, int compareIndex) override;
    std::string createNull(const sylvo::ComponentInfo& info) override;
    std::string createBranch(const sylvo::ComponentInfo& info, const std::string& profile, const std::string& path,
                             bool inheritGrowth, bool inheritThickness, bool passThickness,
                             const sylvo::CurveParam& thickness, bool twoPerNode, bool countByDensity,
                             const sylvo::CurveParam& nodeAngle, bool useNodeGrowth,
                             const sylvo::CurveParam& nodeGrowth, const sylvo::CurveParam& nodeFlap,
                             const sylvo::CurveParam& nodeDistribution, const sylvo::CurveParam& nodeScale,
                             const sylvo::CurveParam& nodeScrew, bool useNodeDensity,
                             const sylvo::CurveParam& nodeDensity, int preset, double growth,
                             double nodeCount) override;
    std::string createPhyllotaxis(const sylvo::ComponentInfo& info, const std::string& profile,
                                  const sylvo::CurveParam& divergence, const sylvo::CurveParam& scale,
                                  bool partialLast, bool useLinkedGeometry, const sylvo::CurveParam& tilt,
                                  bool alignToProfile, double count, double sizeSpacing) override;
    std::string createHydra(const sylvo::ComponentInfo& info, bool partialLast, const sylvo::CurveParam& azimuth,
                            const sylvo::CurveParam& elevation, int mode, const sylvo::CurveParam& twist,
                            const sylvo::CurveParam& scale, double count, double radius) override;
    std::string createTropism(const std::string& name, int mode, int axis, const sylvo::CurveParam& strength) override;
    std::string createCurvatureSpline(const std::string& name, bool partialLast, const sylvo::CurveParam& rotX,
                                      const sylvo::CurveParam& rotY, const sylvo::CurveParam& rotZ,
                                      const sylvo::CurveParam& trX, const sylvo::CurveParam& trY,
                                      const sylvo::CurveParam& trZ, double segments, double forwardScale,
                                      double length) override;
    std::string createLattice(const sylvo::ComponentInfo& info, const std::vector<sylvo::Vector>& points) override;
    // Over a line object of the spline that the builder keeps until it is
    // destroyed: a proxy serves within one conversion.
    sylvo::ObjectProxy* findSplineProxy(const std::string& name) override;

    // The object of the type with the record's name, matrix, modes, display
    // tag and Phong tag, registered; null (nothing registered) without a
    // document or when something cannot be made.
    c4d::BaseObject* createObject(c4d::Long type, const sylvo::ComponentInfo& info, std::string& uniqueName);

private:
    // createObject without the registration.
    c4d::BaseObject* makeObject(c4d::Long type, const sylvo::ComponentInfo& info);
    // Names the object and registers it; answers the unique name.
    std::string registerObject(const std::string& name, c4d::BaseObject* object);
    // Frees an object that was never registered or placed; answers "".
    static std::string discard(c4d::BaseObject* object);
    // A primitive of the type with the name and, unless null, the matrix;
    // null for an empty name or when it cannot be made.
    c4d::BaseObject* makePrimitive(c4d::Long type, const std::string& name, const sylvo::Matrix4* matrix);
    // The registered object of that name; null when there is none.
    c4d::BaseObject* find(const std::string& name) const;
    // An Instance of target named and placed like it, linked to it; null
    // when it cannot be made.
    c4d::BaseObject* makeInstance(c4d::BaseObject* target);
    // Whether an object placed under parent would be reached from itself:
    // parent is it or lies below it, directly or through the Instances this
    // builder made.
    bool reaches(c4d::BaseObject* object, c4d::BaseObject* parent) const;

    c4d::BaseDocument* document_ = nullptr;
    c4d::BaseContainer* settings_ = nullptr;
    c4d::Filename sceneFile_;
    uint32_t sceneFilter_ = 0;
    SceneObjects objectsByName_;
    // Per base name, the number its next search starts from.
    std::unordered_map<std::string, uint64_t> nextNumber_;
    std::set<std::string> insertedNames_;
    // Links to every object the builder made: read at the end, a link
    // answers null for an object that is gone.
    std::vector<c4d::GeData> made_;
    // The Instances made for each target.
    std::unordered_map<c4d::BaseObject*, std::vector<c4d::BaseObject*>> instancesOf_;
    std::vector<c4d::LineObject*> lines_;
};
