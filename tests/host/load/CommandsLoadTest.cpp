// The plug-in's commands and its grass tag, run by the stand-in host with
// the library loaded by dlopen.
#include <gtest/gtest.h>

#include <cmath>

#include "PluginHarness.h"
#include "c4d/Hair.h"
#include "c4d/Ids.h"
#include "c4d/PolygonObject.h"

namespace {

constexpr int32_t kDocs = 1011969;

// The address is the base, the fixed query, the system, "&lang" and 10021
// right after it, "&ver=" and the core version.
TEST(DocsCommand, TheAddressJoinsTheResourcesAndTheSystem) {
    struct Case {
        int32_t os;
        std::string base, lang, address;
    };
    const Case cases[] = {
        {1, "https://docs.sylvo.example/manual", "=en",
         "https://docs.sylvo.example/manual?action=docs&pf=c4d&os=win&lang=en&ver=5.0.2"},
        {2, "https://docs.sylvo.example/manual", "=en",
         "https://docs.sylvo.example/manual?action=docs&pf=c4d&os=mac&lang=en&ver=5.0.2"},
        {0, "x", "", "x?action=docs&pf=c4d&os=mac&lang&ver=5.0.2"},
        {3, "https://h.example/p?q=1", "=de&x", "https://h.example/p?q=1?action=docs&pf=c4d&os=mac&lang=de&x&ver=5.0.2"},
        {-1, "a b", "=fr", "a b?action=docs&pf=c4d&os=mac&lang=fr&ver=5.0.2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        PluginHarness h;
        h.host.controls.currentOs = c.os;
        h.host.controls.stringOverrides[10020] = c.base;
        h.host.controls.stringOverrides[10021] = c.lang;
        ASSERT_TRUE(h.openAndStart());
        EXPECT_TRUE(h.host.executeCommand(kDocs));
        EXPECT_EQ(h.host.recorder.openedAddresses, std::vector<std::string>{c.address});
    }
}

TEST(DocsCommand, TheShippedResourcesNameThePlaceholderPage) {
    PluginHarness h;
    ASSERT_TRUE(h.openAndStart());
    EXPECT_TRUE(h.host.executeCommand(kDocs));
    EXPECT_EQ(h.host.recorder.openedAddresses,
              std::vector<std::string>{"https://docs.sylvo.example/manual?action=docs&pf=c4d&os=mac&lang=en&ver=5.0.2"});
}

TEST(DocsCommand, ABlankBaseOpensNothingAndTheBrowsersAnswerIsTheCommands) {
    PluginHarness h;
    h.host.controls.stringOverrides[10020] = "";
    ASSERT_TRUE(h.openAndStart());
    EXPECT_FALSE(h.host.executeCommand(kDocs));
    EXPECT_TRUE(h.host.recorder.openedAddresses.empty());

    h.host.controls.stringOverrides.erase(10020);
    h.host.controls.openHtmlAnswer = false;
    EXPECT_FALSE(h.host.executeCommand(kDocs));
    EXPECT_EQ(h.host.recorder.openedAddresses.size(), 1u);
    h.host.controls.openHtmlAnswer = true;
    EXPECT_TRUE(h.host.executeCommand(kDocs));
}

TEST(Commands, BothCommandsAreEnabled) {
    PluginHarness h;
    ASSERT_TRUE(h.openAndStart());
    for (int32_t id : {kDocs, 1011502}) EXPECT_EQ(h.host.commandState(id), 1073741824) << id;
}

// A hair object whose guides come from a grass tag on a two-triangle
// ground, run through the host's hair pass; everything goes again with the
// library.
TEST(GrassTag, GrowsGuidesForAHairObjectThroughThePass) {
    PluginHarness h;
    const auto before = h.host.allocator.liveByLabel();
    ASSERT_TRUE(h.openAndStart());
    c4d::BaseObject* hair = h.host.allocObject(c4d::Ohair);
    c4d::BaseTag* grass = h.host.allocTag(1019021);
    auto* ground = static_cast<c4d::PolygonObject*>(h.host.allocPointObject(c4d::Opolygon, 4, 2));
    ASSERT_TRUE(hair && grass && ground);
    const c4d::Vector points[] = {{0, 0, 0}, {50, 0, 0}, {50, 0, 50}, {0, 0, 50}};
    std::copy(std::begin(points), std::end(points), ground->GetPointW());
    // Wound so that the normal is +y.
    ground->GetPolygonW()[0] = c4d::CPolygon(0, 2, 1);
    ground->GetPolygonW()[1] = c4d::CPolygon(0, 3, 2);
    grass->GetDataInstance()->SetLink(1000, ground);
    grass->GetDataInstance()->SetReal(1005, 0.0);
    grass->GetDataInstance()->SetReal(1004, 0.0);
    hair->GetDataInstance()->SetLink(c4d::HAIR_GUIDE_SOURCE, grass);
    hair->GetDataInstance()->SetLink(c4d::HAIR_ROOT_SURFACE, ground);

    h.host.runHair(hair);
    ASSERT_EQ(h.host.recorder.hairRuns.size(), 1u);
    const host::HairRun& run = h.host.recorder.hairRuns[0];
    EXPECT_TRUE(run.hooked);
    EXPECT_TRUE(run.guidesAnswered);
    ASSERT_EQ(run.guides, 2020);
    ASSERT_EQ(run.pointsPerGuide, 7);
    // Upright blades of length 10, lowered by the droop at the tip.
    for (int g = 0; g < run.guides; ++g) {
        const c4d::Vector rise = run.points[static_cast<size_t>(g * 7 + 6)] - run.points[static_cast<size_t>(g * 7)];
        ASSERT_NEAR(rise.x, 0.0, 1e-9);
        ASSERT_NEAR(rise.y, 10.0 - 55.0 / 36.0 * 20.0 / 6.0, 1e-9);
        ASSERT_NEAR(rise.z, 0.0, 1e-9);
    }

    for (c4d::C4DAtom* atom : {static_cast<c4d::C4DAtom*>(hair), static_cast<c4d::C4DAtom*>(grass),
                               static_cast<c4d::C4DAtom*>(ground)}) {
        h.host.freeAtom(atom);
    }
    h.close();
    EXPECT_EQ(h.host.allocator.liveByLabel(), before);
    EXPECT_TRUE(h.host.recorder.misuses.empty());
}

}  // namespace
