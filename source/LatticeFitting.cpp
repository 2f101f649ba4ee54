#include "LatticeFitting.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "c4d/Ids.h"
#include "c4d/ModelingCommand.h"
#include "c4d/PolygonObject.h"

namespace {

// The far start of the bounds, as the classic import had it.
constexpr double kFar = 1e38;
// What the bounds grow by on every side.
constexpr double kMargin = 0.0001;

void widen(const c4d::Vector& q, c4d::Vector& min, c4d::Vector& max) {
    if (q.x < min.x) min.x = q.x;
    if (q.y < min.y) min.y = q.y;
    if (q.z < min.z) min.z = q.z;
    if (q.x > max.x) max.x = q.x;
    if (q.y > max.y) max.y = q.y;
    if (q.z > max.z) max.z = q.z;
}

// The points of a polygon object, if it is one with points.
void addPoints(c4d::BaseObject* object, const c4d::Matrix& toReference, c4d::Vector& min, c4d::Vector& max) {
    if (object->GetType() != c4d::Opolygon) return;
    auto* polygons = static_cast<c4d::PolygonObject*>(object);
    const c4d::Long count = polygons->GetPointCount();
    const c4d::Vector* points = polygons->GetPointR();
    if (count < 1 || !points) return;
    const c4d::Matrix m = toReference * object->GetMg();
    for (c4d::Long i = 0; i < count; ++i) widen(m * points[i], min, max);
}

// The objects from object down, each after its children, children in
// their order: the order in which inner lattices come before outer ones.
std::vector<c4d::BaseObject*> childrenFirst(c4d::BaseObject* object) {
    std::vector<c4d::BaseObject*> out;
    std::vector<std::pair<c4d::BaseObject*, bool>> stack{{object, false}};
    while (!stack.empty()) {
        auto [at, expanded] = stack.back();
        stack.pop_back();
        if (expanded) {
            out.push_back(at);
            continue;
        }
        stack.emplace_back(at, true);
        std::vector<c4d::BaseObject*> children;
        for (c4d::BaseObject* c = at->GetDown(); c; c = c->GetNext()) children.push_back(c);
        for (auto it = children.rbegin(); it != children.rend(); ++it) stack.emplace_back(*it, false);
    }
    return out;
}

// Fits one lattice; false when a child's conversion fails.
bool fitLattice(c4d::BaseDocument* document, c4d::BaseObject* ffd) {
    c4d::Vector min(kFar, kFar, kFar);
    c4d::Vector max(-kFar, -kFar, -kFar);
    for (c4d::BaseObject* child = ffd->GetDown(); child; child = child->GetNext()) {
        c4d::ModelingCommandData data;
        data.doc = document;
        data.op = child;
        if (!c4d::SendModelingCommand(c4d::MCOMMAND_CURRENTSTATETOOBJECT, data) || !data.result) return false;
        auto* copy = static_cast<c4d::BaseObject*>(data.result->GetIndex(0));
        if (!copy) return false;
        boundsOfHierarchy(copy, ffd, min, max);
        // Every object of the result is the caller's.
        for (c4d::Long i = 0; i < data.result->GetCount(); ++i) {
            auto* o = static_cast<c4d::BaseObject*>(data.result->GetIndex(i));
            c4d::BaseObject::Free(o);
        }
    }
    if (!(min.x < max.x) || !(min.y < max.y) || !(min.z < max.z)) return true;
    min = min - c4d::Vector(kMargin, kMargin, kMargin);
    max = max + c4d::Vector(kMargin, kMargin, kMargin);
    const c4d::Vector e = max - min;
    const double m = std::max({e.x, e.y, e.z});
    ffd->GetDataInstance()->SetVector(c4d::FFDOBJECT_SIZE, c4d::Vector(m, m, m));
    // Every point the lattice holds: one from before the import may have
    // other counts than the n x n x n the import makes.
    auto* lattice = static_cast<c4d::PointObject*>(ffd);
    c4d::Vector* points = lattice->GetPointW();
    const c4d::Long count = points ? lattice->GetPointCount() : 0;
    for (c4d::Long i = 0; i < count; ++i) {
        const c4d::Vector p = points[i];
        points[i] = c4d::Vector(p.x * m - m / 2, p.y * m - m / 2, p.z * m - m / 2);
    }
    ffd->Message(c4d::MSG_UPDATE);
    c4d::Matrix ml = ffd->GetMl();
    ml.off = min + e * 0.5;
    ffd->SetMl(ml);
    return true;
}

}  // namespace

bool boundsOfHierarchy(c4d::BaseObject* object, c4d::BaseObject* reference, c4d::Vector& min, c4d::Vector& max) {
    if (!object) return false;
    const c4d::Matrix toReference = reference ? !reference->GetMg() : c4d::Matrix();
    std::vector<c4d::BaseObject*> stack{object};
    while (!stack.empty()) {
        c4d::BaseObject* at = stack.back();
        stack.pop_back();
        addPoints(at, toReference, min, max);
        for (c4d::BaseObject* c = at->GetDown(); c; c = c->GetNext()) stack.push_back(c);
    }
    return true;
}

bool fitLattices(c4d::BaseDocument* document, c4d::BaseObject* object) {
    if (!document) return false;
    if (!object) return true;
    bool own = true;
    for (c4d::BaseObject* at : childrenFirst(object)) {
        if (at->GetType() != c4d::Offd) continue;
        const bool fitted = fitLattice(document, at);
        if (at == object) own = fitted;
    }
    return own;
}
