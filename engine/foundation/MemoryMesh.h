#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "foundation/ChunkedArray.h"
#include "foundation/EditableMesh.h"

namespace sylvo {

// A mesh held in memory, with named polygon selections. Texture polygons are
// always as many as polygons. Its entries sit in chunked arrays, so a mesh
// built block by block never copies what it holds when it grows. The
// generated texture coordinates of a patch's grid are kept as the grid and
// worked out when read; a write into such a grid first stores all of its
// texture polygons. Storage for the texture polygons may stop short of the
// polygons where all the rest lie in grids.
class MemoryMesh : public EditableMesh {
public:
    using Selections = std::map<std::string, std::set<uint32_t>>;

    MemoryMesh() = default;
    ~MemoryMesh() override = default;

    uint32_t pointCount() const override { return points_.size(); }
    uint32_t polygonCount() const override { return polygons_.size(); }
    Vector getPoint(uint32_t index) const override;
    CPolygon getPolygon(uint32_t index) const override;
    TexturePolygon getTexturePolygon(uint32_t index) const override;

    // Sets the number of points and of polygons; new entries are zero (a new
    // polygon has group 0), shrinking drops entries from the end. False, with
    // the mesh unchanged, when the memory cannot be had.
    virtual bool resize(uint32_t points, uint32_t polygons);

    bool appendSize(uint32_t addPoints, uint32_t addPolygons, uint32_t* firstPoint,
                    uint32_t* firstPolygon) override;
    bool finish() override;
    bool setPoint(uint32_t index, const Vector& point) override { return writePoint(index, point); }
    bool setPolygon(uint32_t index, const CPolygon& polygon) override { return writePolygon(index, polygon); }
    bool setTexturePolygon(uint32_t index, const TexturePolygon& uvw) override {
        return writeTexturePolygon(index, uvw);
    }
    bool setSelection(const std::string& name, const std::set<uint32_t>& polygons) override;

    const Selections& selections() const { return selections_; }

    // The writer's road for a block it fills completely at once: grows like
    // appendSize but neither through resize nor by setting the new entries,
    // which the caller must all write before anything reads them. Meant for
    // a mesh of exactly this class, whose resize is this one.
    bool appendUnset(uint32_t addPoints, uint32_t addPolygons, uint32_t* firstPoint, uint32_t* firstPolygon);
    // The same road for a patch of columns x rows quads whose texture
    // polygons are the generated ones (writeGridTextures): they are kept as
    // the grid, without storage, and only points and polygons are to be written.
    bool appendGrid(uint32_t addPoints, uint32_t columns, uint32_t rows, uint32_t* firstPoint,
                    uint32_t* firstPolygon);

    // The writes of setPoint, setPolygon and setTexturePolygon without the
    // virtual call, for writers that hold a MemoryMesh.
    bool writePoint(uint32_t index, const Vector& point) {
        if (index >= points_.size()) return false;
        points_[index] = point;
        return true;
    }
    bool writePolygon(uint32_t index, const CPolygon& polygon) {
        if (index >= polygons_.size()) return false;
        polygons_[index] = polygon;
        return true;
    }
    bool writeTexturePolygon(uint32_t index, const TexturePolygon& uvw) {
        if (index >= polygons_.size()) return false;
        if (index < gridsEnd_ && !storeGridAt(index)) return false;
        if (index >= uvws_.size()) return false;  // only grids lie beyond the storage
        uvws_[index] = uvw;
        return true;
    }
    // Writes make(r, i) as point, polygon or texture polygon
    // first + r * columns + i for r < rows and i < columns, in increasing
    // order; false, writing nothing, when they reach past the mesh's entries.
    template <class Make>
    bool writePointRows(uint32_t first, uint32_t rows, uint32_t columns, Make&& make) {
        if (!fitsRows(first, rows, columns, points_.size())) return false;
        points_.generateRows(first, rows, columns, make);
        return true;
    }
    template <class Make>
    bool writePolygonRows(uint32_t first, uint32_t rows, uint32_t columns, Make&& make) {
        if (!fitsRows(first, rows, columns, polygons_.size())) return false;
        polygons_.generateRows(first, rows, columns, make);
        return true;
    }
    template <class Make>
    bool writeTexturePolygonRows(uint32_t first, uint32_t rows, uint32_t columns, Make&& make) {
        if (!fitsRows(first, rows, columns, polygons_.size())) return false;
        if (first < gridsEnd_ || !fitsRows(first, rows, columns, uvws_.size())) {
            uint32_t index = first;
            for (uint32_t r = 0; r < rows; ++r) {
                for (uint32_t i = 0; i < columns; ++i) writeTexturePolygon(index++, make(r, i));
            }
        } else {
            uvws_.generateRows(first, rows, columns, make);
        }
        return true;
    }
    // Gives polygons first ... first + columns * rows - 1, the mesh's last
    // ones, the generated texture polygons of a grid of columns x rows quads
    // in rows (gridTexturePolygon). False when they are not the last ones.
    bool writeGridTextures(uint32_t first, uint32_t columns, uint32_t rows);

private:
    // The polygons [first, first + columns * rows) and their grid.
    struct Grid {
        uint32_t first;
        uint32_t columns;
        uint32_t rows;
        uint32_t end() const { return first + columns * rows; }
    };
    static bool fitsRows(uint32_t first, uint32_t rows, uint32_t columns, uint32_t size) {
        const uint64_t count = uint64_t{rows} * columns;
        return count <= size && first <= size - count;
    }
    bool reserveAll(size_t points, size_t polygons);
    // The grid that holds the polygon, or null.
    const Grid* gridAt(uint32_t index) const;
    // Stores the grid's texture polygons below `end`, which are held.
    void storeGrid(const Grid& grid, uint32_t end);
    // Stores the texture polygons of the grid holding the polygon and drops
    // the grid; false when their storage cannot be had.
    bool storeGridAt(uint32_t index);
    // Storage for the texture polygons below `end`; false when it cannot be had.
    bool holdTextures(uint32_t end);
    // Stores the grids' texture polygons below `polygons` and drops every
    // grid that reaches that far.
    void storeGridsFrom(uint32_t polygons);
    ChunkedArray<Vector> points_;
    ChunkedArray<CPolygon> polygons_;
    ChunkedArray<TexturePolygon> uvws_;
    // In increasing order of their polygons, which they do not share.
    std::vector<Grid> grids_;
    uint32_t gridsEnd_ = 0;  // the end of the last grid
    Selections selections_;
};

}  // namespace sylvo
