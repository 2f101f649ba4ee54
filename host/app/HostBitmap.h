#pragma once

#include "Picture.h"
#include "c4d/BaseBitmap.h"

namespace host {

// A bitmap the host hands out (AutoBitmap, BaseBitmap::Alloc); it
// remembers its file. Init reads TGA files (TgaFile.h) and records what it
// opened and read.
class HostBitmap final : public c4d::BaseBitmap {
public:
    HostBitmap(c4d::HostContext* owner, Picture picture) : owner_(owner), picture_(std::move(picture)) {}
    ~HostBitmap() override = default;

    c4d::Long Init(const c4d::Filename& name, c4d::Long frame, c4d::Bool* ismovie) override;
    c4d::Long GetChannelCount() const override { return alphaChannels_; }

    c4d::Long GetBw() const override { return picture_.width; }
    c4d::Long GetBh() const override { return picture_.height; }
    void GetPixel(c4d::Long x, c4d::Long y, c4d::UChar* r, c4d::UChar* g, c4d::UChar* b) const override {
        c4d::UChar rgb[3] = {0, 0, 0};
        if (x >= 0 && y >= 0 && x < picture_.width && y < picture_.height) {
            const size_t at = (static_cast<size_t>(y) * picture_.width + x) * 4;
            for (int k = 0; k < 3; ++k) rgb[k] = picture_.rgba[at + k];
        }
        if (r) *r = rgb[0];
        if (g) *g = rgb[1];
        if (b) *b = rgb[2];
    }

    c4d::HostContext* owner() const { return owner_; }
    const Picture& picture() const { return picture_; }

private:
    c4d::HostContext* owner_;
    Picture picture_;
    c4d::Long alphaChannels_ = 0;
};

}  // namespace host
