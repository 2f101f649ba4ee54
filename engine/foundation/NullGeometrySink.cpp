/*
 * Accepts geometry calls and discards their data, so a writer can run with no mesh behind it. No
 * counts are kept, so repeated appends all start at index 0.
 */
#include "foundation/NullGeometrySink.h"

namespace sylvo {

bool NullGeometrySink::appendSize(uint32_t, uint32_t, uint32_t* firstPoint,
                                  uint32_t* firstPolygon) {
    // Either pointer may be null.
    if (firstPoint) *firstPoint = 0;
    if (firstPolygon) *firstPolygon = 0;
    return true;
}

bool NullGeometrySink::finish() { return true; }

bool NullGeometrySink::setPoint(uint32_t, const Vector&) { return true; }

bool NullGeometrySink::setPolygon(uint32_t, const CPolygon&) { return true; }

bool NullGeometrySink::setTexturePolygon(uint32_t, const TexturePolygon&) { return true; }

bool NullGeometrySink::setSelection(const std::string&, const std::set<uint32_t>&) { return true; }

}  // namespace sylvo
