#pragma once

#include "foundation/Vector.h"

namespace sylvo {

// The UVW coordinates of a face's corners a, b, c and d; the engine writes w = 0.
struct TexturePolygon {
    Vector a;
    Vector b;
    Vector c;
    Vector d;

    constexpr bool operator==(const TexturePolygon& o) const {
        return a == o.a && b == o.b && c == o.c && d == o.d;
    }
};

}  // namespace sylvo
