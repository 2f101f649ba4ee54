/*
 * Fills and reads one polygon object in two stages: appendSize raises the used counts and makes
 * room, then the setters write by index into the arrays. The used counts and the object's own
 * counts run side by side, and the point and polygon setters test an index against both, since a
 * failed resize leaves the used counts ahead. Readers test the object's counts alone, so before
 * finish they also answer spare elements. releaseObject runs finish first and then forgets the
 * object, its tags and the counts.
 */
#include "C4dPolygonMesh.h"

#include <algorithm>
#include <limits>

#include "AxisConversion.h"
#include "c4d/General.h"
#include "c4d/Ids.h"

namespace {

// Used counts are kept as int32_t, so sums are formed in 64 bits and compared with this limit
// before they are narrowed.
constexpr int64_t kMaxCount = std::numeric_limits<int32_t>::max();

c4d::String number(uint32_t i) { return c4d::LongToString(static_cast<c4d::Long>(i)); }
c4d::String number(int32_t i) { return c4d::LongToString(i); }

sylvo::Vector plain(const c4d::Vector& v) { return sylvo::Vector(v.x, v.y, v.z); }
c4d::Vector plain(const sylvo::Vector& v) { return c4d::Vector(v.x, v.y, v.z); }

// The capacity for `needed` entries: unchanged while it holds them, else
// twice as large, or exactly what is needed when that is more.
int32_t grown(int32_t capacity, int64_t needed, bool* resize) {
    if (needed <= capacity) return capacity;
    *resize = true;
    // With capacity 100, a need of 101 gives 200 and a need of 350 gives 350. The doubled value is
    // capped at kMaxCount, so the cast cannot overflow for a need within that limit.
    return static_cast<int32_t>(std::max(std::min<int64_t>(2 * int64_t{capacity}, kMaxCount), needed));
}

}  // namespace

C4dPolygonMesh::C4dPolygonMesh(c4d::PolygonObject* object, bool owns) {
    wrap(object);
    // Set after wrap, which clears the flag; a null object is never owned.
    ownsObject_ = owns && object;
}

C4dPolygonMesh::~C4dPolygonMesh() {
    if (ownsObject_) c4d::PolygonObject::Free(object_);
}

void C4dPolygonMesh::wrap(c4d::PolygonObject* object) {
    // The object passed in must not be the one already owned, as that one is freed before the new
    // pointer is stored.
    if (ownsObject_) c4d::PolygonObject::Free(object_);
    object_ = object;
    uvwTag_ = nullptr;
    groupTags_.clear();
    ownsObject_ = false;
    // Everything in a wrapped object counts as used, so appendSize adds after its present elements
    // and finish has nothing to trim until then.
    usedPoints_ = object ? object->GetPointCount() : 0;
    usedPolygons_ = object ? object->GetPolygonCount() : 0;
}

bool C4dPolygonMesh::appendSize(uint32_t addPoints, uint32_t addPolygons, uint32_t* firstPoint,
                                uint32_t* firstPolygon) {
    const int64_t points = int64_t{usedPoints_} + addPoints;
    const int64_t polygons = int64_t{usedPolygons_} + addPolygons;
    if (points > kMaxCount || polygons > kMaxCount) return false;
    // New elements start at the old used count: with 8 points used and 8 in the object, adding 4
    // answers 8, raises the used count to 12 and grows the array to 16.
    if (firstPoint) *firstPoint = static_cast<uint32_t>(usedPoints_);
    if (firstPolygon) *firstPolygon = static_cast<uint32_t>(usedPolygons_);
    if (!object_) {
        object_ = c4d::PolygonObject::Alloc(static_cast<c4d::Long>(points), static_cast<c4d::Long>(polygons));
        // The used counts are still zero here, so a later call starts again from an empty mesh.
        if (!object_) {
            c4d::GePrint("Sylvo 5 ERROR: C4dPolygonMesh Memory Allocation failed!");
            return false;
        }
        ownsObject_ = true;
        // A null tag is tolerated: setTexturePolygon then skips the write and still answers true.
        uvwTag_ = static_cast<c4d::UVWTag*>(object_->MakeVariableTag(c4d::Tuvw, static_cast<c4d::Long>(polygons)));
        usedPoints_ = static_cast<int32_t>(points);
        usedPolygons_ = static_cast<int32_t>(polygons);
        return true;
    }
    bool resize = false;
    const int32_t pointCapacity = grown(object_->GetPointCount(), points, &resize);
    const int32_t polygonCapacity = grown(object_->GetPolygonCount(), polygons, &resize);
    // The counts advance even when the resize fails; the writer then stops.
    usedPoints_ = static_cast<int32_t>(points);
    usedPolygons_ = static_cast<int32_t>(polygons);
    // One flag serves both arrays, so growth in either resizes both, the other at its present
    // size.
    return !resize || object_->ResizeObject(pointCapacity, polygonCapacity);
}

bool C4dPolygonMesh::finish() {
    if (!object_) return false;
    if (object_->GetPointCount() == usedPoints_ && object_->GetPolygonCount() == usedPolygons_) return true;
    if (!object_->ResizeObject(usedPoints_, usedPolygons_)) return false;
    object_->Message(c4d::MSG_UPDATE);
    return true;
}

uint32_t C4dPolygonMesh::pointCount() const { return object_ ? static_cast<uint32_t>(object_->GetPointCount()) : 0; }

uint32_t C4dPolygonMesh::polygonCount() const {
    return object_ ? static_cast<uint32_t>(object_->GetPolygonCount()) : 0;
}

sylvo::Vector C4dPolygonMesh::getPoint(uint32_t index) const {
    // pointCount is 0 without an object, so this test also covers a null object_.
    if (index >= pointCount()) return sylvo::Vector();
    return toEngineVector(object_->GetPointR()[index]);
}

bool C4dPolygonMesh::setPoint(uint32_t index, const sylvo::Vector& point) {
    if (!object_ || index >= static_cast<uint32_t>(usedPoints_) || index >= pointCount()) {
        c4d::GePrint(c4d::String("Alarm Point ") + number(index));
        return false;
    }
    object_->GetPointW()[index] = toHostVector(point);
    return true;
}

sylvo::CPolygon C4dPolygonMesh::getPolygon(uint32_t index) const {
    if (index >= polygonCount()) return sylvo::CPolygon();
    const c4d::CPolygon& p = object_->GetPolygonR()[index];
    // The group is not read back from the selection tags; -1 is the value setPolygon takes as no
    // group.
    return sylvo::CPolygon{static_cast<uint32_t>(p.a), static_cast<uint32_t>(p.b), static_cast<uint32_t>(p.c),
                           static_cast<uint32_t>(p.d), -1};
}

bool C4dPolygonMesh::setPolygon(uint32_t index, const sylvo::CPolygon& p) {
    // The smaller count wins, and without an object it is 0, so no index fits.
    const uint32_t points = std::min(static_cast<uint32_t>(usedPoints_), pointCount());
    const bool indicesFit = p.a < points && p.b < points && p.c < points && p.d < points;
    if (!object_ || index >= static_cast<uint32_t>(usedPolygons_) || index >= polygonCount() || !indicesFit) {
        c4d::GePrint(c4d::String("Alarm CPolygon[") + number(index) + "] (" + number(p.a) + ", " + number(p.b) +
                     ", " + number(p.c) + ", " + number(p.d) + ")");
        return false;
    }
    object_->GetPolygonW()[index] =
        c4d::CPolygon(static_cast<c4d::Long>(p.a), static_cast<c4d::Long>(p.b), static_cast<c4d::Long>(p.c),
                      static_cast<c4d::Long>(p.d));
    if (p.group < 0) return true;
    // The lookup inserts a null entry for a new group and the reference fills it in place. When no
    // tag can be made the entry is erased, so the next polygon of the group tries again; the
    // polygon itself stays written although the answer is false.
    c4d::SelectionTag*& tag = groupTags_[p.group];
    if (!tag) tag = newSelection(number(p.group));
    if (!tag) {
        groupTags_.erase(p.group);
        return false;
    }
    tag->GetBaseSelect()->Select(static_cast<c4d::Long>(index));
    return true;
}

sylvo::TexturePolygon C4dPolygonMesh::getTexturePolygon(uint32_t index) const {
    if (!uvwTag_ || index >= polygonCount()) return sylvo::TexturePolygon();
    const c4d::UVWStruct uvw = uvwTag_->Get(static_cast<c4d::Long>(index));
    return sylvo::TexturePolygon{plain(uvw.a), plain(uvw.b), plain(uvw.c), plain(uvw.d)};
}

// Checked against the object rather than the tag: the UVW tag follows the
// object's polygon count, and its writes are bounded.
bool C4dPolygonMesh::setTexturePolygon(uint32_t index, const sylvo::TexturePolygon& t) {
    if (!object_ || index >= static_cast<uint32_t>(usedPolygons_) || index >= polygonCount()) {
        c4d::GePrint(c4d::String("TexturePolygon out of Bounds: ") + number(index));
        return false;
    }
    if (uvwTag_) uvwTag_->Set(static_cast<c4d::Long>(index), c4d::UVWStruct{plain(t.a), plain(t.b), plain(t.c), plain(t.d)});
    return true;
}

c4d::SelectionTag* C4dPolygonMesh::newSelection(const c4d::String& name) {
    auto* tag = static_cast<c4d::SelectionTag*>(object_->MakeTag(c4d::Tpolygonselection));
    if (!tag) return nullptr;
    tag->SetName(name);
    tag->GetBaseSelect()->DeselectAll();
    return tag;
}

bool C4dPolygonMesh::setSelection(const std::string& name, const std::set<uint32_t>& polygons) {
    if (!object_) return false;
    c4d::String wanted;
    wanted.SetCString(name.data(), static_cast<c4d::Long>(name.size()));
    c4d::SelectionTag* tag = nullptr;
    // The first polygon selection with the name wins. The name "3" therefore finds the tag
    // setPolygon made for group 3, and both add to one selection.
    for (c4d::BaseTag* t = object_->GetFirstTag(); t && !tag; t = t->GetNext()) {
        if (t->GetType() == c4d::Tpolygonselection && t->GetName() == wanted) tag = static_cast<c4d::SelectionTag*>(t);
    }
    if (!tag) tag = newSelection(wanted);
    if (!tag) return false;
    const uint32_t count = polygonCount();
    for (uint32_t j : polygons) {
        // The set is in ascending order, so the first index out of range ends the loop: with 4
        // polygons, {1, 3, 7, 9} selects 1 and 3 and still answers true.
        if (j >= count) break;
        tag->GetBaseSelect()->Select(static_cast<c4d::Long>(j));
    }
    return true;
}

c4d::PolygonObject* C4dPolygonMesh::releaseObject() {
    // When the trim fails, the mesh keeps the object and its ownership, and the caller gets null.
    if (!finish()) return nullptr;
    c4d::PolygonObject* object = object_;
    object_ = nullptr;
    uvwTag_ = nullptr;
    groupTags_.clear();
    usedPoints_ = usedPolygons_ = 0;
    ownsObject_ = false;
    return object;
}
