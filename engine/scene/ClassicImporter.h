#pragma once

#include <cstdint>
#include <istream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "foundation/Matrix4.h"
#include "foundation/Vector.h"
#include "scene/BuildContext.h"
#include "scene/ComponentInfo.h"
#include "scene/MaterialRecord.h"

namespace sylvo {

class ClassicBlock;
class CurveParam;
class ParameterSource;
class PolygonMesh;
class SplineCurve;
class SplinePath;
struct KeyFrame;
struct Struct;

// Settings of a classic import that the engine reads or writes.
namespace ImportSetting {
inline constexpr int64_t PartialLast = 2007;
inline constexpr int64_t PathPoints = 2008;
inline constexpr int64_t TrunkPath = 2009;
inline constexpr int64_t Scale = 2011;
}  // namespace ImportSetting

// The import scale the settings hold; 0 without settings.
double importScale(ParameterSource* settings);

// The reader of a classic plant file. It reads the file, walks its objects
// and hands each one to its own builder operations; a builder derives from it
// and makes what it likes of them. Every create operation answers the name of
// the object it made, empty when it made nothing; later calls find the object
// by that name.
class ClassicImporter {
public:
    using StructMap = std::map<std::string, Struct>;
    using KeyFrames = std::map<double, KeyFrame>;

    // Deeper children and branch links are skipped.
    static constexpr int kMaxBuildDepth = 512;
    // Switch levels above a child, the first clear bits in ascending order.
    static constexpr int kMaxSwitchLevels = 64;

    ClassicImporter() = default;
    ClassicImporter(const ClassicImporter&) = delete;
    ClassicImporter& operator=(const ClassicImporter&) = delete;
    virtual ~ClassicImporter();

    // Writes the scale (2011) and the import defaults 2005 = 1, 2007 to
    // 2009 = false. Always true.
    virtual bool initImportSettings(ParameterSource* settings, double scale);
    // True when `head` holds at least 12 bytes and they are "Version 0.93".
    virtual bool checkVersion(const char* head, int size);
    // Reads the file and builds every root object; true when all were built.
    virtual bool load(ParameterSource* settings, const std::string& path);

    virtual bool setFrames(int frames) = 0;
    // Red, green and blue in 0 to 1.
    virtual bool setBackground(const float* rgb) = 0;
    virtual bool addMaterial(const std::string& name, const MaterialRecord& material, const Vector& uvScale,
                             const Vector& uvOffset, int materialIndex) = 0;
    // An empty parent is the top level.
    virtual bool insertUnder(const std::string& name, const std::string& parent) = 0;
    virtual std::string createMesh(const std::string& name, bool hidden, const Matrix4& matrix, PolygonMesh* mesh,
                                   int smooth) = 0;
    // A spline of one segment through the points, parameter i / (n - 1), made
    // through createSpline.
    virtual std::string createPathFromPoints(const std::string& name, bool bake, const Matrix4& matrix,
                                             int curveType, bool closed, int subdivision,
                                             const std::vector<Vector>& points);
    virtual std::string createSpline(const std::string& name, bool bake, const Matrix4& matrix, int curveType,
                                     int subdivision, SplineCurve* spline) = 0;
    virtual std::string createBox(const std::string& name, const Matrix4& matrix, int segments, double size) = 0;
    virtual std::string createCone(const std::string& name, const Matrix4& matrix, int a, int b, int c,
                                   double height, double radius) = 0;
    virtual std::string createCylinder(const std::string& name, const Matrix4& matrix, int segments,
                                       double radius, double height) = 0;
    virtual std::string createSphere(const std::string& name, const Matrix4& matrix, int segments,
                                     double radius) = 0;
    virtual std::string createPlane(const std::string& name, const Matrix4& matrix, int orientation, int segments,
                                    double size) = 0;
    virtual std::string createDisk(const std::string& name, const Matrix4& matrix, int segments,
                                   double radius) = 0;
    virtual std::string createCircle(const std::string& name, const Matrix4& matrix, int points,
                                     double radius) = 0;
    virtual std::string createArc(const std::string& name, double radius, double endAngle, double startAngle,
                                  double offsetY) = 0;
    virtual std::string createAttractorPrim(const std::string& name, const Matrix4& matrix, int mode,
                                            double centre, double strength) = 0;
    virtual std::string createVariation(const std::string& name, int mode, int seed, int compareIndex) = 0;

    virtual std::string createClassicSimple(const ComponentInfo& info) = 0;
    virtual std::string createClassicPruning(const ComponentInfo& info, uint16_t method) = 0;
    virtual std::string createClassicAttractor(const ComponentInfo& info) = 0;
    virtual std::string createClassicSimpleAttractor(const ComponentInfo& info, int mode, double centre,
                                                     double strength) = 0;
    virtual std::string createClassicHyperpatch(const ComponentInfo& info,
                                                const std::vector<Vector>& patchPoints) = 0;
    virtual std::string createClassicRevo(const ComponentInfo& info, const std::string& primitive,
                                          const std::vector<Vector>& profile, const CurveParam& displace) = 0;
    virtual std::string createClassicHydra(const ComponentInfo& info, const CurveParam& spin,
                                           const CurveParam& twist, const CurveParam& fan,
                                           const CurveParam& scale, double size, double number) = 0;
    virtual std::string createClassicWreath(const ComponentInfo& info, double number, double radius) = 0;
    virtual std::string createClassicPhiball(const ComponentInfo& info, const CurveParam& angle,
                                             const CurveParam& fan, const CurveParam& scale,
                                             const CurveParam& trans, double size, double number, double radius,
                                             double influence) = 0;
    virtual std::string createClassicHorn(const ComponentInfo& info, const std::string& primitive, bool top,
                                          bool smooth, const SplinePath& path, const CurveParam& shape,
                                          const CurveParam& rotX, const CurveParam& rotY, const CurveParam& rotZ,
                                          const CurveParam& trX, const CurveParam& trY, const CurveParam& trZ,
                                          const CurveParam& screw, const CurveParam& flap,
                                          const CurveParam& scale, const CurveParam& steps,
                                          const CurveParam& displace, bool separator, double size,
                                          double segments, double moveScale, double length) = 0;
    virtual std::string createClassicLeaf(const ComponentInfo& info, const std::string& primitive,
                                          bool hasChildren, bool smooth, const SplinePath& path,
                                          const CurveParam& shape, const CurveParam& rotX, const CurveParam& rotY,
                                          const CurveParam& rotZ, const CurveParam& trX, const CurveParam& trY,
                                          const CurveParam& trZ, const CurveParam& screw, const CurveParam& flap,
                                          const CurveParam& scale, const CurveParam& phototropism,
                                          const CurveParam& gravitropism, const CurveParam& displace, double size,
                                          double segments, double length) = 0;
    virtual std::string createClassicTree(const ComponentInfo& info, const std::string& primitive, bool top,
                                          const CurveParam& shape, const CurveParam& deviate,
                                          const CurveParam& kruschtl, const CurveParam& branchiness,
                                          const CurveParam& screw, const CurveParam& angle,
                                          const CurveParam& dense, const CurveParam& scale,
                                          const CurveParam& geomScale, uint16_t pairs,
                                          const CurveParam& phototropism, const CurveParam& gravitropism,
                                          uint16_t version, const SplinePath& path, const CurveParam& displace,
                                          bool separator, double size, double segments, double length,
                                          double iniScale, double branchNum, double kruschtlKnots) = 0;

    // What load does once the file is open: reads the classic text from `in`
    // and builds it.
    bool loadFromStream(ParameterSource* settings, std::istream& in);

    // Remembers the object made for a Struct; an earlier entry stays. False,
    // storing nothing, when either name is empty.
    bool registerName(const std::string& structName, const std::string& createdName);

    // The walk over the parsed blocks: collects the key frames. Always true.
    bool readBlock(int depth, const std::string& name, const ClassicBlock& block, KeyFrames& frames);
    // Builds one object with its material, children, branch links, groups and
    // switches, and answers its name ("" when it was not built).
    std::string buildObject(ParameterSource* settings, const Struct& object, BuildContext& context,
                            const StructMap& structs);
    // Inserts `child` under `parent` through a chain of variations, one per
    // clear switch bit above `last`, each with an empty placeholder beside
    // what it holds.
    bool createSwitches(const std::string& child, const std::string& parent, const std::vector<uint64_t>& words,
                        int last);

    // The table is emptied when a load starts; entry 0 is "Default".
    MaterialTable materials;
    // Struct name to created name for the importer's life.
    std::map<std::string, std::string> registeredNames;

private:
    // One created name of an object's lists and the Struct it was built from
    // (none for the primitive).
    struct BuiltEntry {
        std::string name;
        const Struct* source = nullptr;
    };

    std::string buildAt(ParameterSource* settings, const Struct& object, const BuildContext& inherited,
                        const StructMap& structs, int depth);
    // Builds the linked Struct `linkName` below an object at `depth`, or skips
    // it when it lies on the current path, is too deep or does not exist.
    bool buildLink(ParameterSource* settings, const std::string& linkName, const BuildContext& context,
                   const StructMap& structs, int depth, BuiltEntry& built);
    void insertEntries(const std::vector<BuiltEntry>& entries, const std::string& group,
                       const std::string& objectName);
    void addObjectMaterial(const Struct& object, const BuildContext& context, const std::string& name);

    // The Structs being built, from the root down to the current one.
    std::set<const Struct*> buildPath_;
    bool depthWarned_ = false;
    bool switchWarned_ = false;
};

// The object's ComponentInfo as far as the Struct, its context and its
// placement give it.
ComponentInfo makeComponentInfo(const Struct& object, const BuildContext& context, const Matrix4& transform);

}  // namespace sylvo
