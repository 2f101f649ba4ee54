// The plug-in's commands and its grass tag, run by the stand-in host with
// the library loaded by dlopen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <filesystem>
#include <map>

#include "PluginHarness.h"
#include "c4d/BaseDocument.h"
#include "c4d/GuiIds.h"
#include "c4d/BitmapButton.h"
#include "c4d/Hair.h"
#include "c4d/Ids.h"
#include "c4d/PolygonObject.h"

namespace {

constexpr int32_t kDocs = 1011969;
constexpr int32_t kAbout = 1011502;

// The About dialog's run from a copy of the plug-in folder, with the
// clicks given; the calls of the run.
struct AboutRun {
    explicit AboutRun(std::deque<int32_t> clicks = {c4d::DLG_OK}) {
        // One entry is one button id the host feeds to the modal dialog; an empty queue means no
        // click at all.
        h.host.controls.dialogClicks = std::move(clicks);
    }
    // Starts the library, executes the command and hands back the calls of the first modal run. It
    // is meant for one use per AboutRun, as it expects exactly one recorded run. The checks are
    // EXPECTs because gtest's ASSERT macros need a function returning void, so the last line
    // guards the index itself and returns an empty list when no dialog ran.
    std::vector<std::string> run(bool opens = true) {
        // Taken before the library is loaded, so that blocks made during its start count as the
        // plug-in's too.
        before = h.host.allocator.liveByLabel();
        EXPECT_TRUE(h.openAndStart(copy.library().string()));
        EXPECT_EQ(h.host.executeCommand(kAbout), opens);
        EXPECT_EQ(h.host.recorder.modalRuns.size(), 1u);
        return h.host.recorder.modalRuns.empty() ? std::vector<std::string>() : h.host.recorder.modalRuns[0].calls;
    }
    std::string splash() const { return (copy.res() / "icons" / "sylvo5.tif").string(); }

    // Declared before the harness and therefore destroyed after it: the folder copy outlasts the
    // harness that loaded the library from it.
    PluginCopy copy;
    PluginHarness h;
    std::map<std::string, size_t> before;
};

// The layout, call for call: title, the one-column group, the splash as a
// picture, the version and two lines of text, the OK row; then OK closes it.
TEST(AboutCommand, TheDialogIsLaidOutAndClosedByOk) {
    AboutRun about;
    const std::vector<std::string> calls = about.run();
    const std::vector<std::string> expected = {
        "Open -1 -1 0 0",
        "SetTitle \"About Sylvo\"",
        "GroupBegin 1000 0 0 5 \"\" 0",
        "AddCustomGui 1001 1000479 \"Splash\" 0 10 10 1001=0",
        "SetImage \"" + about.splash() + "\" 0",
        "AddStaticText 1002 0 0 0 \"Core Version 5.0.2 (Sep 14 2012)\" 0",
        "AddStaticText 1003 0 0 0 \"Plants grown from curves, rules and a little chance.\" 0",
        "AddStaticText 1004 0 0 0 \"A plug-in for Cinema 4D.\" 0",
        "AddDlgGroup 1",
        "GroupEnd",
        "InitValues 1",
        "Command 1",
        "Close 0",
        "answer 1",
    };
    EXPECT_EQ(calls, expected);
    // The modal run's own result is false although OK ended it, while the command answered true
    // inside run().
    EXPECT_FALSE(about.h.host.recorder.modalRuns[0].result);
}

TEST(AboutCommand, TheSplashIsLeftEmptyWithoutThePictureOrTheGui) {
    struct Case {
        const char* name;
        bool removePicture, absentGui;
    };
    for (const Case c : {Case{"no picture below the plug-in folder", true, false}, Case{"no bitmap GUI", false, true}}) {
        SCOPED_TRACE(c.name);
        AboutRun about;
        // Both changes must come before run(), which loads the library and opens the dialog in one
        // go.
        if (c.removePicture) std::filesystem::remove(about.splash());
        if (c.absentGui) about.h.host.controls.absentLibraries.insert(c4d::CUSTOMGUI_BITMAPBUTTON);
        const std::vector<std::string> calls = about.run();
        // With position 0, rfind matches only at the start of the line, so this asks that no call
        // begins with SetImage.
        for (const std::string& line : calls) EXPECT_EQ(line.rfind("SetImage", 0), std::string::npos) << line;
        // A lacking splash must not cut the layout short: the OK row is still added and OK still
        // ends the dialog.
        EXPECT_NE(std::find(calls.begin(), calls.end(), "AddDlgGroup 1"), calls.end());
        EXPECT_EQ(calls.back(), "answer 1");
    }
}

// A picture further down the plug-in folder is found too.
TEST(AboutCommand, TheSplashIsSearchedBelowThePluginFolder) {
    AboutRun about;
    std::filesystem::create_directories(about.copy.folder / "extra" / "deeper");
    // Moved rather than copied, so the usual place is empty and the dialog can only show the
    // picture by searching. The target folders have to exist before the rename.
    std::filesystem::rename(about.splash(), about.copy.folder / "extra" / "deeper" / "sylvo5.tif");
    const std::vector<std::string> calls = about.run();
    const std::string wanted = "SetImage \"" + (about.copy.folder / "extra" / "deeper" / "sylvo5.tif").string() + "\" 0";
    EXPECT_NE(std::find(calls.begin(), calls.end(), wanted), calls.end());
}

// Other ids are the host's (which answers false and leaves the dialog
// open); without a click the host closes the dialog itself.
TEST(AboutCommand, OnlyOkClosesTheDialog) {
    struct Case {
        std::deque<int32_t> clicks;
        // The last calls of the run, as many as matter to the case; the layout before them is not
        // compared here.
        std::vector<std::string> tail;
    };
    const Case cases[] = {
        {{5, c4d::DLG_CANCEL, c4d::DLG_OK},
         {"Command 5", "answer 0", "Command 2", "answer 0", "Command 1", "Close 0", "answer 1"}},
        {{}, {"InitValues 1", "host closes"}},
        {{7}, {"Command 7", "answer 0", "host closes"}},
        {{1, 1}, {"Command 1", "Close 0", "answer 1"}},
    };
    for (const Case& c : cases) {
        AboutRun about(c.clicks);
        const std::vector<std::string> calls = about.run();
        // Stops before the subtraction below could form an iterator in front of the first call.
        ASSERT_GE(calls.size(), c.tail.size());
        EXPECT_EQ(std::vector<std::string>(calls.end() - static_cast<long>(c.tail.size()), calls.end()), c.tail);
    }
}

TEST(AboutCommand, RestoreLayoutHandsOnTheHostsData) {
    // run() is not used here: the library is started directly and no dialog is shown, so the
    // snapshot in `before` stays empty.
    AboutRun about;
    ASSERT_TRUE(about.h.openAndStart(about.copy.library().string()));
    int layout = 0;
    EXPECT_TRUE(about.h.host.restoreCommandLayout(kAbout, &layout));
    ASSERT_EQ(about.h.host.recorder.restoredLayouts.size(), 1u);
    EXPECT_EQ(about.h.host.recorder.restoredLayouts[0].pluginId, 1011502);
    EXPECT_EQ(about.h.host.recorder.restoredLayouts[0].subId, 0);
    // Only the address is compared, so the local int serves as a token that must reach the host
    // unchanged.
    EXPECT_EQ(about.h.host.recorder.restoredLayouts[0].layout, &layout);
}

TEST(AboutCommand, EverythingGoesWithTheLibrary) {
    AboutRun about({c4d::DLG_OK});
    about.run();
    EXPECT_TRUE(about.h.host.executeCommand(kAbout)) << "the dialog opens again";
    // The library has to be closed before the comparison, because the snapshot dates from before
    // it was loaded.
    about.h.close();
    EXPECT_EQ(about.h.host.allocator.liveByLabel(), about.before);
    EXPECT_EQ(about.h.host.liveDialogs(), 0u);
}

// The address is the base, the fixed query, the system, "&lang" and 10021
// right after it, "&ver=" and the core version.
TEST(DocsCommand, TheAddressJoinsTheResourcesAndTheSystem) {
    // `base` and `lang` replace resource strings 10020 and 10021; `address` is the whole expected
    // result.
    struct Case {
        int32_t os;
        std::string base, lang, address;
    };
    // Only system 1 gives os=win; 2, 0, 3 and -1 all give os=mac. Both strings go in unescaped:
    // base "a b" keeps its space, a base that already has a query gets a second "?", and an empty
    // language string leaves a bare "&lang" before "&ver".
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
        // Comparing the whole list also shows that one execution opens exactly one address.
        EXPECT_EQ(h.host.recorder.openedAddresses, std::vector<std::string>{c.address});
    }
}

TEST(DocsCommand, TheShippedResourcesNameThePlaceholderPage) {
    // No strings and no system are overridden, so the address comes from the resources as they are
    // and the harness's default system.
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

    // The library stays loaded while the override goes, and the next execution finds the base: the
    // string is looked up when the command runs, not kept from the start.
    h.host.controls.stringOverrides.erase(10020);
    h.host.controls.openHtmlAnswer = false;
    EXPECT_FALSE(h.host.executeCommand(kDocs));
    // The one address is from the second execution: the blank base added none, and a browser that
    // answers false has still been asked.
    EXPECT_EQ(h.host.recorder.openedAddresses.size(), 1u);
    h.host.controls.openHtmlAnswer = true;
    EXPECT_TRUE(h.host.executeCommand(kDocs));
}

TEST(Commands, BothCommandsAreEnabled) {
    PluginHarness h;
    ASSERT_TRUE(h.openAndStart());
    // The state is compared as a whole; 1073741824 is the single bit 1 << 30, so any further flag
    // would fail.
    for (int32_t id : {kDocs, 1011502}) EXPECT_EQ(h.host.commandState(id), 1073741824) << id;
}

// A hair object whose guides come from a grass tag on a two-triangle
// ground, all in a document, run by the host's evaluation pass; everything
// goes again with the document and the library.
TEST(GrassTag, GrowsGuidesForAHairObjectThroughThePass) {
    PluginHarness h;
    const auto before = h.host.allocator.liveByLabel();
    ASSERT_TRUE(h.openAndStart());
    c4d::BaseDocument* doc = h.host.allocDocument();
    c4d::BaseObject* hair = h.host.allocObject(c4d::Ohair);
    c4d::BaseTag* grass = h.host.allocTag(1019021);
    auto* ground = static_cast<c4d::PolygonObject*>(h.host.allocPointObject(c4d::Opolygon, 4, 2));
    // All four are checked together, as the lines below dereference them without asking again.
    ASSERT_TRUE(doc && hair && grass && ground);
    doc->InsertObject(hair, nullptr, nullptr);
    doc->InsertObject(ground, nullptr, nullptr);
    // With the tag on the ground and both objects in the document, freeing the document at the end
    // takes all of them along.
    ground->InsertTag(grass);
    // A flat square of 50 by 50 in the xz plane, its corners in order around the edge.
    const c4d::Vector points[] = {{0, 0, 0}, {50, 0, 0}, {50, 0, 50}, {0, 0, 50}};
    std::copy(std::begin(points), std::end(points), ground->GetPointW());
    // Wound so that the normal is +y.
    ground->GetPolygonW()[0] = c4d::CPolygon(0, 2, 1);
    // Both triangles share the diagonal from 0 to 2 and turn the same way. For either one, (b - a)
    // x (c - a) is (0, 2500, 0).
    ground->GetPolygonW()[1] = c4d::CPolygon(0, 3, 2);
    grass->GetDataInstance()->SetLink(1000, ground);
    grass->GetDataInstance()->SetReal(1005, 0.0);
    grass->GetDataInstance()->SetReal(1004, 0.0);
    // The hair object needs both links, the tag as the source of guides and the ground as the
    // surface of the roots; the tag itself links the same ground under 1000.
    hair->GetDataInstance()->SetLink(c4d::HAIR_GUIDE_SOURCE, grass);
    hair->GetDataInstance()->SetLink(c4d::HAIR_ROOT_SURFACE, ground);

    h.host.evaluate(doc, 1.0, nullptr);
    ASSERT_EQ(h.host.recorder.hairRuns.size(), 1u);
    const host::HairRun& run = h.host.recorder.hairRuns[0];
    EXPECT_TRUE(run.hooked);
    EXPECT_TRUE(run.guidesAnswered);
    // These counts are asserted because the loop below steps through the flat point array with
    // them, 7 points to a guide.
    ASSERT_EQ(run.guides, 2020);
    ASSERT_EQ(run.pointsPerGuide, 7);
    // Upright blades of length 10, lowered by the droop at the tip.
    for (int g = 0; g < run.guides; ++g) {
        // Guide g owns points 7g to 7g + 6, so this is tip minus root. For g = 2 it is point 20
        // minus point 14.
        const c4d::Vector rise = run.points[static_cast<size_t>(g * 7 + 6)] - run.points[static_cast<size_t>(g * 7)];
        ASSERT_NEAR(rise.x, 0.0, 1e-9);
        // The droop comes to about 5.0926, which leaves the tip about 4.9074 above the root.
        ASSERT_NEAR(rise.y, 10.0 - 55.0 / 36.0 * 20.0 / 6.0, 1e-9);
        ASSERT_NEAR(rise.z, 0.0, 1e-9);
    }

    // The document goes first, while the library that supplies the tag's type is still loaded.
    h.host.freeAtom(doc);
    h.close();
    EXPECT_EQ(h.host.allocator.liveByLabel(), before);
    // Asked last, so that misuse noted while freeing and unloading counts as well.
    EXPECT_TRUE(h.host.recorder.misuses.empty());
}

}  // namespace
