#pragma once

#include "c4d/Filename.h"
#include "c4d/HostApi.h"
#include "c4d/Types.h"

namespace c4d {

// Answers of BaseBitmap::Init.
inline constexpr Long IMAGERESULT_OK = 1;
inline constexpr Long IMAGERESULT_NOTEXISTING = -1;
inline constexpr Long IMAGERESULT_WRONGTYPE = -2;
inline constexpr Long IMAGERESULT_OUTOFMEMORY = -3;

// A picture held by the host; width and height 0 for an empty one.
class BaseBitmap {
public:
    // Loads the picture of the file; IMAGERESULT_OK on success, else the
    // bitmap is left empty. The frame and movie arguments are the host's.
    virtual Long Init(const Filename& name, Long frame = -1, Bool* ismovie = nullptr) = 0;
    // The picture's alpha channels.
    virtual Long GetChannelCount() const = 0;

    // An empty bitmap, null when it cannot be made.
    static BaseBitmap* Alloc() {
        const HostApi* t = hostTable();
        return t ? t->bitmapAlloc(t->context) : nullptr;
    }
    static void Free(BaseBitmap*& bitmap) {
        const HostApi* t = hostTable();
        if (t && bitmap) t->bitmapFree(t->context, bitmap);
        bitmap = nullptr;
    }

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
