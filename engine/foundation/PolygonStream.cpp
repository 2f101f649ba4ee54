#include "foundation/PolygonStream.h"

#include <charconv>
#include <cstddef>
#include <limits>
#include <set>
#include <string>

#include "foundation/Log.h"
#include "foundation/Triangulator.h"

namespace sylvo {

namespace {

constexpr size_t kMaxIndex = std::numeric_limits<uint32_t>::max();

bool isPolygonType(uint32_t type) { return type == PolygonBlock || type == PolygonMeshBlock; }

// Six significant digits, as a text stream writes a double by default.
void appendShortDecimal(std::string& out, double value) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 6);
    out.append(buffer, result.ptr);
}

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

}  // namespace

PolygonStream::PolygonStream(PolygonSink* sink, uint32_t flags) : sink_(sink), flags_(flags) {}

PolygonStream::~PolygonStream() { PolygonStream::flush(); }

GeometryStream& PolygonStream::putPoint4(const Vector4& p) {
    if (getType() == PatchBlock && getState() == 15 && getSubtype() == PointList) {
        points_.push_back({p.x, p.y, p.z});
    }
    return GeometryStream::putPoint4(p);
}

GeometryStream& PolygonStream::putPoint3(const Vector& p) {
    if (getType() == PatchBlock && getState() == 15) return PolygonStream::putPoint4({p.x, p.y, p.z, 1.0});
    if (isPolygonType(getType()) && getState() == 15 && getSubtype() == PointList) points_.push_back(p);
    return *this;
}

GeometryStream& PolygonStream::putInt(int32_t value) {
    if (getType() == PatchBlock) {
        switch (getState()) {
        case 0: uCount_ = value; break;
        case 1: uOrder_ = value; break;
        case 5: vCount_ = value; break;
        case 6: vOrder_ = value; break;
        default: break;
        }
    } else if (isPolygonType(getType())) {
        if (getState() == 10) polygonCount_ = value;
        else if (getState() == 11) indices_.push_back(static_cast<uint32_t>(value));
    }
    return GeometryStream::putInt(value);
}

GeometryStream& PolygonStream::putReal(double value) {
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
        if (getState() == 2) uKnots_.clear();
        else if (getState() == 7) vKnots_.clear();
    }
    return GeometryStream::putMarker(marker);
}

GeometryStream& PolygonStream::begin(uint32_t type) {
    flush();
    return GeometryStream::begin(type);
}

bool PolygonStream::flush() {
    bool written = true;
    switch (getType()) {
    case PatchBlock: written = flushPatch(); break;
    case PolygonBlock: written = flushOutline(); break;
    case PolygonMeshBlock: written = flushQuadMesh(); break;
    default: break;
    }
    clearBlock();
    return written;
}

void PolygonStream::clearBlock() {
    uCount_ = uOrder_ = vCount_ = vOrder_ = 0;
    uKnots_.clear();
    vKnots_.clear();
    uRange_[0] = uRange_[1] = vRange_[0] = vRange_[1] = 0.0;
    polygonCount_ = 0;
    indices_.clear();
    points_.clear();
    texture_.clear();
}

bool PolygonStream::reserve(size_t points, size_t polygons, uint32_t* firstPolygon) {
    if (!sink_) return false;
    if (points > kMaxIndex || polygons > kMaxIndex ||
        !sink_->appendSize(static_cast<uint32_t>(points), static_cast<uint32_t>(polygons), &firstPoint_,
                           firstPolygon)) {
        logError("Memory Allocation failed!");
        return false;
    }
    return true;
}

bool PolygonStream::flushPatch() {
    if (uCount_ <= 0 || vCount_ <= 0) return true;
    const size_t uCount = static_cast<size_t>(uCount_), vCount = static_cast<size_t>(vCount_);
    const size_t total = uCount * vCount;
    // Orders outside 2 ... count + 1 would make quads reach past the net.
    const bool ordersFit = uOrder_ >= 2 && uOrder_ <= uCount_ + int64_t{1} && vOrder_ >= 2 &&
                           vOrder_ <= vCount_ + int64_t{1};
    if (points_.size() != total || !ordersFit) {
        logError("Wrong Number of Parameters supplied! Patch Data may be invalid.");
        return false;
    }

    bool closed = (flags_ & 1u) != 0;
    for (size_t row = 0; closed && row < vCount; ++row) {
        closed = length(points_[row * uCount + uCount - 1] - points_[row * uCount]) <= 1e-6;
    }
    const size_t rowLength = closed ? uCount - 1 : uCount;
    const size_t uQuads = uCount + 1 - static_cast<size_t>(uOrder_);
    const size_t vQuads = vCount + 1 - static_cast<size_t>(vOrder_);
    uint32_t firstPolygon = 0;
    if (!reserve(vCount * rowLength, vQuads * uQuads, &firstPolygon)) return false;

    const Matrix4& m = currentMatrix();
    for (size_t row = 0; row < vCount; ++row) {
        for (size_t i = 0; i < rowLength; ++i) {
            sink_->setPoint(static_cast<uint32_t>(firstPoint_ + row * rowLength + i),
                            m.transformPoint(points_[row * uCount + i]));
        }
    }

    const int32_t group = currentAttribute().material;
    const bool listedUVs = texture_.size() == 2 * total;
    auto point = [&](size_t row, size_t col) { return static_cast<uint32_t>(firstPoint_ + row * rowLength + col); };
    auto listed = [&](size_t row, size_t col) {
        const size_t k = row * uCount + col;
        return uv(texture_[2 * k], texture_[2 * k + 1]);
    };
    for (size_t r = 0; r < vQuads; ++r) {
        for (size_t i = 0; i < uQuads; ++i) {
            const size_t next = closed && i + 1 == uQuads ? 0 : i + 1;
            const uint32_t index = static_cast<uint32_t>(firstPolygon + r * uQuads + i);
            sink_->setPolygon(index, {point(r + 1, i), point(r + 1, next), point(r, next), point(r, i), group});
            TexturePolygon tex;
            if (listedUVs) {
                tex = {listed(r + 1, i), listed(r + 1, i + 1), listed(r, i + 1), listed(r, i)};
            } else {
                const double u0 = double(i) / double(uQuads), u1 = double(i + 1) / double(uQuads);
                const double v0 = double(r) / double(vQuads), v1 = double(r + 1) / double(vQuads);
                tex = {uv(u0, v1), uv(u1, v1), uv(u1, v0), uv(u0, v0)};
            }
            sink_->setTexturePolygon(index, tex);
        }
    }
    return true;
}

bool PolygonStream::flushOutline() {
    if (polygonCount_ < 1 || indices_.empty()) return false;
    const int32_t n = static_cast<int32_t>(indices_.front());
    if (n < 1 || points_.size() != static_cast<size_t>(n)) return false;

    std::vector<uint32_t> triangles(n >= 3 ? 3 * static_cast<size_t>(n - 2) : 0);
    if (!triangulatePolygon(points_, triangles, true)) {
        logOutline(points_);
        return false;
    }
    // Only a single outline is written; anything else is refused before
    // the sink grows.
    if (polygonCount_ != 1 || indices_.size() != 1) return false;
    uint32_t firstPolygon = 0;
    const size_t triangleCount = static_cast<size_t>(n) - 2;
    if (!reserve(static_cast<size_t>(n), triangleCount, &firstPolygon)) return false;

    const Matrix4& m = currentMatrix();
    for (size_t i = 0; i < points_.size(); ++i) {
        sink_->setPoint(static_cast<uint32_t>(firstPoint_ + i), m.transformPoint(points_[i]));
    }
    const int32_t group = currentAttribute().material;
    const bool listedUVs = texture_.size() == 2 * points_.size();
    auto listed = [&](uint32_t k) { return uv(texture_[2 * size_t{k}], texture_[2 * size_t{k} + 1]); };
    std::set<uint32_t> selection;
    for (size_t t = 0; t < triangleCount; ++t) {
        const uint32_t t0 = triangles[3 * t], t1 = triangles[3 * t + 1], t2 = triangles[3 * t + 2];
        const uint32_t index = static_cast<uint32_t>(firstPolygon + t);
        sink_->setPolygon(index, {firstPoint_ + t0, firstPoint_ + t1, firstPoint_ + t2, firstPoint_ + t2, group});
        if (listedUVs) sink_->setTexturePolygon(index, {listed(t0), listed(t1), listed(t2), listed(t2)});
        selection.insert(index);
    }
    const std::string& name = currentAttribute().name;
    if (!name.empty()) sink_->setSelection(name, selection);
    return true;
}

bool PolygonStream::flushQuadMesh() {
    const size_t quads = indices_.size() / 4;
    if (logSinkInstalled()) {
        logDebug("PolygonStream: Polygons " + std::to_string(quads) + " Points " + std::to_string(points_.size()));
    }
    // Every corner needs a point of the block and a (u, v) pair.
    if (texture_.size() < 8 * quads) return false;
    for (size_t k = 0; k < 4 * quads; ++k) {
        if (indices_[k] >= points_.size()) return false;
    }
    uint32_t firstPolygon = 0;
    if (!reserve(points_.size(), quads, &firstPolygon)) return false;

    const Matrix4& m = currentMatrix();
    for (size_t i = 0; i < points_.size(); ++i) {
        sink_->setPoint(static_cast<uint32_t>(firstPoint_ + i), m.transformPoint(points_[i]));
    }
    const int32_t group = currentAttribute().material;
    auto listed = [&](size_t corner) { return uv(texture_[2 * corner], texture_[2 * corner + 1]); };
    for (size_t q = 0; q < quads; ++q) {
        const size_t k = 4 * q;
        const uint32_t index = static_cast<uint32_t>(firstPolygon + q);
        sink_->setPolygon(index, {firstPoint_ + indices_[k], firstPoint_ + indices_[k + 1],
                                  firstPoint_ + indices_[k + 2], firstPoint_ + indices_[k + 3], group});
        sink_->setTexturePolygon(index, {listed(k), listed(k + 1), listed(k + 2), listed(k + 3)});
    }
    return true;
}

}  // namespace sylvo
