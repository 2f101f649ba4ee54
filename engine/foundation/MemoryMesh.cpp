#include "foundation/MemoryMesh.h"

namespace sylvo {

namespace {

constexpr CPolygon kNewPolygon{0, 0, 0, 0, 0};

}  // namespace

Vector MemoryMesh::getPoint(uint32_t index) const { return index < points_.size() ? points_[index] : Vector(); }

CPolygon MemoryMesh::getPolygon(uint32_t index) const {
    return index < polygons_.size() ? polygons_[index] : CPolygon();
}

TexturePolygon MemoryMesh::getTexturePolygon(uint32_t index) const {
    return index < uvws_.size() ? uvws_[index] : TexturePolygon();
}

bool MemoryMesh::reserveAll(size_t points, size_t polygons) {
    // Reserve everything first so that a failure leaves the mesh as it was.
    return points_.reserve(points) && polygons_.reserve(polygons) && uvws_.reserve(polygons);
}

bool MemoryMesh::resize(uint32_t points, uint32_t polygons) {
    if (!reserveAll(points, polygons)) return false;
    const uint32_t oldPoints = points_.size(), oldPolygons = polygons_.size();
    points_.setSize(points);
    polygons_.setSize(polygons);
    uvws_.setSize(polygons);
    points_.fill(oldPoints, points, Vector());
    polygons_.fill(oldPolygons, polygons, kNewPolygon);
    uvws_.fill(oldPolygons, polygons, TexturePolygon());
    return true;
}

bool MemoryMesh::appendSize(uint32_t addPoints, uint32_t addPolygons, uint32_t* firstPoint,
                            uint32_t* firstPolygon) {
    const uint32_t points = pointCount();
    const uint32_t polygons = polygonCount();
    // The indices are 32-bit; a mesh that would outgrow them is refused.
    if (addPoints > UINT32_MAX - points || addPolygons > UINT32_MAX - polygons) return false;
    if (firstPoint) *firstPoint = points;
    if (firstPolygon) *firstPolygon = polygons;
    // Through the virtual resize, so that a mesh deriving from this one decides every growth.
    return resize(points + addPoints, polygons + addPolygons);
}

bool MemoryMesh::appendUnset(uint32_t addPoints, uint32_t addPolygons, uint32_t* firstPoint,
                             uint32_t* firstPolygon) {
    const uint32_t points = pointCount();
    const uint32_t polygons = polygonCount();
    if (addPoints > UINT32_MAX - points || addPolygons > UINT32_MAX - polygons) return false;
    if (!reserveAll(size_t{points} + addPoints, size_t{polygons} + addPolygons)) return false;
    *firstPoint = points;
    *firstPolygon = polygons;
    points_.setSize(points + addPoints);
    polygons_.setSize(polygons + addPolygons);
    uvws_.setSize(polygons + addPolygons);
    return true;
}

bool MemoryMesh::finish() { return true; }

bool MemoryMesh::setSelection(const std::string& name, const std::set<uint32_t>& polygons) {
    // Several writers may add to one selection, as in a host mesh.
    selections_[name].insert(polygons.begin(), polygons.end());
    return true;
}

}  // namespace sylvo
