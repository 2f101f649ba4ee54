// The operations the host's object classes share.
#include <string>
#include <vector>

#include "HostObject.h"
#include "Primitives.h"

namespace host {

namespace {

// Where the host keeps a tag: other tags rank 0 and go where they are put;
// the data tags follow them at the end in the order points, polygons,
// segments, line parameters.
int dataRank(int32_t type) {
    switch (type) {
        case c4d::Tpoint: return 1;
        case c4d::Tpolygon: return 2;
        case c4d::Tsegment: return 3;
        case c4d::Tline: return 4;
        default: return 0;
    }
}

// Scans from the front, so with the data tags in rank order the result is the tag to insert
// before. With tags ranked 0, 1, 3, rank 2 finds the last one and rank 0 the middle one. `except`
// leaves out the tag being placed, which may already be in the list.
HostNode* firstTagRankedAbove(const HostNode& object, int rank, const HostNode* except) {
    for (HostNode* t = object.first(NodeList::Tags); t; t = t->next()) {
        if (t != except && dataRank(t->type()) > rank) return t;
    }
    return nullptr;
}

// A tag made here starts with zero records; the caller sizes it.
HostNode* recordTag(HostNode& object, int32_t type) {
    HostNode* t = findTag(object, type, 0);
    return t ? t : makeVariableTag(object, type, 0, nullptr);
}

}  // namespace

c4d::Long objectInfo(HostNode& object) {
    // The registry is asked first, so a registered plug-in's own flags win over the built-in table
    // below.
    if (const Registration* r = object.host().registry.find(RegisterFunction::ObjectPlugin, object.type())) {
        return r->call.info;
    }
    switch (object.type()) {
        case c4d::Ospline: return c4d::OBJECT_ISSPLINE;
        case c4d::Osplinecircle:
        case c4d::Osplinenside:
        case c4d::Osplinearc: return c4d::OBJECT_GENERATOR | c4d::OBJECT_ISSPLINE;
        case c4d::Ocube:
        case c4d::Osphere:
        case c4d::Ocone:
        case c4d::Ocylinder:
        case c4d::Odisc:
        case c4d::Osinglepoly:
        case c4d::Oinstance: return c4d::OBJECT_GENERATOR;
        case c4d::Offd: return c4d::OBJECT_MODIFIER;
        case c4d::Osweep: return c4d::OBJECT_GENERATOR | c4d::OBJECT_INPUT;
        default: return 0;
    }
}

void recordMisuse(const HostNode& node, const char* what) {
    node.host().recorder.misuses.push_back(std::string(what) + " " + std::to_string(node.type()) + " " + node.name);
}

// nr counts from 0 among the tags of this type. The type test comes first, so nr-- runs for
// matching tags alone: with nr 1 the first match lowers it to 0 and the second is returned. A
// negative nr finds nothing.
HostNode* findTag(const HostNode& object, int32_t type, int32_t nr) {
    for (HostNode* t = object.first(NodeList::Tags); t; t = t->next()) {
        if (t->type() == type && nr-- == 0) return t;
    }
    return nullptr;
}

// Tag order: a tag put without a predecessor (or after one that is not a
// plain tag of this object) goes in front; the data tags stay at the end.
void placeTag(HostNode& object, HostNode& tag, HostNode* pred) {
    const int rank = dataRank(tag.type());
    // For a data tag the rank alone decides the place and pred is not read, which makeVariableTag
    // relies on.
    if (rank > 0) {
        if (HostNode* next = firstTagRankedAbove(object, rank, &tag)) {
            tag.insertBefore(next);
        } else {
            tag.insertInto(&object, NodeList::Tags, nullptr, true);
        }
        return;
    }
    const bool ownPred = pred && pred != &tag && pred->up() == &object && pred->list() == NodeList::Tags;
    if (ownPred && dataRank(pred->type()) == 0) {
        tag.insertInto(&object, NodeList::Tags, pred, false);
    } else if (ownPred) {
        // pred is a data tag here, so the new tag goes before the first data tag, behind the plain
        // ones. The search cannot come back null, since pred itself ranks above 0.
        tag.insertBefore(firstTagRankedAbove(object, 0, &tag));
    } else {
        tag.insertInto(&object, NodeList::Tags, nullptr, false);
    }
}

HostNode* makeTag(HostNode& object, int32_t type, HostNode* pred) {
    // Types with records need their array sized at creation. UVW tags on a polygon object start
    // with one record per polygon, the others with none.
    if (recordSize(type)) {
        int32_t count = 0;
        if (auto* p = dynamic_cast<c4d::PolygonObject*>(object.listNode()); p && type == c4d::Tuvw) {
            count = p->GetPolygonCount();
        }
        return makeVariableTag(object, type, count, pred);
    }
    HostNode* t = object.host().makeNode(NodeKind::Tag, type);
    if (t) placeTag(object, *t, pred);
    return t;
}

// An object holds at most one data tag of each type: a new one replaces the
// old one.
HostNode* makeVariableTag(HostNode& object, int32_t type, int32_t count, HostNode* pred) {
    if (!recordSize(type)) return nullptr;
    Host& host = object.host();
    HostNode* t = host.makeNode(NodeKind::Tag, type);
    if (!t) return nullptr;
    // The array is sized while the tag is still outside the object, so a failure costs just the
    // new tag and the old one stays in place.
    if (!recordsOf(t)->resize(count)) {
        host.destroyNode(t);
        return nullptr;
    }
    // The old tag must go before placeTag, or findTag could return the new one. UVW tags rank 0,
    // so an object may hold several. pred may be the tag destroyed here; placeTag does not look at
    // it for data tags.
    if (dataRank(type) > 0) {
        if (HostNode* old = findTag(object, type, 0)) host.destroyNode(old);
    }
    placeTag(object, *t, pred);
    return t;
}

// Switching off succeeds even without a Phong tag. Switching on reuses an existing tag and
// overwrites its settings, so repeated calls do not pile up tags.
bool setPhong(HostNode& object, bool on, bool angleLimit, double angle) {
    HostNode* t = findTag(object, c4d::Tphong, 0);
    if (!on) {
        if (t) object.host().destroyNode(t);
        return true;
    }
    if (!t) t = makeTag(object, c4d::Tphong, nullptr);
    if (!t) return false;
    t->data.SetBool(c4d::PHONGTAG_PHONG_ANGLELIMIT, angleLimit);
    t->data.SetReal(c4d::PHONGTAG_PHONG_ANGLE, angle);
    return true;
}

c4d::Matrix worldMatrix(const HostNode& object) {
    c4d::Matrix m = object.ml;
    // Each ancestor multiplies from the left: for C under B under A the result is A.ml * (B.ml *
    // C.ml). Swapping the factors would apply the transforms in the wrong order.
    for (const HostNode* p = object.parent(); p; p = p->parent()) m = p->ml * m;
    return m;
}

HostNode* documentOf(const HostNode& node) {
    // A node without an upper node may be the top of a cache, so the walk goes on from the object
    // that holds the cache. A node outside every document ends in null.
    for (const HostNode* n = &node; n; n = n->up() ? n->up() : n->cacheParent()) {
        if (n->kind() == NodeKind::Document) return const_cast<HostNode*>(n);
    }
    return nullptr;
}

c4d::SplineObject* realSpline(HostNode& object) {
    if (object.type() == c4d::Ospline) return dynamic_cast<c4d::SplineObject*>(object.listNode());
    if (!hasSplineForm(object.type())) return nullptr;
    HostNode* form = splineForm(object);
    if (!form) return nullptr;
    // The new form is built before the old companion goes, so a failed build leaves the old one
    // usable. After success, a spline returned by an earlier call for this object is gone, and
    // callers must not keep it.
    if (HostNode* old = object.companion()) object.host().destroyNode(old);
    object.setCompanion(form);
    return dynamic_cast<c4d::SplineObject*>(form->listNode());
}

// All arrays change together or, when memory runs out, none does. UVW tags
// follow the polygon count, line parameters the point count; selected
// polygons that go are deselected.
bool resizePointObject(HostNode& object, int32_t points, int32_t second) {
    const int32_t type = object.type();
    struct Change {
        RecordArray* records;
        int32_t count;
        RecordArray::Pending pending;
    };
    std::vector<Change> changes;
    HostNode* pointTag = recordTag(object, c4d::Tpoint);
    if (!pointTag) return false;
    changes.push_back({recordsOf(pointTag), points, {}});
    // Stays -1 for objects other than polygon objects, which skips the deselection at the end.
    int32_t polygons = -1;
    if (type == c4d::Opolygon) {
        HostNode* polygonTag = recordTag(object, c4d::Tpolygon);
        if (!polygonTag) return false;
        // A negative second keeps the present polygon count, so the points can change alone.
        polygons = second >= 0 ? second : recordsOf(polygonTag)->count();
        changes.push_back({recordsOf(polygonTag), polygons, {}});
        for (HostNode* t = object.first(NodeList::Tags); t; t = t->next()) {
            if (t->type() == c4d::Tuvw) changes.push_back({recordsOf(t), polygons, {}});
        }
    } else if (second >= 0) {
        // For other types second is the segment count: above 0 creates the tag if needed, 0
        // empties an existing tag without creating one, and a negative value leaves the segments
        // alone.
        HostNode* segments = second > 0 ? recordTag(object, c4d::Tsegment) : findTag(object, c4d::Tsegment, 0);
        if (second > 0 && !segments) return false;
        if (segments) changes.push_back({recordsOf(segments), second, {}});
    }
    if (type == c4d::Oline) {
        if (HostNode* line = findTag(object, c4d::Tline, 0)) changes.push_back({recordsOf(line), points, {}});
    }
    bool ok = true;
    // Every change is prepared even after one has failed, so each has its own pending result for
    // the commit or discard below. No array may be committed inside this loop, because a later
    // failure could then not be undone.
    for (Change& c : changes) {
        c.pending = c.records->prepare(c.count);
        ok = ok && c.pending.ok;
    }
    for (Change& c : changes) {
        if (ok) {
            c.records->commit(c.pending);
        } else {
            c.records->discard(c.pending);
        }
    }
    if (!ok) return false;
    // Runs after the commit, so a failed resize leaves selections untouched. Going from 6 polygons
    // to 4 drops 4 and 5 from each selection tag.
    if (polygons >= 0) {
        for (HostNode* t = object.first(NodeList::Tags); t; t = t->next()) {
            if (auto* s = dynamic_cast<HostSelectionTag*>(t)) s->select.DeselectFrom(polygons);
        }
    }
    return true;
}

}  // namespace host
