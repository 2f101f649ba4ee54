// The hair library: guides made by the host allocator, handed to hair
// objects, and roots on the polygons of a hair object's surface.
//
// A root (r1, r2) on polygon (a, b, c, d) lies at a + r1 (b - a) + r2 (c - a)
// on a triangle (c == d) and at the bilinear blend (1 - r1)(1 - r2) a +
// r1 (1 - r2) b + r1 r2 c + (1 - r1) r2 d on a quad. Its normal is the unit
// normal of the triangle, or of the quad's diagonals (c - a) x (d - b).
// Position and normal are worked out in world space (through the surface's
// world matrix) whatever the flags ask; a guide or polygon index out of
// range, a surface that is not a polygon object or a degenerate polygon is
// a failure. The root axis is always the identity. A set of guides holds at
// most kMaxPoints points, far more than any test needs and little enough
// that the host never asks the system for gigabytes.
#include <cmath>
#include <cstdint>
#include <new>

#include "HostHair.h"

namespace host {

HostHairGuides::HostHairGuides(Allocator& allocator, int32_t count, int32_t points)
    : positions(allocator, sizeof(c4d::Vector)), roots(allocator, sizeof(c4d::HairRoot)), count_(count),
      points_(points) {
    if (positions.resize(count * points)) roots.resize(count);
}

HostHairObject::~HostHairObject() {
    if (guides_) host_.allocator.destroy(guides_);
}

void HostHairObject::takeGuides(HostHairGuides* g) {
    if (g == guides_) return;
    if (guides_) host_.allocator.destroy(guides_);
    guides_ = g;
    if (g) g->hair = this;
}

namespace {

constexpr int64_t kMaxPoints = int64_t{1} << 24;

Host& hostOf(c4d::HostContext* c) { return *c->host; }
HostHairGuides* hostGuides(c4d::HairGuides* g) { return static_cast<HostHairGuides*>(g); }
HostHairObject* hairObject(c4d::BaseObject* op) { return dynamic_cast<HostHairObject*>(op); }

HostHairGuides* makeGuides(Host& host, int32_t count, int32_t points) {
    auto* g = host.allocator.create<HostHairGuides>("HairGuides", host.allocator, count, points);
    if (g && !g->sized()) {
        host.allocator.destroy(g);
        return nullptr;
    }
    return g;
}

c4d::HairGuides* allocGuides(c4d::HostContext* c, c4d::Long count, c4d::Long segments) {
    if (count < 1 || segments < 0) return nullptr;
    const int64_t points = int64_t{count} * (int64_t{segments} + 1);
    if (points > kMaxPoints) return nullptr;
    return makeGuides(hostOf(c), count, segments + 1);
}

// Guides a hair object holds die with it; freeing them here would leave it
// holding freed memory.
void freeGuides(c4d::HostContext* c, c4d::HairGuides* guides) {
    HostHairGuides* g = hostGuides(guides);
    if (!g) return;
    if (g->hair) {
        hostOf(c).recorder.misuses.push_back("free held hair guides " + g->hair->name);
        return;
    }
    hostOf(c).allocator.destroy(g);
}

c4d::Bool setGuides(c4d::HostContext* c, c4d::BaseObject* op, c4d::HairGuides* guides, c4d::Bool clone) {
    HostHairObject* hair = hairObject(op);
    HostHairGuides* g = hostGuides(guides);
    if (!hair || !g) return false;
    if (!clone) {
        // Guides held by another hair object stay with it.
        if (g->hair && g->hair != hair) return false;
        hair->takeGuides(g);
        return true;
    }
    HostHairGuides* copy = makeGuides(hostOf(c), g->count(), g->points());
    if (!copy || !copy->positions.assign(g->positions) || !copy->roots.assign(g->roots)) {
        if (copy) hostOf(c).allocator.destroy(copy);
        return false;
    }
    hair->takeGuides(copy);
    return true;
}

c4d::HairGuides* getGuides(c4d::HostContext*, c4d::BaseObject* op) {
    HostHairObject* hair = hairObject(op);
    return hair ? hair->guides() : nullptr;
}

c4d::Vector* points(c4d::HostContext*, c4d::HairGuides* g) { return g ? hostGuides(g)->pointData() : nullptr; }
c4d::Long guideCount(c4d::HostContext*, c4d::HairGuides* g) { return g ? hostGuides(g)->count() : 0; }
c4d::Long pointCount(c4d::HostContext*, c4d::HairGuides* g) { return g ? hostGuides(g)->points() : 0; }

bool inRange(c4d::HairGuides* g, c4d::Long guide) { return g && guide >= 0 && guide < hostGuides(g)->count(); }

c4d::Bool setRoot(c4d::HostContext*, c4d::HairGuides* g, c4d::Long guide, const c4d::HairRoot& root, c4d::Bool) {
    if (!inRange(g, guide)) return false;
    hostGuides(g)->rootData()[guide] = root;
    return true;
}

double length(const c4d::Vector& v) { return std::sqrt(v * v); }

// The root's surface point and unit normal in world space.
bool surfacePoint(HostNode& surfaceNode, const c4d::HairRoot& root, c4d::Vector& p, c4d::Vector& n,
                  c4d::Vector& edge) {
    auto* surface = dynamic_cast<c4d::PolygonObject*>(surfaceNode.listNode());
    if (!surface || surfaceNode.type() != c4d::Opolygon || root.kind != c4d::HAIR_ROOT_POLYGON) return false;
    const c4d::Vector* pts = surface->GetPointR();
    const c4d::CPolygon* polys = surface->GetPolygonR();
    const c4d::Long pointCount = surface->GetPointCount();
    if (!pts || !polys || root.polygon < 0 || root.polygon >= surface->GetPolygonCount()) return false;
    const c4d::CPolygon& q = polys[root.polygon];
    for (c4d::Long i : {q.a, q.b, q.c, q.d}) {
        if (i < 0 || i >= pointCount) return false;
    }
    const c4d::Matrix mg = surface->GetMg();
    const c4d::Vector a = mg * pts[q.a], b = mg * pts[q.b], c = mg * pts[q.c], d = mg * pts[q.d];
    const double r1 = root.r1, r2 = root.r2;
    c4d::Vector normal;
    if (q.c == q.d) {
        p = a + (b - a) * r1 + (c - a) * r2;
        normal = (b - a) % (c - a);
    } else {
        p = a * ((1 - r1) * (1 - r2)) + b * (r1 * (1 - r2)) + c * (r1 * r2) + d * ((1 - r1) * r2);
        normal = (c - a) % (d - b);
    }
    const double len = length(normal), edgeLen = length(b - a);
    if (!(len > 0.0) || !std::isfinite(len) || !(edgeLen > 0.0)) return false;
    n = normal * (1.0 / len);
    edge = (b - a) * (1.0 / edgeLen);
    return true;
}

c4d::Bool rootData(c4d::HostContext*, c4d::HairGuides* g, c4d::Long guide, c4d::Vector* position,
                   c4d::Vector* normal, c4d::Vector* tangent, c4d::Vector* bitangent, c4d::Bool, c4d::Bool) {
    if (!inRange(g, guide) || !hostGuides(g)->hair) return false;
    HostNode* hair = hostGuides(g)->hair;
    HostNode* surface = hair->host().nodeOf(hair->data.GetData(c4d::HAIR_ROOT_SURFACE).GetLinkValue().serial);
    c4d::Vector p, n, t;
    if (!surface || !surfacePoint(*surface, hostGuides(g)->rootData()[guide], p, n, t)) return false;
    if (position) *position = p;
    if (normal) *normal = n;
    if (tangent) *tangent = t;
    if (bitangent) *bitangent = n % t;
    return true;
}

c4d::Bool rootAxis(c4d::HostContext*, c4d::HairGuides* g, c4d::Long guide, c4d::Matrix* axis, c4d::Bool, c4d::Bool,
                   c4d::Bool, c4d::Bool) {
    if (!inRange(g, guide) || !axis) return false;
    *axis = c4d::Matrix();
    return true;
}

c4d::HairLibrary makeLibrary() {
    c4d::HairLibrary l{};
    l.head.version = 1;
    l.head.size = static_cast<c4d::Long>(sizeof(c4d::HairLibrary));
    l.allocGuides = allocGuides;
    l.freeGuides = freeGuides;
    l.setGuides = setGuides;
    l.getGuides = getGuides;
    l.points = points;
    l.guideCount = guideCount;
    l.pointCount = pointCount;
    l.setRoot = setRoot;
    l.rootData = rootData;
    l.rootAxis = rootAxis;
    return l;
}

}  // namespace

const c4d::HairLibrary& hairLibrary() {
    static const c4d::HairLibrary library = makeLibrary();
    return library;
}

}  // namespace host
