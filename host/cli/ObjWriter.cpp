#include "ObjWriter.h"

#include <charconv>
#include <vector>

#include "Host.h"
#include "c4d/BaseContainer.h"
#include "c4d/BaseTag.h"
#include "c4d/BaseObject.h"
#include "c4d/Ids.h"
#include "c4d/PolygonObject.h"
#include "c4d/UVWTag.h"

namespace host {

namespace {

void appendNumber(std::string& out, double value) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}

void appendIndex(std::string& out, uint64_t value) {
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}

void appendName(std::string& out, const c4d::String& name) {
    for (char c : name.Bytes()) {
        const bool space = c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
        out.push_back(space ? '_' : c);
    }
}

void appendTriple(std::string& out, const char* tag, const c4d::Vector& v) {
    out += tag;
    appendNumber(out, v.x);
    out.push_back(' ');
    appendNumber(out, v.y);
    out.push_back(' ');
    appendNumber(out, v.z);
    out.push_back('\n');
}

// The material of the texture tag nearest to op: on op itself, else on the
// closest ancestor that has one.
c4d::BaseList2D* nearestMaterial(const Host& host, c4d::BaseObject* op) {
    for (c4d::BaseObject* o = op; o; o = static_cast<c4d::BaseObject*>(o->GetUp())) {
        c4d::BaseTag* tag = o->GetTag(c4d::Ttexture);
        if (!tag) continue;
        const c4d::GeData* link = tag->GetDataInstance()->GetDataPointer(c4d::TEXTURETAG_MATERIAL);
        return link && link->GetType() == c4d::DA_ALIASLINK ? host.resolveLink(link->GetLinkValue().serial) : nullptr;
    }
    return nullptr;
}

bool inRange(const c4d::CPolygon& p, c4d::Long count) {
    auto ok = [count](c4d::Long i) { return i >= 0 && i < count; };
    return ok(p.a) && ok(p.b) && ok(p.c) && ok(p.d);
}

struct Writer {
    const Host& host;
    std::string& out;
    ObjCounts& counts;
    std::vector<c4d::BaseObject*> path;

    void groupLine() {
        out += "g ";
        for (size_t i = 0; i < path.size(); ++i) {
            if (i) out.push_back('/');
            appendName(out, path[i]->GetName());
        }
        out.push_back('\n');
    }

    void corner(uint64_t point, uint64_t uv, bool withUv) {
        out.push_back(' ');
        appendIndex(out, point);
        if (withUv) {
            out.push_back('/');
            appendIndex(out, uv);
        }
    }

    void polygonObject(c4d::PolygonObject& op) {
        groupLine();
        if (c4d::BaseList2D* material = nearestMaterial(host, &op)) {
            out += "usemtl ";
            appendName(out, material->GetName());
            out.push_back('\n');
        }
        const c4d::Long pointCount = op.GetPointCount();
        const c4d::Vector* points = op.GetPointR();
        const c4d::Matrix mg = op.GetMg();
        for (c4d::Long i = 0; i < pointCount; ++i) appendTriple(out, "v ", mg * points[i]);
        const c4d::Long polygonCount = op.GetPolygonCount();
        const c4d::CPolygon* polygons = op.GetPolygonR();
        const auto* uvw = static_cast<c4d::UVWTag*>(op.GetTag(c4d::Tuvw));
        const uint64_t pointBase = counts.points + 1;
        uint64_t uvBase = counts.uvs + 1;
        for (c4d::Long i = 0; i < polygonCount; ++i) {
            const c4d::CPolygon& p = polygons[i];
            if (!inRange(p, pointCount)) continue;
            const bool triangle = p.c == p.d;
            if (uvw) {
                const c4d::UVWStruct uv = uvw->Get(i);
                appendTriple(out, "vt ", uv.a);
                appendTriple(out, "vt ", uv.b);
                appendTriple(out, "vt ", uv.c);
                if (!triangle) appendTriple(out, "vt ", uv.d);
            }
            out.push_back('f');
            corner(pointBase + p.a, uvBase, uvw);
            corner(pointBase + p.b, uvBase + 1, uvw);
            corner(pointBase + p.c, uvBase + 2, uvw);
            if (!triangle) corner(pointBase + p.d, uvBase + 3, uvw);
            out.push_back('\n');
            if (uvw) uvBase += triangle ? 3 : 4;
            ++counts.polygons;
        }
        counts.uvs = uvBase - 1;
        counts.points += static_cast<uint64_t>(pointCount);
        ++counts.objects;
    }

    void tree(c4d::BaseObject* first) {
        for (c4d::BaseObject* o = first; o; o = static_cast<c4d::BaseObject*>(o->GetNext())) {
            path.push_back(o);
            if (o->GetType() == c4d::Opolygon) polygonObject(*static_cast<c4d::PolygonObject*>(o));
            tree(static_cast<c4d::BaseObject*>(o->GetDown()));
            path.pop_back();
        }
    }
};

}  // namespace

void appendObj(const Host& host, c4d::BaseObject* root, std::string& out, ObjCounts& counts) {
    Writer writer{host, out, counts, {}};
    writer.tree(root);
}

}  // namespace host
