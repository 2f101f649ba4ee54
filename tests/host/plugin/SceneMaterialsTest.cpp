// Host materials and texture tags for classic material records.
#include <gtest/gtest.h>

#include <filesystem>

#include "InProcessHost.h"
#include "SceneMaterials.h"
#include "TextureSearch.h"
#include "c4d/c4d.h"
#include "host/TempFolder.h"
#include "host/TgaWriter.h"

namespace {

namespace fs = std::filesystem;

// Turns material records into host materials and texture tags, and checks which channels, settings
// and file names come out. The fixture gives each test a temporary scene folder with small
// pictures; only the scene's path is passed on, since textures are searched for relative to its
// folder. Colour, specular and luminance are tested first, then the loader settings, texture
// lookup, failures and tags, and last a folder with links and damaged files. Materials and tags
// made here belong to the test and must be freed before clean() compares allocations with the
// baseline.
struct SceneMaterialsTest : InProcessHost, ::testing::Test {
    SceneMaterialsTest() : folder("sylvo-materials") {
        scene = (folder.path / "tree.syv").string();
        // 1 x 1 pictures: with alpha and without.
        tga::write((folder.path / "alpha.tga").string(), tga::image(1, 1, 32, false, {{1, 2, 3, 4}}));
        tga::write((folder.path / "plain.tga").string(), tga::image(1, 1, 24, false, {{1, 2, 3, 4}}));
        // Taken at the end of the constructor, so what the host and the fixture already hold does
        // not count as a leak.
        baseline = host.allocator.liveByLabel();
    }
    bool clean() const {
        // Compares counts label by label, so a leak in one kind of allocation cannot be balanced
        // by a missing one in another.
        return host.allocator.liveByLabel() == baseline && host.liveNodes(host::NodeKind::Material) == 0 &&
               host.liveNodes(host::NodeKind::Tag) == 0 && host.liveBitmaps() == 0 && host.recorder.misuses.empty();
    }
    // Without a second argument the material is made with null settings, which selects the
    // loader's defaults.
    c4d::Material* make(const sylvo::MaterialRecord& record, const c4d::BaseContainer* settings = nullptr) {
        return createMaterial(c4d::Filename(scene.c_str()), settings, record);
    }
    // Returns a copy of the channel's data. The channel itself is dereferenced without a check, so
    // call this only while the host provides that channel.
    static c4d::BaseContainer channel(c4d::Material* m, c4d::Long id) { return m->GetChannel(id)->GetData(); }
    // Widens floats the way the record's colours are widened. 0.6f as a double differs from 0.6,
    // so an expectation written in doubles would fail the exact comparison.
    static c4d::Vector rgb(float r, float g, float b) { return c4d::Vector(double(r), double(g), double(b)); }

    TempFolder folder;
    std::string scene;
    std::map<std::string, size_t> baseline;
};

// Pins when the optional channels are switched on. A pure white specular leaves its channel off,
// while one component below 1 is enough to turn it on; for luminance a single component above 0 is
// enough.
TEST_F(SceneMaterialsTest, ColourAloneSpecularAndLuminanceByTheRecord) {
    sylvo::MaterialRecord grey;
    grey.name = "Bark";
    grey.diffuse = {0.6f, 0.6f, 0.6f};
    grey.specular = {1.0f, 1.0f, 1.0f};
    c4d::Material* m = make(grey);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->GetName().Bytes(), "Bark");
    const c4d::BaseContainer colour = channel(m, c4d::CHANNEL_COLOR);
    EXPECT_EQ(colour.GetVector(1000), rgb(0.6f, 0.6f, 0.6f));
    EXPECT_EQ(colour.GetReal(1001), 1.0);
    // Index 2 is past the end, so the colour channel holds exactly two entries, 1000 and 1001, and
    // nothing about a texture.
    EXPECT_EQ(colour.GetIndexId(2), c4d::NOTOK);
    EXPECT_TRUE(m->GetChannelState(c4d::CHANNEL_COLOR));
    for (c4d::Long id : {c4d::CHANNEL_SPECULARCOLOR, c4d::CHANNEL_LUMINANCE, c4d::CHANNEL_ALPHA}) {
        EXPECT_FALSE(m->GetChannelState(id)) << id;
        // A channel that stays off must also stay empty, not just have its state cleared.
        EXPECT_EQ(channel(m, id).GetIndexId(0), c4d::NOTOK) << id;
    }
    EXPECT_EQ(m->GetDataInstance()->GetIndexId(0), c4d::NOTOK);
    c4d::Material::Free(m);

    sylvo::MaterialRecord shiny;
    shiny.specular = {0.5f, 1.0f, 1.0f};
    shiny.emission = {0.0f, 0.0f, 0.25f};
    m = make(shiny);
    EXPECT_TRUE(m->GetChannelState(c4d::CHANNEL_SPECULARCOLOR));
    EXPECT_EQ(channel(m, c4d::CHANNEL_SPECULARCOLOR).GetVector(1000), rgb(0.5f, 1.0f, 1.0f));
    EXPECT_EQ(channel(m, c4d::CHANNEL_SPECULARCOLOR).GetReal(1001), 1.0);
    EXPECT_TRUE(m->GetChannelState(c4d::CHANNEL_LUMINANCE));
    EXPECT_EQ(channel(m, c4d::CHANNEL_LUMINANCE).GetVector(1000), rgb(0.0f, 0.0f, 0.25f));
    // The record names no texture, so the entry has to be absent and not merely an empty string.
    EXPECT_EQ(channel(m, c4d::CHANNEL_LUMINANCE).GetDataPointer(1002), nullptr);
    c4d::Material::Free(m);
    EXPECT_TRUE(clean());
}

// Loader settings 1000, 1002 and 1003 against the channel values they choose,
// with a found texture that has an alpha channel; no settings read as the
// loader's defaults (1000 and 1002 off, 1003 on).
TEST_F(SceneMaterialsTest, SettingsChooseMappingMixAndAlphaValues) {
    struct Case {
        // When given is false the settings are still filled in but a null pointer is passed. That
        // is why the last case expects image alpha although its s1003 is false: the default, on,
        // applies.
        bool given, s1000, s1002, s1003;
        c4d::Long interpolation, mix;
        bool imageAlpha, soft;
    };
    // Setting 1000 chooses interpolation 1 over 6, and 1002 chooses mix 0 over 3. Setting 1003
    // decides between two opposites, image alpha when on and soft when off, so those columns never
    // agree.
    const Case cases[] = {
        {true, true, true, true, 1, 0, true, false},     {true, false, false, false, 6, 3, false, true},
        {true, true, false, false, 1, 3, false, true},   {true, false, true, true, 6, 0, true, false},
        {false, false, false, false, 6, 3, true, false},
    };
    sylvo::MaterialRecord record;
    record.textureFile = "alpha.tga";
    record.emission = {0.5f, 0.5f, 0.5f};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.given << c.s1000 << c.s1002 << c.s1003);
        c4d::BaseContainer settings;
        settings.SetBool(1000, c.s1000);
        settings.SetBool(1002, c.s1002);
        settings.SetBool(1003, c.s1003);
        c4d::Material* m = make(record, c.given ? &settings : nullptr);
        const c4d::BaseContainer colour = channel(m, c4d::CHANNEL_COLOR);
        EXPECT_EQ(colour.GetString(1002).Bytes(), "alpha.tga");
        EXPECT_EQ(colour.GetLong(1005), c.interpolation);
        EXPECT_EQ(colour.GetLong(1006), c.mix);
        const c4d::BaseContainer luminance = channel(m, c4d::CHANNEL_LUMINANCE);
        EXPECT_EQ(luminance.GetString(1002).Bytes(), "alpha.tga");
        // The luminance channel's mix is 2 in every case, whatever setting 1002 says.
        EXPECT_EQ(luminance.GetLong(1006), 2);
        EXPECT_TRUE(m->GetChannelState(c4d::CHANNEL_ALPHA));
        const c4d::BaseContainer alpha = channel(m, c4d::CHANNEL_ALPHA);
        EXPECT_EQ(alpha.GetString(1002).Bytes(), "alpha.tga");
        // The alpha channel follows the same interpolation choice as the colour channel.
        EXPECT_EQ(alpha.GetLong(1005), c.interpolation);
        const c4d::BaseContainer* own = m->GetDataInstance();
        EXPECT_TRUE(own->GetBool(1027));
        EXPECT_EQ(own->GetBool(1014), c.imageAlpha);
        EXPECT_EQ(own->GetBool(1012), c.soft);
        c4d::Material::Free(m);
    }
    EXPECT_TRUE(clean());
}

// The colour channel names a file even when the search fails, using the part after the last
// separator. Luminance and alpha need a file that was really found, and alpha also needs one with
// an alpha channel, which the 24-bit plain.tga lacks.
TEST_F(SceneMaterialsTest, ColourChannelNamesTheFoundFileElseTheRecordsFilePart) {
    struct Case {
        const char* textureFile;
        const char* colourTexture;
        bool luminanceTexture, alpha;
    };
    const Case cases[] = {
        {"plain.tga", "plain.tga", true, false},          // found, no alpha channel
        {"C:\\maps\\alpha.tga", "alpha.tga", true, true},  // found by its file part
        {"C:\\maps\\gone.tga", "gone.tga", false, false},  // not found: only the colour channel names it
        {"maps/gone.tga", "gone.tga", false, false},
        {"gone:", "", false, false},                       // no file part: nothing searched
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.textureFile);
        sylvo::MaterialRecord record;
        record.textureFile = c.textureFile;
        // Luminance must have a colour of its own here; otherwise its channel could be skipped for
        // that reason and say nothing about the texture.
        record.emission = {1.0f, 0.0f, 0.0f};
        c4d::Material* m = make(record);
        EXPECT_EQ(channel(m, c4d::CHANNEL_COLOR).GetString(1002).Bytes(), c.colourTexture);
        // Asks for the entry itself rather than its value, since a missing entry and a default
        // value would read the same.
        EXPECT_EQ(channel(m, c4d::CHANNEL_LUMINANCE).GetDataPointer(1002) != nullptr, c.luminanceTexture);
        EXPECT_EQ(channel(m, c4d::CHANNEL_LUMINANCE).GetDataPointer(1006) != nullptr, c.luminanceTexture);
        EXPECT_EQ(m->GetChannelState(c4d::CHANNEL_ALPHA), c.alpha);
        c4d::Material::Free(m);
    }
    EXPECT_TRUE(clean());
}

// Each failure costs only what depends on it: without channels the material still comes back,
// without a bitmap only alpha is lost, and without the material itself the result is null.
TEST_F(SceneMaterialsTest, MissingChannelsAndFailedAllocationsAreSkipped) {
    sylvo::MaterialRecord record;
    record.textureFile = "alpha.tga";
    record.specular = {0.5f, 0.5f, 0.5f};
    record.emission = {0.5f, 0.5f, 0.5f};
    // While these channels are missing, channel() must not be used, so the check below reads the
    // material's own container instead.
    host.controls.missingChannels = {c4d::CHANNEL_COLOR, c4d::CHANNEL_ALPHA, c4d::CHANNEL_SPECULARCOLOR,
                                     c4d::CHANNEL_LUMINANCE};
    c4d::Material* m = make(record);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->GetDataInstance()->GetIndexId(0), c4d::NOTOK);  // no alpha settings without the channel
    c4d::Material::Free(m);
    host.controls.missingChannels.clear();
    // Whether a picture has alpha cannot be found out without a bitmap, so the alpha channel stays
    // off. The colour channel needs just the file name and is still filled.
    host.allocator.failLabel("BaseBitmap");
    m = make(record);
    ASSERT_NE(m, nullptr);
    EXPECT_FALSE(m->GetChannelState(c4d::CHANNEL_ALPHA));
    EXPECT_EQ(channel(m, c4d::CHANNEL_COLOR).GetString(1002).Bytes(), "alpha.tga");
    c4d::Material::Free(m);
    host.allocator.failLabel("BaseMaterial");
    EXPECT_EQ(make(record), nullptr);
    EXPECT_TRUE(clean());
}

TEST_F(SceneMaterialsTest, TextureTagContainerLosesTheXOffset) {
    c4d::Material* m = c4d::Material::Alloc();
    c4d::TextureTag* tag = createTextureTag(m, sylvo::Vector(0.25, 0.5, 0.75), sylvo::Vector(2, -3, 4), "Leaf");
    ASSERT_NE(tag, nullptr);
    EXPECT_EQ(tag->GetMaterial(), m);
    // The tag is attached to no object, so nothing else frees it and the test has to.
    EXPECT_EQ(tag->GetObject(), nullptr);
    const c4d::BaseContainer* bc = tag->GetDataInstance();
    // The material link, then the settings in the order written; 1000 keeps
    // its first place with its second value.
    const std::vector<c4d::Long> ids = {1010, 1000, 1001, 1002, 1003, 1004, 1005, 1007, 1008, 1009, 1006};
    // Walks the container by position, which pins the order of writing as well as the ids. The
    // check after the loop makes sure nothing follows the eleventh entry.
    for (size_t i = 0; i < ids.size(); ++i) EXPECT_EQ(bc->GetIndexId(static_cast<c4d::Long>(i)), ids[i]) << i;
    EXPECT_EQ(bc->GetIndexId(static_cast<c4d::Long>(ids.size())), c4d::NOTOK);
    EXPECT_EQ(bc->GetReal(1000), 0.0);
    EXPECT_EQ(bc->GetReal(1001), 0.5);
    EXPECT_EQ(bc->GetReal(1002), 2.0);
    EXPECT_EQ(bc->GetReal(1003), -3.0);
    EXPECT_EQ(bc->GetLong(1004), 6);
    EXPECT_EQ(bc->GetLong(1005), 0);
    EXPECT_TRUE(bc->GetBool(1007));
    // A default of true turns a missing entry into a failure, so false must have been stored.
    EXPECT_FALSE(bc->GetBool(1008, true));
    EXPECT_FALSE(bc->GetBool(1009, true));
    EXPECT_EQ(bc->GetString(1006).Bytes(), "Leaf");
    c4d::BaseTag* t = tag;
    c4d::BaseTag::Free(t);
    // No material: no tag. A failed allocation: none either.
    EXPECT_EQ(createTextureTag(nullptr, c4d::Vector(), c4d::Vector(1, 1, 1), ""), nullptr);
    // The material is still usable after its tag was freed, and a failed tag allocation must leave
    // it alone too, as it is freed once just below.
    host.allocator.failLabel("BaseTag");
    EXPECT_EQ(createTextureTag(m, c4d::Vector(), c4d::Vector(1, 1, 1), ""), nullptr);
    c4d::Material::Free(m);
    EXPECT_TRUE(clean());
}

// Temporary folders: the scene folder with x.tga, sub/bark.tga, a file link
// to the outside, a folder link looping back up; beside it, outside, the
// files the names below try to reach.
struct TextureTableTest : SceneMaterialsTest {
    // The base constructor has already made the scene folder and taken the baseline. What follows
    // only adds files and links on disk.
    TextureTableTest() : outside("sylvo-outside") {
        const std::vector<tga::Pixel> pixel = {{1, 2, 3, 4}};
        tga::write((folder.path / "x.tga").string(), tga::image(1, 1, 32, true, pixel));
        fs::create_directories(folder.path / "sub");
        tga::write((folder.path / "sub" / "bark.tga").string(), tga::image(1, 1, 32, true, pixel));
        tga::write((outside.path / "secret.tga").string(), tga::image(1, 1, 32, true, pixel));
        // It shares its name with a file inside the scene folder, so a lookup that followed
        // "../x.tga" literally would succeed with the wrong file instead of failing visibly.
        tga::write((outside.path / "x.tga").string(), tga::image(1, 1, 32, true, pixel));
        fs::create_symlink(outside.path / "secret.tga", folder.path / "linked.tga");
        // The link leads from sub back to its own parent, so a search that follows folder links
        // without limit would never finish.
        fs::create_directory_symlink(folder.path, folder.path / "sub" / "loop");
        // The largest sides a TGA header holds (16 bits each): 65535 x 65535.
        tga::write((folder.path / "huge.tga").string(), tga::header(65535, 65535, 32, false));
        std::vector<uint8_t> truncated = tga::image(8, 8, 32, false, std::vector<tga::Pixel>(8 * 8, {0, 0, 0, 0}));
        // Dropping the last byte leaves a valid header that promises one byte more than the file
        // holds.
        truncated.resize(truncated.size() - 1);
        tga::write((folder.path / "truncated.tga").string(), truncated);
    }
    TempFolder outside;
};

// Each name goes through findTexture for its path and through a whole material for its alpha
// state. huge.tga and truncated.tga show why both are needed: they are found, yet their pixels
// cannot be read, so alpha stays off.
TEST_F(TextureTableTest, OnlyFilesInsideTheSceneFolderAreFoundAndOpened) {
    // Links in the path of the temporary folder are resolved up front; results are compared with
    // resolved paths and would otherwise differ on systems where that folder is reached through a
    // link.
    const fs::path real = fs::canonical(folder.path);
    struct Case {
        std::string textureFile;
        std::string found;  // below the scene folder, "" for none
        bool alpha;
    };
    const Case cases[] = {
        {"x.tga", "x.tga", true},
        {"bark.tga", "sub/bark.tga", true},
        {"sub/bark.tga", "sub/bark.tga", true},
        {"../x.tga", "x.tga", true},  // its file part, inside: never the outside x.tga
        {"../secret.tga", "", false},
        {(outside.path / "secret.tga").string(), "", false},
        {"D:\\textures\\x.tga", "x.tga", true},
        {"linked.tga", "", false},      // found by the host, pointing out: refused
        {"nowhere.tga", "", false},     // the search ends despite the loop
        {"huge.tga", "huge.tga", false},
        {"truncated.tga", "truncated.tga", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.textureFile);
        EXPECT_EQ(findTexture(c4d::Filename(scene.c_str()), c.textureFile).GetString().Bytes(),
                  c.found.empty() ? "" : (real / c.found).string());
        sylvo::MaterialRecord record;
        record.textureFile = c.textureFile;
        c4d::Material* m = make(record);
        EXPECT_EQ(m->GetChannelState(c4d::CHANNEL_ALPHA), c.alpha);
        c4d::Material::Free(m);
    }
    for (const std::string& file : host.recorder.openedFiles) {
        // rfind with position 0 tests for a prefix. The added slash matters, because without it a
        // neighbouring folder whose name merely begins the same way would pass.
        EXPECT_EQ(file.rfind(real.string() + "/", 0), 0u) << file;
        // The path as written may lie inside the folder and still be a link leading out, so the
        // resolved path is tested as well.
        EXPECT_EQ(fs::canonical(file).string().rfind(real.string() + "/", 0), 0u) << file;
    }
    for (const host::BitmapRead& read : host.recorder.bitmapReads) {
        // The limit is 512 bytes, while the 8 x 8 picture at 4 bytes a pixel needs 256. Reserving
        // memory from the header of huge.tga would take about 17 GB, so its size must be checked
        // against the file first.
        EXPECT_LE(read.read.bytesAllocated, 8u * 8u * 8u) << read.file;
    }
    EXPECT_TRUE(clean());
}

}  // namespace
