/*
 * Joins the interface classes for objects and tags to the host's nodes. The templates add one
 * layer each: HostObjectNode answers what all objects share, HostPointNode adds resizing,
 * HostTagNode and HostRecordTag do the same for tags, and the final classes pick the interface
 * class. Most overrides only turn interface pointers into HostNode pointers, call a free function
 * that knows nothing of the interface class, and cast the answer back. A null pointer passes
 * through these casts as null. Blocks belong to the host's allocator, so a node ends through
 * destroySelf rather than delete.
 */
#pragma once

#include <cmath>
#include <optional>

#include "Host.h"
#include "HostNode.h"
#include "RecordArray.h"
#include "c4d/BaseDocument.h"
#include "c4d/BaseMaterial.h"
#include "c4d/BaseObject.h"
#include "c4d/HierarchyHelp.h"
#include "c4d/LineObject.h"
#include "c4d/PolygonObject.h"
#include "c4d/SelectionTag.h"
#include "c4d/SplineObject.h"
#include "c4d/TextureTag.h"
#include "c4d/UVWTag.h"

namespace c4d {
class ObjectData;
}

namespace host {

// The object operations behind every object class (HostObjects.cpp).
c4d::Long objectInfo(HostNode& object);
HostNode* findTag(const HostNode& object, int32_t type, int32_t nr);
// Puts the tag on the object by the host's tag order.
void placeTag(HostNode& object, HostNode& tag, HostNode* pred);
HostNode* makeTag(HostNode& object, int32_t type, HostNode* pred);
HostNode* makeVariableTag(HostNode& object, int32_t type, int32_t count, HostNode* pred);
bool setPhong(HostNode& object, bool on, bool angleLimit, double angle);
c4d::Matrix worldMatrix(const HostNode& object);
HostNode* documentOf(const HostNode& node);
c4d::SplineObject* realSpline(HostNode& object);
// Resizes a point object's arrays and the tags that follow them.
bool resizePointObject(HostNode& object, int32_t points, int32_t second);
bool copyTagsFiltered(HostNode& from, HostNode* to, int32_t visible, int32_t variable, int32_t hierarchical);

// A generator's view of its cache and inputs (GeneratorInputs.cpp).
bool isDirty(const HostNode& object, int32_t flags);
bool checkCache(const HostNode& generator, const c4d::HierarchyHelp* hh);
void addDependence(HostNode& generator, HostNode* object);
void touchDependences(HostNode& generator);
void touch(HostNode& object);
c4d::BaseObject* hierarchyClone(HostNode& generator, HostNode* child, bool* dirty);
c4d::LineObject* virtualLine(HostNode& generator, HostNode* child, const c4d::HierarchyHelp* hh, bool* dirty);
// The plug-in data of a plug-in generator, else null (Evaluation.cpp).
c4d::ObjectData* generatorData(HostNode& object);
// The world matrix through parents and, above a cache root, its generator.
c4d::Matrix worldMatrixThroughCaches(const HostNode& object);

// Notes "<what> <type> <name>" in the recorder's misuses.
void recordMisuse(const HostNode& node, const char* what);

// The tag operations (HostTags.cpp).
c4d::Long tagInfo(const HostNode& tag);
// The record size of a variable tag type, 0 for other types.
size_t recordSize(int32_t type);

// What a clone of an object takes over: the matrix and the display modes.
inline void copyObjectState(const HostNode& from, HostNode& to) {
    // Dirty counters and dependence lists are left out, so the target keeps its own counts.
    to.ml = from.ml;
    to.state.editorMode = from.state.editorMode;
    to.state.renderMode = from.state.renderMode;
}

// Frees a node made by the allocator, whatever its final class.
template <class Self>
void destroyBlock(Self* self, Allocator& allocator) {
    // With several bases, self need not point at the start of the block; the cast to void* finds
    // the start of the complete object. It has to come before the destructor call, because
    // afterwards there is no object left to ask.
    void* block = dynamic_cast<void*>(self);
    // The destructor is virtual, so this runs the one of the final class, with all its members.
    self->~Self();
    allocator.release(block);
}

// Base is the interface class to implement. As it is a template parameter, inherited members are
// reached through this->.
template <class Base>
class HostObjectNode : public HostListNode<Base> {
public:
    HostObjectNode(Host& host, int32_t type, c4d::HostContext* owner)
        : HostListNode<Base>(host, NodeKind::Object, type, owner) {}
    void destroySelf() override;

    c4d::Long GetInfo() override { return objectInfo(*this); }
    c4d::BaseTag* GetFirstTag() override { return tag(this->first(NodeList::Tags)); }
    c4d::BaseTag* GetTag(c4d::Long type, c4d::Long nr) override { return tag(findTag(*this, type, nr)); }
    void KillTag(c4d::Long type, c4d::Long nr) override;
    // A null tag, or one that is not a host node, is ignored. A null pred is handed on and leaves
    // the place to placeTag.
    void InsertTag(c4d::BaseTag* t, c4d::BaseTag* pred) override {
        if (HostNode* n = HostNode::from(t)) placeTag(*this, *n, HostNode::from(pred));
    }
    c4d::BaseTag* MakeTag(c4d::Long type, c4d::BaseTag* pred) override {
        return tag(makeTag(*this, type, HostNode::from(pred)));
    }
    // Null when no tag was made or when the tag made is not a VariableTag.
    c4d::VariableTag* MakeVariableTag(c4d::Long type, c4d::Long count, c4d::BaseTag* pred) override {
        return dynamic_cast<c4d::VariableTag*>(tag(makeVariableTag(*this, type, count, HostNode::from(pred))));
    }
    c4d::Bool SetPhong(c4d::Bool on, c4d::Bool angleLimit, c4d::Real angle) override {
        return setPhong(*this, on, angleLimit, angle);
    }
    c4d::Matrix GetMl() override { return this->ml; }
    // Counts as a matrix change even when the new matrix equals the old one.
    void SetMl(const c4d::Matrix& m) override {
        this->ml = m;
        ++this->state.dirty.matrix;
    }
    c4d::Matrix GetMg() override { return worldMatrix(*this); }
    // World is parent world times local, so the local matrix is the inverse of the parent's world
    // matrix times m. With the parent moved 10 along x and m at x = 15, the local offset is 5 if
    // neither is turned or scaled. Without a parent object, m is the local matrix itself. Going
    // through SetMl keeps the matrix counter right.
    void SetMg(const c4d::Matrix& m) override {
        const HostNode* p = this->parent();
        SetMl(p ? !worldMatrix(*p) * m : m);
    }
    void SetDirty(c4d::Long flags) override { this->state.dirty.bump(flags); }
    c4d::ULong GetDirty(c4d::Long flags) override { return this->state.dirty.sum(flags); }
    c4d::Bool IsDirty(c4d::Long flags) override { return isDirty(*this, flags); }
    c4d::Bool CheckCache(c4d::HierarchyHelp* hh) override { return checkCache(*this, hh); }
    // Empties only the pending list. The committed one stays, so that CompareDependenceList can
    // hold the new inputs against the old; call this before the first AddDependence of a build,
    // and compare after the last.
    void NewDependenceList() override { this->state.generator.pending.clear(); }
    void AddDependence(c4d::HierarchyHelp* hh, c4d::BaseObject* op) override {
        (void)hh;
        addDependence(*this, HostNode::from(op));
    }
    c4d::Bool CompareDependenceList() override {
        return this->state.generator.pending == this->state.generator.committed;
    }
    void TouchDependenceList() override { touchDependences(*this); }
    void Touch() override { touch(*this); }
    c4d::BaseObject* GetHierarchyClone(c4d::HierarchyHelp* hh, c4d::BaseObject* child, c4d::Long flags,
                                       c4d::Bool* dirty, c4d::AliasTrans* trans) override {
        (void)hh;
        (void)flags;
        (void)trans;
        return hierarchyClone(*this, HostNode::from(child), dirty);
    }
    // The line comes from virtualLine; keepSpline and recurse have no effect on it.
    c4d::LineObject* GetVirtualLineObject(c4d::BaseObject* child, c4d::HierarchyHelp* hh, const c4d::Matrix& mloc,
                                          c4d::Bool keepSpline, c4d::Bool recurse, c4d::Matrix* mres,
                                          c4d::Bool* dirty) override {
        (void)keepSpline;
        (void)recurse;
        // The matrix is handed back unchanged, even when no line results; callers that do not want
        // it pass null.
        if (mres) *mres = mloc;
        return virtualLine(*this, HostNode::from(child), hh, dirty);
    }
    c4d::Bool CopyTagsTo(c4d::BaseObject* dest, c4d::Long visible, c4d::Long variable, c4d::Long hierarchical,
                         c4d::AliasTrans* trans) override {
        (void)trans;
        return copyTagsFiltered(*this, HostNode::from(dest), visible, variable, hierarchical);
    }
    // The display modes are plain values: setting one moves no dirty counter.
    c4d::Long GetEditorMode() override { return this->state.editorMode; }
    void SetEditorMode(c4d::Long mode) override { this->state.editorMode = mode; }
    c4d::Long GetRenderMode() override { return this->state.renderMode; }
    void SetRenderMode(c4d::Long mode) override { this->state.renderMode = mode; }
    c4d::BaseObject* GetCache() override { return object(this->cache()); }
    c4d::BaseObject* GetCacheParent() override { return object(this->cacheParent()); }
    c4d::BaseDocument* GetDocument() override;
    c4d::SplineObject* GetRealSpline() override { return realSpline(*this); }

    // Cannot fail, as only plain values are copied. A class that holds more of its own has to
    // override this, or its clones lose that part.
    bool copyStateTo(HostNode& to) const override {
        copyObjectState(*this, to);
        return true;
    }

protected:
    // A HostNode is not itself an interface object, so the cast goes by way of listNode. The
    // answer is null for a null node and for one of another class.
    static c4d::BaseTag* tag(HostNode* n) { return n ? dynamic_cast<c4d::BaseTag*>(n->listNode()) : nullptr; }
    static c4d::BaseObject* object(HostNode* n) {
        return n ? dynamic_cast<c4d::BaseObject*>(n->listNode()) : nullptr;
    }
};

// Polygon, spline and line objects: their arrays live in data tags.
template <class Base>
class HostPointNode : public HostObjectNode<Base> {
public:
    using HostObjectNode<Base>::HostObjectNode;

protected:
    // The arrays are not members here, so the tags that carry them must be resized along with the
    // object; resizePointObject does both.
    c4d::Bool ResizeData(c4d::Long points, c4d::Long second) override {
        return resizePointObject(*this, points, second);
    }
    void noteMisuse(const char* what) override { recordMisuse(*this, what); }
};

// Adds nothing to the shared layer: an object with no point arrays of its own.
class HostObject final : public HostObjectNode<c4d::BaseObject> {
public:
    using HostObjectNode::HostObjectNode;
};

class HostPolygonObject final : public HostPointNode<c4d::PolygonObject> {
public:
    using HostPointNode::HostPointNode;
};

class HostLineObject final : public HostPointNode<c4d::LineObject> {
public:
    using HostPointNode::HostPointNode;
};

// A lattice (FFD): a point object whose points are the grid's; the
// stand-in host deforms nothing with it.
class HostLatticeObject final : public HostPointNode<c4d::PointObject> {
public:
    using HostPointNode::HostPointNode;
};

// A circle or an arc, as the spline form of a primitive carries it: the line
// of such a spline follows the exact curve.
struct ArcShape {
    double radius = 0.0;
    double start = 0.0;  // radians
    // Radians, like start.
    double end = 0.0;
    int32_t plane = 0;   // 0 XY, 1 ZY, 2 XZ
    bool closed = false;

    // The point at the angle, in the shape's plane.
    c4d::Vector at(double angle) const {
        // For radius 100 and angle 0, c is 100 and s is 0: plane 0 gives (100, 0, 0), plane 1
        // gives (0, 0, 100) and plane 2 gives (100, 0, 0). A quarter turn further, planes 0 and 1
        // both give (0, 100, 0) and plane 2 gives (0, 0, 100), up to rounding. The angle is not
        // held to start and end.
        const double c = radius * std::cos(angle);
        const double s = radius * std::sin(angle);
        if (plane == 1) return c4d::Vector(0.0, s, c);
        if (plane == 2) return c4d::Vector(c, 0.0, s);
        // Any plane value other than 1 and 2 ends up here, as XY.
        return c4d::Vector(c, s, 0.0);
    }
};

// Besides its arrays, which live in tags, a spline can hold an exact curve. That curve is a
// member, so copying tags does not carry it over and copyStateTo is overridden.
class HostSplineObject final : public HostPointNode<c4d::SplineObject> {
public:
    using HostPointNode::HostPointNode;
    c4d::LineObject* GetLineObject(c4d::BaseDocument* doc, c4d::Real lod, c4d::BaseThread* thread) override;
    bool copyStateTo(HostNode& to) const override;

    // Empty for a spline that stands for no circle or arc.
    std::optional<ArcShape> shape;
};

// The tag counterpart of HostObjectNode: it fixes the kind to Tag and finds the object through the
// list the tag is in.
template <class Base>
class HostTagNode : public HostListNode<Base> {
public:
    HostTagNode(Host& host, int32_t type, c4d::HostContext* owner)
        : HostListNode<Base>(host, NodeKind::Tag, type, owner) {}
    void destroySelf() override;

    c4d::BaseObject* GetObject() override {
        // Only membership in a Tags list makes the owner the tag's object; a loose tag has none
        // and gives null.
        HostNode* o = this->list() == NodeList::Tags ? this->up() : nullptr;
        return o ? dynamic_cast<c4d::BaseObject*>(o->listNode()) : nullptr;
    }
    c4d::Long GetInfo() override { return tagInfo(*this); }
};

class HostTag final : public HostTagNode<c4d::BaseTag> {
public:
    using HostTagNode::HostTagNode;
};

class HostTextureTag final : public HostTagNode<c4d::TextureTag> {
public:
    using HostTagNode::HostTagNode;
};

// A tag whose content is an array of equal records. Base decides which interface the array is seen
// through.
template <class Base>
class HostRecordTag final : public HostTagNode<Base> {
public:
    // The record size follows from the type and is set once, when the tag is made; a type that is
    // not a variable tag gets size 0.
    HostRecordTag(Host& host, int32_t type, c4d::HostContext* owner);
    c4d::Long GetDataCount() const override { return records.count(); }
    const void* GetDataAddressR() const override { return records.data(); }
    // Gives the same address as the read access. Asking for it moves no dirty counter, so a caller
    // that writes must report the change itself.
    void* GetDataAddressW() override { return records.data(); }
    bool copyStateTo(HostNode& to) const override {
        // The cast succeeds only for the same Base, so a variable tag never copies its records
        // into a UVW tag. False means either a target of another class or an assign that failed.
        auto* t = dynamic_cast<HostRecordTag*>(&to);
        return t && t->records.assign(records);
    }

    RecordArray records;

protected:
    void noteMisuse(const char* what) const override { recordMisuse(*this, what); }
};
using HostVariableTag = HostRecordTag<c4d::VariableTag>;
using HostUVWTag = HostRecordTag<c4d::UVWTag>;

// Holds its selection by value, so the pointer from GetBaseSelect is good only as long as the tag
// lives.
class HostSelectionTag final : public HostTagNode<c4d::SelectionTag> {
public:
    using HostTagNode::HostTagNode;
    c4d::BaseSelect* GetBaseSelect() override { return &select; }
    bool copyStateTo(HostNode& to) const override {
        // A target of another class is left as it is, and the answer is still true, unlike in
        // HostRecordTag.
        if (auto* t = dynamic_cast<HostSelectionTag*>(&to)) t->select = select;
        return true;
    }

    c4d::BaseSelect select;
};

// The records of a variable tag, null for other nodes.
RecordArray* recordsOf(HostNode* tag);

template <class Base>
void HostObjectNode<Base>::destroySelf() {
    // Nothing may touch the node after this call, as its block is back with the allocator.
    destroyBlock(this, this->host_.allocator);
}

template <class Base>
void HostObjectNode<Base>::KillTag(c4d::Long type, c4d::Long nr) {
    // Finding no such tag is not an error; nothing happens then.
    if (HostNode* t = findTag(*this, type, nr)) {
        // Taken out first, so the object's list no longer reaches the tag when it is destroyed,
        // and its tags counter goes up.
        t->unlink();
        this->host_.destroyNode(t);
    }
}

template <class Base>
c4d::BaseDocument* HostObjectNode<Base>::GetDocument() {
    // Null when the object belongs to no document.
    HostNode* d = documentOf(*this);
    return d ? dynamic_cast<c4d::BaseDocument*>(d->listNode()) : nullptr;
}

template <class Base>
void HostTagNode<Base>::destroySelf() {
    destroyBlock(this, this->host_.allocator);
}

template <class Base>
HostRecordTag<Base>::HostRecordTag(Host& host, int32_t type, c4d::HostContext* owner)
    : HostTagNode<Base>(host, type, owner), records(host.allocator, recordSize(type)) {}

}  // namespace host
