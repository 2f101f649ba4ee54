/*
 * Stands in for a real builder by turning calls into Records that a test can inspect afterwards.
 * The create operations hand their record to answer(), which stores it and picks the name to
 * return; the other operations store theirs directly and return a bool. insertUnder also fills
 * children_, the map from parent to children that hierarchy() prints. recordsOf() and calls() read
 * the stored records in call order.
 */
#include "scene/support/RecordingBuilder.h"

#include <functional>

#include "foundation/SplineCurve.h"
#include "scene/ClassicConverter.h"

namespace sylvo::test {

// The record is stored before the lookup, so a call made to fail is still recorded, under the
// requested name. With answers["a"] = "a1", a request for "a" records "a" and returns "a1".
template <class Base>
std::string RecordingBuilder<Base>::answer(Record record, const std::string& requested) {
    records.push_back(std::move(record));
    const auto found = answers.find(requested);
    return found == answers.end() ? requested : found->second;
}

template <class Base>
bool RecordingBuilder<Base>::setFrames(int frames) {
    records.push_back(Record("setFrames").integer(frames));
    return true;
}

// Reads three floats during the call and keeps no pointer. They widen to double, so 0.1f is
// recorded as the float's value and does not equal the double 0.1 exactly.
template <class Base>
bool RecordingBuilder<Base>::setBackground(const float* rgb) {
    records.push_back(Record("setBackground").real(rgb[0]).real(rgb[1]).real(rgb[2]));
    return true;
}

template <class Base>
bool RecordingBuilder<Base>::addMaterial(const std::string& name, const MaterialRecord& material, const Vector& uvScale,
                                    const Vector& uvOffset, int materialIndex) {
    // The material's own items end with offset then scale, while the two arguments after them go
    // in as scale then offset.
    records.push_back(
        Record("addMaterial").text(name).material(material).vector(uvScale).vector(uvOffset).integer(materialIndex));
    // The call is recorded whichever result the test has chosen.
    return materialAnswer;
}

// The child is appended without a check for duplicates or for a known parent, so repeated
// insertions show up repeatedly in hierarchy().
template <class Base>
bool RecordingBuilder<Base>::insertUnder(const std::string& name, const std::string& parent) {
    records.push_back(Record("insertUnder").text(name).text(parent));
    children_[parent].push_back(name);
    return true;
}

template <class Base>
std::string RecordingBuilder<Base>::createMesh(const std::string& name, bool hidden, const Matrix4& matrix,
                                          PolygonMesh* mesh, int smooth) {
    return answer(Record("createMesh").text(name).flag(hidden).matrix(matrix).mesh(mesh).integer(smooth), name);
}

template <class Base>
std::string RecordingBuilder<Base>::createSpline(const std::string& name, bool bake, const Matrix4& matrix,
                                            int curveType, int subdivision, SplineCurve* spline) {
    Record record("createSpline");
    record.text(name).flag(bake).matrix(matrix).integer(curveType).integer(subdivision);
    // A null spline adds no items: the record then ends at subdivision, with 20 items (name, flag,
    // 16 matrix values, two integers).
    if (spline) record.spline(*spline);
    return answer(std::move(record), name);
}

// The matrix takes 16 items, so the name is item 0, segments item 17 and size item 18.
template <class Base>
std::string RecordingBuilder<Base>::createBox(const std::string& name, const Matrix4& matrix, int segments, double size) {
    return answer(Record("createBox").text(name).matrix(matrix).integer(segments).real(size), name);
}

// Height is recorded before radius here; createCylinder has them the other way round.
template <class Base>
std::string RecordingBuilder<Base>::createCone(const std::string& name, const Matrix4& matrix, int a, int b, int c,
                                          double height, double radius) {
    return answer(
        Record("createCone").text(name).matrix(matrix).integer(a).integer(b).integer(c).real(height).real(radius),
        name);
}

template <class Base>
std::string RecordingBuilder<Base>::createCylinder(const std::string& name, const Matrix4& matrix, int segments,
                                              double radius, double height) {
    return answer(Record("createCylinder").text(name).matrix(matrix).integer(segments).real(radius).real(height),
                  name);
}

template <class Base>
std::string RecordingBuilder<Base>::createSphere(const std::string& name, const Matrix4& matrix, int segments,
                                            double radius) {
    return answer(Record("createSphere").text(name).matrix(matrix).integer(segments).real(radius), name);
}

template <class Base>
std::string RecordingBuilder<Base>::createPlane(const std::string& name, const Matrix4& matrix, int orientation,
                                           int segments, double size) {
    return answer(
        Record("createPlane").text(name).matrix(matrix).integer(orientation).integer(segments).real(size), name);
}

template <class Base>
std::string RecordingBuilder<Base>::createDisk(const std::string& name, const Matrix4& matrix, int segments,
                                          double radius) {
    return answer(Record("createDisk").text(name).matrix(matrix).integer(segments).real(radius), name);
}

template <class Base>
std::string RecordingBuilder<Base>::createCircle(const std::string& name, const Matrix4& matrix, int points,
                                            double radius) {
    return answer(Record("createCircle").text(name).matrix(matrix).integer(points).real(radius), name);
}

// Has no matrix, and the end angle comes before the start angle, as in the parameter list.
template <class Base>
std::string RecordingBuilder<Base>::createArc(const std::string& name, double radius, double endAngle,
                                         double startAngle, double offsetY) {
    return answer(Record("createArc").text(name).real(radius).real(endAngle).real(startAngle).real(offsetY), name);
}

template <class Base>
std::string RecordingBuilder<Base>::createAttractorPrim(const std::string& name, const Matrix4& matrix, int mode,
                                                   double centre, double strength) {
    return answer(
        Record("createAttractorPrim").text(name).matrix(matrix).integer(mode).real(centre).real(strength), name);
}

template <class Base>
std::string RecordingBuilder<Base>::createVariation(const std::string& name, int mode, int seed, int compareIndex) {
    return answer(Record("createVariation").text(name).integer(mode).integer(seed).integer(compareIndex), name);
}

// Returns copies, which stay valid when later calls grow `records`.
template <class Base>
std::vector<Record> RecordingBuilder<Base>::recordsOf(const std::string& op) const {
    std::vector<Record> found;
    for (const Record& record : records) {
        if (record.op == op) found.push_back(record);
    }
    return found;
}

template <class Base>
std::vector<std::string> RecordingBuilder<Base>::calls(const std::set<std::string>& ops) const {
    std::vector<std::string> lines;
    for (const Record& record : records) {
        if (!ops.empty() && !ops.count(record.op)) continue;
        if (record.op == "insertUnder") {
            // Items 0 and 1 are the child and the parent because insertUnder records them in that
            // order.
            lines.push_back("insertUnder " + record.items[0].text + " > " + record.items[1].text);
        } else {
            // An operation without a text item, such as setFrames, gives its name followed by a
            // single blank.
            lines.push_back(record.op + " " + record.name());
        }
    }
    return lines;
}

// Walks depth first from the parent "", so names not reachable from there are left out. `path`
// holds the ancestors of the names being printed, and its size sets the indent.
template <class Base>
std::string RecordingBuilder<Base>::hierarchy() const {
    std::string out;
    std::vector<std::string> path;
    // A std::function, since the lambda has to call itself by name.
    std::function<void(const std::string&)> print = [&](const std::string& parent) {
        const auto found = children_.find(parent);
        if (found == children_.end()) return;
        for (const std::string& child : found->second) {
            out += std::string(2 * path.size(), ' ') + child;
            bool cycle = false;
            for (const std::string& above : path) cycle = cycle || above == child;
            // Without this stop a looping tree would recurse forever. With a under "", b under a
            // and a under b, the second a is found in the path [a, b] and printed as "a (cycle)"
            // without descending. The parent test covers "" under itself, as "" is not put on the
            // path at the start; the depth limit ends very deep chains with the same mark.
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

// The member bodies live in this source file, so each Base used elsewhere needs its instantiation
// here, or the link fails.
template class RecordingBuilder<ClassicImporter>;
template class RecordingBuilder<ClassicConverter>;

}  // namespace sylvo::test
