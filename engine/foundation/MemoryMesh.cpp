/*
 * Keeps a mesh in chunked arrays and leaves regular patches' texture polygons as grid records
 * until they are read or overwritten. A texture read tries the grid list first, then uvws_. A
 * write or a cut into a grid turns it into stored entries and drops its record. gridsEnd_ is kept
 * equal to the end of the last grid, so indices at or past it skip the search. Growth reserves
 * memory before changing a size.
 */
#include "foundation/MemoryMesh.h"

#include <algorithm>

#include "foundation/GridTexture.h"
#include "foundation/TryReserve.h"

namespace sylvo {

namespace {

constexpr CPolygon kNewPolygon{0, 0, 0, 0, 0};

}  // namespace

Vector MemoryMesh::getPoint(uint32_t index) const { return index < points_.size() ? points_[index] : Vector(); }

CPolygon MemoryMesh::getPolygon(uint32_t index) const {
    return index < polygons_.size() ? polygons_[index] : CPolygon();
}

// With a grid starting at polygon 10 and 4 columns wide, index 17 gives k = 7, so column 3 of row
// 1.
TexturePolygon MemoryMesh::getTexturePolygon(uint32_t index) const {
    if (index >= polygons_.size()) return TexturePolygon();
    if (const Grid* grid = index < gridsEnd_ ? gridAt(index) : nullptr) {
        const uint32_t k = index - grid->first;
        return gridTexturePolygon(k % grid->columns, k / grid->columns, grid->columns, grid->rows);
    }
    return index < uvws_.size() ? uvws_[index] : TexturePolygon();
}

// Only ever grows uvws_; reserving first means a failure leaves its size as it was.
bool MemoryMesh::holdTextures(uint32_t end) {
    if (end <= uvws_.size()) return true;
    // The entries newly held lie in grids, which still answer for them.
    if (!uvws_.reserve(end)) return false;
    uvws_.setSize(end);
    return true;
}

const MemoryMesh::Grid* MemoryMesh::gridAt(uint32_t index) const {
    // Finds the first grid starting after index, so the one before it is the only candidate. With
    // grids [0, 6) and [10, 14), index 7 picks the first, whose end of 6 rules it out.
    const auto after = std::upper_bound(grids_.begin(), grids_.end(), index,
                                        [](uint32_t i, const Grid& g) { return i < g.first; });
    if (after == grids_.begin()) return nullptr;
    const Grid& grid = *(after - 1);
    return index < grid.end() ? &grid : nullptr;
}

void MemoryMesh::storeGrid(const Grid& g, uint32_t end) {
    const uint32_t last = std::min(g.end(), end);
    for (uint32_t k = 0; g.first + k < last; ++k) {
        uvws_[g.first + k] = gridTexturePolygon(k % g.columns, k / g.columns, g.columns, g.rows);
    }
}

bool MemoryMesh::storeGridAt(uint32_t index) {
    const Grid* grid = gridAt(index);
    if (!grid) return true;
    // The storage comes first, so a failure leaves the grid listed and its texture polygons
    // readable.
    if (!holdTextures(grid->end())) return false;
    storeGrid(*grid, grid->end());
    // The grid pointer points into grids_, so this erase must follow its last use.
    grids_.erase(grids_.begin() + (grid - grids_.data()));
    gridsEnd_ = grids_.empty() ? 0 : grids_.back().end();
    return true;
}

void MemoryMesh::storeGridsFrom(uint32_t polygons) {
    // Walks back from the last grid. Cutting at 15 stores entries 10 to 14 of a grid [10, 22); a
    // grid wholly past the cut stores nothing.
    while (!grids_.empty() && grids_.back().end() > polygons) {
        storeGrid(grids_.back(), polygons);
        grids_.pop_back();
    }
    gridsEnd_ = grids_.empty() ? 0 : grids_.back().end();
}

bool MemoryMesh::writeGridTextures(uint32_t first, uint32_t columns, uint32_t rows) {
    // Counted in 64 bits, since 65536 x 65536 would wrap to 0 in 32.
    const uint64_t count = uint64_t{columns} * rows;
    // Starting at or after gridsEnd_ keeps the list sorted and free of overlaps, which gridAt's
    // search relies on.
    if (first < gridsEnd_ || first + count != polygonCount()) return false;
    if (count == 0) return true;
    if (grids_.size() == grids_.capacity() && !tryReserve(grids_, 2 * grids_.size() + 16)) {
        // Without room for the grid its texture polygons are stored.
        if (!holdTextures(polygonCount())) return false;
        storeGrid({first, columns, rows}, polygonCount());
        return true;
    }
    grids_.push_back({first, columns, rows});
    gridsEnd_ = first + static_cast<uint32_t>(count);
    return true;
}

bool MemoryMesh::reserveAll(size_t points, size_t polygons) {
    // Reserve everything first so that a failure leaves the mesh as it was.
    return points_.reserve(points) && polygons_.reserve(polygons) && uvws_.reserve(polygons);
}

bool MemoryMesh::resize(uint32_t points, uint32_t polygons) {
    if (!reserveAll(points, polygons)) return false;
    const uint32_t oldPoints = points_.size(), oldPolygons = polygons_.size();
    // From here on every texture polygon is held; those in grids still read from them.
    uvws_.setSize(polygons);
    // Must follow the resizing of uvws_, because a grid cut by the new end is stored right up to
    // it.
    if (polygons < gridsEnd_) storeGridsFrom(polygons);
    points_.setSize(points);
    polygons_.setSize(polygons);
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
    // Written before the growth is tried, so a failed resize still leaves the old counts here.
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
    // Unlike appendSize, the outputs stay untouched on failure, and both pointers must be
    // non-null.
    if (!reserveAll(size_t{points} + addPoints, size_t{polygons} + addPolygons)) return false;
    *firstPoint = points;
    *firstPolygon = polygons;
    points_.setSize(points + addPoints);
    polygons_.setSize(polygons + addPolygons);
    uvws_.setSize(polygons + addPolygons);
    return true;
}

bool MemoryMesh::appendGrid(uint32_t addPoints, uint32_t columns, uint32_t rows, uint32_t* firstPoint,
                            uint32_t* firstPolygon) {
    const uint32_t points = pointCount();
    const uint32_t polygons = polygonCount();
    const uint64_t count = uint64_t{columns} * rows;
    // Once this passes, count fits in 32 bits and the cast below loses nothing.
    if (addPoints > UINT32_MAX - points || count > UINT32_MAX - polygons) return false;
    const uint32_t end = polygons + static_cast<uint32_t>(count);
    if (!points_.reserve(size_t{points} + addPoints) || !polygons_.reserve(end)) return false;
    // Without room for the grid its texture polygons are stored.
    const bool listed = count == 0 || grids_.size() < grids_.capacity() || tryReserve(grids_, 2 * grids_.size() + 16);
    if (!listed && !uvws_.reserve(end)) return false;
    *firstPoint = points;
    *firstPolygon = polygons;
    points_.setSize(points + addPoints);
    polygons_.setSize(end);
    // An empty grid is never listed, but its points have been added all the same.
    if (count == 0) return true;
    const Grid grid{polygons, columns, rows};
    if (listed) {
        // With 100 polygons before, a 4 x 3 patch is listed as [100, 112) and uvws_ stays as it
        // is.
        grids_.push_back(grid);
        gridsEnd_ = end;
    } else {
        // This may also take in unwritten entries of earlier grids, which still answer for them.
        uvws_.setSize(end);
        storeGrid(grid, end);
    }
    return true;
}

bool MemoryMesh::finish() { return true; }

// Repeated names merge and duplicate indices collapse; the indices are not checked against the
// polygon count.
bool MemoryMesh::setSelection(const std::string& name, const std::set<uint32_t>& polygons) {
    // Several writers may add to one selection, as in a host mesh.
    selections_[name].insert(polygons.begin(), polygons.end());
    return true;
}

}  // namespace sylvo
