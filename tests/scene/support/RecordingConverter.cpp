/*
 * Test double for a converter: the generator creators write their arguments into a Record in a
 * fixed order, then pass it with the wanted name to answer, whose result is the name the caller
 * gets. Two creators also depend on their inputs: they return an empty name when a required spline
 * is missing, and otherwise adopt their inputs under the new object. Splines follow a second path.
 * createSpline stores copies in the splines map and findSplineProxy reads them back, so a spline
 * must be created, or put in the map by a test, before it is looked up.
 */
#include "scene/support/RecordingConverter.h"

#include "foundation/ObjectProxy.h"

namespace sylvo::test {

namespace {

// A kept spline seen as a linked object.
class KeptSpline : public ObjectProxy {
public:
    // The spline is copied into the proxy, so edits made through the proxy do not reach the
    // converter's map.
    KeptSpline(std::string name, const SplineCurve& spline) : name_(std::move(name)), spline_(spline) {}
    std::string getName() const override { return name_; }
    Matrix4 getGlobalMatrix() const override { return Matrix4(); }
    Matrix4 getLocalMatrix() const override { return Matrix4(); }
    // Points into this proxy, so the pointer is valid only as long as the proxy lives.
    CurveBase* splineView() override { return &spline_; }
    PolygonMesh* meshView() override { return nullptr; }
    double rayDistance(const Vector&, const Vector&, bool) override { return -1.0; }

private:
    std::string name_;
    SplineCurve spline_;
};

}  // namespace

// The base does the recording and naming; this override only adds the stored copy that
// findSplineProxy needs.
std::string RecordingConverter::createSpline(const std::string& name, bool bake, const Matrix4& matrix,
                                             int curveType, int subdivision, SplineCurve* spline) {
    const std::string made = RecordingBuilder::createSpline(name, bake, matrix, curveType, subdivision, spline);
    // The key is the returned name, not the requested one, since later calls refer to the object
    // by what was returned. A null spline or an empty result stores nothing, and a repeated name
    // replaces the earlier curve.
    if (spline && !made.empty()) splines[made] = *spline;
    return made;
}

// Unlike createBranch, this adds no separate text field for the name ahead of the info.
std::string RecordingConverter::createNull(const ComponentInfo& info) {
    return answer(Record("createNull").info(info), info.name);
}

std::string RecordingConverter::createBranch(const ComponentInfo& info, const std::string& profile,
                                             const std::string& path, bool inheritGrowth, bool inheritThickness,
                                             bool passThickness, const CurveParam& thickness, bool twoPerNode,
                                             bool countByDensity, const CurveParam& nodeAngle, bool useNodeGrowth,
                                             const CurveParam& nodeGrowth, const CurveParam& nodeFlap,
                                             const CurveParam& nodeDistribution, const CurveParam& nodeScale,
                                             const CurveParam& nodeScrew, bool useNodeDensity,
                                             const CurveParam& nodeDensity, int preset, double growth,
                                             double nodeCount) {
    // The record is filled before the path is checked, so a refused call leaves the same full set
    // of arguments as a successful one.
    Record record("createBranch");
    record.text(info.name).info(info).text(profile).text(path);
    record.flag(inheritGrowth).flag(inheritThickness).flag(passThickness).curve(thickness);
    record.flag(twoPerNode).flag(countByDensity).curve(nodeAngle).flag(useNodeGrowth).curve(nodeGrowth);
    record.curve(nodeFlap).curve(nodeDistribution).curve(nodeScale).curve(nodeScrew);
    record.flag(useNodeDensity).curve(nodeDensity).integer(preset).real(growth).real(nodeCount);
    // The host makes no Branch without its path; a Branch takes its profile
    // and its path as its first two children.
    if (path.empty()) {
        // Bypasses answer, so the call is logged although no name is given out and no child is
        // adopted.
        records.push_back(std::move(record));
        return "";
    }
    const std::string made = answer(std::move(record), info.name);
    if (!made.empty()) {
        // Profile goes before path to keep the child order described above. With profile "P" and
        // path "S", P is adopted first, then S; with an empty profile, S alone is adopted.
        if (!profile.empty()) adopt(profile, made);
        adopt(path, made);
    }
    return made;
}

// Follows the same pattern as createBranch, but here the profile is the required input and the
// only child.
std::string RecordingConverter::createPhyllotaxis(const ComponentInfo& info, const std::string& profile,
                                                  const CurveParam& divergence, const CurveParam& scale,
                                                  bool partialLast, bool useLinkedGeometry, const CurveParam& tilt,
                                                  bool alignToProfile, double count, double sizeSpacing) {
    Record record("createPhyllotaxis");
    record.text(info.name).info(info).text(profile).curve(divergence).curve(scale).flag(partialLast);
    record.flag(useLinkedGeometry).curve(tilt).flag(alignToProfile).real(count).real(sizeSpacing);
    // An empty profile ends the call after recording it, so adopt is never reached with an empty
    // child name.
    if (profile.empty()) {
        records.push_back(std::move(record));
        return "";
    }
    const std::string made = answer(std::move(record), info.name);
    if (!made.empty()) adopt(profile, made);
    return made;
}

std::string RecordingConverter::createHydra(const ComponentInfo& info, bool partialLast, const CurveParam& azimuth,
                                            const CurveParam& elevation, int mode, const CurveParam& twist,
                                            const CurveParam& scale, double count, double radius) {
    Record record("createHydra");
    record.text(info.name).info(info).flag(partialLast).curve(azimuth).curve(elevation).integer(mode);
    record.curve(twist).curve(scale).real(count).real(radius);
    return answer(std::move(record), info.name);
}

std::string RecordingConverter::createTropism(const std::string& name, int mode, int axis,
                                              const CurveParam& strength) {
    return answer(Record("createTropism").text(name).integer(mode).integer(axis).curve(strength), name);
}

// The name comes in as a plain string, with no ComponentInfo, so it is written as text and reused
// for the answer.
std::string RecordingConverter::createCurvatureSpline(const std::string& name, bool partialLast,
                                                      const CurveParam& rotX, const CurveParam& rotY,
                                                      const CurveParam& rotZ, const CurveParam& trX,
                                                      const CurveParam& trY, const CurveParam& trZ,
                                                      double segments, double forwardScale, double length) {
    Record record("createCurvatureSpline");
    record.text(name).flag(partialLast);
    // Looping over pointers avoids copying the curves. The list order is the record order: three
    // rotations, then three translations.
    for (const CurveParam* c : {&rotX, &rotY, &rotZ, &trX, &trY, &trZ}) record.curve(*c);
    record.real(segments).real(forwardScale).real(length);
    return answer(std::move(record), name);
}

std::string RecordingConverter::createLattice(const ComponentInfo& info, const std::vector<Vector>& points) {
    return answer(Record("createLattice").text(info.name).info(info).points(points), info.name);
}

ObjectProxy* RecordingConverter::findSplineProxy(const std::string& name) {
    // Recorded before the lookup, so that failed searches show up in the records too.
    records.push_back(Record("findSplineProxy").text(name));
    const auto found = splines.find(name);
    if (found == splines.end()) return nullptr;
    // Each successful call allocates a new proxy and keeps no pointer to it, so two lookups of one
    // name give two independent objects and their release is left to the caller.
    return new KeptSpline(found->first, found->second);
}

}  // namespace sylvo::test
