#pragma once

#include "foundation/PolygonSink.h"

namespace sylvo {

// A sink that stores nothing: a component runs into it for its placements
// alone. Every operation succeeds; appendSize reports 0 as the first new
// point and polygon.
class NullGeometrySink : public PolygonSink {
public:
    bool appendSize(uint32_t addPoints, uint32_t addPolygons, uint32_t* firstPoint,
                    uint32_t* firstPolygon) override;
    bool finish() override;
    bool setPoint(uint32_t index, const Vector& point) override;
    bool setPolygon(uint32_t index, const CPolygon& polygon) override;
    bool setTexturePolygon(uint32_t index, const TexturePolygon& uvw) override;
    bool setSelection(const std::string& name, const std::set<uint32_t>& polygons) override;
};

}  // namespace sylvo
