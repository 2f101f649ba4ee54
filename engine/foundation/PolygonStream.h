#pragma once

#include <cstdint>
#include <vector>

#include "foundation/GeometryStream.h"
#include "foundation/PolygonSink.h"

namespace sylvo {

class MemoryMesh;

// The stream that builds meshes: it collects the operands of each block and,
// when the block ends (the next begin, an explicit flush or its destruction),
// writes it into the sink. A patch becomes a grid of quads over its control
// net, a polygon outline becomes triangles, a quad-mesh block becomes quads.
// Points are moved by the top matrix and polygons stamped with the top
// attribute's material at flush time, so a block uses the transform and
// attributes in force when it ended. Into a MemoryMesh (of exactly that
// class) blocks are written straight into its storage; any other sink gets
// the same values through its virtual operations.
class PolygonStream : public GeometryStream {
public:
    // Bit 0 of `flags`: patches whose rows all end on their first point are
    // closed around. The sink is not owned and may be null (nothing is written).
    PolygonStream(PolygonSink* sink, uint32_t flags);
    // Flushes the last block; does not finish the sink.
    ~PolygonStream() override;

    GeometryStream& putPoint4(const Vector4& p) override;
    GeometryStream& putPoint3(const Vector& p) override;
    GeometryStream& putInt(int32_t value) override;
    GeometryStream& putReal(double value) override;
    GeometryStream& begin(uint32_t type) override;
    GeometryStream& putMarker(char marker) override;
    GeometryStream& putPoints3(const Vector* points, size_t count) override;

    // Writes the current block. False when it was refused or could not be
    // written; either way the block's lists are emptied, so the next block
    // starts clean.
    virtual bool flush();

    // The sink's first new point index of the last block written.
    uint32_t firstPoint() const { return firstPoint_; }

protected:
    bool takeBilinearHeader(int32_t nu, int32_t nv) override;

private:
    bool takesPoints() const;
    // Each flush runs once per kind of writer: the sink's operations or the
    // in-memory mesh's own.
    template <class Writer>
    bool flushPatch(Writer& writer);
    template <class Writer>
    bool flushOutline(Writer& writer);
    template <class Writer>
    bool flushQuadMesh(Writer& writer);
    template <class Writer>
    bool flushWith(Writer& writer);
    // Grows the sink; with `gridColumns` the polygons are a patch's grid of
    // quads whose texture polygons a writer with kGridTextures keeps as the grid.
    template <class Writer>
    bool reserve(Writer& writer, size_t points, size_t polygons, uint32_t* firstPolygon, size_t gridColumns = 0);
    bool patchFits() const;
    void clearBlock();

    PolygonSink* sink_;
    // The sink when it is a MemoryMesh of exactly that class, else null.
    MemoryMesh* memoryMesh_;
    uint32_t flags_;
    uint32_t firstPoint_ = 0;

    int32_t uCount_ = 0;
    int32_t uOrder_ = 0;
    int32_t vCount_ = 0;
    int32_t vOrder_ = 0;
    // Kept for the block; the meshing uses the control net alone.
    std::vector<double> uKnots_;
    std::vector<double> vKnots_;
    double uRange_[2] = {0.0, 0.0};
    double vRange_[2] = {0.0, 0.0};

    int32_t polygonCount_ = 0;
    std::vector<uint32_t> indices_;
    std::vector<Vector> points_;
    std::vector<double> texture_;
    // The generated texture coordinates of a patch's columns and rows.
    std::vector<double> columnUs_;
    std::vector<double> rowVs_;
    std::vector<uint32_t> triangles_;
};

}  // namespace sylvo
