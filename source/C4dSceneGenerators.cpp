// The scene builder's generator objects: Branch, Phyllotaxis, Hydra,
// Variation, Curvature Spline and Tropism. Each value goes straight into the
// object's own container, so no object reacts to it (a Branch's preset and
// node values stand as written); what is not written keeps the value the
// object's initialisation gave it.
#include "Branch.h"
#include "C4dCurvatureSpline.h"
#include "C4dParameterSource.h"
#include "C4dSceneBuilder.h"
#include "Hydra.h"
#include "PhyllotaxisOb.h"
#include "Tropism.h"
#include "Variation.h"

namespace {

// Stores into an object's container; remembers whether every store held
// (a curve's copy can fail).
class ContainerWrites {
public:
    ContainerWrites(c4d::BaseObject* object, c4d::BaseDocument* document) {
        params_.setContainer(object->GetDataInstance(), document);
    }
    ContainerWrites& real(c4d::Long id, double value) { return note(params_.setReal(id, value)); }
    ContainerWrites& flag(c4d::Long id, bool value) { return note(params_.setBool(id, value)); }
    ContainerWrites& integer(c4d::Long id, int32_t value) { return note(params_.setInt(id, value)); }
    ContainerWrites& curve(c4d::Long id, const sylvo::CurveParam& value) {
        return note(params_.setCurve(id, value));
    }
    bool held() const { return held_; }

private:
    ContainerWrites& note(bool stored) {
        held_ = held_ && stored;
        return *this;
    }

    C4dParameterSource params_;
    bool held_ = true;
};

// Neither below another object nor in a document.
bool isFree(c4d::BaseObject* object) { return !object->GetUp() && !object->GetDocument(); }

// The value the Branch object's own initialisation writes 5 into.
constexpr c4d::Long kBranchUnused = 1005;

}  // namespace

// The role children are checked before anything is made: the path must be
// registered, a registered profile is used and an unknown or empty one gets
// a placeholder, and both must be free-standing and distinct, since each
// becomes the Branch's own child.
std::string C4dSceneBuilder::createBranch(const sylvo::ComponentInfo& info, const std::string& profile,
                                          const std::string& path, bool inheritGrowth, bool inheritThickness,
                                          bool passThickness, const sylvo::CurveParam& thickness, bool twoPerNode,
                                          bool countByDensity, const sylvo::CurveParam& nodeAngle,
                                          bool useNodeGrowth, const sylvo::CurveParam& nodeGrowth,
                                          const sylvo::CurveParam& nodeFlap,
                                          const sylvo::CurveParam& nodeDistribution,
                                          const sylvo::CurveParam& nodeScale, const sylvo::CurveParam& nodeScrew,
                                          bool useNodeDensity, const sylvo::CurveParam& nodeDensity, int preset,
                                          double growth, double nodeCount) {
    c4d::BaseObject* pathObject = path.empty() ? nullptr : find(path);
    if (!pathObject || !isFree(pathObject)) return std::string();
    c4d::BaseObject* profileObject = profile.empty() ? nullptr : find(profile);
    if (profileObject && (profileObject == pathObject || !isFree(profileObject))) return std::string();
    c4d::BaseObject* branch = makeObject(BranchObject::ID, info);
    if (!branch) return std::string();
    ContainerWrites writes(branch, document_);
    writes.real(1103, growth)
        .flag(1106, inheritGrowth)
        .flag(1114, inheritThickness)
        .flag(1134, passThickness)
        .curve(1104, thickness)
        .real(1301, nodeCount)
        .flag(1302, countByDensity)
        .curve(1304, nodeAngle)
        .flag(1323, useNodeGrowth)
        .curve(1303, nodeGrowth)
        .curve(1305, nodeFlap)
        .curve(1306, nodeDistribution)
        .curve(1307, nodeScale)
        .curve(1309, nodeScrew)
        .integer(1308, twoPerNode ? 2 : 1)
        .flag(1330, useNodeDensity)
        .curve(1310, nodeDensity)
        .integer(BranchObject::PRESET, preset)
        .integer(kBranchUnused, 4);
    if (!writes.held()) return discard(branch);
    if (!profileObject) {
        profileObject = c4d::BaseObject::Alloc(c4d::Onull);
        if (!profileObject) return discard(branch);
        profileObject->SetName(branch->GetName() + c4d::String("_Undefined"));
    }
    profileObject->InsertUnderLast(branch);
    pathObject->InsertUnderLast(branch);
    return registerObject(info.name, branch);
}

std::string C4dSceneBuilder::createPhyllotaxis(const sylvo::ComponentInfo& info, const std::string& profile,
                                               const sylvo::CurveParam& divergence, const sylvo::CurveParam& scale,
                                               bool partialLast, bool useLinkedGeometry,
                                               const sylvo::CurveParam& tilt, bool alignToProfile, double count,
                                               double sizeSpacing) {
    c4d::BaseObject* profileObject = profile.empty() ? nullptr : find(profile);
    if (!profileObject || !isFree(profileObject)) return std::string();
    c4d::BaseObject* phyllotaxis = makeObject(PhyllotaxisObject::ID, info);
    if (!phyllotaxis) return std::string();
    ContainerWrites writes(phyllotaxis, document_);
    writes.real(1500, count)
        .curve(1506, divergence)
        .curve(1503, scale)
        .real(1505, sizeSpacing)
        .flag(1105, partialLast)
        .flag(1504, useLinkedGeometry)
        .curve(1508, tilt)
        .flag(1507, alignToProfile);
    if (!writes.held()) return discard(phyllotaxis);
    profileObject->InsertUnderLast(phyllotaxis);
    return registerObject(info.name, phyllotaxis);
}

std::string C4dSceneBuilder::createHydra(const sylvo::ComponentInfo& info, bool partialLast,
                                         const sylvo::CurveParam& azimuth, const sylvo::CurveParam& elevation,
                                         int mode, const sylvo::CurveParam& twist, const sylvo::CurveParam& scale,
                                         double count, double radius) {
    c4d::BaseObject* hydra = makeObject(HydraObject::ID, info);
    if (!hydra) return std::string();
    ContainerWrites writes(hydra, document_);
    writes.real(1500, count)
        .real(1501, radius)
        .flag(1105, partialLast)
        .curve(1603, azimuth)
        .curve(1601, elevation)
        .integer(1605, mode)
        .curve(1602, twist)
        .curve(1503, scale);
    if (!writes.held()) return discard(hydra);
    return registerObject(info.name, hydra);
}

// Visible, at the identity, with no display or Phong tag.
std::string C4dSceneBuilder::createVariation(const std::string& name, int mode, int seed, int compareIndex) {
    const sylvo::ComponentInfo info = sylvo::placeholderInfo(name);
    c4d::BaseObject* variation = makeObject(VariationObject::ID, info);
    if (!variation) return std::string();
    ContainerWrites writes(variation, document_);
    writes.integer(1000, mode).integer(1001, seed).integer(1002, compareIndex);
    if (!writes.held()) return discard(variation);
    return registerObject(name, variation);
}

// Only named: the object keeps the host's matrix and modes and gets no tag.
// The rotations are stored x, z, y and the translations x, z, y, each
// under its own id.
std::string C4dSceneBuilder::createCurvatureSpline(const std::string& name, bool partialLast,
                                                   const sylvo::CurveParam& rotX, const sylvo::CurveParam& rotY,
                                                   const sylvo::CurveParam& rotZ, const sylvo::CurveParam& trX,
                                                   const sylvo::CurveParam& trY, const sylvo::CurveParam& trZ,
                                                   double segments, double forwardScale, double length) {
    if (name.empty()) return std::string();
    c4d::BaseObject* spline = c4d::BaseObject::Alloc(C4dCurvatureSpline::ID);
    if (!spline) return std::string();
    ContainerWrites writes(spline, document_);
    writes.real(1102, segments)
        .flag(1105, partialLast)
        .real(1201, forwardScale)
        .real(1202, length)
        .curve(1203, rotX)
        .curve(1204, rotZ)
        .curve(1205, rotY)
        .curve(1206, trX)
        .curve(1207, trZ)
        .curve(1208, trY);
    if (!writes.held()) return discard(spline);
    return registerObject(name, spline);
}

// Only named, like the Curvature Spline; an empty name is registered as
// any other. The target link is left to the host.
std::string C4dSceneBuilder::createTropism(const std::string& name, int mode, int axis,
                                           const sylvo::CurveParam& strength) {
    c4d::BaseObject* tropism = c4d::BaseObject::Alloc(TropismObject::ID);
    if (!tropism) return std::string();
    ContainerWrites writes(tropism, document_);
    writes.integer(1101, mode).integer(7000, axis).curve(7001, strength).flag(7003, false);
    if (!writes.held()) return discard(tropism);
    return registerObject(name, tropism);
}
