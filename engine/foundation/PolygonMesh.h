#pragma once

#include <cstdint>

#include "foundation/CPolygon.h"
#include "foundation/TexturePolygon.h"
#include "foundation/Vector.h"

namespace sylvo {

// Read access to a polygon mesh. Reads outside the stored entries answer
// the zero vector, the polygon {0, 0, 0, 0, group -1} or zero UVWs.
class PolygonMesh {
public:
    virtual ~PolygonMesh() = default;

    virtual bool isValid() const { return pointCount() != 0; }
    virtual bool isInvalid() const { return pointCount() == 0; }
    virtual uint32_t pointCount() const = 0;
    virtual uint32_t polygonCount() const = 0;
    virtual Vector getPoint(uint32_t index) const = 0;
    virtual CPolygon getPolygon(uint32_t index) const = 0;
    virtual TexturePolygon getTexturePolygon(uint32_t index) const = 0;

    // Per-axis extent of the points; false, with min and max untouched, when
    // there are no points or an output is null.
    virtual bool getBoundingBox(Vector* min, Vector* max) const;
};

}  // namespace sylvo
