/*
 * Collects the operands of one block at a time in member lists and turns them into points,
 * polygons and texture coordinates when the block ends. The put methods file each value by the
 * current block type and state; checks and writing wait for flush, which picks a writer, runs the
 * function for the block type and empties the lists. Each of those functions validates the block,
 * grows the sink through reserve, and then fills the new entries from the first indices that
 * reserve hands back, moving points by the current matrix.
 */
#include "foundation/PolygonStream.h"

#include <cstddef>
#include <limits>
#include <set>
#include <string>
#include <typeinfo>

#include "foundation/DecimalText.h"
#include "foundation/GridTexture.h"
#include "foundation/Log.h"
#include "foundation/MemoryMesh.h"
#include "foundation/Triangulator.h"

namespace sylvo {

namespace {

// The largest point or polygon count that reserve lets through, since the sinks take 32-bit
// counts.
constexpr size_t kMaxIndex = std::numeric_limits<uint32_t>::max();

bool isPolygonType(uint32_t type) { return type == PolygonBlock || type == PolygonMeshBlock; }

// Leaves early without a log sink, so no text is built for a long outline that nobody would read.
void logOutline(const std::vector<Vector>& points) {
    if (!logSinkInstalled()) return;
    logDebug("Triangulation Error");
    for (const Vector& p : points) {
        std::string line = "(";
        appendShortDecimal(line, p.x);
        line += ", ";
        appendShortDecimal(line, p.y);
        line += ", ";
        appendShortDecimal(line, p.z);
        line += ")";
        logDebug(line);
    }
}

Vector uv(double u, double v) { return {u, v, 0.0}; }

// Writes through the sink's virtual operations. The sink's appendSize has
// set every new entry, so a texture polygon left unwritten stays as it made it.
class SinkWriter {
public:
    explicit SinkWriter(PolygonSink* sink) : sink_(sink) {}
    // A patch's generated texture polygons are written one by one, so a
    // grid is never asked for; appendGrid only grows.
    static constexpr bool kGridTextures = false;
    bool append(uint32_t points, uint32_t polygons, uint32_t* firstPoint, uint32_t* firstPolygon) {
        return sink_->appendSize(points, polygons, firstPoint, firstPolygon);
    }
    bool appendGrid(uint32_t points, uint32_t columns, uint32_t rows, uint32_t* firstPoint, uint32_t* firstPolygon) {
        return append(points, columns * rows, firstPoint, firstPolygon);
    }
    // The sink's answer is dropped here and in the other writes, so a rejected entry does not make
    // the flush fail.
    void point(uint32_t index, const Vector& p) { sink_->setPoint(index, p); }
    // Entry first + r * columns + i gets make(r, i), row by row.
    template <class Make>
    void pointRows(uint32_t first, uint32_t rows, uint32_t columns, Make&& make) {
        for (uint32_t r = 0; r < rows; ++r) {
            for (uint32_t i = 0; i < columns; ++i) sink_->setPoint(first++, make(r, i));
        }
    }
    void polygon(uint32_t index, const CPolygon& p) { sink_->setPolygon(index, p); }
    void texture(uint32_t index, const TexturePolygon& t) { sink_->setTexturePolygon(index, t); }
    void noTexture(uint32_t) {}
    template <class MakePolygon>
    void polygonRows(uint32_t first, uint32_t rows, uint32_t columns, MakePolygon&& makePolygon) {
        for (uint32_t r = 0; r < rows; ++r) {
            for (uint32_t i = 0; i < columns; ++i) sink_->setPolygon(first++, makePolygon(r, i));
        }
    }
    // Each polygon, then its texture polygon.
    template <class MakePolygon, class MakeTexture>
    void texturedPolygonRows(uint32_t first, uint32_t rows, uint32_t columns, MakePolygon&& makePolygon,
                             MakeTexture&& makeTexture) {
        for (uint32_t r = 0; r < rows; ++r) {
            for (uint32_t i = 0; i < columns; ++i, ++first) {
                sink_->setPolygon(first, makePolygon(r, i));
                sink_->setTexturePolygon(first, makeTexture(r, i));
            }
        }
    }
    void selection(const std::string& name, const std::set<uint32_t>& polygons) {
        sink_->setSelection(name, polygons);
    }

private:
    PolygonSink* sink_;
};

// Writes straight into an in-memory mesh whose growth sets nothing, so every
// new entry is written here, a texture polygon left out as zeros.
class MeshWriter {
public:
    explicit MeshWriter(MemoryMesh* mesh) : mesh_(mesh) {}
    // The mesh keeps a patch's generated texture polygons as its grid.
    static constexpr bool kGridTextures = true;
    bool append(uint32_t points, uint32_t polygons, uint32_t* firstPoint, uint32_t* firstPolygon) {
        return mesh_->appendUnset(points, polygons, firstPoint, firstPolygon);
    }
    bool appendGrid(uint32_t points, uint32_t columns, uint32_t rows, uint32_t* firstPoint, uint32_t* firstPolygon) {
        return mesh_->appendGrid(points, columns, rows, firstPoint, firstPolygon);
    }
    void point(uint32_t index, const Vector& p) { mesh_->writePoint(index, p); }
    template <class Make>
    void pointRows(uint32_t first, uint32_t rows, uint32_t columns, Make&& make) {
        mesh_->writePointRows(first, rows, columns, make);
    }
    void polygon(uint32_t index, const CPolygon& p) { mesh_->writePolygon(index, p); }
    void texture(uint32_t index, const TexturePolygon& t) { mesh_->writeTexturePolygon(index, t); }
    void noTexture(uint32_t index) { mesh_->writeTexturePolygon(index, TexturePolygon()); }
    template <class MakePolygon>
    void polygonRows(uint32_t first, uint32_t rows, uint32_t columns, MakePolygon&& makePolygon) {
        mesh_->writePolygonRows(first, rows, columns, makePolygon);
    }
    // The polygons, then their texture polygons.
    template <class MakePolygon, class MakeTexture>
    void texturedPolygonRows(uint32_t first, uint32_t rows, uint32_t columns, MakePolygon&& makePolygon,
                             MakeTexture&& makeTexture) {
        mesh_->writePolygonRows(first, rows, columns, makePolygon);
        mesh_->writeTexturePolygonRows(first, rows, columns, makeTexture);
    }
    void selection(const std::string& name, const std::set<uint32_t>& polygons) {
        mesh_->setSelection(name, polygons);
    }

private:
    MemoryMesh* mesh_;
};

// Only a mesh of exactly this class is written past its virtual operations:
// a class deriving from it may decide growth and writes itself.
MemoryMesh* exactMemoryMesh(PolygonSink* sink) {
    // The null test must come first, because typeid of a dereferenced null pointer to a
    // polymorphic class throws. A null sink therefore gives null here and ends up in a SinkWriter,
    // whose calls reserve prevents.
    return sink != nullptr && typeid(*sink) == typeid(MemoryMesh) ? static_cast<MemoryMesh*>(sink) : nullptr;
}

// The values k / count for k = 0 ... count, each the same division as when
// a corner's coordinate is worked out on its own.
void fillFractions(std::vector<double>& out, size_t count) {
    // One more value than there are quads, so that the last quad can read its far edge at k + 1. A
    // count of 4 gives 0, 0.25, 0.5, 0.75 and 1.
    out.resize(count + 1);
    for (size_t k = 0; k <= count; ++k) out[k] = double(k) / double(count);
}

}  // namespace

PolygonStream::PolygonStream(PolygonSink* sink, uint32_t flags)
    : sink_(sink), memoryMesh_(exactMemoryMesh(sink)), flags_(flags) {}

// Runs while the lists and the base class still exist. An override in a derived class is not
// reached from here, so such a class has to flush in its own destructor if it needs its version
// for the last block.
PolygonStream::~PolygonStream() { PolygonStream::flush(); }

GeometryStream& PolygonStream::putPoint4(const Vector4& p) {
    if (getType() == PatchBlock && getState() == 15 && getSubtype() == PointList) {
        // The weight is dropped, not divided out: (2, 4, 6) with weight 2 is kept as (2, 4, 6) and
        // not as (1, 2, 3).
        points_.push_back({p.x, p.y, p.z});
    }
    return GeometryStream::putPoint4(p);
}

// A point of a patch is a weighted point of weight 1; the base step of
// either does nothing, so both kinds of block only record it.
GeometryStream& PolygonStream::putPoint3(const Vector& p) {
    if (takesPoints()) points_.push_back(p);
    return *this;
}

GeometryStream& PolygonStream::putPoints3(const Vector* points, size_t count) {
    if (takesPoints()) points_.insert(points_.end(), points, points + count);
    return *this;
}

bool PolygonStream::takesPoints() const {
    return getState() == 15 && getSubtype() == PointList && (getType() == PatchBlock || isPolygonType(getType()));
}

// The counts and orders its tokens would record; their knots clear the
// lists, and int ranges are not kept.
bool PolygonStream::takeBilinearHeader(int32_t nu, int32_t nv) {
    // A bilinear patch of nu by nv quads has one more control point than quads each way. With nu =
    // 3 this gives 4 points of order 2, from which flushPatch works out 4 + 1 - 2 = 3 quads again.
    uCount_ = nu + 1;
    uOrder_ = 2;
    uKnots_.clear();
    vCount_ = nv + 1;
    vOrder_ = 2;
    vKnots_.clear();
    return true;
}

GeometryStream& PolygonStream::putInt(int32_t value) {
    // The value is filed before the base class receives it, so the tests see the state in which it
    // arrived. The other put methods that call the base class keep the same order.
    if (getType() == PatchBlock) {
        switch (getState()) {
        case 0: uCount_ = value; break;
        case 1: uOrder_ = value; break;
        case 5: vCount_ = value; break;
        case 6: vOrder_ = value; break;
        default: break;
        }
    } else if (isPolygonType(getType())) {
        // A negative value wraps to a large unsigned one. flushOutline casts the corner count back
        // to signed and refuses it below 1, while flushQuadMesh compares every corner index it
        // uses with the number of points.
        if (getState() == 10) polygonCount_ = value;
        else if (getState() == 11) indices_.push_back(static_cast<uint32_t>(value));
    }
    return GeometryStream::putInt(value);
}

GeometryStream& PolygonStream::putReal(double value) {
    // Texture numbers form one flat list with u and v alternating, so entry k of the block is
    // found at 2k and 2k + 1.
    const bool textureValue = getState() == 15 && getSubtype() == TextureList;
    if (getType() == PatchBlock) {
        switch (getState()) {
        case 2: uKnots_.push_back(value); break;
        case 3: uRange_[0] = value; break;
        case 4: uRange_[1] = value; break;
        case 7: vKnots_.push_back(value); break;
        case 8: vRange_[0] = value; break;
        case 9: vRange_[1] = value; break;
        default:
            if (textureValue) texture_.push_back(value);
            break;
        }
    } else if (isPolygonType(getType()) && textureValue) {
        texture_.push_back(value);
    }
    return GeometryStream::putReal(value);
}

GeometryStream& PolygonStream::putMarker(char marker) {
    if (marker == '[' && getType() == PatchBlock) {
        // An opening bracket starts the knot list afresh, so knots from an earlier list in the
        // same block are not kept in front of the new ones.
        if (getState() == 2) uKnots_.clear();
        else if (getState() == 7) vKnots_.clear();
    }
    return GeometryStream::putMarker(marker);
}

GeometryStream& PolygonStream::begin(uint32_t type) {
    // The old block has to be written before the base class starts the new one, because flush
    // reads the current type, matrix and attribute. Its result is dropped, so a refused block does
    // not stop the next from starting.
    flush();
    return GeometryStream::begin(type);
}

bool PolygonStream::flush() {
    bool written = true;
    // The writer is a template argument, so the choice is made once per block and not for each
    // entry written.
    if (memoryMesh_) {
        MeshWriter writer(memoryMesh_);
        written = flushWith(writer);
    } else {
        SinkWriter writer(sink_);
        written = flushWith(writer);
    }
    clearBlock();
    return written;
}

template <class Writer>
bool PolygonStream::flushWith(Writer& writer) {
    switch (getType()) {
    case PatchBlock: return flushPatch(writer);
    case PolygonBlock: return flushOutline(writer);
    case PolygonMeshBlock: return flushQuadMesh(writer);
    // A type without a mesh form has nothing to write, which does not count as a failure.
    default: return true;
    }
}

void PolygonStream::clearBlock() {
    // The block type is not reset here, so a second flush runs the same function on empty lists: a
    // patch then answers true and an outline false. firstPoint_ is left alone because callers read
    // it after the flush.
    uCount_ = uOrder_ = vCount_ = vOrder_ = 0;
    uKnots_.clear();
    vKnots_.clear();
    uRange_[0] = uRange_[1] = vRange_[0] = vRange_[1] = 0.0;
    polygonCount_ = 0;
    indices_.clear();
    points_.clear();
    texture_.clear();
}

template <class Writer>
bool PolygonStream::reserve(Writer& writer, size_t points, size_t polygons, uint32_t* firstPolygon,
                            size_t gridColumns) {
    // Every flush function comes through here before its first write, which keeps the writers from
    // using a null sink.
    if (!sink_) return false;
    // Larger counts would be cut short by the casts below, so they are refused without growing the
    // sink. For a grid, the row count is recovered by division: 6 quads in 3 columns make 2 rows.
    const bool fits = points <= kMaxIndex && polygons <= kMaxIndex;
    const uint32_t addPoints = static_cast<uint32_t>(points), addPolygons = static_cast<uint32_t>(polygons);
    const bool grown = fits && (gridColumns > 0 ? writer.appendGrid(addPoints, static_cast<uint32_t>(gridColumns),
                                                                    static_cast<uint32_t>(polygons / gridColumns),
                                                                    &firstPoint_, firstPolygon)
                                                : writer.append(addPoints, addPolygons, &firstPoint_, firstPolygon));
    if (!grown) {
        logError("Memory Allocation failed!");
        return false;
    }
    return true;
}

// The point list holds the whole net, and the orders keep every quad on it
// (orders outside 2 ... count + 1 would make quads reach past the net).
bool PolygonStream::patchFits() const {
    // The counts are widened before multiplying, so the product does not overflow 32 bits. This
    // relies on flushPatch having turned away counts of zero or less, as a negative one would
    // become huge. The int64_t sums likewise keep the largest int32_t count from overflowing.
    const size_t total = static_cast<size_t>(uCount_) * static_cast<size_t>(vCount_);
    return points_.size() == total && uOrder_ >= 2 && uOrder_ <= uCount_ + int64_t{1} && vOrder_ >= 2 &&
           vOrder_ <= vCount_ + int64_t{1};
}

template <class Writer>
bool PolygonStream::flushPatch(Writer& writer) {
    // A patch without a net is taken as empty and not as an error, so nothing is logged.
    if (uCount_ <= 0 || vCount_ <= 0) return true;
    if (!patchFits()) {
        logError("Wrong Number of Parameters supplied! Patch Data may be invalid.");
        return false;
    }
    // Without a sink nothing is written, and nothing is said about it.
    if (!sink_) return false;
    const size_t uCount = static_cast<size_t>(uCount_), vCount = static_cast<size_t>(vCount_);
    const size_t total = uCount * vCount;

    bool closed = (flags_ & 1u) != 0;
    // A single row whose ends lie more than 1e-6 apart leaves the whole patch open. The distance
    // is measured on the points as supplied, before the matrix is applied.
    for (size_t row = 0; closed && row < vCount; ++row) {
        closed = length(points_[row * uCount + uCount - 1] - points_[row * uCount]) <= 1e-6;
    }
    // A closed patch leaves out the last column, which repeats the first. With 5 points per row
    // and order 2, 4 are written and the 4 quads wrap around.
    const size_t rowLength = closed ? uCount - 1 : uCount;
    // Four points of order 2 give 3 quads, and of order 4 give 1. An order of count + 1 gives 0,
    // in which case the points are still written but no polygon is.
    const size_t uQuads = uCount + 1 - static_cast<size_t>(uOrder_);
    const size_t vQuads = vCount + 1 - static_cast<size_t>(vOrder_);
    // Listed coordinates are used only when there is exactly one pair per control point. With any
    // other number they are ignored and even fractions across the patch are used.
    const bool listedUVs = texture_.size() == 2 * total;
    const bool gridUVs = Writer::kGridTextures && !listedUVs;
    uint32_t firstPolygon = 0;
    if (!reserve(writer, vCount * rowLength, vQuads * uQuads, &firstPolygon, gridUVs ? uQuads : 0)) return false;

    const Matrix4& m = currentMatrix();
    const Vector* source = points_.data();
    // Source rows are always uCount apart, even when a closed patch writes only rowLength points
    // of each.
    writer.pointRows(firstPoint_, static_cast<uint32_t>(vCount), static_cast<uint32_t>(rowLength),
                     [&](uint32_t r, uint32_t i) { return m.transformPoint(source[r * uCount + i]); });

    const int32_t group = currentAttribute().material;
    if (!listedUVs && !gridUVs) {
        fillFractions(columnUs_, uQuads);
        fillFractions(rowVs_, vQuads);
    }
    // Works on the full net, including the column a closed patch leaves out. The seam quad thus
    // ends on the coordinates listed for the last column and does not jump back to those of the
    // first.
    auto listed = [&](size_t row, size_t col) {
        const size_t k = row * uCount + col;
        return uv(texture_[2 * k], texture_[2 * k + 1]);
    };
    const uint32_t lastColumn = static_cast<uint32_t>(uQuads - 1);
    const uint32_t first = firstPoint_;
    const uint32_t stride = static_cast<uint32_t>(rowLength);
    // Corners run from top left to top right, bottom right and bottom left, and the texture
    // polygons use the same order. With first 10, stride 4, r = 1 and i = 2, bottom is 14 and top
    // is 18, giving 20, 21, 17, 16. If the patch is closed and i = 3 is the last column, next is 0
    // and the quad is 21, 18, 14, 17.
    auto quad = [&](uint32_t r, uint32_t i) {
        const uint32_t bottom = first + r * stride;
        const uint32_t top = bottom + stride;
        const uint32_t next = closed && i == lastColumn ? 0 : i + 1;
        return CPolygon{top + i, top + next, bottom + next, bottom + i, group};
    };
    auto listedQuad = [&](uint32_t r, uint32_t i) -> TexturePolygon {
        return {listed(r + 1, i), listed(r + 1, i + 1), listed(r, i + 1), listed(r, i)};
    };
    auto generatedQuad = [&](uint32_t r, uint32_t i) {
        return gridTexturePolygon(columnUs_[i], columnUs_[i + 1], rowVs_[r], rowVs_[r + 1]);
    };
    const uint32_t rows = static_cast<uint32_t>(vQuads), columns = static_cast<uint32_t>(uQuads);
    if (listedUVs) {
        writer.texturedPolygonRows(firstPolygon, rows, columns, quad, listedQuad);
    } else if (!gridUVs) {
        writer.texturedPolygonRows(firstPolygon, rows, columns, quad, generatedQuad);
    } else {
        writer.polygonRows(firstPolygon, rows, columns, quad);
    }
    return true;
}

template <class Writer>
bool PolygonStream::flushOutline(Writer& writer) {
    if (polygonCount_ < 1 || indices_.empty()) return false;
    // For an outline, the first index is its number of corners, which must match the points
    // collected.
    const int32_t n = static_cast<int32_t>(indices_.front());
    if (n < 1 || points_.size() != static_cast<size_t>(n)) return false;

    // A pentagon needs 3 triangles and so 9 slots. The test on n keeps n - 2 from turning into a
    // huge size for one or two points.
    triangles_.assign(n >= 3 ? 3 * static_cast<size_t>(n - 2) : 0, 0u);
    if (!triangulatePolygon(points_, triangles_, true)) {
        logOutline(points_);
        return false;
    }
    // Only a single outline is written; anything else is refused before
    // the sink grows.
    if (polygonCount_ != 1 || indices_.size() != 1) return false;
    uint32_t firstPolygon = 0;
    const size_t triangleCount = static_cast<size_t>(n) - 2;
    if (!reserve(writer, static_cast<size_t>(n), triangleCount, &firstPolygon)) return false;

    const Matrix4& m = currentMatrix();
    for (size_t i = 0; i < points_.size(); ++i) {
        writer.point(static_cast<uint32_t>(firstPoint_ + i), m.transformPoint(points_[i]));
    }
    const int32_t group = currentAttribute().material;
    const bool listedUVs = texture_.size() == 2 * points_.size();
    // The index is widened before doubling, so 2k is not computed in 32 bits.
    auto listed = [&](uint32_t k) { return uv(texture_[2 * size_t{k}], texture_[2 * size_t{k} + 1]); };
    std::set<uint32_t> selection;
    for (size_t t = 0; t < triangleCount; ++t) {
        const uint32_t t0 = triangles_[3 * t], t1 = triangles_[3 * t + 1], t2 = triangles_[3 * t + 2];
        const uint32_t index = static_cast<uint32_t>(firstPolygon + t);
        // A triangle is stored as a quad with its last corner repeated: corners 0, 2, 3 with
        // firstPoint_ 10 become 10, 12, 13, 13. The texture corners repeat in the same way to stay
        // matched.
        writer.polygon(index, {firstPoint_ + t0, firstPoint_ + t1, firstPoint_ + t2, firstPoint_ + t2, group});
        if (listedUVs) {
            writer.texture(index, {listed(t0), listed(t1), listed(t2), listed(t2)});
        } else {
            writer.noTexture(index);
        }
        // Indices rise from triangle to triangle, so the end is the right hint and each insertion
        // takes constant time.
        selection.insert(selection.end(), index);
    }
    const std::string& name = currentAttribute().name;
    if (!name.empty()) writer.selection(name, selection);
    return true;
}

template <class Writer>
bool PolygonStream::flushQuadMesh(Writer& writer) {
    // Four indices make a quad, and a remainder is ignored: 10 indices give 2 quads.
    const size_t quads = indices_.size() / 4;
    if (logSinkInstalled()) {
        logDebug("PolygonStream: Polygons " + std::to_string(quads) + " Points " + std::to_string(points_.size()));
    }
    // Every corner needs a point of the block and a (u, v) pair.
    if (texture_.size() < 8 * quads) return false;
    // All corners are checked before reserve, so a block with one bad index is refused without
    // leaving new entries in the sink.
    for (size_t k = 0; k < 4 * quads; ++k) {
        if (indices_[k] >= points_.size()) return false;
    }
    uint32_t firstPolygon = 0;
    if (!reserve(writer, points_.size(), quads, &firstPolygon)) return false;

    const Matrix4& m = currentMatrix();
    for (size_t i = 0; i < points_.size(); ++i) {
        writer.point(static_cast<uint32_t>(firstPoint_ + i), m.transformPoint(points_[i]));
    }
    const int32_t group = currentAttribute().material;
    // Coordinates belong to corners, not points, so a point shared by two quads can have different
    // ones in each. Corner 5, the second of quad 1, reads entries 10 and 11.
    auto listed = [&](size_t corner) { return uv(texture_[2 * corner], texture_[2 * corner + 1]); };
    for (size_t q = 0; q < quads; ++q) {
        const size_t k = 4 * q;
        const uint32_t index = static_cast<uint32_t>(firstPolygon + q);
        // The block's indices count from its own first point, so they are moved by firstPoint_ to
        // where those points landed in the sink.
        writer.polygon(index, {firstPoint_ + indices_[k], firstPoint_ + indices_[k + 1],
                               firstPoint_ + indices_[k + 2], firstPoint_ + indices_[k + 3], group});
        writer.texture(index, {listed(k), listed(k + 1), listed(k + 2), listed(k + 3)});
    }
    return true;
}

}  // namespace sylvo
