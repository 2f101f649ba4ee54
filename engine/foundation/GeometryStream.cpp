/*
 * Follows a stream of surface tokens and keeps track of what the next token means. begin picks the
 * block and its starting state, and the put calls, setSubtype and putMarker move the state on or
 * change the top of the matrix and attribute stacks. Tokens that do not fit the current state
 * mostly pass without effect. Both stacks hold at least one entry throughout, which the calls to
 * back() rely on.
 */
#include "foundation/GeometryStream.h"

#include <limits>

#include "foundation/Count.h"
#include "foundation/Log.h"

namespace sylvo {

namespace {

bool isPolygonType(uint32_t type) { return type == PolygonBlock || type == PolygonMeshBlock; }

}  // namespace

// The base entries are the identity matrix and an attribute with no name and material -1.
GeometryStream::GeometryStream() : matrices_(1), attributes_(1) {}

GeometryStream::~GeometryStream() = default;

uint32_t GeometryStream::addName(const std::string& name) {
    names_.push_back(name);
    const size_t index = names_.size() - 1;
    constexpr size_t kLast = std::numeric_limits<uint32_t>::max();
    return static_cast<uint32_t>(index < kLast ? index : kLast);
}

GeometryStream& GeometryStream::putVector(const Vector&) { return *this; }

GeometryStream& GeometryStream::putPoint4(const Vector4&) { return *this; }

GeometryStream& GeometryStream::putMatrix(const Matrix4& m) {
    if (type_ == TransformBlock && state_ == 16) {
        // The new top is top·m, which moves a point by the old top first and by m second. Several
        // matrices in one transform block therefore accumulate in the order they arrive.
        Matrix4::multiply(matrices_.back(), matrices_.back(), m);
    }
    return *this;
}

GeometryStream& GeometryStream::putName(const std::string& name) {
    if (type_ == AttributeBlock && state_ == 15 && subtype_ == NameList) {
        attributes_.back().name = name;
    }
    return *this;
}

GeometryStream& GeometryStream::putInt(int32_t value) {
    if (isPolygonType(type_)) {
        // The first int is the polygon count; the indices after it leave the state at 11 until the
        // closing bracket.
        if (state_ == 10) state_ = 11;
        return *this;
    }
    if (type_ == PatchBlock) {
        // Only counts and orders are handled here. Knots and range ends go to numberStep, which
        // takes them as ints or reals alike.
        switch (state_) {
        case 0: state_ = 1; break;
        case 1: state_ = 2; break;
        case 5: state_ = 6; break;
        case 6: state_ = 7; break;
        default: numberStep(); break;
        }
        return *this;
    }
    if (state_ == 12) {
        attributes_.back().material = value;
    } else if (type_ == AttributeBlock && subtype_ == NameList && state_ == 15) {
        // An int stands for a one-character name, so 65 gives "A". It also ends the list at once,
        // and a closing bracket after it changes nothing.
        attributes_.back().name = std::string(1, static_cast<char>(value));
        state_ = 14;
    }
    return *this;
}

GeometryStream& GeometryStream::putReal(double) {
    if (type_ == PatchBlock) numberStep();
    return *this;
}

// States 2, 7 and 15 accept any number of values without moving. The range ends step 3, 4, 5 for u
// and 8, 9, 14 for v, and a value in another state is logged and leaves the state alone.
void GeometryStream::numberStep() {
    switch (state_) {
    case 2:
    case 7:
    case 15: break;
    case 3: state_ = 4; break;
    case 4: state_ = 5; break;
    case 8: state_ = 9; break;
    case 9: state_ = 14; break;
    default:
        logError("Unexpected value for currrent GeometryStream State: " + std::to_string(state_));
        break;
    }
}

GeometryStream& GeometryStream::begin(uint32_t type) {
    type_ = type;
    switch (type) {
    case PushGroup:
    case 2:
        // Pushing copies the top, so a group starts from its parent's settings and its changes
        // vanish with the matching pop.
        attributes_.push_back(attributes_.back());
        matrices_.push_back(matrices_.back());
        break;
    case PopGroup:
    case 3:
        popAttribute();
        popMatrix();
        break;
    case PushMatrix: matrices_.push_back(matrices_.back()); break;
    case PopMatrix: popMatrix(); break;
    case TransformBlock: state_ = 16; break;
    case MaterialBlock: state_ = 12; break;
    case AttributeBlock: state_ = 14; break;
    case PolygonBlock:
    case PolygonMeshBlock:
        subtype_ = 0;
        state_ = 10;
        break;
    case PatchBlock:
        subtype_ = 0;
        state_ = 0;
        break;
    default: break;
    }
    return *this;
}

// The base entries stay: an unbalanced pop is refused rather than leaving
// the stream without a transform or attributes.
void GeometryStream::popMatrix() {
    if (matrices_.size() > 1) {
        matrices_.pop_back();
    } else {
        logDebug("GeometryStream: pop of the last matrix refused");
    }
}

void GeometryStream::popAttribute() {
    if (attributes_.size() > 1) {
        attributes_.pop_back();
    } else {
        logDebug("GeometryStream: pop of the last attribute refused");
    }
}

GeometryStream& GeometryStream::setSubtype(uint32_t subtype) {
    // State 14 follows a finished patch header, index list or subtype list; elsewhere the subtype
    // is ignored.
    if (state_ == 14) {
        subtype_ = subtype;
        state_ = 15;
    }
    return *this;
}

GeometryStream& GeometryStream::putMarker(char marker) {
    if (marker != ']') return *this;
    // State 15 is tested before the block type, so a subtype list closes the same way in every
    // block and another list can follow.
    if (state_ == 15) {
        state_ = 14;
    } else if (isPolygonType(type_)) {
        if (state_ == 11) state_ = 14;
    } else if (type_ == PatchBlock) {
        if (state_ == 2) state_ = 3;
        else if (state_ == 7) state_ = 8;
    }
    return *this;
}

GeometryStream& GeometryStream::putPoints3(const Vector* points, size_t count) {
    for (size_t k = 0; k < count; ++k) putPoint3(points[k]);
    return *this;
}

// After the header's tokens a fresh patch block expects its subtype.
GeometryStream& GeometryStream::putBilinearHeader(int32_t nu, int32_t nv) {
    if (nu < 0 || nv < 0 || nu > kMaxElementCount || nv > kMaxElementCount) return *this;
    // The shortcut must end in state 14, where the single tokens would also lead: the u half goes
    // from 0 to 5 and the v half from 5 to 14.
    if (type_ == PatchBlock && state_ == 0 && takeBilinearHeader(nu, nv)) {
        state_ = 14;
        return *this;
    }
    putDirectionHeader(nu);
    putDirectionHeader(nv);
    return *this;
}

bool GeometryStream::takeBilinearHeader(int32_t, int32_t) { return false; }

// For n = 2 the tokens are 3, 2, [, 0, 0, 1, 2, 2, ], 0, 2: five knots, the count plus the order.
// They go through the virtual calls, so a subclass sees them like a producer's own.
void GeometryStream::putDirectionHeader(int32_t n) {
    putInt(n + 1);
    putInt(2);
    putMarker('[');
    putInt(0);
    for (int32_t k = 0; k <= n; ++k) putInt(k);
    putInt(n);
    putMarker(']');
    putInt(0);
    putInt(n);
}

}  // namespace sylvo
