/*
 * Turns each classic component creator into a log entry. A creator starts a Record with its own
 * method name, adds the info and then the remaining arguments in parameter order, and hands it to
 * answer together with info.name; the string that comes back is returned unchanged. No argument is
 * checked or altered on the way, and no creator here calls another or adopts children. The order
 * of the chained calls is therefore the format that a test reading the records sees, and moving
 * one call changes it.
 */
#include "scene/support/RecordingImporter.h"

namespace sylvo::test {

// Shortest form of the pattern: the info is the whole content of the record.
std::string RecordingImporter::createClassicSimple(const ComponentInfo& info) {
    return answer(Record("createClassicSimple").info(info), info.name);
}

// The method number is recorded as it arrives, with no range check.
std::string RecordingImporter::createClassicPruning(const ComponentInfo& info, uint16_t method) {
    return answer(Record("createClassicPruning").info(info).integer(method), info.name);
}

std::string RecordingImporter::createClassicAttractor(const ComponentInfo& info) {
    return answer(Record("createClassicAttractor").info(info), info.name);
}

// Centre and strength are both doubles, so the compiler would not notice if they were swapped
// here; keep centre first.
std::string RecordingImporter::createClassicSimpleAttractor(const ComponentInfo& info, int mode, double centre,
                                                            double strength) {
    return answer(Record("createClassicSimpleAttractor").info(info).integer(mode).real(centre).real(strength),
                  info.name);
}

// The point list is passed on whatever its length, so an empty or incomplete patch is recorded
// like any other.
std::string RecordingImporter::createClassicHyperpatch(const ComponentInfo& info,
                                                       const std::vector<Vector>& patchPoints) {
    return answer(Record("createClassicHyperpatch").info(info).points(patchPoints), info.name);
}

// The profile is a list of points here, not the name of a spline object, so there is nothing to
// adopt as a child.
std::string RecordingImporter::createClassicRevo(const ComponentInfo& info, const std::string& primitive,
                                                 const std::vector<Vector>& profile, const CurveParam& displace) {
    return answer(Record("createClassicRevo").info(info).text(primitive).points(profile).curve(displace), info.name);
}

// Four curves come first, then the two plain numbers, size before number.
std::string RecordingImporter::createClassicHydra(const ComponentInfo& info, const CurveParam& spin,
                                                  const CurveParam& twist, const CurveParam& fan,
                                                  const CurveParam& scale, double size, double number) {
    return answer(
        Record("createClassicHydra").info(info).curve(spin).curve(twist).curve(fan).curve(scale).real(size).real(number),
        info.name);
}

// Number comes before radius, as in the parameter list.
std::string RecordingImporter::createClassicWreath(const ComponentInfo& info, double number, double radius) {
    return answer(Record("createClassicWreath").info(info).real(number).real(radius), info.name);
}

std::string RecordingImporter::createClassicPhiball(const ComponentInfo& info, const CurveParam& angle,
                                                    const CurveParam& fan, const CurveParam& scale,
                                                    const CurveParam& trans, double size, double number,
                                                    double radius, double influence) {
    // A named record lets the chain be split over two statements: the four curves first, then the
    // four reals.
    Record record("createClassicPhiball");
    record.info(info).curve(angle).curve(fan).curve(scale).curve(trans);
    record.real(size).real(number).real(radius).real(influence);
    // The record is moved because this is its last use; info.name belongs to the caller's info and
    // is unaffected by the move.
    return answer(std::move(record), info.name);
}

std::string RecordingImporter::createClassicHorn(
    const ComponentInfo& info, const std::string& primitive, bool top, bool smooth, const SplinePath& path,
    const CurveParam& shape, const CurveParam& rotX, const CurveParam& rotY, const CurveParam& rotZ,
    const CurveParam& trX, const CurveParam& trY, const CurveParam& trZ, const CurveParam& screw,
    const CurveParam& flap, const CurveParam& scale, const CurveParam& steps, const CurveParam& displace,
    bool separator, double size, double segments, double moveScale, double length) {
    Record record("createClassicHorn");
    record.info(info).text(primitive).flag(top).flag(smooth).path(path);
    // Writes twelve curves, from shape to displace, in parameter order. Pointers are used because
    // an initializer list cannot hold references, and a list of values would copy each curve.
    for (const CurveParam* c : {&shape, &rotX, &rotY, &rotZ, &trX, &trY, &trZ, &screw, &flap, &scale, &steps,
                                &displace}) {
        record.curve(*c);
    }
    // The separator flag comes after the curves, not beside top and smooth, because that is its
    // place in the parameter list.
    record.flag(separator).real(size).real(segments).real(moveScale).real(length);
    return answer(std::move(record), info.name);
}

std::string RecordingImporter::createClassicLeaf(
    const ComponentInfo& info, const std::string& primitive, bool hasChildren, bool smooth, const SplinePath& path,
    const CurveParam& shape, const CurveParam& rotX, const CurveParam& rotY, const CurveParam& rotZ,
    const CurveParam& trX, const CurveParam& trY, const CurveParam& trZ, const CurveParam& screw,
    const CurveParam& flap, const CurveParam& scale, const CurveParam& phototropism,
    const CurveParam& gravitropism, const CurveParam& displace, double size, double segments, double length) {
    Record record("createClassicLeaf");
    record.info(info).text(primitive).flag(hasChildren).flag(smooth).path(path);
    // Thirteen curves: the first ten match those of createClassicHorn, but the two tropisms take
    // the place of steps before displace.
    for (const CurveParam* c : {&shape, &rotX, &rotY, &rotZ, &trX, &trY, &trZ, &screw, &flap, &scale,
                                &phototropism, &gravitropism, &displace}) {
        record.curve(*c);
    }
    // Only three reals close the record; a leaf has neither the separator flag nor the moveScale
    // of a horn.
    record.real(size).real(segments).real(length);
    return answer(std::move(record), info.name);
}

std::string RecordingImporter::createClassicTree(
    const ComponentInfo& info, const std::string& primitive, bool top, const CurveParam& shape,
    const CurveParam& deviate, const CurveParam& kruschtl, const CurveParam& branchiness, const CurveParam& screw,
    const CurveParam& angle, const CurveParam& dense, const CurveParam& scale, const CurveParam& geomScale,
    uint16_t pairs, const CurveParam& phototropism, const CurveParam& gravitropism, uint16_t version,
    const SplinePath& path, const CurveParam& displace, bool separator, double size, double segments,
    double length, double iniScale, double branchNum, double kruschtlKnots) {
    Record record("createClassicTree");
    record.info(info).text(primitive).flag(top);
    // Only the first nine curves can share a loop, because pairs, an integer, comes next in the
    // parameter list.
    for (const CurveParam* c : {&shape, &deviate, &kruschtl, &branchiness, &screw, &angle, &dense, &scale,
                                &geomScale}) {
        record.curve(*c);
    }
    // Curves, integers and the path alternate here, so each is added by hand in parameter order.
    // The path comes late, after version, whereas horn and leaf write it before their curves.
    record.integer(pairs).curve(phototropism).curve(gravitropism).integer(version).path(path).curve(displace);
    // Six doubles in a row have no type difference to reveal a swap, so check their order against
    // the signature when editing.
    record.flag(separator).real(size).real(segments).real(length).real(iniScale).real(branchNum).real(kruschtlKnots);
    return answer(std::move(record), info.name);
}

}  // namespace sylvo::test
