#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/Matrix4.h"
#include "foundation/Vector.h"

namespace sylvo {

// What the polygons of a block are stamped with: the material index
// (-1 = none) and the name of the selection an outline's polygons go to.
struct AttributeRecord {
    std::string name;
    int32_t material = -1;
};

// The block types a stream understands. Any other number is stored as the
// type and does nothing else. 2 behaves as PushGroup, 3 as PopGroup.
enum BlockType : uint32_t {
    PushGroup = 0,
    PopGroup = 1,
    PushMatrix = 4,
    PopMatrix = 5,
    TransformBlock = 6,
    MaterialBlock = 7,
    AttributeBlock = 8,
    PolygonBlock = 9,
    PolygonMeshBlock = 10,
    PatchBlock = 16,
};

// What the current bracketed list holds.
enum StreamSubtype : uint32_t {
    PointList = 1,
    TextureList = 2,
    NameList = 4,
};

// Producers emit surfaces as tokens. The base class runs the protocol's
// state machine and keeps the matrix and attribute stacks; a subclass
// records the operands it needs (deciding by type, state and subtype as they
// are before the token) and then calls the base step of the same token.
//
// States: 0-9 patch header (u count, u order, u knots, u range start and end,
// then the same for v), 10 polygon count, 11 index list, 12 material block,
// 14 expects a subtype, 15 inside a subtype list, 16 transform block.
class GeometryStream {
public:
    virtual ~GeometryStream();

    GeometryStream(const GeometryStream&) = delete;
    GeometryStream& operator=(const GeometryStream&) = delete;

    // Appends to the name list and answers the new entry's index.
    virtual uint32_t addName(const std::string& name);
    virtual GeometryStream& putVector(const Vector& v);
    virtual GeometryStream& putPoint4(const Vector4& p);
    virtual GeometryStream& putPoint3(const Vector& p) = 0;
    virtual GeometryStream& putMatrix(const Matrix4& m);
    virtual GeometryStream& putName(const std::string& name);
    virtual GeometryStream& putInt(int32_t value);
    virtual GeometryStream& putReal(double value);
    virtual GeometryStream& begin(uint32_t type);
    virtual GeometryStream& setSubtype(uint32_t subtype);
    virtual GeometryStream& putMarker(char marker);

    // The points in turn, as putPoint3 of each; a subclass may take them in one step.
    virtual GeometryStream& putPoints3(const Vector* points, size_t count);
    // The header of a patch of order 2 both ways over (nu + 1) x (nv + 1)
    // control points: for u, then v, the count n + 1, the order 2, "[" the
    // knots 0, 0, 1 ... n, n "]" and the range 0 ... n, all as ints. Right
    // after begin(PatchBlock) a subclass may take it in one step. A count
    // below 0 or above kMaxElementCount puts nothing.
    GeometryStream& putBilinearHeader(int32_t nu, int32_t nv);

    uint32_t getType() const { return type_; }
    uint32_t getState() const { return state_; }
    uint32_t getSubtype() const { return subtype_; }
    Matrix4 topMatrix() const { return matrices_.back(); }
    AttributeRecord topAttribute() const { return attributes_.back(); }
    const std::vector<std::string>& names() const { return names_; }

protected:
    GeometryStream();

    // The top entries without a copy, for subclasses that flush often.
    const Matrix4& currentMatrix() const { return matrices_.back(); }
    const AttributeRecord& currentAttribute() const { return attributes_.back(); }

    // Takes the whole header of putBilinearHeader at once, the patch block
    // having just begun, with the effect its tokens would have; false (the
    // default) has the stream put the tokens one by one.
    virtual bool takeBilinearHeader(int32_t nu, int32_t nv);

private:
    // A real, or an int the patch header does not take as a count or order.
    void numberStep();
    void putDirectionHeader(int32_t n);
    void popMatrix();
    void popAttribute();

    uint32_t state_ = 0;
    uint32_t type_ = 0;
    uint32_t subtype_ = 0;
    std::vector<Matrix4> matrices_;
    std::vector<AttributeRecord> attributes_;
    std::vector<std::string> names_;
};

}  // namespace sylvo
