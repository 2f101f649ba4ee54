#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "scene/ClassicImporter.h"
#include "scene/support/Record.h"

namespace sylvo::test {

// The importer's own builder operations made to record every call, one Record
// per call, over any importer `Base`; the tree of names the insertUnder
// calls build is kept. Each create call answers the requested name, unless
// `answers` holds that name: then it answers the mapped name ("" making the
// call fail), as a builder that makes names unique would.
template <class Base>
class RecordingBuilder : public Base {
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

protected:
    std::string answer(Record record, const std::string& requested);
    // Puts `child` under `parent` in the tree without a record, as a create
    // operation that takes its children does.
    void adopt(const std::string& child, const std::string& parent) { children_[parent].push_back(child); }

private:
    std::map<std::string, std::vector<std::string>> children_;
};

}  // namespace sylvo::test
