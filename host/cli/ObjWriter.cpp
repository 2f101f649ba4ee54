/*
 * Walks an object tree and appends each visible polygon object as OBJ text: a group line, its
 * points moved by the global matrix, then its faces with texture coordinates and material runs.
 * OBJ numbers points and texture coordinates through the whole file, so the counts are shared by
 * reference between calls and tell where the next object's numbers begin. The material table is
 * shared likewise, which keeps names unique across objects.
 */
#include "ObjWriter.h"

#include <vector>

#include "Host.h"
#include "ObjText.h"
#include "c4d/BaseContainer.h"
#include "c4d/BaseObject.h"
#include "c4d/BaseTag.h"
#include "c4d/Ids.h"
#include "c4d/PolygonObject.h"
#include "c4d/SelectionTag.h"
#include "c4d/UVWTag.h"

namespace host {

// Materials are told apart by pointer, not by name: two called "Bark" become "Bark" and "Bark_2".
// Uniqueness is checked after white space is replaced, since "Oak leaf" and "Oak_leaf" give the
// same text. Null is a key too, named "None".
const std::string& ObjMaterials::nameOf(c4d::BaseList2D* material) {
    for (const Entry& e : entries_) {
        if (e.material == material) return e.name;
    }
    std::string base;
    appendObjName(base, material ? material->GetName().Bytes() : std::string("None"));
    if (base.empty()) base = "material";
    std::string name = base;
    for (uint64_t n = 2; taken_.count(name); ++n) {
        name = base;
        name.push_back('_');
        appendObjIndex(name, n);
    }
    taken_.insert(name);
    // The entry keeps the pointer itself, so the material must stay alive until appendMtl has read
    // its colour.
    entries_.push_back({material, name});
    return entries_.back().name;
}

namespace {

// The material a texture tag links while it lives.
c4d::BaseList2D* linkedMaterial(const Host& host, c4d::BaseTag* tag) {
    // A tag without this entry, or with another type of value in it, counts as having no material.
    const c4d::GeData* link = tag->GetDataInstance()->GetDataPointer(c4d::TEXTURETAG_MATERIAL);
    return link && link->GetType() == c4d::DA_ALIASLINK ? host.resolveLink(link->GetLinkValue().serial) : nullptr;
}

std::string restrictionOf(c4d::BaseTag* tag) {
    return tag->GetDataInstance()->GetString(c4d::TEXTURETAG_RESTRICTION).Bytes();
}

// The first polygon selection of op named `name`.
c4d::BaseSelect* selectionNamed(c4d::BaseObject* op, const std::string& name) {
    for (c4d::BaseTag* t = op->GetFirstTag(); t; t = t->GetNext()) {
        if (t->GetType() == c4d::Tpolygonselection && t->GetName().Bytes() == name) {
            return static_cast<c4d::SelectionTag*>(t)->GetBaseSelect();
        }
    }
    return nullptr;
}

// The material of the last unrestricted texture tag of the nearest object
// from op upwards that has one.
c4d::BaseList2D* unrestrictedMaterial(const Host& host, c4d::BaseObject* op) {
    for (c4d::BaseObject* o = op; o; o = static_cast<c4d::BaseObject*>(o->GetUp())) {
        c4d::BaseList2D* found = nullptr;
        for (c4d::BaseTag* t = o->GetFirstTag(); t; t = t->GetNext()) {
            // Restricted tags are left out here, so a parent's restricted tag does not reach its
            // children. A tag whose link no longer resolves neither hides an earlier one nor stops
            // the climb.
            if (t->GetType() != c4d::Ttexture || !restrictionOf(t).empty()) continue;
            if (c4d::BaseList2D* m = linkedMaterial(host, t)) found = m;
        }
        if (found) return found;
    }
    return nullptr;
}

// Each polygon's material by the rules of appendObj.
std::vector<c4d::BaseList2D*> faceMaterials(const Host& host, c4d::PolygonObject& op) {
    const c4d::Long count = op.GetPolygonCount();
    // Each face starts with the unrestricted material, which may be null; the restricted tags of
    // op itself then replace it face by face.
    std::vector<c4d::BaseList2D*> faces(static_cast<size_t>(count > 0 ? count : 0),
                                        unrestrictedMaterial(host, &op));
    // Later tags paint over earlier ones, so the last one holding a polygon wins.
    for (c4d::BaseTag* t = op.GetFirstTag(); t; t = t->GetNext()) {
        if (t->GetType() != c4d::Ttexture) continue;
        const std::string restriction = restrictionOf(t);
        if (restriction.empty()) continue;
        c4d::BaseList2D* material = linkedMaterial(host, t);
        const c4d::BaseSelect* selection = selectionNamed(&op, restriction);
        if (!material || !selection) continue;
        for (c4d::Long i : selection->Indices()) {
            // A selection may name polygons the object does not have: with 6 polygons, index 6 is
            // passed over.
            if (i >= 0 && i < count) faces[static_cast<size_t>(i)] = material;
        }
    }
    return faces;
}

// File-wide numbering makes this check necessary: in an object of 8 points starting at number 9,
// index 8 would become 17, the first point of the next object.
bool inRange(const c4d::CPolygon& p, c4d::Long count) {
    auto ok = [count](c4d::Long i) { return i >= 0 && i < count; };
    return ok(p.a) && ok(p.b) && ok(p.c) && ok(p.d);
}

// Off when switched off itself, or undefined below a switched-off parent.
bool hiddenFromRender(c4d::BaseObject* op, bool parentHidden) {
    // Below a switched-off parent, an object set to on is still written, while an undefined one is
    // not.
    const c4d::Long mode = op->GetRenderMode();
    return mode == c4d::MODE_OFF || (mode != c4d::MODE_ON && parentHidden);
}

struct Writer {
    const Host& host;
    std::string& out;
    ObjCounts& counts;
    ObjMaterials& materials;
    // The objects from the root down to the current one; tree pushes and pops them in pairs, and
    // groupLine joins their names with '/'.
    std::vector<c4d::BaseObject*> path;

    void groupLine() {
        out += "g ";
        for (size_t i = 0; i < path.size(); ++i) {
            if (i) out.push_back('/');
            appendObjName(out, path[i]->GetName().Bytes());
        }
        out.push_back('\n');
    }

    void corner(uint64_t point, uint64_t uv, bool withUv) {
        out.push_back(' ');
        appendObjIndex(out, point);
        if (withUv) {
            out.push_back('/');
            appendObjIndex(out, uv);
        }
    }

    // A usemtl line when the face's material starts a new run in this
    // object; faces without one get "None" only once a material was named.
    void materialLine(c4d::BaseList2D* material, bool first, c4d::BaseList2D*& current) {
        // current starts as null, so without first an opening face that has no material would look
        // like a continued run and keep the previous object's usemtl.
        if (!first && material == current) return;
        current = material;
        if (!material && materials.entries().empty()) return;
        out += "usemtl ";
        out += materials.nameOf(material);
        out.push_back('\n');
    }

    void polygonObject(c4d::PolygonObject& op) {
        groupLine();
        const c4d::Long pointCount = op.GetPointCount();
        const c4d::Vector* points = op.GetPointR();
        const c4d::Matrix mg = op.GetMg();
        // Points that no face uses are written too, so the numbers stay in step with pointCount.
        for (c4d::Long i = 0; i < pointCount; ++i) appendObjTriple(out, "v ", mg * points[i]);
        const c4d::Long polygonCount = op.GetPolygonCount();
        const c4d::CPolygon* polygons = op.GetPolygonR();
        const auto* uvw = static_cast<c4d::UVWTag*>(op.GetTag(c4d::Tuvw));
        const std::vector<c4d::BaseList2D*> faces = faceMaterials(host, op);
        // OBJ counts from 1: after an object of 8 points the next one starts at 9.
        const uint64_t pointBase = counts.points + 1;
        uint64_t uvBase = counts.uvs + 1;
        c4d::BaseList2D* current = nullptr;
        bool first = true;
        for (c4d::Long i = 0; i < polygonCount; ++i) {
            const c4d::CPolygon& p = polygons[i];
            // Skipped before the material line, so a dropped polygon starts no run. The index i
            // still moves on, keeping faces and the UVW tag aligned with the polygons.
            if (!inRange(p, pointCount)) continue;
            materialLine(faces[static_cast<size_t>(i)], first, current);
            first = false;
            // A triangle is stored with its third corner repeated as the fourth, and is written
            // with three corners.
            const bool triangle = p.c == p.d;
            if (uvw) {
                const c4d::UVWStruct uv = uvw->Get(i);
                appendObjTriple(out, "vt ", uv.a);
                appendObjTriple(out, "vt ", uv.b);
                appendObjTriple(out, "vt ", uv.c);
                if (!triangle) appendObjTriple(out, "vt ", uv.d);
            }
            out.push_back('f');
            corner(pointBase + p.a, uvBase, uvw);
            corner(pointBase + p.b, uvBase + 1, uvw);
            corner(pointBase + p.c, uvBase + 2, uvw);
            if (!triangle) corner(pointBase + p.d, uvBase + 3, uvw);
            out.push_back('\n');
            // A triangle followed by a quad moves uvBase from 1 to 4 and then to 8, which leaves
            // counts.uvs at 7.
            if (uvw) uvBase += triangle ? 3 : 4;
            ++counts.polygons;
        }
        counts.uvs = uvBase - 1;
        counts.points += static_cast<uint64_t>(pointCount);
        ++counts.objects;
    }

    void tree(c4d::BaseObject* first, bool parentHidden) {
        for (c4d::BaseObject* o = first; o; o = static_cast<c4d::BaseObject*>(o->GetNext())) {
            const bool hidden = hiddenFromRender(o, parentHidden);
            path.push_back(o);
            if (!hidden && o->GetType() == c4d::Opolygon) polygonObject(*static_cast<c4d::PolygonObject*>(o));
            // Children are visited below a hidden object as well, since one of them may be
            // switched on itself; the hidden parent's name stays in their group path.
            tree(static_cast<c4d::BaseObject*>(o->GetDown()), hidden);
            path.pop_back();
        }
    }
};

}  // namespace

void appendObj(const Host& host, c4d::BaseObject* root, std::string& out, ObjCounts& counts, ObjMaterials& materials) {
    Writer writer{host, out, counts, materials, {}};
    writer.tree(root, false);
}

}  // namespace host
