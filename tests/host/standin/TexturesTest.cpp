// Materials and their channels, texture tags, the confined texture search
// and the bitmaps that read TGA files.
#include <filesystem>

#include "StandIn.h"
#include "host/TempFolder.h"
#include "host/TgaWriter.h"

namespace {

namespace fs = std::filesystem;

using MaterialsTest = StandIn;

TEST_F(MaterialsTest, MaterialHasFourChannelsWithColourOnAndGoesWithItsDocument) {
    c4d::Material* m = c4d::Material::Alloc();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->GetType(), c4d::Mmaterial);
    for (c4d::Long id : {c4d::CHANNEL_COLOR, c4d::CHANNEL_LUMINANCE, c4d::CHANNEL_ALPHA, c4d::CHANNEL_SPECULARCOLOR}) {
        SCOPED_TRACE(id);
        ASSERT_NE(m->GetChannel(id), nullptr);
        // Only the colour channel starts switched on, and every channel's container starts empty.
        EXPECT_EQ(m->GetChannelState(id), id == c4d::CHANNEL_COLOR);
        EXPECT_EQ(m->GetChannel(id)->GetData().GetIndexId(0), c4d::NOTOK);
    }
    // Id 2 is none of the four, so there is no channel to get and switching it fails.
    EXPECT_EQ(m->GetChannel(2), nullptr);
    EXPECT_FALSE(m->SetChannelState(2, true));
    c4d::BaseChannel* colour = m->GetChannel(c4d::CHANNEL_COLOR);
    c4d::BaseContainer first;
    first.SetVector(c4d::BASECHANNEL_COLOR_EX, c4d::Vector(0.5, 0.5, 0.5));
    first.SetReal(c4d::BASECHANNEL_BRIGHTNESS_EX, 1.0);
    EXPECT_TRUE(colour->SetData(first));
    c4d::BaseContainer second;
    second.SetString(c4d::BASECHANNEL_TEXTURE, "bark.tga");
    // A channel's SetData merges: the second container holds only the texture, yet colour and
    // brightness from the first stay. A tag's SetData without its add argument replaces
    // everything.
    colour->SetData(second);
    const c4d::BaseContainer now = colour->GetData();
    EXPECT_EQ(now.GetVector(c4d::BASECHANNEL_COLOR_EX), c4d::Vector(0.5, 0.5, 0.5));
    EXPECT_EQ(now.GetString(c4d::BASECHANNEL_TEXTURE).Bytes(), "bark.tga");
    EXPECT_TRUE(m->SetChannelState(c4d::CHANNEL_ALPHA, true));
    EXPECT_TRUE(m->GetChannelState(c4d::CHANNEL_ALPHA));

    c4d::BaseDocument* doc = c4d::BaseDocument::Alloc();
    c4d::Material* other = c4d::Material::Alloc();
    doc->InsertMaterial(m);
    // The true puts the new material in front of the list, so it becomes the first and m follows
    // it.
    doc->InsertMaterial(other, nullptr, true);
    EXPECT_EQ(doc->GetFirstMaterial(), other);
    EXPECT_EQ(other->GetNext(), m);
    c4d::BaseDocument::Free(doc);
    // clean() counts object and tag nodes only, so the materials that went with the document are
    // counted here.
    EXPECT_EQ(host.liveNodes(host::NodeKind::Material), 0u);
    EXPECT_TRUE(clean());
}

TEST_F(MaterialsTest, ControlTakesAChosenChannelAwayFromNewMaterials) {
    // The control acts when a material is made, so it has to be set before Alloc.
    host.controls.missingChannels = {c4d::CHANNEL_ALPHA};
    c4d::Material* m = c4d::Material::Alloc();
    EXPECT_EQ(m->GetChannel(c4d::CHANNEL_ALPHA), nullptr);
    EXPECT_FALSE(m->SetChannelState(c4d::CHANNEL_ALPHA, true));
    EXPECT_NE(m->GetChannel(c4d::CHANNEL_COLOR), nullptr);
    // A copy lacks it too.
    auto* copy = static_cast<c4d::Material*>(m->GetClone(c4d::COPYFLAGS_0, nullptr));
    // The control is lifted before the copy is checked, so a null channel shows what the copy
    // itself lacks and not what the control hides.
    host.controls.missingChannels.clear();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetChannel(c4d::CHANNEL_ALPHA), nullptr);
    c4d::Material::Free(copy);
    c4d::Material::Free(m);
    EXPECT_TRUE(clean());
}

TEST_F(MaterialsTest, TextureTagLinkReadsNullOnceTheMaterialIsFreed) {
    c4d::Material* m = c4d::Material::Alloc();
    c4d::TextureTag* tag = c4d::TextureTag::Alloc();
    ASSERT_NE(tag, nullptr);
    tag->SetMaterial(m);
    EXPECT_EQ(tag->GetMaterial(), m);
    // The tag does not own its material. Freeing the material leaves the tag alive with a link
    // that reads null, and the tag needs its own Free below.
    c4d::Material::Free(m);
    EXPECT_EQ(tag->GetMaterial(), nullptr);
    c4d::BaseTag* t = tag;
    c4d::BaseTag::Free(t);
    EXPECT_TRUE(clean());
}

// The scene folder: x.tga and tex/bark.tga inside, far.tga beside it, a
// link in.tga to the outside file, and a folder link back up.
struct TextureSearchTest : StandIn {
    // The scene path is built in the body because it needs the root folder to exist. The second
    // temporary folder lies outside root, so the links made here truly lead out of the scene,
    // while the loop leads from tex back to its top.
    TextureSearchTest() : outside("sylvo-outside") {
        scene = root.path / "scene";
        root.file("scene/x.tga");
        root.file("scene/tex/bark.tga");
        root.file("scene/tex/deeper/deep.tga");
        root.file("far.tga");
        outside.file("only-outside.tga");
        fs::create_symlink(outside.path / "only-outside.tga", scene / "in.tga");
        fs::create_directory_symlink(outside.path, scene / "outlink");
        fs::create_directory_symlink(scene, scene / "tex" / "loop");
    }
    std::string find(const std::string& name) {
        // The result starts with a name in it, so a failed search must clear it: the check below
        // wants content exactly when the call succeeds.
        c4d::Filename found("stale");
        const bool ok = c4d::GenerateTexturePath(c4d::Filename(scene.string().c_str()), c4d::Filename(name.c_str()),
                                                 c4d::Filename(), &found);
        EXPECT_EQ(ok, found.Content());
        return found.GetString().Bytes();
    }
    TempFolder root{"sylvo-scene"};
    TempFolder outside;
    fs::path scene;
};

TEST_F(TextureSearchTest, NamesAreFoundOnlyInTheFolderAndBelow) {
    struct Case {
        const char* name;
        std::string found;  // relative to the scene folder, "" for none
    };
    // A name is tried as a path below the scene first, and otherwise only its file part is
    // searched for. Backslashes count as separators, so a Windows path such as
    // C:\textures\bark.tga comes down to bark.tga, found in tex. Names without a usable file part
    // find nothing.
    const Case cases[] = {
        {"x.tga", "x.tga"},
        {"tex/bark.tga", "tex/bark.tga"},
        {"tex\\bark.tga", "tex/bark.tga"},
        {"bark.tga", "tex/bark.tga"},
        {"deep.tga", "tex/deeper/deep.tga"},
        {"../far.tga", ""},                        // its file part is not below the folder
        {"../x.tga", "x.tga"},                     // only the file part is looked for
        {"C:\\textures\\bark.tga", "tex/bark.tga"},
        {"C:x.tga", "x.tga"},
        {"/etc/x.tga", "x.tga"},
        {"\\\\server\\x.tga", "x.tga"},
        {"outlink/only-outside.tga", ""},          // through a folder link
        {"only-outside.tga", ""},                  // the link's folder is never entered
        {"in.tga", "in.tga"},                      // a file link is a file; its target is the caller's to check
        {"missing.tga", ""},
        {"tex/", ""},
        {"..", ""},
        {".", ""},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(find(c.name), c.found.empty() ? "" : (scene / c.found).string());
    }
    // Nothing outside the scene folder was looked at.
    for (const std::string& path : host.recorder.fileLookups) {
        // Refused names are logged with this prefix and are not paths, so the path checks below do
        // not apply to them.
        if (path.rfind("refused ", 0) == 0) continue;
        // rfind from position 0 tests for a prefix. The slash at the end matters: without it a
        // neighbour whose name merely begins with the scene folder's would pass.
        EXPECT_EQ(path.rfind(scene.string() + "/", 0), 0u) << path;
        EXPECT_EQ(path.find("outlink/"), std::string::npos) << path;
        EXPECT_EQ(path.find(".."), std::string::npos) << path;
    }
    // Three names in the table contain two dots, but just one record may say so: the other two are
    // reduced to their file part, which is an ordinary name.
    EXPECT_EQ(std::count(host.recorder.fileLookups.begin(), host.recorder.fileLookups.end(), "refused .."), 1);
    EXPECT_TRUE(host.recorder.openedFiles.empty());
}

TEST_F(TextureSearchTest, FoldersAreSearchedBreadthFirstInNameOrderAndLoopsEnd) {
    root.file("scene/b/same.tga");
    root.file("scene/a/z/same.tga");
    root.file("scene/c/same.tga");
    // a/z/same.tga comes first by name but lies a level deeper, so b wins; b also comes before c.
    EXPECT_EQ(find("same.tga"), (scene / "b" / "same.tga").string());
    // The first search left its own lookups, and the comparison below wants those of the second
    // alone.
    host.recorder.fileLookups.clear();
    EXPECT_EQ(find("nowhere.tga"), "");
    // The folder, a, b, c, tex, then a/z, tex/deeper: the loop and the link
    // are not entered.
    const std::vector<std::string> expected = {
        (scene / "nowhere.tga").string(),           (scene / "a" / "nowhere.tga").string(),
        (scene / "b" / "nowhere.tga").string(),     (scene / "c" / "nowhere.tga").string(),
        (scene / "tex" / "nowhere.tga").string(),   (scene / "a" / "z" / "nowhere.tga").string(),
        (scene / "tex" / "deeper" / "nowhere.tga").string(),
    };
    EXPECT_EQ(host.recorder.fileLookups, expected);
}

using BitmapTest = StandIn;

TEST_F(BitmapTest, UncompressedTgaFilesLoadWithTheirAlpha) {
    TempFolder folder("sylvo-bitmaps");
    // 2 x 2, rows stored bottom first: the first stored row is the lower one.
    const std::vector<tga::Pixel> stored = {{10, 20, 30, 40}, {50, 60, 70, 80}, {90, 100, 110, 120}, {1, 2, 3, 4}};
    tga::write((folder.path / "a.tga").string(), tga::image(2, 2, 32, false, stored));
    tga::write((folder.path / "b.tga").string(), tga::image(2, 2, 24, true, stored));
    struct Case {
        const char* file;
        c4d::Long alpha;
        tga::Pixel topLeft, bottomRight;
    };
    const Case cases[] = {{"a.tga", 1, {90, 100, 110, 0}, {50, 60, 70, 0}}, {"b.tga", 0, {10, 20, 30, 0}, {1, 2, 3, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        c4d::BaseBitmap* bm = c4d::BaseBitmap::Alloc();
        ASSERT_NE(bm, nullptr);
        EXPECT_EQ(bm->GetBw(), 0);
        const std::string path = (folder.path / c.file).string();
        EXPECT_EQ(bm->Init(c4d::Filename(path.c_str())), c4d::IMAGERESULT_OK);
        EXPECT_EQ(bm->GetBw(), 2);
        EXPECT_EQ(bm->GetBh(), 2);
        EXPECT_EQ(bm->GetChannelCount(), c.alpha);
        c4d::UChar r = 0, g = 0, b = 0;
        bm->GetPixel(0, 0, &r, &g, &b);
        EXPECT_EQ((std::vector<int>{r, g, b}), (std::vector<int>{c.topLeft.r, c.topLeft.g, c.topLeft.b}));
        bm->GetPixel(1, 1, &r, &g, &b);
        EXPECT_EQ((std::vector<int>{r, g, b}), (std::vector<int>{c.bottomRight.r, c.bottomRight.g, c.bottomRight.b}));
        EXPECT_EQ(host.recorder.openedFiles.back(), path);
        c4d::BaseBitmap::Free(bm);
        // Free also sets the caller's pointer to null.
        EXPECT_EQ(bm, nullptr);
    }
    EXPECT_EQ(host.liveBitmaps(), 0u);
    EXPECT_TRUE(clean());
}

TEST_F(BitmapTest, OversizedTruncatedAndForeignFilesDoNotLoadAndAllocateNothing) {
    TempFolder folder("sylvo-bitmaps");
    // The header promises 4 * 4 = 16 pixels but only 15 follow, so the file ends one pixel early.
    std::vector<uint8_t> truncated = tga::image(4, 4, 24, false, std::vector<tga::Pixel>(15, {1, 1, 1, 1}));
    // Sides are 16 bits in the format: 65535 is the largest a header holds.
    struct Case {
        const char* file;
        std::vector<uint8_t> bytes;
        c4d::Long result;
        const char* refusal;
    };
    // The 16385 x 1 image would take only 49155 bytes, so it is refused for the length of its side
    // and not for its memory. A width of 0 is refused with the same answer as a side that is too
    // long.
    const Case cases[] = {
        {"huge.tga", tga::header(65535, 65535, 32, false), c4d::IMAGERESULT_OUTOFMEMORY, "too large"},
        {"wide.tga", tga::header(16385, 1, 24, false), c4d::IMAGERESULT_OUTOFMEMORY, "too large"},
        {"truncated.tga", truncated, c4d::IMAGERESULT_WRONGTYPE, "truncated"},
        {"short.tga", std::vector<uint8_t>(10, 0), c4d::IMAGERESULT_WRONGTYPE, "header"},
        {"rle.tga", tga::header(1, 1, 24, false, 10), c4d::IMAGERESULT_WRONGTYPE, "type"},
        {"grey.tga", tga::header(1, 1, 8, false), c4d::IMAGERESULT_WRONGTYPE, "type"},
        {"zero.tga", tga::header(0, 3, 24, false), c4d::IMAGERESULT_OUTOFMEMORY, "too large"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string path = (folder.path / c.file).string();
        tga::write(path, c.bytes);
        c4d::BaseBitmap* bm = c4d::BaseBitmap::Alloc();
        EXPECT_EQ(bm->Init(c4d::Filename(path.c_str())), c.result);
        EXPECT_EQ(bm->GetBw(), 0);
        EXPECT_EQ(bm->GetChannelCount(), 0);
        // Fatal, because back() on an empty list is undefined.
        ASSERT_FALSE(host.recorder.bitmapReads.empty());
        EXPECT_EQ(host.recorder.bitmapReads.back().read.refusal, c.refusal);
        // No pixel memory may be taken before the file is accepted, so a header alone cannot make
        // the host allocate for the size it claims.
        EXPECT_EQ(host.recorder.bitmapReads.back().read.bytesAllocated, 0u);
        c4d::BaseBitmap::Free(bm);
    }
    c4d::BaseBitmap* bm = c4d::BaseBitmap::Alloc();
    EXPECT_EQ(bm->Init(c4d::Filename((folder.path / "none.tga").string().c_str())), c4d::IMAGERESULT_NOTEXISTING);
    c4d::BaseBitmap::Free(bm);
    // From here an allocation with this label fails, and Alloc must pass that on as null. It comes
    // last so that the bitmaps above are not affected.
    host.allocator.failLabel("BaseBitmap");
    EXPECT_EQ(c4d::BaseBitmap::Alloc(), nullptr);
    EXPECT_TRUE(clean());
}

}  // namespace
