#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "foundation/EditableMesh.h"

namespace sylvo {

// A mesh held in memory, with named polygon selections. Texture polygons are
// always as many as polygons.
class MemoryMesh : public EditableMesh {
public:
    using Selections = std::map<std::string, std::set<uint32_t>>;

    MemoryMesh() = default;
    ~MemoryMesh() override = default;

    uint32_t pointCount() const override;
    uint32_t polygonCount() const override;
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
    bool setPoint(uint32_t index, const Vector& point) override;
    bool setPolygon(uint32_t index, const CPolygon& polygon) override;
    bool setTexturePolygon(uint32_t index, const TexturePolygon& uvw) override;
    bool setSelection(const std::string& name, const std::set<uint32_t>& polygons) override;

    const Selections& selections() const { return selections_; }

private:
    bool reserveAll(size_t points, size_t polygons);
    void setSizes(uint32_t points, uint32_t polygons);
    std::vector<Vector> points_;
    std::vector<CPolygon> polygons_;
    std::vector<TexturePolygon> uvws_;
    Selections selections_;
};

}  // namespace sylvo
