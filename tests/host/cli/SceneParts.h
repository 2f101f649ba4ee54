#pragma once

#include <string>
#include <vector>

#include "host/standin/StandIn.h"

// Pieces of the scenes the writer tests build in the stand-in host, made
// through the SDK as a plug-in makes them.
struct SceneParts {
    static c4d::BaseTag* lastTag(c4d::BaseObject* op) {
        c4d::BaseTag* last = nullptr;
        for (c4d::BaseTag* t = op->GetFirstTag(); t; t = t->GetNext()) last = t;
        return last;
    }

    // A texture tag on m appended after op's other tags.
    static void texture(c4d::BaseObject* op, c4d::BaseMaterial* m, const std::string& restriction = "") {
        auto* tag = static_cast<c4d::TextureTag*>(op->MakeTag(c4d::Ttexture, lastTag(op)));
        tag->SetMaterial(m);
        tag->GetDataInstance()->SetString(c4d::TEXTURETAG_RESTRICTION, restriction.c_str());
    }

    static void selection(c4d::BaseObject* op, const std::string& name, const std::vector<c4d::Long>& polygons) {
        auto* tag = static_cast<c4d::SelectionTag*>(op->MakeTag(c4d::Tpolygonselection, lastTag(op)));
        tag->SetName(name.c_str());
        for (c4d::Long i : polygons) tag->GetBaseSelect()->Select(i);
    }

    // A row of n unit quads named `name`, with a UVW tag when asked.
    static c4d::PolygonObject* strip(const std::string& name, int n, bool uvws = false) {
        std::vector<c4d::Vector> points;
        std::vector<c4d::CPolygon> polygons;
        for (int i = 0; i <= n; ++i) {
            points.emplace_back(i, 0, 0);
            points.emplace_back(i, 1, 0);
        }
        for (int i = 0; i < n; ++i) polygons.emplace_back(2 * i, 2 * i + 2, 2 * i + 3, 2 * i + 1);
        c4d::PolygonObject* p = StandIn::mesh(points, polygons);
        p->SetName(name.c_str());
        if (!uvws) return p;
        auto* uvw = static_cast<c4d::UVWTag*>(p->MakeVariableTag(c4d::Tuvw, n));
        for (int i = 0; i < n; ++i) {
            uvw->Set(i, c4d::UVWStruct{c4d::Vector(0, 0, 0), c4d::Vector(1, 0, 0), c4d::Vector(1, 1, 0),
                                       c4d::Vector(0, 1, 0)});
        }
        return p;
    }
};
