#pragma once

#include "c4d/BaseBitmap.h"
#include "c4d/HostApi.h"

namespace c4d {

// An icon loaded from the plug-in's "res" folder for the length of one
// registration; the host keeps its own copy. A missing file gives an empty
// bitmap.
class AutoBitmap {
public:
    explicit AutoBitmap(const String& file) {
        if (const HostApi* t = hostTable()) bitmap_ = t->bitmapLoad(t->context, file);
    }
    ~AutoBitmap() {
        const HostApi* t = hostTable();
        if (t && bitmap_) t->bitmapFree(t->context, bitmap_);
    }
    AutoBitmap(const AutoBitmap&) = delete;
    AutoBitmap& operator=(const AutoBitmap&) = delete;

    operator BaseBitmap*() const { return bitmap_; }

private:
    BaseBitmap* bitmap_ = nullptr;
};

}  // namespace c4d
