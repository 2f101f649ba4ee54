#pragma once

#include <cstdint>

#include "foundation/TexturePolygon.h"

namespace sylvo {

// The generated texture polygon of the quad in column i and row r of a patch
// of `columns` x `rows` quads: corners (i/columns, (r+1)/rows),
// ((i+1)/columns, (r+1)/rows), ((i+1)/columns, r/rows), (i/columns, r/rows).
inline TexturePolygon gridTexturePolygon(double u0, double u1, double v0, double v1) {
    return {{u0, v1, 0.0}, {u1, v1, 0.0}, {u1, v0, 0.0}, {u0, v0, 0.0}};
}

inline TexturePolygon gridTexturePolygon(uint32_t i, uint32_t r, uint32_t columns, uint32_t rows) {
    return gridTexturePolygon(double(i) / double(columns), double(i + 1) / double(columns), double(r) / double(rows),
                              double(r + 1) / double(rows));
}

}  // namespace sylvo
