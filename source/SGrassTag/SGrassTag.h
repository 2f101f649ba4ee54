#pragma once

#include "c4d/GeData.h"
#include "c4d/Hair.h"
#include "c4d/PolygonObject.h"
#include "c4d/Random.h"
#include "c4d/TagData.h"

// The grass tag. It makes no geometry itself: it hands the host's hair
// object a guide hook, through which the hair object reads the tag's
// settings (phase 0) and has it fill a set of guides (phase 1). Each guide
// is a straight blade, drooping under its weight, rooted at a random point
// of the linked polygon surface; guides come in clumps that share one root.
class SGrassTag : public c4d::TagData {
public:
    static constexpr c4d::Long ID = 1019021;

    // Parameters.
    static constexpr c4d::Long SURFACE = 1000;       // link: a polygon object
    static constexpr c4d::Long GUIDES = 1001;        // long
    static constexpr c4d::Long SEGMENTS = 1002;      // long, points per guide less one
    static constexpr c4d::Long LENGTH = 1003;        // real
    static constexpr c4d::Long VARIATION = 1004;     // real, spread of the length
    static constexpr c4d::Long RANDOMNESS = 1005;    // real, noise weight on the direction
    static constexpr c4d::Long CLUMP = 1006;         // long, guides per root

    static c4d::NodeData* Alloc();

    c4d::Bool Init(c4d::GeListNode* node) override;
    void Free(c4d::GeListNode* node) override { (void)node; }
    c4d::Bool Message(c4d::GeListNode* node, c4d::Long type, void* data) override;
    c4d::Long Execute(c4d::BaseTag* tag, c4d::BaseDocument* doc, c4d::BaseObject* op, c4d::BaseThread* thread,
                      c4d::Long priority, c4d::Long flags) override;

    // The hook's function: phase 0 reads the settings and answers null,
    // phase 1 answers the filled guides, null when there are none; any
    // other phase answers null.
    static void* generateGrass(c4d::BaseDocument* doc, c4d::BaseTag* tag, c4d::BaseObject* hair, void* unused1,
                               void* unused2, c4d::Long phase);

private:
    void readSettings(c4d::BaseTag& tag, c4d::BaseDocument* doc);
    c4d::HairGuides* makeGuides(c4d::BaseObject* hair);
    void fillGuides(const c4d::HairLib& hairLib, c4d::HairGuides* guides, c4d::Vector* points,
                    const c4d::CPolygon* polygons, c4d::Long polygonCount);

    c4d::HairGuideHook hairHook;
    // The surface as a link, so that a surface freed between the phases
    // reads as none.
    c4d::LinkValue surface;
    c4d::Long guideCount = 0;
    c4d::Long clumpSize = 0;
    c4d::Real segments = 0.0;
    c4d::Real length = 0.0;
    c4d::Real lengthVariation = 0.0;
    c4d::Real directionRandomness = 0.0;
    // Whether the last settings make grass at all.
    bool settled = false;
    c4d::Random random;
};

bool RegisterSGrassTag();
