// The scene builder's materials: a new material in the document and a
// texture tag on the object for every report, as the scene filter allows.
#include "SceneBuilderHost.h"
#include "host/TempFolder.h"
#include "host/TgaWriter.h"

namespace {

using scenebuilder::record;
using scenebuilder::SceneBuilderHost;

// Counts materials by walking the document's list and texture tags by walking the object's, so
// that each test can check that a report adds one of both or none of either.
struct SceneBuilderMaterials : SceneBuilderHost {
    static size_t materials(c4d::BaseDocument* d) {
        size_t n = 0;
        for (c4d::BaseMaterial* m = d->GetFirstMaterial(); m; m = m->GetNext()) ++n;
        return n;
    }
    static size_t textureTags(c4d::BaseObject* o) {
        size_t n = 0;
        for (c4d::BaseTag* t = o->GetFirstTag(); t; t = t->GetNext()) n += t->GetType() == c4d::Ttexture;
        return n;
    }
    // The scale of 7 and offset of 9 are never passed as arguments by the tests, so finding them
    // on a tag would mean that the record's vectors had been used.
    static sylvo::MaterialRecord bark() {
        sylvo::MaterialRecord r;
        r.name = "Trunk_Bark";
        r.colorName = "Bark";
        r.diffuse = {0.5f, 0.25f, 0.125f};
        r.uvScale = {7, 7, 7};
        r.uvOffset = {9, 9, 9};
        return r;
    }
};

TEST_F(SceneBuilderMaterials, EachReportPutsANewMaterialOnTheObject) {
    const std::string leaf = builder->createNull(record("Leaf"));
    ASSERT_TRUE(builder->insertUnder(leaf, ""));
    const sylvo::MaterialRecord r = bark();
    ASSERT_TRUE(builder->addMaterial(leaf, r, {2.0, -0.5, 1.0}, {0.75, 0.25, 0.0}, 3));
    // The same record is reported again on purpose: it must give a second material and a second
    // tag, not share the first.
    ASSERT_TRUE(builder->addMaterial(leaf, r, {2.0, -0.5, 1.0}, {0.75, 0.25, 0.0}, 3));
    EXPECT_EQ(materials(doc), 2u);
    EXPECT_EQ(textureTags(object(leaf)), 2u);
    c4d::BaseMaterial* m = doc->GetFirstMaterial();
    EXPECT_EQ(nameOf(m), "Trunk_Bark");
    EXPECT_EQ(nameOf(m->GetNext()), "Trunk_Bark");
    auto* tag = static_cast<c4d::TextureTag*>(object(leaf)->GetTag(c4d::Ttexture));
    // the newest tag goes first and shows the newest material
    EXPECT_EQ(tag->GetMaterial(), m);
    const c4d::BaseContainer& d = *tag->GetDataInstance();
    // the arguments, not the record's own vectors; the x offset is lost
    EXPECT_EQ(d.GetReal(c4d::TEXTURETAG_OFFSETX, -1.0), 0.0);
    // The second offset component arrives unchanged, 0.25, and the scale below becomes the tag's
    // lengths, with its negative sign kept.
    EXPECT_EQ(d.GetReal(c4d::TEXTURETAG_OFFSETY), 0.25);
    EXPECT_EQ(d.GetReal(c4d::TEXTURETAG_LENGTHX), 2.0);
    EXPECT_EQ(d.GetReal(c4d::TEXTURETAG_LENGTHY), -0.5);
    EXPECT_EQ(d.GetLong(c4d::TEXTURETAG_PROJECTION), c4d::TEXTURETAG_PROJECTION_UVW);
    EXPECT_EQ(d.GetString(c4d::TEXTURETAG_RESTRICTION).Bytes(), "");
    EXPECT_TRUE(cleanAfterFree());
}

TEST_F(SceneBuilderMaterials, WithoutMaterialsWantedNothingIsMadeAndAllIsWell) {
    // The same document is passed again, so it is kept and only the filter changes, from the
    // default 2 to 0.
    rebuild(doc, 0);
    const std::string leaf = builder->createNull(record("Leaf"));
    const uint64_t before = allocations();
    EXPECT_TRUE(builder->addMaterial(leaf, bark(), {1, 1, 1}, {0, 0, 0}, 0));
    // With the filter at 0 even an unknown object counts as success. With the filter at 2 the same
    // call returns false, as the next test shows.
    EXPECT_TRUE(builder->addMaterial("Nowhere", bark(), {1, 1, 1}, {0, 0, 0}, 0));
    EXPECT_EQ(allocations(), before);
    EXPECT_EQ(materials(doc), 0u);
    EXPECT_EQ(textureTags(object(leaf)), 0u);
    EXPECT_TRUE(cleanAfterFree());
}

TEST_F(SceneBuilderMaterials, AnUnknownObjectOrMissingDocumentOrSettingsMakeNothing) {
    const std::string box = builder->createBox("Box", sylvo::Matrix4(), 1, 1.0);
    const uint64_t before = allocations();
    EXPECT_FALSE(builder->addMaterial("Nowhere", bark(), {1, 1, 1}, {0, 0, 0}, 0));
    EXPECT_EQ(allocations(), before);
    {
        // The inner block ends both extra builders before the final comparison, since
        // cleanAfterFree resets only the fixture's own builder.
        C4dSceneBuilder noSettings(doc, nullptr, c4d::Filename("/scenes/plant.syv"), 2);
        const std::string own = noSettings.createBox("Box", sylvo::Matrix4(), 1, 1.0);
        C4dSceneBuilder noDocument(nullptr, &settings, c4d::Filename("/scenes/plant.syv"), 2);
        const std::string loose = noDocument.createBox("Box", sylvo::Matrix4(), 1, 1.0);
        // Counted after both boxes exist, so only the two refused reports are measured.
        const uint64_t made = allocations();
        EXPECT_FALSE(noSettings.addMaterial(own, bark(), {1, 1, 1}, {0, 0, 0}, 0));
        EXPECT_FALSE(noDocument.addMaterial(loose, bark(), {1, 1, 1}, {0, 0, 0}, 0));
        EXPECT_EQ(allocations(), made);
    }
    EXPECT_EQ(materials(doc), 0u);
    EXPECT_EQ(textureTags(object(box)), 0u);
    EXPECT_TRUE(cleanAfterFree());
}

// A texture beside the scene file, with an alpha channel: the bitmap is
// read too. Every allocation fails in turn; a report either puts both the
// material and its tag in place or neither.
TEST_F(SceneBuilderMaterials, AFailedAllocationAttachesNothing) {
    TempFolder folder("sylvo-builder-materials");
    // One pixel at 32 bits carries an alpha value, which is what turns the alpha channel on in the
    // last check.
    tga::write((folder.path / "bark.tga").string(), tga::image(1, 1, 32, false, {{1, 2, 3, 4}}));
    const std::string scene = (folder.path / "plant.syv").string();
    sylvo::MaterialRecord r = bark();
    r.textureFile = "bark.tga";
    r.emission = {0.5f, 0.0f, 0.0f};
    bool completed = false;
    int refused = 0;
    // Each round fails the nth allocation of the report. If a report made five, rounds 1 to 5
    // would each hit a failure, and round 6 would run through and end the loop. The limit of 200
    // stops a loop that never gets there.
    for (uint64_t n = 1; !completed && n < 200; ++n) {
        // Made directly because rebuild() uses a fixed scene path, while the texture has to be
        // found beside the scene in the temporary folder.
        builder = std::make_unique<C4dSceneBuilder>(doc, &settings, c4d::Filename(scene.c_str()), 2);
        const std::string leaf = builder->createNull(record("Leaf"));
        ASSERT_TRUE(builder->insertUnder(leaf, ""));
        const uint64_t failures = host.allocator.failures();
        // Set only after the object is made and placed, so the failure can hit nothing but the
        // material report.
        host.allocator.failNth(n);
        const bool added = builder->addMaterial(leaf, r, {1, 1, 1}, {0, 0, 0}, 0);
        host.allocator.clearFailures();
        // An unchanged failure count means that the report needed fewer than n allocations, so
        // nothing was refused.
        completed = host.allocator.failures() == failures;
        EXPECT_EQ(materials(doc), added ? 1u : 0u) << n;
        EXPECT_EQ(textureTags(object(leaf)), added ? 1u : 0u) << n;
        refused += !added;
        if (completed) {
            ASSERT_TRUE(added);
            c4d::Material* m = static_cast<c4d::Material*>(doc->GetFirstMaterial());
            // The channel keeps the bare file name from the record, not the full path in the
            // temporary folder.
            EXPECT_EQ(m->GetChannel(c4d::CHANNEL_COLOR)->GetData().GetString(c4d::BASECHANNEL_TEXTURE).Bytes(),
                      "bark.tga");
            EXPECT_TRUE(m->GetChannelState(c4d::CHANNEL_ALPHA));
        }
        // Every round starts from an empty document, so the expected counts stay at 0 or 1.
        ASSERT_TRUE(cleanAfterFree()) << n;
        // Bitmaps are not part of what cleanAfterFree compares, so they are checked separately.
        EXPECT_EQ(host.liveBitmaps(), 0u);
    }
    EXPECT_TRUE(completed);
    EXPECT_GE(refused, 2);  // at least the material and the tag
}

}  // namespace
