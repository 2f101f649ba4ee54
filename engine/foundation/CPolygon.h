#pragma once

#include <cstdint>

namespace sylvo {

// One face of a mesh: four point indices and the material group (-1 for
// none). A triangle repeats its third index in d.
struct CPolygon {
    uint32_t a = 0;
    uint32_t b = 0;
    uint32_t c = 0;
    uint32_t d = 0;
    int32_t group = -1;

    constexpr bool operator==(const CPolygon& o) const {
        return a == o.a && b == o.b && c == o.c && d == o.d && group == o.group;
    }
};

}  // namespace sylvo
