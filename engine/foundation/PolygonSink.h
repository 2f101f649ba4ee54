#pragma once

#include <cstdint>
#include <set>
#include <string>

#include "foundation/CPolygon.h"
#include "foundation/TexturePolygon.h"
#include "foundation/Vector.h"

namespace sylvo {

// Write access to a polygon mesh. The writer grows the mesh with appendSize
// and then fills the new entries; writes outside the mesh answer false.
class PolygonSink {
public:
    virtual ~PolygonSink() = default;

    // Adds points and polygons and reports the index of the first new one of each.
    virtual bool appendSize(uint32_t addPoints, uint32_t addPolygons, uint32_t* firstPoint,
                            uint32_t* firstPolygon) = 0;
    // Called by the sink's owner once writing is complete.
    virtual bool finish() = 0;
    virtual bool setPoint(uint32_t index, const Vector& point) = 0;
    virtual bool setPolygon(uint32_t index, const CPolygon& polygon) = 0;
    virtual bool setTexturePolygon(uint32_t index, const TexturePolygon& uvw) = 0;
    // Adds polygons to the named selection.
    virtual bool setSelection(const std::string& name, const std::set<uint32_t>& polygons) = 0;
};

}  // namespace sylvo
