#pragma once

#include <map>
#include <string>

#include "Branch.h"
#include "CurveTypeHost.h"
#include "SylvoTag.h"
#include "c4d/c4d.h"

// The in-process plug-in layer with the curve type, the data tag and the
// Branch registered, as the start does it. `clean()` says whether everything
// made since construction is gone and no misuse was seen.
struct AdapterHost : CurveTypeHost {
    AdapterHost() {
        tagRegistered = RegisterSylvoTag();
        branchRegistered = RegisterBranchObject();
        baseline = host.allocator.liveByLabel();
    }

    bool clean() const {
        return host.allocator.liveByLabel() == baseline && host.liveNodes(host::NodeKind::Object) == 0 &&
               host.liveNodes(host::NodeKind::Tag) == 0 && host.liveNodes(host::NodeKind::Document) == 0 &&
               host.recorder.misuses.empty();
    }

    c4d::BaseObject* null(const char* name) {
        c4d::BaseObject* o = c4d::BaseObject::Alloc(c4d::Onull);
        o->SetName(name);
        return o;
    }

    // A polygon object of the given points and polygons.
    c4d::PolygonObject* mesh(std::initializer_list<c4d::Vector> points, std::initializer_list<c4d::CPolygon> polygons) {
        c4d::PolygonObject* p =
            c4d::PolygonObject::Alloc(static_cast<c4d::Long>(points.size()), static_cast<c4d::Long>(polygons.size()));
        std::copy(points.begin(), points.end(), p->GetPointW());
        std::copy(polygons.begin(), polygons.end(), p->GetPolygonW());
        return p;
    }

    bool tagRegistered = false;
    bool branchRegistered = false;
    std::map<std::string, size_t> baseline;
};
