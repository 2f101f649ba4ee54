#include "SGrassTag/SGrassTag.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <new>

#include "RegisterRow.h"
#include "c4d/BaseTag.h"
#include "c4d/General.h"
#include "c4d/Ids.h"
#include "c4d/Noise.h"
#include "c4d/PolygonObject.h"

namespace {

constexpr c4d::ULong kGrassSeed = 84564;
// The droop: after each point the blade falls by kDroop * step * t^2.
constexpr double kDroop = 20.0;
// Offsets of the blades of a clump from their shared root, per axis.
constexpr double kOffset = 5.0;

constexpr int64_t kMaxCount = std::numeric_limits<int32_t>::max();

}  // namespace

c4d::NodeData* SGrassTag::Alloc() { return new (std::nothrow, "SGrassTag") SGrassTag; }

c4d::Bool SGrassTag::Init(c4d::GeListNode* node) {
    auto* tag = static_cast<c4d::BaseList2D*>(node);
    c4d::BaseContainer* data = tag ? tag->GetDataInstance() : nullptr;
    if (!data) return false;
    data->SetLong(GUIDES, 2000);
    data->SetLong(CLUMP, 20);
    data->SetLong(SEGMENTS, 6);
    data->SetReal(LENGTH, 10.0);
    data->SetReal(VARIATION, 5.0);
    data->SetReal(RANDOMNESS, 0.1);
    return true;
}

c4d::Bool SGrassTag::Message(c4d::GeListNode* node, c4d::Long type, void* data) {
    if (type != c4d::MSG_HAIR_GUIDE_HOOK || !data) return TagData::Message(node, type, data);
    hairHook.generate = generateGrass;
    static_cast<c4d::HairHookMessage*>(data)->hook = &hairHook;
    return true;
}

// The warning is printed on every execution, as it always was.
c4d::Long SGrassTag::Execute(c4d::BaseTag* tag, c4d::BaseDocument* doc, c4d::BaseObject* op, c4d::BaseThread* thread,
                             c4d::Long priority, c4d::Long flags) {
    (void)tag, (void)doc, (void)thread, (void)priority, (void)flags;
    if (op && op->GetType() == c4d::Ohair) c4d::GePrint("Do not use SGras with Hair Object!!!");
    return c4d::EXECUTIONRESULT_OK;
}

void* SGrassTag::generateGrass(c4d::BaseDocument* doc, c4d::BaseTag* tag, c4d::BaseObject* hair, void* unused1,
                               void* unused2, c4d::Long phase) {
    (void)unused1, (void)unused2;
    if (!tag || tag->GetType() != ID) return nullptr;
    auto* self = static_cast<SGrassTag*>(tag->GetNodeData());
    if (!self) return nullptr;
    if (phase == c4d::HAIR_PHASE_SETTINGS) {
        self->readSettings(*tag, doc);
        return nullptr;
    }
    return phase == c4d::HAIR_PHASE_GUIDES ? self->makeGuides(hair) : nullptr;
}

// Only a polygon object counts as a surface. The settings are read with or
// without one, so that phase 1 then answers unfilled guides. The guide count
// grows to the next whole clump, a count already whole by a whole clump
// (2000 in clumps of 20 gives 2020); settings that cannot make grass (a
// clump or segment count below 1, counts past 32 bits) are marked so.
void SGrassTag::readSettings(c4d::BaseTag& tag, c4d::BaseDocument* doc) {
    const c4d::BaseContainer* data = tag.GetDataInstance();
    c4d::BaseList2D* linked = data->GetLink(SURFACE, doc, 0);
    const bool polygons = linked && linked->GetType() == c4d::Opolygon;
    surface = c4d::LinkValue{polygons ? linked->GetLinkSerial() : 0};
    const c4d::Long count = data->GetLong(GUIDES);
    clumpSize = data->GetLong(CLUMP);
    segments = static_cast<c4d::Real>(data->GetLong(SEGMENTS));
    length = data->GetReal(LENGTH);
    lengthVariation = data->GetReal(VARIATION);
    directionRandomness = data->GetReal(RANDOMNESS);

    settled = false;
    guideCount = 0;
    if (clumpSize < 1 || segments < 1.0) return;
    const int64_t rounded = int64_t{count} + clumpSize - (count % clumpSize);
    if (rounded < 1 || rounded > kMaxCount || rounded * (static_cast<int64_t>(segments) + 1) > kMaxCount) return;
    guideCount = static_cast<c4d::Long>(rounded);
    settled = true;
}

c4d::HairGuides* SGrassTag::makeGuides(c4d::BaseObject* hair) {
    if (!settled) return nullptr;
    const c4d::HairLib hairLib;
    c4d::HairGuides* made = hairLib.AllocGuides(guideCount, static_cast<c4d::Long>(segments));
    if (!made) return nullptr;
    if (!hairLib.SetGuides(hair, made, false)) {
        hairLib.FreeGuides(made);
        return nullptr;
    }
    c4d::HairGuides* guides = hairLib.GetGuides(hair);
    if (!guides) return nullptr;

    c4d::BaseList2D* linked = c4d::GeData(surface).GetLink(nullptr, 0);
    auto* mesh = linked && linked->GetType() == c4d::Opolygon ? static_cast<c4d::PolygonObject*>(linked) : nullptr;
    if (!mesh) return guides;
    const c4d::CPolygon* polygons = mesh->GetPolygonR();
    const c4d::Long polygonCount = mesh->GetPolygonCount();
    if (!mesh->GetPointR() || !polygons || polygonCount < 1) return nullptr;

    const int64_t perGuide = static_cast<int64_t>(segments + 1.0);
    c4d::Vector* points = hairLib.GetPoints(guides);
    const int64_t held = int64_t{hairLib.GetGuideCount(guides)} * hairLib.GetPointCount(guides);
    if (!points || held != int64_t{guideCount} * perGuide) return nullptr;
    fillGuides(hairLib, guides, points, polygons, polygonCount);
    return guides;
}

// Draws per clump, in this order: one Get01 for the polygon, the root's
// coordinates (a triangle's pair again while r1 + r2 > 1), then four Get11
// per guide (length, offsets x, y, z). The polygon is picked from the first
// P - 1 and only guide 0's root is set, once per clump: stored scenes grow
// the same grass only so.
void SGrassTag::fillGuides(const c4d::HairLib& hairLib, c4d::HairGuides* guides, c4d::Vector* points,
                           const c4d::CPolygon* polygons, c4d::Long polygonCount) {
    random.Init(kGrassSeed);
    const int64_t perGuide = static_cast<int64_t>(segments + 1.0);
    const double step = 1.0 / static_cast<double>(perGuide - 1);
    for (int64_t k = 0; k < guideCount; k += clumpSize) {
        const auto pi = static_cast<c4d::Long>(random.Get01() * static_cast<double>(polygonCount - 1));
        double r1 = random.Get01(), r2 = random.Get01();
        if (polygons[pi].c == polygons[pi].d) {
            while (r1 + r2 > 1.0) {
                r1 = random.Get01();
                r2 = random.Get01();
            }
        }
        c4d::HairRoot root;
        root.polygon = pi;
        root.kind = c4d::HAIR_ROOT_POLYGON;
        root.r1 = r1;
        root.r2 = r2;
        hairLib.SetRoot(guides, 0, root, false);
        c4d::Vector p, n;
        hairLib.GetRootData(guides, 0, &p, &n, nullptr, nullptr, true, false);
        c4d::Matrix axis;
        hairLib.GetRootAxis(guides, 0, &axis, false, false, false, false);

        for (int64_t j = 0; j < clumpSize && k + j < guideCount; ++j) {
            const double jd = static_cast<double>(j), pd = static_cast<double>(pi);
            const c4d::Vector d(n.x + directionRandomness * c4d::Noise(c4d::Vector(pd, r1, r2)),
                                n.y + directionRandomness * c4d::Noise(c4d::Vector(jd, pd, r2)),
                                n.z + directionRandomness * c4d::Noise(c4d::Vector(pd, r1, jd)));
            const double bladeLength = length + random.Get11() * lengthVariation;
            const double norm = std::sqrt(d * d);
            const c4d::Vector dir = norm == 0.0 ? c4d::Vector() : d * (1.0 / norm) * bladeLength;
            c4d::Vector offset;
            offset.x = kOffset * random.Get11();
            offset.y = kOffset * random.Get11();
            offset.z = kOffset * random.Get11();
            double fall = 0.0;
            c4d::Vector* blade = points + (k + j) * perGuide;
            for (int64_t i = 0; i < perGuide; ++i) {
                const double t = static_cast<double>(i) * step;
                blade[i] = p + offset + dir * t + c4d::Vector(0.0, fall, 0.0);
                fall -= kDroop * step * t * t;
            }
        }
    }
}

bool RegisterSGrassTag() {
    return registerTagRow(SGrassTag::ID, 10026, c4d::TAG_VISIBLE | c4d::TAG_EXPRESSION, SGrassTag::Alloc,
                          "TSGrassTag", "SGrassTag.tif");
}
