// Joining converted copies into polygon objects: mergeHierarchy with the
// tag test and the geometry append it uses.
#include <algorithm>

#include "CopyPlacement.h"
#include "SylvoTag.h"
#include "c4d/AliasTrans.h"
#include "c4d/BaseDocument.h"
#include "c4d/Ids.h"
#include "c4d/PolygonObject.h"
#include "c4d/SelectionTag.h"
#include "c4d/TextureTag.h"
#include "c4d/UVWTag.h"

namespace {

// Null gives false, which is what ends the loop in skipSylvoTags at the end of a tag list.
bool isSylvoTag(const c4d::BaseTag* t) { return t && t->GetType() == SylvoTag::ID; }

// Tags that also act on the objects below their owner; a Sylvo tag is left out whatever its flags
// say.
bool inheritable(c4d::BaseTag* t) { return (t->GetInfo() & c4d::TAG_HIERARCHICAL) && !isSylvoTag(t); }

// Same type, equal containers and, for texture tags, the same material.
bool sameTag(c4d::BaseTag* a, c4d::BaseTag* b) {
    // The types are compared first, so the casts below are reached only when both are texture
    // tags.
    if (a->GetType() != b->GetType() || !(*a->GetDataInstance() == *b->GetDataInstance())) return false;
    return a->GetType() != c4d::Ttexture ||
           static_cast<c4d::TextureTag*>(a)->GetMaterial() == static_cast<c4d::TextureTag*>(b)->GetMaterial();
}

c4d::BaseTag* skipSylvoTags(c4d::BaseTag* t) {
    while (isSylvoTag(t)) t = t->GetNext();
    return t;
}

c4d::SelectionTag* selectionNamed(c4d::BaseObject* object, const c4d::String& name) {
    for (c4d::BaseTag* t = object->GetFirstTag(); t; t = t->GetNext()) {
        if (t->GetType() == c4d::Tpolygonselection && t->GetName().Compare(name) == 0) {
            return static_cast<c4d::SelectionTag*>(t);
        }
    }
    return nullptr;
}

// Carries the polygon selections over by name after an append: source polygon j is target polygon
// q0 + j. With q0 = 6, a selected source polygon 2 selects target polygon 8. Selections that only
// the target has are not touched.
void copySelections(c4d::BaseObject* source, c4d::BaseObject* target, c4d::Long q0, c4d::Long polygons) {
    for (c4d::BaseTag* t = source->GetFirstTag(); t; t = t->GetNext()) {
        if (t->GetType() != c4d::Tpolygonselection) continue;
        c4d::SelectionTag* into = selectionNamed(target, t->GetName());
        if (!into) {
            into = static_cast<c4d::SelectionTag*>(target->MakeTag(c4d::Tpolygonselection, nullptr));
            // A tag that cannot be made costs this one selection; the others are still copied.
            if (!into) continue;
            into->SetName(t->GetName());
            into->GetBaseSelect()->DeselectAll();
        }
        c4d::BaseSelect* from = static_cast<c4d::SelectionTag*>(t)->GetBaseSelect();
        c4d::BaseSelect* to = into->GetBaseSelect();
        for (c4d::Long j = 0; j < polygons; ++j) {
            if (from->IsSelected(j)) {
                to->Select(q0 + j);
            } else {
                to->Deselect(q0 + j);
            }
        }
    }
}

// A copy of tag in front of object's tags, its links carried over; false
// when the clone or its translator fails.
bool insertTranslatedClone(c4d::HierarchyHelp* hh, c4d::BaseTag* tag, c4d::BaseObject* object) {
    // The order matters: the translator is set up before the clone, notes the links while cloning,
    // and redirects them in Translate. It is freed on success and failure alike.
    c4d::AliasTrans* trans = c4d::AliasTrans::Alloc();
    if (!trans) return false;
    bool ok = trans->Init(hh ? hh->GetDocument() : nullptr);
    auto* copy = ok ? static_cast<c4d::BaseTag*>(tag->GetClone(c4d::COPYFLAGS_0, trans)) : nullptr;
    if (copy) {
        trans->Translate(true);
        object->InsertTag(copy, nullptr);
    }
    c4d::AliasTrans::Free(trans);
    return copy != nullptr;
}

// A polygon object for object's geometry under target, made from object
// without its children; false when something cannot be made.
bool newPolygonChild(c4d::HierarchyHelp* hh, c4d::BaseObject* object, c4d::BaseObject* target,
                     const std::vector<c4d::BaseTag*>& tags, int32_t editorMode, const c4d::Matrix& M,
                     int32_t renderMode) {
    auto* fresh = static_cast<c4d::BaseObject*>(object->GetClone(c4d::COPYFLAGS_NO_HIERARCHY, nullptr));
    if (!fresh) return false;
    // M is applied to the points below, so the clone's own matrix must be the identity or the
    // placement would count twice.
    fresh->SetMl(c4d::Matrix());
    fresh->KillTag(SylvoTag::ID, 0);
    // Each clone goes in front of the one before: inherited tags A, B end up as B, A, followed by
    // the object's own tags. Until the insertion under target the new object belongs to this
    // function, so a failure has to free it.
    for (c4d::BaseTag* t : tags) {
        if (!insertTranslatedClone(hh, t, fresh)) {
            c4d::BaseObject::Free(fresh);
            return false;
        }
    }
    fresh->SetEditorMode(editorMode);
    fresh->SetRenderMode(renderMode);
    auto* poly = static_cast<c4d::PolygonObject*>(fresh);
    c4d::Vector* points = poly->GetPointW();
    for (c4d::Long i = 0; points && i < poly->GetPointCount(); ++i) points[i] = M * points[i];
    fresh->Message(c4d::MSG_UPDATE);
    fresh->InsertUnderLast(target);
    return true;
}

}  // namespace

// Walks both tag lists side by side. Tags of the same type must be equal; where the types differ,
// the target's tag must be one of the inherited ones. Example: the object has Phong, inherits
// Texture, and the target holds Texture, Phong. Texture is matched as inherited (matches = 1),
// Phong equals Phong, both lists end, and the answer is true.
bool tagsCompatible(c4d::BaseObject* object, c4d::BaseObject* target, const std::vector<c4d::BaseTag*>& tags) {
    c4d::BaseTag* a = object->GetFirstTag();
    c4d::BaseTag* b = target->GetFirstTag();
    size_t matches = 0;
    while (a && b) {
        a = skipSylvoTags(a);
        b = skipSylvoTags(b);
        if (!a || !b) break;
        if (a->GetType() == b->GetType()) {
            if (!sameTag(a, b)) return false;
            a = a->GetNext();
            b = b->GetNext();
            continue;
        }
        auto inherited = std::find_if(tags.begin(), tags.end(), [&](c4d::BaseTag* t) { return sameTag(t, b); });
        if (inherited == tags.end()) return false;
        ++matches;
        b = b->GetNext();
    }
    // The count keeps an object from joining a target that lacks one of its inherited tags.
    return !a && !b && matches == tags.size();
}

bool copyPolygonTags(c4d::BaseObject* source, c4d::BaseObject* target, const c4d::Matrix& M) {
    if (!source || !target) return false;
    auto* from = static_cast<c4d::PolygonObject*>(source);
    auto* to = static_cast<c4d::PolygonObject*>(target);
    // Read before the resize: the old counts are the offsets at which the new points and polygons
    // start.
    const c4d::Long p0 = to->GetPointCount(), q0 = to->GetPolygonCount();
    const c4d::Long points = from->GetPointCount(), polygons = from->GetPolygonCount();
    if (!to->ResizeObject(p0 + points, q0 + polygons)) return false;
    // The arrays are fetched after the resize, since resizing can move them.
    const c4d::Vector* sp = from->GetPointR();
    c4d::Vector* tp = to->GetPointW();
    for (c4d::Long i = 0; i < points; ++i) tp[p0 + i] = M * sp[i];
    auto* sourceUvw = static_cast<c4d::UVWTag*>(source->GetTag(c4d::Tuvw, 0));
    auto* targetUvw = static_cast<c4d::UVWTag*>(target->GetTag(c4d::Tuvw, 0));
    if (sourceUvw && !targetUvw) {
        // Made for the full new count, because source entry j is written to q0 + j.
        targetUvw = static_cast<c4d::UVWTag*>(target->MakeVariableTag(c4d::Tuvw, q0 + polygons, nullptr));
    }
    const c4d::CPolygon* sq = from->GetPolygonR();
    c4d::CPolygon* tq = to->GetPolygonW();
    for (c4d::Long j = 0; j < polygons; ++j) {
        const c4d::CPolygon& q = sq[j];
        // Point indices move by the old point count: with p0 = 8, polygon (0, 1, 2, 3) becomes (8,
        // 9, 10, 11). A triangle, with c equal to d, stays one.
        tq[q0 + j] = c4d::CPolygon(q.a + p0, q.b + p0, q.c + p0, q.d + p0);
        if (sourceUvw && targetUvw) c4d::UVWTag::Copy(targetUvw, q0 + j, sourceUvw, j);
    }
    copySelections(source, target, q0, polygons);
    target->Message(c4d::MSG_UPDATE);
    return true;
}

// Handles one object, then its children with what they inherit: tags, display modes and matrix.
// The tag list is taken by value, so what one branch adds or removes does not reach its siblings.
bool mergeHierarchy(c4d::HierarchyHelp* hh, c4d::BaseObject* object, c4d::BaseObject* target,
                    std::vector<c4d::BaseTag*> tags, int32_t editorMode, const c4d::Matrix& M, int32_t renderMode) {
    if (!object || !target) return false;
    for (c4d::BaseTag* t = object->GetFirstTag(); t; t = t->GetNext()) {
        if (!inheritable(t)) continue;
        const c4d::Long type = t->GetType();
        // The object's own tag replaces every inherited one of the same type, for itself and for
        // the objects below it.
        tags.erase(std::remove_if(tags.begin(), tags.end(), [&](c4d::BaseTag* x) { return x->GetType() == type; }),
                   tags.end());
    }
    // An undefined mode takes the inherited one, and the result is what the children inherit in
    // turn.
    const int32_t editor = object->GetEditorMode() == c4d::MODE_UNDEF ? editorMode : object->GetEditorMode();
    const int32_t render = object->GetRenderMode() == c4d::MODE_UNDEF ? renderMode : object->GetRenderMode();
    if (object->GetType() == c4d::Opolygon) {
        c4d::BaseObject* fit = nullptr;
        // Tries target itself first, then its direct children; the first match wins. Modes must
        // agree as well as tags, since joined polygons share one object's settings.
        for (c4d::BaseObject* c = target; c; c = c == target ? target->GetDown() : c->GetNext()) {
            if (c->GetType() == c4d::Opolygon && tagsCompatible(object, c, tags) && c->GetEditorMode() == editor &&
                c->GetRenderMode() == render) {
                fit = c;
                break;
            }
        }
        if (fit) {
            if (!copyPolygonTags(object, fit, M)) return false;
        } else if (!newPolygonChild(hh, object, target, tags, editor, M, render)) {
            return false;
        }
    }
    // Added only after the object's own geometry is placed: the clone made for it already carries
    // these tags and would otherwise get them twice.
    for (c4d::BaseTag* t = object->GetFirstTag(); t; t = t->GetNext()) {
        if (inheritable(t)) tags.push_back(t);
    }
    for (c4d::BaseObject* c = object->GetDown(); c; c = c->GetNext()) {
        // M takes the child's points to target's coordinates: with M moving x by 10 and the
        // child's local matrix by 5, the child gets 15. A child that fails changes neither its
        // siblings nor this call's answer.
        mergeHierarchy(hh, c, target, tags, editor, M * c->GetMl(), render);
    }
    target->Message(c4d::MSG_UPDATE);
    for (c4d::BaseObject* c = target->GetDown(); c; c = c->GetNext()) c->Message(c4d::MSG_UPDATE);
    return true;
}
