#pragma once

#include <cstdint>

#include "HostObject.h"
#include "RecordArray.h"
#include "c4d/Hair.h"

namespace host {

// The hair library's guides: `count` guides of `points` points each, guide
// after guide, and one root per guide. Made by the host allocator
// ("HairGuides"); a hair object that takes them frees them with itself.
class HostHairGuides final : public c4d::HairGuides {
public:
    HostHairGuides(Allocator& allocator, int32_t count, int32_t points);

    // False when the arrays cannot be had.
    bool sized() const { return positions.count() == count_ * points_ && roots.count() == count_; }
    int32_t count() const { return count_; }
    int32_t points() const { return points_; }
    c4d::Vector* pointData() { return static_cast<c4d::Vector*>(positions.data()); }
    c4d::HairRoot* rootData() { return static_cast<c4d::HairRoot*>(roots.data()); }

    RecordArray positions;
    RecordArray roots;
    // The hair object holding the guides; null while none does.
    HostNode* hair = nullptr;

private:
    int32_t count_;
    int32_t points_;
};

// The hair object (Ohair): it links the tag that supplies its guides and the
// surface their roots lie on, and holds the guides last handed to it.
class HostHairObject final : public HostObjectNode<c4d::BaseObject> {
public:
    using HostObjectNode::HostObjectNode;
    ~HostHairObject() override;

    // Frees the guides held before, unless they are the same.
    void takeGuides(HostHairGuides* g);
    HostHairGuides* guides() const { return guides_; }

private:
    HostHairGuides* guides_ = nullptr;
};

// The library record behind LIBRARY_HAIR (HairLibrary.cpp).
const c4d::HairLibrary& hairLibrary();

}  // namespace host
