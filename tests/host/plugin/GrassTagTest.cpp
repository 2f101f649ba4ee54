// The grass tag: its settings, the guide hook it hands the hair object, and
// the guides it fills.
#include <cmath>
#include <cstring>

#include "GrassHost.h"
#include "c4d/Random.h"

namespace {

using c4d::Vector;

// A triangle and a quad far apart, both in z = 0 with normal +z.
const std::vector<Vector> kTwoPolygonPoints = {{0, 0, 0},     {100, 0, 0},   {0, 100, 0},
                                               {1000, 0, 0},  {1100, 0, 0},  {1100, 100, 0}, {1000, 100, 0}};
const std::vector<c4d::CPolygon> kTwoPolygons = {c4d::CPolygon(0, 1, 2), c4d::CPolygon(3, 4, 5, 6)};

// The droop of a 6-segment blade at its seven points: after each point it
// falls by 20 * step * t^2, so point i lies 20/6 * (0^2 + ... + (i-1)^2)/36
// below the straight blade. The sums of squares are 0, 0, 1, 5, 14, 30, 55.
double droop6(int i) {
    const double squares[] = {0, 0, 1, 5, 14, 30, 55};
    return -20.0 / 6.0 * squares[i] / 36.0;
}

TEST_F(GrassHost, InitWritesTheDefaults) {
    ASSERT_TRUE(registered);
    const c4d::BaseContainer& bc = settings();
    EXPECT_EQ(bc.GetLong(SGrassTag::GUIDES), 2000);
    EXPECT_EQ(bc.GetLong(SGrassTag::SEGMENTS), 6);
    EXPECT_EQ(bc.GetReal(SGrassTag::LENGTH), 10.0);
    EXPECT_EQ(bc.GetReal(SGrassTag::VARIATION), 5.0);
    EXPECT_EQ(bc.GetReal(SGrassTag::RANDOMNESS), 0.1);
    EXPECT_EQ(bc.GetLong(SGrassTag::CLUMP), 20);
    EXPECT_EQ(bc.GetDataPointer(SGrassTag::SURFACE), nullptr);
    EXPECT_EQ(bc.GetData(SGrassTag::GUIDES).GetType(), c4d::DA_LONG);
    EXPECT_EQ(bc.GetData(SGrassTag::LENGTH).GetType(), c4d::DA_REAL);
}

// Settings against the guides the hair pass ends up with; 0 guides: no
// grass, phase 1 answers null and nothing is allocated.
TEST_F(GrassHost, TheSettingsDecideTheGuideCount) {
    struct Case {
        const char* name;
        c4d::Long count, clump, segments;
        int32_t guides, points;
    };
    const Case cases[] = {
        {"defaults", 2000, 20, 6, 2020, 7},
        {"clumps of one", 2000, 1, 6, 2001, 7},
        {"a part clump is filled up", 7, 3, 2, 9, 3},
        {"a negative count rounds up to one clump", -5, 20, 1, 20, 2},
        {"one segment", 10, 5, 1, 15, 2},
        {"clump 0", 2000, 0, 6, 0, 0},
        {"negative clump", 2000, -3, 6, 0, 0},
        {"no segments", 2000, 20, 0, 0, 0},
        {"negative segments", 2000, 20, -2, 0, 0},
        {"the rounded count leaves 32 bits", 2147483640, 20, 6, 0, 0},
        {"a count of 2^31 - 1 in clumps of one", 2147483647, 1, 6, 0, 0},
        {"the smallest count", -2147483647 - 1, 1, 6, 0, 0},
        {"guides times points leave 32 bits", 300000000, 20, 7, 0, 0},
    };
    surface({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {c4d::CPolygon(0, 1, 2)});
    for (const Case& c : cases) {
        settings().SetLong(SGrassTag::GUIDES, c.count);
        settings().SetLong(SGrassTag::CLUMP, c.clump);
        settings().SetLong(SGrassTag::SEGMENTS, c.segments);
        ASSERT_TRUE(c4d::HairLib().SetGuides(hair, c4d::HairLib().AllocGuides(1, 1), false));
        c4d::HairGuides* before = c4d::HairLib().GetGuides(hair);
        const host::HairRun& run = pass();
        ASSERT_TRUE(run.hooked) << c.name;
        EXPECT_FALSE(run.settingsAnswered) << c.name;
        if (c.guides == 0) {
            EXPECT_FALSE(run.guidesAnswered) << c.name;
            EXPECT_EQ(c4d::HairLib().GetGuides(hair), before) << c.name << ": nothing new was made";
            continue;
        }
        EXPECT_TRUE(run.guidesAnswered) << c.name;
        EXPECT_EQ(run.guides, c.guides) << c.name;
        EXPECT_EQ(run.pointsPerGuide, c.points) << c.name;
    }
    EXPECT_TRUE(cleanAfterFreeing());
}

// The draws replayed by hand: per clump one Get01 for the polygon, the
// triangle's pair again while r1 + r2 > 1, then Get11 for length and the
// offsets x, y, z of each guide. With no direction randomness a blade runs
// along the normal +z, is as long as length + Get11 * variation and droops
// along y.
TEST_F(GrassHost, BladesGrowAlongTheNormalFromTheirClumpsRoot) {
    const Vector a(0, 0, 0), b(40, 0, 0), c(0, 20, 0);
    surface({a, b, c}, {c4d::CPolygon(0, 1, 2)});
    settings().SetLong(SGrassTag::GUIDES, 30);
    settings().SetLong(SGrassTag::CLUMP, 4);
    settings().SetReal(SGrassTag::RANDOMNESS, 0.0);
    settings().SetReal(SGrassTag::LENGTH, 7.0);
    settings().SetReal(SGrassTag::VARIATION, 3.0);
    const host::HairRun& run = pass();
    ASSERT_EQ(run.guides, 32);
    ASSERT_EQ(run.points.size(), 32u * 7u);

    c4d::Random replay;
    replay.Init(84564);
    int redraws = 0;
    for (int k = 0; k < 32; k += 4) {
        replay.Get01();  // the polygon: with P - 1 = 0 always polygon 0
        double r1 = replay.Get01(), r2 = replay.Get01();
        while (r1 + r2 > 1.0) {
            r1 = replay.Get01();
            r2 = replay.Get01();
            ++redraws;
        }
        const Vector root = a + (b - a) * r1 + (c - a) * r2;
        for (int j = 0; j < 4; ++j) {
            const double len = 7.0 + replay.Get11() * 3.0;
            Vector offset;
            offset.x = 5.0 * replay.Get11();
            offset.y = 5.0 * replay.Get11();
            offset.z = 5.0 * replay.Get11();
            for (int i = 0; i < 7; ++i) {
                const double t = i / 6.0;
                const Vector expected = root + offset + Vector(0, droop6(i), len * t);
                const Vector& got = run.points[static_cast<size_t>((k + j) * 7 + i)];
                ASSERT_NEAR(got.x, expected.x, 1e-9) << "guide " << k + j << " point " << i;
                ASSERT_NEAR(got.y, expected.y, 1e-9) << "guide " << k + j << " point " << i;
                ASSERT_NEAR(got.z, expected.z, 1e-9) << "guide " << k + j << " point " << i;
            }
        }
    }
    EXPECT_GT(redraws, 0) << "the fixture should make the triangle redraw a pair";
    EXPECT_TRUE(cleanAfterFreeing());
}

// Blades spread by direction randomness keep their length: the tip less the
// droop is length away from the base.
TEST_F(GrassHost, RandomDirectionsKeepTheBladeLength) {
    surface(kTwoPolygonPoints, kTwoPolygons);
    settings().SetReal(SGrassTag::RANDOMNESS, 0.8);
    settings().SetReal(SGrassTag::VARIATION, 0.0);
    const host::HairRun& run = pass();
    ASSERT_EQ(run.guides, 2020);
    bool leaning = false;
    for (int g = 0; g < run.guides; ++g) {
        const Vector base = run.points[static_cast<size_t>(g * 7)];
        const Vector blade = run.points[static_cast<size_t>(g * 7 + 6)] - Vector(0, droop6(6), 0) - base;
        ASSERT_NEAR(std::sqrt(blade * blade), 10.0, 1e-9) << "guide " << g;
        leaning = leaning || std::fabs(blade.x) > 1e-3;
    }
    EXPECT_TRUE(leaning);
    EXPECT_TRUE(cleanAfterFreeing());
}

// Roots come from polygon 0 alone when there are two (the pick scales by
// P - 1); offsets stay within 5 of the root on each axis.
TEST_F(GrassHost, TwoPolygonsUsePolygonZeroOnly) {
    surface(kTwoPolygonPoints, kTwoPolygons);
    const host::HairRun& run = pass();
    ASSERT_EQ(run.guides, 2020);
    for (int g = 0; g < run.guides; ++g) {
        const Vector base = run.points[static_cast<size_t>(g * 7)];
        // Inside the triangle, widened by the offsets.
        ASSERT_GE(base.x, -5.0) << g;
        ASSERT_GE(base.y, -5.0) << g;
        ASSERT_LE(base.x + base.y, 110.0) << g;
        ASSERT_LE(std::fabs(base.z), 5.0) << g;
    }
    EXPECT_TRUE(cleanAfterFreeing());
}

// A single quad takes every root; the pick of polygon P - 1 = 0 draws no
// redraws on a quad, so the roots spread over the whole square.
TEST_F(GrassHost, ASinglePolygonTakesEveryRoot) {
    surface({{0, 0, 0}, {100, 0, 0}, {100, 100, 0}, {0, 100, 0}}, {c4d::CPolygon(0, 1, 2, 3)});
    settings().SetReal(SGrassTag::RANDOMNESS, 0.0);
    const host::HairRun& run = pass();
    ASSERT_EQ(run.guides, 2020);
    bool beyondTheDiagonal = false;
    for (int g = 0; g < run.guides; g += 20) {
        const Vector base = run.points[static_cast<size_t>(g * 7)];
        ASSERT_GE(base.x, -5.0);
        ASSERT_LE(base.x, 105.0);
        ASSERT_GE(base.y, -5.0);
        ASSERT_LE(base.y, 105.0);
        beyondTheDiagonal = beyondTheDiagonal || base.x + base.y > 110.0;
    }
    EXPECT_TRUE(beyondTheDiagonal) << "a quad's pair is drawn once, not folded into a triangle";
    EXPECT_TRUE(cleanAfterFreeing());
}

TEST_F(GrassHost, TwoGenerationsGiveTheSameGrass) {
    surface(kTwoPolygonPoints, kTwoPolygons);
    const std::vector<Vector> first = pass().points;
    const std::vector<Vector> second = pass().points;
    ASSERT_EQ(first.size(), 2020u * 7u);
    ASSERT_EQ(second.size(), first.size());
    EXPECT_EQ(std::memcmp(first.data(), second.data(), first.size() * sizeof(Vector)), 0);
    EXPECT_TRUE(cleanAfterFreeing());
}

// Without a polygon surface (none, another kind of object, one freed after
// phase 0) phase 1 answers the guides unfilled.
TEST_F(GrassHost, WithoutASurfaceTheGuidesStayUnfilled) {
    c4d::BaseObject* notPolygons = c4d::BaseObject::Alloc(c4d::Ocube);
    struct Case {
        const char* name;
        c4d::BaseList2D* surface;
        bool freeBetween;
    };
    surface({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {c4d::CPolygon(0, 1, 2)});
    for (const Case& c : {Case{"no link", nullptr, false}, Case{"a cube", notPolygons, false},
                          Case{"freed after phase 0", ground, true}}) {
        link(c.surface);
        EXPECT_EQ(phase(c4d::HAIR_PHASE_SETTINGS), nullptr) << c.name;
        if (c.freeBetween) dropSurface();
        auto* guides = static_cast<c4d::HairGuides*>(phase(c4d::HAIR_PHASE_GUIDES));
        ASSERT_NE(guides, nullptr) << c.name;
        const c4d::HairLib lib;
        EXPECT_EQ(lib.GetGuideCount(guides), 2020) << c.name;
        const Vector* p = lib.GetPoints(guides);
        for (int i = 0; i < 2020 * 7; ++i) ASSERT_EQ(p[i], Vector()) << c.name;
    }
    c4d::BaseObject::Free(notPolygons);
    EXPECT_TRUE(cleanAfterFreeing());
}

// Phase 1 answers null when it cannot make or fill guides.
TEST_F(GrassHost, Phase1AnswersNullWhenItCannotMakeGuides) {
    struct Case {
        const char* name;
        void (*arrange)(GrassHost&);
        bool toTheSurface;  // phase 1 is handed the surface, not a hair object
    };
    const Case cases[] = {
        {"a surface without polygons", [](GrassHost& g) { g.surface({{0, 0, 0}}, {}); }, false},
        {"the hair library is absent",
         [](GrassHost& g) { g.in.host.controls.absentLibraries.insert(c4d::LIBRARY_HAIR); }, false},
        {"the guides cannot be had", [](GrassHost& g) { g.in.host.allocator.failLabel("HairGuides"); }, false},
        {"the guides go to no hair object", [](GrassHost&) {}, true},
    };
    for (const Case& c : cases) {
        surface({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {c4d::CPolygon(0, 1, 2)});
        c.arrange(*this);
        EXPECT_EQ(phase(c4d::HAIR_PHASE_SETTINGS), nullptr) << c.name;
        c4d::BaseObject* target = c.toTheSurface ? static_cast<c4d::BaseObject*>(ground) : hair;
        EXPECT_EQ(hook()->generate(nullptr, tag, target, nullptr, nullptr, c4d::HAIR_PHASE_GUIDES), nullptr)
            << c.name;
        in.host.controls.absentLibraries.clear();
        in.host.allocator.clearFailures();
    }
    for (c4d::Long other : {-1, 2, 7}) EXPECT_EQ(phase(other), nullptr) << "phase " << other;
    EXPECT_TRUE(cleanAfterFreeing());
}

TEST_F(GrassHost, TheHookMessageHandsTheHookRecord) {
    c4d::HairHookMessage message;
    EXPECT_TRUE(tag->Message(c4d::MSG_HAIR_GUIDE_HOOK, &message));
    ASSERT_NE(message.hook, nullptr);
    const auto* bytes = reinterpret_cast<const unsigned char*>(message.hook);
    c4d::Long version = 0, size = 0;
    std::memcpy(&version, bytes, 4);
    std::memcpy(&size, bytes + 4, 4);
    EXPECT_EQ(version, 1000);
    EXPECT_EQ(size, 128);
    EXPECT_EQ(message.hook->generate, &SGrassTag::generateGrass);
    for (int i = 8; i < 48; ++i) EXPECT_EQ(bytes[i], 0) << "byte " << i;
    for (int i = 56; i < 128; ++i) EXPECT_EQ(bytes[i], 0) << "byte " << i;
    // The same record every time: it lives in the tag.
    c4d::HairHookMessage again;
    tag->Message(c4d::MSG_HAIR_GUIDE_HOOK, &again);
    EXPECT_EQ(again.hook, message.hook);

    // Null data and other messages get the host's default answer.
    EXPECT_TRUE(tag->Message(c4d::MSG_HAIR_GUIDE_HOOK, nullptr));
    c4d::HairHookMessage untouched;
    EXPECT_TRUE(tag->Message(c4d::MSG_UPDATE, &untouched));
    EXPECT_EQ(untouched.hook, nullptr);
    EXPECT_TRUE(cleanAfterFreeing());
}

// Through the pass the tag runs as an expression on the object carrying it:
// on the lawn it says nothing; on the hair object it warns on every pass,
// and the grass still grows.
TEST_F(GrassHost, OnAHairObjectEveryPassWarns) {
    surface({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {c4d::CPolygon(0, 1, 2)});
    pass();
    EXPECT_TRUE(in.host.recorder.console.empty());
    tag->Remove();
    hair->InsertTag(tag);
    for (int run = 0; run < 2; ++run) EXPECT_EQ(pass().guides, 2020);
    EXPECT_EQ(in.host.recorder.console,
              (std::vector<std::string>{"Do not use SGras with Hair Object!!!", "Do not use SGras with Hair Object!!!"}));
    // The answer is the ordinary one wherever the tag runs.
    auto* data = tag->GetNodeData<SGrassTag>();
    for (c4d::BaseObject* on : {lawn, hair, static_cast<c4d::BaseObject*>(nullptr)}) {
        EXPECT_EQ(data->Execute(tag, doc, on, nullptr, 0, 0), c4d::EXECUTIONRESULT_OK);
    }
    EXPECT_TRUE(cleanAfterFreeing());
}

// An expression tag that sets the grass tag's guide count as it runs.
class CountSetter : public c4d::TagData {
public:
    static constexpr c4d::Long ID = 900201;
    static c4d::NodeData* Alloc() { return new (std::nothrow, "CountSetter") CountSetter; }
    c4d::Long Execute(c4d::BaseTag* self, c4d::BaseDocument*, c4d::BaseObject*, c4d::BaseThread*, c4d::Long,
                      c4d::Long) override {
        auto* grass = static_cast<c4d::BaseTag*>(self->GetDataInstance()->GetLink(1, nullptr, 0));
        grass->GetDataInstance()->SetLong(SGrassTag::GUIDES, self->GetDataInstance()->GetLong(2));
        return c4d::EXECUTIONRESULT_OK;
    }
};

// The pass runs every expression tag before any hair object, so what an
// expression sets reaches the grass of the same pass, even from a tag on an
// object after the hair object.
TEST_F(GrassHost, ExpressionsRunBeforeTheHairOfTheirPass) {
    ASSERT_TRUE(in.host.registerNodePlugin(in.library, host::RegisterFunction::TagPlugin, CountSetter::ID, "Setter",
                                           c4d::TAG_VISIBLE | c4d::TAG_EXPRESSION, &CountSetter::Alloc, "", nullptr,
                                           0));
    surface({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {c4d::CPolygon(0, 1, 2)});
    c4d::BaseTag* setter = ground->MakeTag(CountSetter::ID);  // the surface comes after the hair object
    ASSERT_NE(setter, nullptr);
    ASSERT_EQ(doc->GetFirstObject(), ground);
    ground->Remove();
    ground->InsertAfter(hair);
    setter->GetDataInstance()->SetLink(1, tag);
    for (c4d::Long count : {40, 100}) {
        setter->GetDataInstance()->SetLong(2, count);
        EXPECT_EQ(pass().guides, count + 20) << count;  // rounded up by a whole clump of 20
    }
    EXPECT_TRUE(cleanAfterFreeing());
}

}  // namespace
