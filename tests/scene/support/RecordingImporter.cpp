#include "scene/support/RecordingImporter.h"

#include <functional>

#include "foundation/SplineCurve.h"

namespace sylvo::test {

std::string RecordingImporter::answer(Record record, const std::string& requested) {
    records.push_back(std::move(record));
    const auto found = answers.find(requested);
    return found == answers.end() ? requested : found->second;
}

bool RecordingImporter::setFrames(int frames) {
    records.push_back(Record("setFrames").integer(frames));
    return true;
}

bool RecordingImporter::setBackground(const float* rgb) {
    records.push_back(Record("setBackground").real(rgb[0]).real(rgb[1]).real(rgb[2]));
    return true;
}

bool RecordingImporter::addMaterial(const std::string& name, const MaterialRecord& material, const Vector& uvScale,
                                    const Vector& uvOffset, int materialIndex) {
    records.push_back(
        Record("addMaterial").text(name).material(material).vector(uvScale).vector(uvOffset).integer(materialIndex));
    return materialAnswer;
}

bool RecordingImporter::insertUnder(const std::string& name, const std::string& parent) {
    records.push_back(Record("insertUnder").text(name).text(parent));
    children_[parent].push_back(name);
    return true;
}

std::string RecordingImporter::createMesh(const std::string& name, bool hidden, const Matrix4& matrix,
                                          PolygonMesh* mesh, int smooth) {
    return answer(Record("createMesh").text(name).flag(hidden).matrix(matrix).mesh(mesh).integer(smooth), name);
}

std::string RecordingImporter::createSpline(const std::string& name, bool bake, const Matrix4& matrix,
                                            int curveType, int subdivision, SplineCurve* spline) {
    Record record("createSpline");
    record.text(name).flag(bake).matrix(matrix).integer(curveType).integer(subdivision);
    if (spline) record.spline(*spline);
    return answer(std::move(record), name);
}

std::string RecordingImporter::createBox(const std::string& name, const Matrix4& matrix, int segments, double size) {
    return answer(Record("createBox").text(name).matrix(matrix).integer(segments).real(size), name);
}

std::string RecordingImporter::createCone(const std::string& name, const Matrix4& matrix, int a, int b, int c,
                                          double height, double radius) {
    return answer(
        Record("createCone").text(name).matrix(matrix).integer(a).integer(b).integer(c).real(height).real(radius),
        name);
}

std::string RecordingImporter::createCylinder(const std::string& name, const Matrix4& matrix, int segments,
                                              double radius, double height) {
    return answer(Record("createCylinder").text(name).matrix(matrix).integer(segments).real(radius).real(height),
                  name);
}

std::string RecordingImporter::createSphere(const std::string& name, const Matrix4& matrix, int segments,
                                            double radius) {
    return answer(Record("createSphere").text(name).matrix(matrix).integer(segments).real(radius), name);
}

std::string RecordingImporter::createPlane(const std::string& name, const Matrix4& matrix, int orientation,
                                           int segments, double size) {
    return answer(
        Record("createPlane").text(name).matrix(matrix).integer(orientation).integer(segments).real(size), name);
}

std::string RecordingImporter::createDisk(const std::string& name, const Matrix4& matrix, int segments,
                                          double radius) {
    return answer(Record("createDisk").text(name).matrix(matrix).integer(segments).real(radius), name);
}

std::string RecordingImporter::createCircle(const std::string& name, const Matrix4& matrix, int points,
                                            double radius) {
    return answer(Record("createCircle").text(name).matrix(matrix).integer(points).real(radius), name);
}

std::string RecordingImporter::createArc(const std::string& name, double radius, double endAngle,
                                         double startAngle, double offsetY) {
    return answer(Record("createArc").text(name).real(radius).real(endAngle).real(startAngle).real(offsetY), name);
}

std::string RecordingImporter::createAttractorPrim(const std::string& name, const Matrix4& matrix, int mode,
                                                   double centre, double strength) {
    return answer(
        Record("createAttractorPrim").text(name).matrix(matrix).integer(mode).real(centre).real(strength), name);
}

std::string RecordingImporter::createVariation(const std::string& name, int mode, int seed, int compareIndex) {
    return answer(Record("createVariation").text(name).integer(mode).integer(seed).integer(compareIndex), name);
}

std::string RecordingImporter::createClassicSimple(const ComponentInfo& info) {
    return answer(Record("createClassicSimple").info(info), info.name);
}

std::string RecordingImporter::createClassicPruning(const ComponentInfo& info, uint16_t method) {
    return answer(Record("createClassicPruning").info(info).integer(method), info.name);
}

std::string RecordingImporter::createClassicAttractor(const ComponentInfo& info) {
    return answer(Record("createClassicAttractor").info(info), info.name);
}

std::string RecordingImporter::createClassicSimpleAttractor(const ComponentInfo& info, int mode, double centre,
                                                            double strength) {
    return answer(Record("createClassicSimpleAttractor").info(info).integer(mode).real(centre).real(strength),
                  info.name);
}

std::string RecordingImporter::createClassicHyperpatch(const ComponentInfo& info,
                                                       const std::vector<Vector>& patchPoints) {
    return answer(Record("createClassicHyperpatch").info(info).points(patchPoints), info.name);
}

std::string RecordingImporter::createClassicRevo(const ComponentInfo& info, const std::string& primitive,
                                                 const std::vector<Vector>& profile, const CurveParam& displace) {
    return answer(Record("createClassicRevo").info(info).text(primitive).points(profile).curve(displace), info.name);
}

std::string RecordingImporter::createClassicHydra(const ComponentInfo& info, const CurveParam& spin,
                                                  const CurveParam& twist, const CurveParam& fan,
                                                  const CurveParam& scale, double size, double number) {
    return answer(
        Record("createClassicHydra").info(info).curve(spin).curve(twist).curve(fan).curve(scale).real(size).real(number),
        info.name);
}

std::string RecordingImporter::createClassicWreath(const ComponentInfo& info, double number, double radius) {
    return answer(Record("createClassicWreath").info(info).real(number).real(radius), info.name);
}

std::string RecordingImporter::createClassicPhiball(const ComponentInfo& info, const CurveParam& angle,
                                                    const CurveParam& fan, const CurveParam& scale,
                                                    const CurveParam& trans, double size, double number,
                                                    double radius, double influence) {
    Record record("createClassicPhiball");
    record.info(info).curve(angle).curve(fan).curve(scale).curve(trans);
    record.real(size).real(number).real(radius).real(influence);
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
    for (const CurveParam* c : {&shape, &rotX, &rotY, &rotZ, &trX, &trY, &trZ, &screw, &flap, &scale, &steps,
                                &displace}) {
        record.curve(*c);
    }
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
    for (const CurveParam* c : {&shape, &rotX, &rotY, &rotZ, &trX, &trY, &trZ, &screw, &flap, &scale,
                                &phototropism, &gravitropism, &displace}) {
        record.curve(*c);
    }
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
    for (const CurveParam* c : {&shape, &deviate, &kruschtl, &branchiness, &screw, &angle, &dense, &scale,
                                &geomScale}) {
        record.curve(*c);
    }
    record.integer(pairs).curve(phototropism).curve(gravitropism).integer(version).path(path).curve(displace);
    record.flag(separator).real(size).real(segments).real(length).real(iniScale).real(branchNum).real(kruschtlKnots);
    return answer(std::move(record), info.name);
}

std::vector<Record> RecordingImporter::recordsOf(const std::string& op) const {
    std::vector<Record> found;
    for (const Record& record : records) {
        if (record.op == op) found.push_back(record);
    }
    return found;
}

std::vector<std::string> RecordingImporter::calls(const std::set<std::string>& ops) const {
    std::vector<std::string> lines;
    for (const Record& record : records) {
        if (!ops.empty() && !ops.count(record.op)) continue;
        if (record.op == "insertUnder") {
            lines.push_back("insertUnder " + record.items[0].text + " > " + record.items[1].text);
        } else {
            lines.push_back(record.op + " " + record.name());
        }
    }
    return lines;
}

std::string RecordingImporter::hierarchy() const {
    std::string out;
    std::vector<std::string> path;
    std::function<void(const std::string&)> print = [&](const std::string& parent) {
        const auto found = children_.find(parent);
        if (found == children_.end()) return;
        for (const std::string& child : found->second) {
            out += std::string(2 * path.size(), ' ') + child;
            bool cycle = false;
            for (const std::string& above : path) cycle = cycle || above == child;
            if (cycle || child == parent || path.size() > 1000) {
                out += " (cycle)\n";
                continue;
            }
            out += '\n';
            path.push_back(child);
            print(child);
            path.pop_back();
        }
    };
    print("");
    return out;
}

}  // namespace sylvo::test
