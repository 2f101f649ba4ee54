/*
 * Builds an indented text of a document or a single node by walking the host's node tree. nodeText
 * writes a node's own lines and then calls itself for its tags and children one level deeper.
 * Container entries go through dataText, which picks the text form by the value's type, calls
 * containerText again for a nested container and leaves types it does not list to customText.
 * Nothing is kept between calls: each helper returns its part and the caller appends it, so the
 * order of the appends is the order of the dump.
 */
#include "DocumentDump.h"

#include <string>

#include "Host.h"
#include "HostDocument.h"
#include "HostObject.h"
#include "NumberText.h"
#include "c4d/CustomDataTypeClass.h"
#include "c4d/HyperFile.h"

namespace host {

namespace {

// Point objects list their points up to this many, else only the count.
constexpr int32_t kListedPoints = 64;

// Two spaces per level. The depth must not be negative, as the cast to size_t would make it a huge
// length.
std::string pad(int depth) { return std::string(static_cast<size_t>(depth) * 2, ' '); }

std::string vec(const c4d::Vector& v) {
    return "(" + numberText(v.x) + ", " + numberText(v.y) + ", " + numberText(v.z) + ")";
}

std::string mat(const c4d::Matrix& m) {
    return "off " + vec(m.off) + " v1 " + vec(m.v1) + " v2 " + vec(m.v2) + " v3 " + vec(m.v3);
}

std::string quoted(const std::string& s) { return "\"" + s + "\""; }

const char* kindWord(NodeKind k) {
    switch (k) {
        case NodeKind::Object: return "object";
        case NodeKind::Tag: return "tag";
        case NodeKind::Material: return "material";
        case NodeKind::Document: return "document";
    }
    // Reached only for a value outside the enumeration. Without a default case, compilers can
    // point out a new kind that has no word here.
    return "";
}

// The tokens the value's class writes for it.
std::string customText(const c4d::GeData& d) {
    c4d::CustomDataTypeClass* type = d.GetCustomDataTypeClass();
    std::string out = "custom " + std::to_string(d.GetType());
    c4d::HyperFile hf;
    if (!type || !type->WriteData(d.GetCustomDataType(d.GetType()), &hf)) return out + " (not written)";
    out += " [";
    // The bytes just written are read back through a second HyperFile, so the text shows the
    // tokens and not the class's own fields. A Long 3 followed by a String ab gives [L3 S"ab"],
    // and a class that writes nothing gives [].
    c4d::HyperFile in(hf.GetBytes().data(), hf.GetBytes().size());
    bool first = true;
    while (!in.AtEnd()) {
        c4d::Long l = 0;
        c4d::Real r = 0.0;
        c4d::String s;
        std::vector<uint8_t> bytes;
        std::string token;
        // The token's type is found by trying each read in turn. This counts on a read of the
        // wrong type failing without moving the position, so that the next one starts at the same
        // token.
        if (in.ReadLong(&l)) {
            token = "L" + std::to_string(l);
        } else if (in.ReadReal(&r)) {
            token = "R" + numberText(r);
        } else if (in.ReadString(&s)) {
            token = "S" + quoted(s.Bytes());
        } else if (in.ReadMemory(&bytes)) {
            // Only the length of a memory block is shown, not its bytes.
            token = "M" + std::to_string(bytes.size());
        } else {
            token = "?";
        }
        out += (first ? "" : " ") + token;
        first = false;
        // A token that none of the reads takes would never be passed, so AtEnd would stay false
        // and the loop would not end.
        if (token == "?") break;
    }
    return out + "]";
}

// Declared ahead because containerText and dataText call each other.
std::string dataText(Host& host, const c4d::GeData& d, int depth);

std::string containerText(Host& host, const c4d::BaseContainer& bc, int depth) {
    std::string out;
    // There is no count to loop to: GetIndexId answers NOTOK past the last entry, and an empty
    // container gives empty text.
    for (c4d::Long i = 0;; ++i) {
        const c4d::Long id = bc.GetIndexId(i);
        if (id == c4d::NOTOK) break;
        // The line break is added after a nested container too, whose own entries already end in
        // one, so a blank line follows it. Stored expected texts depend on this.
        out += pad(depth) + std::to_string(id) + " " + dataText(host, *bc.GetDataPointer(id), depth + 1) + "\n";
    }
    return out;
}

std::string linkText(Host& host, const c4d::GeData& d) {
    // Links are resolved by serial and not by pointer, which is how a link whose node is gone can
    // be told from an empty one: serial 0 is empty, and a serial nodeOf no longer finds is freed.
    const int64_t serial = d.GetLinkValue().serial;
    if (!serial) return "link none";
    HostNode* n = host.nodeOf(serial);
    return n ? std::string("link ") + kindWord(n->kind()) + " " + quoted(n->name) : "link freed";
}

std::string dataText(Host& host, const c4d::GeData& d, int depth) {
    switch (d.GetType()) {
        case c4d::DA_NIL: return "nil";
        case c4d::DA_LONG: return "long " + std::to_string(d.GetLong());
        case c4d::DA_REAL: return "real " + numberText(d.GetReal());
        case c4d::DA_VECTOR: return "vector " + vec(d.GetVector());
        case c4d::DA_MATRIX: return "matrix " + mat(d.GetMatrix());
        case c4d::DA_STRING: return "string " + quoted(d.GetString().Bytes());
        case c4d::DA_TIME:
            return "time " + numberText(d.GetTime().GetNumerator()) + "/" + numberText(d.GetTime().GetDenominator());
        case c4d::DA_CONTAINER: return "container\n" + containerText(host, d.GetContainer(), depth);
        case c4d::DA_ALIASLINK: return linkText(host, d);
        default: return customText(d);
    }
}

std::string arrays(HostNode& n, int depth) {
    auto* p = dynamic_cast<c4d::PointObject*>(n.listNode());
    if (!p) return "";
    std::string out;
    const c4d::Long points = p->GetPointCount();
    out += pad(depth) + "points " + std::to_string(points) + "\n";
    // An object with 64 points lists them all, one with 65 shows just the count line.
    if (points <= kListedPoints) {
        for (c4d::Long i = 0; i < points; ++i) out += pad(depth + 1) + vec(p->GetPointR()[i]) + "\n";
    }
    if (auto* poly = dynamic_cast<c4d::PolygonObject*>(p)) {
        out += pad(depth) + "polygons " + std::to_string(poly->GetPolygonCount()) + "\n";
    }
    // Tested separately from the polygon case, and each segment gets its point count and whether
    // it is closed.
    if (auto* s = dynamic_cast<c4d::SplineObject*>(p)) {
        out += pad(depth) + "segments " + std::to_string(s->GetSegmentCount()) + "\n";
        for (c4d::Long i = 0; i < s->GetSegmentCount(); ++i) {
            out += pad(depth + 1) + std::to_string(s->GetSegmentR()[i].cnt) +
                   (s->GetSegmentR()[i].closed ? " closed" : " open") + "\n";
        }
    }
    return out;
}

std::string nodeText(Host& host, HostNode& n, int depth) {
    std::string out = pad(depth) + kindWord(n.kind()) + " " + std::to_string(n.type()) + " " + quoted(n.name) + "\n";
    const int in = depth + 1;
    if (n.kind() == NodeKind::Object) {
        out += pad(in) + "ml " + mat(n.ml) + "\n";
        out += pad(in) + "mg " + mat(worldMatrix(n)) + "\n";
        out += pad(in) + "modes editor " + std::to_string(n.state.editorMode) + " render " +
               std::to_string(n.state.renderMode) + "\n";
    }
    // The casts here look at different sides: VariableTag is the SDK object the node stands for,
    // HostSelectionTag the host's node itself. A tag that is both gets both lines.
    if (auto* t = dynamic_cast<c4d::VariableTag*>(n.listNode())) {
        out += pad(in) + "records " + std::to_string(t->GetDataCount()) + "\n";
    }
    if (auto* s = dynamic_cast<HostSelectionTag*>(&n)) {
        out += pad(in) + "selected " + std::to_string(s->select.GetCount()) + "\n";
    }
    // The heading is written even for an empty container, so every node has it.
    out += pad(in) + "data\n" + containerText(host, n.data, in + 1);
    if (n.kind() == NodeKind::Object) out += arrays(n, in);
    if (auto* m = dynamic_cast<HostMaterial*>(&n)) {
        for (int i = 0; i < HostMaterial::kChannels; ++i) {
            const HostChannel& c = m->channels()[i];
            // An absent channel is left out altogether, while one that is present but switched off
            // is still listed with its data.
            if (!c.present) continue;
            out += pad(in) + "channel " + std::to_string(c.id) + (c.on ? " on" : " off") + "\n" +
                   containerText(host, c.data, in + 1);
        }
    }
    // Tags come before children, both at the same indent. Siblings of n are left to the caller, so
    // dumpNode gives one node with everything below it.
    for (HostNode* t = n.first(NodeList::Tags); t; t = t->next()) out += nodeText(host, *t, in);
    for (HostNode* c = n.down(); c; c = c->next()) out += nodeText(host, *c, in);
    return out;
}

}  // namespace

std::string dumpNode(Host& host, c4d::BaseList2D* node, int depth) {
    HostNode* n = HostNode::from(node);
    return n ? nodeText(host, *n, depth) : pad(depth) + "null\n";
}

std::string dumpDocument(Host& host, c4d::BaseDocument* doc) {
    // A null result of the cast covers a missing document as well as a node of another class.
    auto* d = dynamic_cast<HostDocument*>(HostNode::from(doc));
    if (!d) return "no document\n";
    std::string out = "document " + quoted(d->name) + " time " + numberText(d->minTime.Get()) + " to " +
                      numberText(d->maxTime.Get()) + " fps " + std::to_string(d->GetFps()) + "\n";
    for (HostNode* o = d->first(NodeList::Objects); o; o = o->next()) out += nodeText(host, *o, 1);
    for (HostNode* m = d->first(NodeList::Materials); m; m = m->next()) out += nodeText(host, *m, 1);
    return out;
}

}  // namespace host
