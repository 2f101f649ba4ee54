#pragma once

#include <cstdint>
#include <map>

#include "c4d/PolygonObject.h"
#include "c4d/SelectionTag.h"
#include "c4d/UVWTag.h"
#include "foundation/EditableMesh.h"

// A host polygon object as an engine mesh, to read and to write. Writing
// grows the host arrays by doubling, so they are a capacity that finish
// trims to what was written; the readers answer the host arrays. A
// polygon's group becomes membership in a polygon selection named after the
// group number; texture coordinates go into the UVW tag made with the
// object. Bad writes print an "Alarm" line on the host console.
class C4dPolygonMesh : public sylvo::EditableMesh {
public:
    C4dPolygonMesh() = default;
    // Shows an existing object, without a UVW tag; owns frees it with the mesh.
    C4dPolygonMesh(c4d::PolygonObject* object, bool owns);
    C4dPolygonMesh(const C4dPolygonMesh&) = delete;
    C4dPolygonMesh& operator=(const C4dPolygonMesh&) = delete;
    // Frees the object while the mesh owns it: an object the mesh allocated
    // and no one released, or one wrapped with owns. Its tags go with it.
    ~C4dPolygonMesh() override;

    // Shows another object as the wrapping constructor does, not owned; an
    // object owned before is freed.
    void wrap(c4d::PolygonObject* object);

    bool isValid() const override { return object_ != nullptr; }
    bool isInvalid() const override { return object_ == nullptr; }
    // The first call makes the object (owned until released) with exactly
    // the room asked for; later calls double the arrays when they must
    // grow. A request whose counts leave the 32-bit range answers false and
    // changes nothing.
    bool appendSize(uint32_t addPoints, uint32_t addPolygons, uint32_t* firstPoint, uint32_t* firstPolygon) override;
    // Trims the host arrays to the counts written and tells the host, when
    // that changes them.
    bool finish() override;
    uint32_t pointCount() const override;
    uint32_t polygonCount() const override;
    sylvo::Vector getPoint(uint32_t index) const override;
    bool setPoint(uint32_t index, const sylvo::Vector& point) override;
    sylvo::CPolygon getPolygon(uint32_t index) const override;
    // Refuses a polygon with a point index outside the points written or the
    // host's points.
    bool setPolygon(uint32_t index, const sylvo::CPolygon& polygon) override;
    sylvo::TexturePolygon getTexturePolygon(uint32_t index) const override;
    bool setTexturePolygon(uint32_t index, const sylvo::TexturePolygon& uvw) override;
    // Adds to the polygon selection of that name, made when there is none.
    bool setSelection(const std::string& name, const std::set<uint32_t>& polygons) override;

    // Finishes the object and hands it over (null when there is none); the
    // mesh is empty after.
    c4d::PolygonObject* releaseObject();

private:
    // The selection tag for a new selection named `name`, null when it
    // cannot be made.
    c4d::SelectionTag* newSelection(const c4d::String& name);

    c4d::PolygonObject* object_ = nullptr;
    c4d::UVWTag* uvwTag_ = nullptr;
    std::map<int32_t, c4d::SelectionTag*> groupTags_;
    bool ownsObject_ = false;
    int32_t usedPoints_ = 0;
    int32_t usedPolygons_ = 0;
};
