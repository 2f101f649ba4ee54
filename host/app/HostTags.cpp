// The host's tag types.
#include "HostObject.h"

namespace host {

// Tag infos: Phong and display visible; texture visible and hierarchical; UVW visible
// and variable; polygon selections visible; the data tags variable and
// hidden; plug-in tags as registered.
c4d::Long tagInfo(const HostNode& tag) {
    if (const Registration* r = tag.host().registry.find(RegisterFunction::TagPlugin, tag.type())) {
        return r->call.info;
    }
    switch (tag.type()) {
        case c4d::Tphong:
        case c4d::Tdisplay: return c4d::TAG_VISIBLE;
        case c4d::Ttexture: return c4d::TAG_VISIBLE | c4d::TAG_HIERARCHICAL;
        case c4d::Tuvw: return c4d::TAG_VISIBLE | c4d::TAG_VARIABLE;
        case c4d::Tpolygonselection: return c4d::TAG_VISIBLE;
        case c4d::Tpoint:
        case c4d::Tpolygon:
        case c4d::Tsegment:
        case c4d::Tline: return c4d::TAG_VARIABLE | c4d::PLUGINFLAG_HIDE;
        default: return 0;
    }
}

size_t recordSize(int32_t type) {
    switch (type) {
        case c4d::Tpoint: return sizeof(c4d::Vector);
        case c4d::Tpolygon: return sizeof(c4d::CPolygon);
        case c4d::Tuvw: return sizeof(c4d::UVWStruct);
        case c4d::Tsegment: return sizeof(c4d::Segment);
        case c4d::Tline: return sizeof(c4d::LineParameter);
        default: return 0;
    }
}

RecordArray* recordsOf(HostNode* tag) {
    if (auto* t = dynamic_cast<HostVariableTag*>(tag)) return &t->records;
    if (auto* t = dynamic_cast<HostUVWTag*>(tag)) return &t->records;
    return nullptr;
}

}  // namespace host
