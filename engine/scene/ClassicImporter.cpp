/*
 * Holds the parts of a classic import that do not depend on what a builder makes of the file:
 * default settings, the version test, paths from point lists and the facts components share.
 * createPathFromPoints ends in the virtual createSpline, so the builder decides what the curve
 * becomes. makeComponentInfo merges a Struct with the context it is built in, and registerName
 * fills a map that lives as long as the importer.
 */
#include "scene/ClassicImporter.h"

#include <cstring>

#include "foundation/ParameterSource.h"
#include "foundation/SplineCurve.h"
#include "scene/Struct.h"

namespace sylvo {

double importScale(ParameterSource* settings) {
    return settings ? settings->getReal(ImportSetting::Scale) : 0.0;
}

ClassicImporter::~ClassicImporter() = default;

bool ClassicImporter::initImportSettings(ParameterSource* settings, double scale) {
    if (!settings) return true;
    settings->setReal(ImportSetting::Scale, scale);
    settings->setInt(2005, 1);
    settings->setBool(2007, false);
    settings->setBool(2008, false);
    settings->setBool(2009, false);
    return true;
}

bool ClassicImporter::checkVersion(const char* head, int size) {
    static constexpr char kVersion[] = "Version 0.93";
    // sizeof counts the closing zero of the literal, so 13 - 1 leaves the 12 characters to
    // compare.
    constexpr int kLength = sizeof(kVersion) - 1;
    return head && size >= kLength && std::memcmp(head, kVersion, kLength) == 0;
}

std::string ClassicImporter::createPathFromPoints(const std::string& name, bool bake, const Matrix4& matrix,
                                                  int curveType, bool closed, int subdivision,
                                                  const std::vector<Vector>& points) {
    // A point list larger than a spline holds has no path.
    if (points.size() > UINT32_MAX) return "";
    const uint32_t n = static_cast<uint32_t>(points.size());
    SplineCurve spline;
    if (!spline.resize(n, 1)) return "";
    spline.setSegment(0, n, closed);
    for (uint32_t i = 0; i < n; ++i) {
        // A single point has no span to divide; it sits at the start.
        const double u = n > 1 ? static_cast<double>(i) / static_cast<double>(n - 1) : 0.0;
        // Five points get the parameters 0, 0.25, 0.5, 0.75 and 1.
        spline.setPoint(i, points[i], u);
    }
    spline.finish();
    // The spline is a local that dies on return, so a createSpline that keeps the curve has to
    // copy it.
    return createSpline(name, bake, matrix, curveType, subdivision, &spline);
}

bool ClassicImporter::registerName(const std::string& structName, const std::string& createdName) {
    if (structName.empty() || createdName.empty()) return false;
    registeredNames.emplace(structName, createdName);
    return true;
}

ComponentInfo makeComponentInfo(const Struct& object, const BuildContext& context, const Matrix4& transform) {
    ComponentInfo info;
    // Hiding is inherited: a visible object in a hidden context still comes out hidden.
    info.hidden = context.hidden || object.hide;
    info.existenceLow = object.existence.start;
    info.existenceHigh = object.existence.end;
    info.name = object.name;
    info.transform = transform;
    info.switchWords = object.switchWords;
    info.primitiveType = object.primitive.type;
    info.smooth = info.primitiveType != "Undefined" && !object.primitive.flat;
    return info;
}

}  // namespace sylvo
