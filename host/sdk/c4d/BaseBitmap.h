#pragma once

#include "c4d/Types.h"

namespace c4d {

// A picture held by the host; width and height 0 for an empty one.
class BaseBitmap {
public:
    BaseBitmap(const BaseBitmap&) = delete;
    BaseBitmap& operator=(const BaseBitmap&) = delete;

    virtual Long GetBw() const = 0;
    virtual Long GetBh() const = 0;
    // Red, green and blue of pixel (x, y); black outside the picture.
    virtual void GetPixel(Long x, Long y, UChar* r, UChar* g, UChar* b) const = 0;

protected:
    BaseBitmap() = default;
    virtual ~BaseBitmap() = default;
};

}  // namespace c4d
