#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "Host.h"
#include "c4d/c4d.h"

namespace c4d {
// The entry glue's: keeps the table the SDK forwards through.
void setHostTable(const HostApi* table);
}  // namespace c4d

// A stand-in host whose table the SDK uses, as a plug-in's would be after
// action 1. `baseline` is the allocator's state before the test made
// anything; `clean()` says whether everything made is gone again.
struct StandIn : ::testing::Test {
    StandIn() {
        library = host.addLibrary("test", "", ".", nullptr, nullptr);
        c4d::setHostTable(&library->table);
        baseline = host.allocator.liveByLabel();
    }

    bool clean() const {
        return host.allocator.liveByLabel() == baseline && host.liveNodes(host::NodeKind::Object) == 0 &&
               host.liveNodes(host::NodeKind::Tag) == 0 && host.recorder.misuses.empty();
    }

    // A polygon object with these points and polygons.
    static c4d::PolygonObject* mesh(const std::vector<c4d::Vector>& points,
                                    const std::vector<c4d::CPolygon>& polygons) {
        c4d::PolygonObject* p = c4d::PolygonObject::Alloc(static_cast<c4d::Long>(points.size()),
                                                          static_cast<c4d::Long>(polygons.size()));
        std::copy(points.begin(), points.end(), p->GetPointW());
        std::copy(polygons.begin(), polygons.end(), p->GetPolygonW());
        return p;
    }

    c4d::PolygonObject* quadMesh() {
        c4d::PolygonObject* p = c4d::PolygonObject::Alloc(4, 1);
        const c4d::Vector points[] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
        std::copy(std::begin(points), std::end(points), p->GetPointW());
        p->GetPolygonW()[0] = c4d::CPolygon(0, 1, 2, 3);
        return p;
    }

    // The types of the object's tags in order, as "5612 5600 5604".
    static std::string tagTypes(c4d::BaseObject* o) {
        std::string out;
        for (c4d::BaseTag* t = o->GetFirstTag(); t; t = t->GetNext()) {
            if (!out.empty()) out += ' ';
            out += std::to_string(t->GetType());
        }
        return out;
    }

    // Forgets the table once the host is gone (members go in reverse order).
    struct Forget {
        ~Forget() { c4d::setHostTable(nullptr); }
    } forget;
    host::Host host;
    c4d::HostContext* library = nullptr;
    std::map<std::string, size_t> baseline;
};
