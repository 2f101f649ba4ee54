#include "foundation/MemoryMesh.h"

#include <algorithm>

#include "foundation/TryReserve.h"

namespace sylvo {

namespace {

constexpr CPolygon kNewPolygon{0, 0, 0, 0, 0};

}  // namespace

uint32_t MemoryMesh::pointCount() const { return static_cast<uint32_t>(points_.size()); }

uint32_t MemoryMesh::polygonCount() const { return static_cast<uint32_t>(polygons_.size()); }

Vector MemoryMesh::getPoint(uint32_t index) const {
    return index < points_.size() ? points_[index] : Vector();
}

CPolygon MemoryMesh::getPolygon(uint32_t index) const {
    return index < polygons_.size() ? polygons_[index] : CPolygon();
}

TexturePolygon MemoryMesh::getTexturePolygon(uint32_t index) const {
    return index < uvws_.size() ? uvws_[index] : TexturePolygon();
}

namespace {

// Capacity for `needed` elements when appending: at least double the present
// capacity, so that a mesh built from many blocks is not copied once per block.
size_t grownCapacity(size_t capacity, size_t needed) {
    return needed > capacity ? std::max(needed, capacity * 2) : capacity;
}

}  // namespace

bool MemoryMesh::reserveAll(size_t points, size_t polygons) {
    // Reserve everything first so that a failure leaves the mesh as it was.
    return tryReserve(points_, points) && tryReserve(polygons_, polygons) && tryReserve(uvws_, polygons);
}

void MemoryMesh::setSizes(uint32_t points, uint32_t polygons) {
    points_.resize(points);
    polygons_.resize(polygons, kNewPolygon);
    uvws_.resize(polygons);
}

bool MemoryMesh::resize(uint32_t points, uint32_t polygons) {
    if (!reserveAll(points, polygons)) return false;
    setSizes(points, polygons);
    return true;
}

bool MemoryMesh::appendSize(uint32_t addPoints, uint32_t addPolygons, uint32_t* firstPoint,
                            uint32_t* firstPolygon) {
    const uint32_t points = pointCount();
    const uint32_t polygons = polygonCount();
    // The indices are 32-bit; a mesh that would outgrow them is refused.
    if (addPoints > UINT32_MAX - points || addPolygons > UINT32_MAX - polygons) return false;
    const uint32_t newPoints = points + addPoints;
    const uint32_t newPolygons = polygons + addPolygons;
    // Geometric growth where it can be had; resize then needs no new memory.
    // When it cannot, resize asks for exactly what is needed.
    reserveAll(grownCapacity(points_.capacity(), newPoints),
               grownCapacity(polygons_.capacity(), newPolygons));
    if (firstPoint) *firstPoint = points;
    if (firstPolygon) *firstPolygon = polygons;
    // Through the virtual resize, so that a mesh deriving from this one decides every growth.
    return resize(newPoints, newPolygons);
}

bool MemoryMesh::finish() { return true; }

bool MemoryMesh::setPoint(uint32_t index, const Vector& point) {
    if (index >= points_.size()) return false;
    points_[index] = point;
    return true;
}

bool MemoryMesh::setPolygon(uint32_t index, const CPolygon& polygon) {
    if (index >= polygons_.size()) return false;
    polygons_[index] = polygon;
    return true;
}

bool MemoryMesh::setTexturePolygon(uint32_t index, const TexturePolygon& uvw) {
    if (index >= uvws_.size()) return false;
    uvws_[index] = uvw;
    return true;
}

bool MemoryMesh::setSelection(const std::string& name, const std::set<uint32_t>& polygons) {
    // Several writers may add to one selection, as in a host mesh.
    selections_[name].insert(polygons.begin(), polygons.end());
    return true;
}

}  // namespace sylvo
