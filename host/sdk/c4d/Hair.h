#pragma once

#include <cstddef>

#include "c4d/BaseObject.h"
#include "c4d/C4DLibrary.h"
#include "c4d/HostApi.h"
#include "c4d/Matrix.h"
#include "c4d/Vector.h"

// The host's hair system: the hair object, its guides and the hair library
// that holds them.
namespace c4d {

class BaseDocument;
class BaseTag;

inline constexpr Long Ohair = 1017305;
inline constexpr Long LIBRARY_HAIR = 1018173;
// Sent by the hair object to the tag that supplies its guides; the data is
// a HairHookMessage.
inline constexpr Long MSG_HAIR_GUIDE_HOOK = 1018952;
// Links of the hair object: the tag that supplies its guides and the
// surface its roots lie on.
inline constexpr Long HAIR_GUIDE_SOURCE = 1000;
inline constexpr Long HAIR_ROOT_SURFACE = 1001;

// What a guide hook answers for: 0 reads settings, 1 makes guides.
inline constexpr Long HAIR_PHASE_SETTINGS = 0;
inline constexpr Long HAIR_PHASE_GUIDES = 1;

// A root on a polygon of the hair object's surface: polygon index, kind
// HAIR_ROOT_POLYGON, and the coordinates (r1, r2) in the polygon.
inline constexpr Long HAIR_ROOT_POLYGON = 2;
struct HairRoot {
    Long polygon = 0;
    Long kind = 0;
    Real r1 = 0.0;
    Real r2 = 0.0;
    UChar reserved[48] = {};
};
static_assert(sizeof(HairRoot) == 72, "a hair root record is 72 bytes");
static_assert(offsetof(HairRoot, kind) == 4 && offsetof(HairRoot, r1) == 8 && offsetof(HairRoot, r2) == 16,
              "a hair root record holds polygon, kind, r1 and r2 in that order");

// The guides of one hair object: the library's own type, known to the
// plug-in only by pointer.
class HairGuides {
protected:
    HairGuides() = default;
    ~HairGuides() = default;
};

// The function a guide hook hands the hair object: (document, the tag, the
// hair object, two reserved pointers, phase). Phase 1 answers the guides.
using HairGuideFunction = void*(BaseDocument* doc, BaseTag* tag, BaseObject* hair, void* reserved1,
                                void* reserved2, Long phase);

// The record a tag hands the hair object: a header (version, size), then
// the function.
inline constexpr Long HAIR_GUIDE_HOOK_VERSION = 1000;
struct HairGuideHook {
    Long version = HAIR_GUIDE_HOOK_VERSION;
    Long size = 128;
    UChar reserved1[40] = {};
    HairGuideFunction* generate = nullptr;
    UChar reserved2[72] = {};
};
static_assert(sizeof(HairGuideHook) == 128, "a guide hook record is 128 bytes");
static_assert(offsetof(HairGuideHook, size) == 4 && offsetof(HairGuideHook, generate) == 48,
              "a guide hook record holds its size at byte 4 and its function at byte 48");

// The data of MSG_HAIR_GUIDE_HOOK: the tag answers by pointing `hook` at
// its record, which must live as long as the tag.
struct HairHookMessage {
    Long version = HAIR_GUIDE_HOOK_VERSION;
    Long reserved = 0;
    BaseObject* hair = nullptr;
    HairGuideHook* hook = nullptr;
};
static_assert(offsetof(HairHookMessage, hook) == 16, "the hook pointer of the message data is at byte 16");

// The hair library's record (LIBRARY_HAIR), its head first so that a
// library found by id reads as this record. Guides hold `count` guides of
// `points` points each, guide after guide.
struct HairLibrary {
    C4DLibrary head;
    HairGuides* (*allocGuides)(HostContext*, Long count, Long segments);
    void (*freeGuides)(HostContext*, HairGuides* guides);
    // The hair object takes the guides (a copy of them with `clone`).
    Bool (*setGuides)(HostContext*, BaseObject* hair, HairGuides* guides, Bool clone);
    HairGuides* (*getGuides)(HostContext*, BaseObject* hair);
    Vector* (*points)(HostContext*, HairGuides* guides);
    Long (*guideCount)(HostContext*, HairGuides* guides);
    Long (*pointCount)(HostContext*, HairGuides* guides);
    Bool (*setRoot)(HostContext*, HairGuides* guides, Long guide, const HairRoot& root, Bool local);
    // Position and normal of a guide's root on the hair object's surface;
    // with `world` in world space.
    Bool (*rootData)(HostContext*, HairGuides* guides, Long guide, Vector* position, Vector* normal,
                     Vector* tangent, Vector* bitangent, Bool world, Bool deformed);
    Bool (*rootAxis)(HostContext*, HairGuides* guides, Long guide, Matrix* axis, Bool world, Bool deformed,
                     Bool transformed, Bool normalised);
};

// The hair library of the host, reached once; every call fails, answering
// null or false, while it is absent.
class HairLib {
public:
    HairLib() {
        table_ = hostTable();
        if (table_) {
            library_ = reinterpret_cast<const HairLibrary*>(
                table_->findLibrary(table_->context, LIBRARY_HAIR, static_cast<Long>(sizeof(HairLibrary))));
        }
    }
    Bool Present() const { return library_ != nullptr; }

    HairGuides* AllocGuides(Long count, Long segments) const {
        return library_ ? library_->allocGuides(table_->context, count, segments) : nullptr;
    }
    void FreeGuides(HairGuides*& guides) const {
        if (library_ && guides) library_->freeGuides(table_->context, guides);
        guides = nullptr;
    }
    Bool SetGuides(BaseObject* hair, HairGuides* guides, Bool clone) const {
        return library_ && library_->setGuides(table_->context, hair, guides, clone);
    }
    HairGuides* GetGuides(BaseObject* hair) const {
        return library_ ? library_->getGuides(table_->context, hair) : nullptr;
    }
    Vector* GetPoints(HairGuides* guides) const {
        return library_ ? library_->points(table_->context, guides) : nullptr;
    }
    Long GetGuideCount(HairGuides* guides) const {
        return library_ ? library_->guideCount(table_->context, guides) : 0;
    }
    Long GetPointCount(HairGuides* guides) const {
        return library_ ? library_->pointCount(table_->context, guides) : 0;
    }
    Bool SetRoot(HairGuides* guides, Long guide, const HairRoot& root, Bool local) const {
        return library_ && library_->setRoot(table_->context, guides, guide, root, local);
    }
    Bool GetRootData(HairGuides* guides, Long guide, Vector* position, Vector* normal, Vector* tangent,
                     Vector* bitangent, Bool world, Bool deformed) const {
        return library_ &&
               library_->rootData(table_->context, guides, guide, position, normal, tangent, bitangent, world, deformed);
    }
    Bool GetRootAxis(HairGuides* guides, Long guide, Matrix* axis, Bool world, Bool deformed, Bool transformed,
                     Bool normalised) const {
        return library_ &&
               library_->rootAxis(table_->context, guides, guide, axis, world, deformed, transformed, normalised);
    }

private:
    const HostApi* table_ = nullptr;
    const HairLibrary* library_ = nullptr;
};

}  // namespace c4d
