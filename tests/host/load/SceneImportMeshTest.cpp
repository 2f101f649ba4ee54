// Classic plant files written here, opened through the host's open road
// into the loaded library's one-mesh import: the polygon object, its
// selections and texture coordinates, the failing and the bad files. After
// each road the document is freed and the host holds what it held before.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "ClassicText.h"
#include "ImportHost.h"
#include "host/TgaWriter.h"
#include "c4d/BaseContainer.h"
#include "c4d/BaseDocument.h"
#include "c4d/BaseObject.h"
#include "c4d/BaseTag.h"
#include "c4d/Material.h"
#include "c4d/PolygonObject.h"
#include "c4d/SelectionTag.h"
#include "c4d/UVWTag.h"

namespace {

using namespace classictext;

// The plant of the loader's own example: a Camera root over one textured
// sphere.
std::string treeFile(const std::string& scaleS = "2", const std::string& shiftS = "0.25") {
    return keyFrameFile(camera({"Trunk"}) + structBlock("Trunk", sphere(material("Bark", scaleS, shiftS))));
}

struct MeshImport : ImportHost {
    MeshImport() : ImportHost(2) {}
    c4d::PolygonObject* onlyMesh() {
        const std::vector<c4d::BaseObject*> objects = topObjects();
        EXPECT_EQ(objects.size(), 1u);
        if (objects.size() != 1 || objects[0]->GetType() != c4d::Opolygon) return nullptr;
        return static_cast<c4d::PolygonObject*>(objects[0]);
    }
};

// The polygon selections of an object by name, in tag order.
std::vector<std::pair<std::string, c4d::SelectionTag*>> selections(c4d::BaseObject* object) {
    std::vector<std::pair<std::string, c4d::SelectionTag*>> out;
    for (c4d::BaseTag* t = object->GetFirstTag(); t; t = t->GetNext()) {
        if (t->GetType() == c4d::Tpolygonselection) {
            out.emplace_back(t->GetName().Bytes(), static_cast<c4d::SelectionTag*>(t));
        }
    }
    return out;
}

// Every corner's u, v and w in polygon order.
std::vector<c4d::Vector> corners(c4d::PolygonObject* object) {
    std::vector<c4d::Vector> out;
    auto* uvw = static_cast<c4d::UVWTag*>(object->GetTag(c4d::Tuvw, 0));
    if (!uvw) return out;
    for (c4d::Long i = 0; i < object->GetPolygonCount(); ++i) {
        const c4d::UVWStruct s = uvw->Get(i);
        out.insert(out.end(), {s.a, s.b, s.c, s.d});
    }
    return out;
}

TEST_F(MeshImport, TreeFileGivesOneNamedPolygonObjectWithItsPhongAndSelection) {
    EXPECT_EQ(open("tree.syv", treeFile()), 0);
    c4d::PolygonObject* mesh = onlyMesh();
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(std::string(mesh->GetName().Bytes()), "tree.syv");
    EXPECT_GT(mesh->GetPolygonCount(), 0);
    c4d::BaseTag* phong = mesh->GetTag(c4d::Tphong, 0);
    ASSERT_NE(phong, nullptr);
    EXPECT_FALSE(phong->GetDataInstance()->GetBool(c4d::PHONGTAG_PHONG_ANGLELIMIT, true));
    // 89 degrees in radians: 89 * pi / 180.
    EXPECT_EQ(phong->GetDataInstance()->GetReal(c4d::PHONGTAG_PHONG_ANGLE), 1.5533430342749535);

    // The material's selection now bears the record's name: the Struct's
    // name and the colour name; it holds every polygon.
    const auto sel = selections(mesh);
    ASSERT_EQ(sel.size(), 1u);
    EXPECT_EQ(sel[0].first, "Trunk_Bark");
    EXPECT_EQ(sel[0].second->GetBaseSelect()->GetCount(), mesh->GetPolygonCount());

    // The probe is the whole file, which is shorter than 1024 bytes.
    const std::string probe = "probe " + std::to_string(treeFile().size()) + " bytes";
    ASSERT_LT(treeFile().size(), 1024u);
    const std::vector<std::string> expected = {"open " + files.directory() + "/tree.syv filter -1", probe,
                                               "Identify 1009919 = true", "Load 1009919 = 0"};
    EXPECT_EQ(h.host.recorder.sceneOpening, expected);
}

TEST_F(MeshImport, TreeFileGivesOneMaterialAndItsTextureTag) {
    // A 2 x 2 texture with an alpha channel of its own, beside the file.
    const std::vector<tga::Pixel> pixels = {{200, 150, 100, 255}, {10, 20, 30, 0}, {1, 2, 3, 128}, {4, 5, 6, 64}};
    tga::write(files.directory() + "/bark.tga", tga::image(2, 2, 32, true, pixels));
    ASSERT_EQ(open("tree.syv", treeFile()), 0);
    c4d::PolygonObject* mesh = onlyMesh();
    ASSERT_NE(mesh, nullptr);

    c4d::BaseMaterial* first = doc->GetFirstMaterial();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetNext(), nullptr);
    auto* mat = static_cast<c4d::Material*>(first);
    EXPECT_EQ(std::string(mat->GetName().Bytes()), "Trunk_Bark");
    ASSERT_NE(mat->GetChannel(c4d::CHANNEL_COLOR), nullptr);
    const c4d::BaseContainer colour = mat->GetChannel(c4d::CHANNEL_COLOR)->GetData();
    // The record's diffuse colour as the file's floats.
    const c4d::Vector diffuse(double(0.4f), double(0.3f), double(0.2f));
    EXPECT_EQ(colour.GetVector(c4d::BASECHANNEL_COLOR_EX), diffuse);
    EXPECT_EQ(colour.GetReal(c4d::BASECHANNEL_BRIGHTNESS_EX), 1.0);
    EXPECT_EQ(std::string(colour.GetString(c4d::BASECHANNEL_TEXTURE).Bytes()), "bark.tga");
    EXPECT_TRUE(mat->GetChannelState(c4d::CHANNEL_ALPHA));
    EXPECT_TRUE(mat->GetDataInstance()->GetBool(1027));

    // One texture tag, UVW mapped, restricted to the material's selection.
    c4d::BaseTag* tag = mesh->GetTag(c4d::Ttexture, 0);
    ASSERT_NE(tag, nullptr);
    EXPECT_EQ(mesh->GetTag(c4d::Ttexture, 1), nullptr);
    const c4d::BaseContainer& t = *tag->GetDataInstance();
    EXPECT_EQ(t.GetLong(c4d::TEXTURETAG_PROJECTION), c4d::TEXTURETAG_PROJECTION_UVW);
    EXPECT_EQ(std::string(t.GetString(c4d::TEXTURETAG_RESTRICTION).Bytes()), "Trunk_Bark");
    EXPECT_EQ(t.GetReal(c4d::TEXTURETAG_LENGTHX), 1.0);
    EXPECT_EQ(t.GetReal(c4d::TEXTURETAG_LENGTHY), -1.0);
    EXPECT_EQ(t.GetReal(c4d::TEXTURETAG_OFFSETY, 7.0), 0.0);
    const c4d::GeData* link = t.GetDataPointer(c4d::TEXTURETAG_MATERIAL);
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(h.host.resolveLink(link->GetLinkValue().serial), mat);
    const auto sel = selections(mesh);
    ASSERT_EQ(sel.size(), 1u);
    EXPECT_EQ(sel[0].first, "Trunk_Bark");
}

TEST_F(MeshImport, TextureCoordinatesFollowTheScaleAndShiftAlongS) {
    // Two imports that differ only in Texture_ScaleS and ShiftS: the raw
    // coordinate r gives u = r / scale - shift, so (u + shift) * scale is
    // the same in both; v and w are untouched.
    struct Setting {
        double scale, shift;
        std::string scaleText, shiftText;
    };
    const Setting a{2.0, 0.25, "2", "0.25"};
    const Setting b{0.5, -3.0, "0.5", "-3"};
    std::vector<c4d::Vector> first, second;
    for (const Setting* s : {&a, &b}) {
        ASSERT_EQ(open("tree.syv", treeFile(s->scaleText, s->shiftText)), 0);
        c4d::PolygonObject* mesh = onlyMesh();
        ASSERT_NE(mesh, nullptr);
        (s == &a ? first : second) = corners(mesh);
        freeDocument(true);
    }
    ASSERT_EQ(first.size(), second.size());
    ASSERT_FALSE(first.empty());
    for (size_t i = 0; i < first.size(); ++i) {
        EXPECT_NEAR((first[i].x + a.shift) * a.scale, (second[i].x + b.shift) * b.scale, 1e-12) << i;
        EXPECT_EQ(first[i].y, second[i].y) << i;
        EXPECT_EQ(first[i].z, second[i].z) << i;
    }
}

TEST_F(MeshImport, ZeroTextureScaleOnlyShifts) {
    ASSERT_EQ(open("tree.syv", treeFile("0", "0.25")), 0);
    c4d::PolygonObject* zero = onlyMesh();
    ASSERT_NE(zero, nullptr);
    const std::vector<c4d::Vector> shifted = corners(zero);
    freeDocument(true);
    ASSERT_EQ(open("tree.syv", treeFile("1", "0.25")), 0);
    c4d::PolygonObject* one = onlyMesh();
    ASSERT_NE(one, nullptr);
    const std::vector<c4d::Vector> reference = corners(one);
    ASSERT_EQ(shifted.size(), reference.size());
    ASSERT_FALSE(shifted.empty());
    for (size_t i = 0; i < shifted.size(); ++i) {
        ASSERT_TRUE(std::isfinite(shifted[i].x)) << i;
        EXPECT_EQ(shifted[i].x, reference[i].x) << i;
    }
}

TEST_F(MeshImport, StructNamedLikeAnIndexKeepsItsMaterialOnItsOwnPolygons) {
    // Struct "2" takes material index 1 (index 0 is the Camera's default)
    // and Struct "B" index 2; B is hidden, so index 2 has no polygons and no
    // selection. Index 1's selection, once renamed "2", must not be taken
    // for index 2: renamed to "B" and its coordinates scaled again.
    const std::string reference = keyFrameFile(camera({"2"}) + structBlock("2", sphere(material("", "1", "0"))));
    ASSERT_EQ(open("reference.syv", reference), 0);
    c4d::PolygonObject* plain = onlyMesh();
    ASSERT_NE(plain, nullptr);
    const std::vector<c4d::Vector> raw = corners(plain);
    freeDocument(true);

    const std::string text = keyFrameFile(camera({"2", "B"}) + structBlock("2", sphere(material("", "2", "0"))) +
                                          structBlock("B", "Hide\n" + sphere(material("", "4", "0"))));
    ASSERT_EQ(open("index.syv", text), 0);
    c4d::PolygonObject* mesh = onlyMesh();
    ASSERT_NE(mesh, nullptr);
    const auto sel = selections(mesh);
    ASSERT_EQ(sel.size(), 1u);
    EXPECT_EQ(sel[0].first, "2");
    EXPECT_EQ(sel[0].second->GetBaseSelect()->GetCount(), mesh->GetPolygonCount());
    const std::vector<c4d::Vector> uv = corners(mesh);
    ASSERT_EQ(uv.size(), raw.size());
    ASSERT_FALSE(uv.empty());
    for (size_t k = 0; k < uv.size(); ++k) EXPECT_EQ(uv[k].x, raw[k].x / 2.0) << k;
}

TEST_F(MeshImport, HiddenRootsGiveNothingAndAnswerSuccess) {
    const std::string text = keyFrameFile(structBlock("Plant", sphere()) + structBlock("Shrub", sphere()));
    EXPECT_EQ(open("hidden.syv", text), 0);
    EXPECT_TRUE(topObjects().empty());
}

TEST_F(MeshImport, MissingFileFailsInBothModesWithTheDocumentEmpty) {
    const std::string missing = files.directory() + "/missing.syv";
    for (int32_t mode : {2, 3}) {
        EXPECT_EQ(load(missing, mode), c4d::FILEERROR_READ) << mode;
        EXPECT_TRUE(topObjects().empty()) << mode;
        EXPECT_EQ(doc->GetFirstMaterial(), nullptr) << mode;
    }
    // The host's road never gets as far as a loader.
    EXPECT_EQ(h.host.openScene(missing, doc), c4d::FILEERROR_OPEN);
    EXPECT_EQ(h.host.recorder.sceneOpening.back(), "cannot read the file");
}

TEST_F(MeshImport, FilesNoLoaderTakesAnswerTheHostsOwnCode) {
    EXPECT_EQ(open("notes.txt", treeFile()), host::kSceneNotIdentified);
    EXPECT_EQ(open("tree.syv", "Version 0.92\n"), host::kSceneNotIdentified);
    EXPECT_EQ(h.host.recorder.sceneOpening.back(), "not identified");
    EXPECT_TRUE(topObjects().empty());
}

TEST_F(MeshImport, UnknownModeFailsWithItsConsoleLine) {
    const std::string path = files.write("tree.syv", treeFile());
    EXPECT_EQ(load(path, 7), c4d::FILEERROR_READ);
    EXPECT_EQ(h.host.recorder.console.back(), "Sylvo Import Error: Unknown Import Mode");
    EXPECT_TRUE(topObjects().empty());
}

TEST_F(MeshImport, BranchLinkOnARootOutsideTreeHornOrLeafFailsAndLeavesNothing) {
    // The root's child "A" is built before the Camera refuses its branch
    // link; the builder frees it with the rest.
    const std::string text =
        keyFrameFile(structBlock("Camera", children({"A"}) + block("Camera", block("Ribs", names({"L"})))) +
                     structBlock("A", sphere()) + structBlock("L", sphere()));
    EXPECT_EQ(open("ribs.syv", text), c4d::FILEERROR_READ);
    EXPECT_TRUE(topObjects().empty());
}

TEST_F(MeshImport, BranchLinkBelowTheRootDropsOnlyItsObject) {
    // The Hydra is not built; the walk goes on with its siblings, so only
    // "A"'s sphere is imported.
    const std::string alone = keyFrameFile(camera({"A"}) + structBlock("A", sphere()));
    ASSERT_EQ(open("alone.syv", alone), 0);
    ASSERT_NE(onlyMesh(), nullptr);
    const c4d::Long polygons = onlyMesh()->GetPolygonCount();
    freeDocument(true);
    const std::string text = keyFrameFile(camera({"A", "H"}) + structBlock("A", sphere()) +
                                          structBlock("H", block("Hydra", block("Ribs", names({"L"})))) +
                                          structBlock("L", sphere()));
    EXPECT_EQ(open("ribs.syv", text), 0);
    c4d::PolygonObject* mesh = onlyMesh();
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->GetPolygonCount(), polygons);
}

TEST_F(MeshImport, CyclicChildListsEndWithTheCycleCut) {
    // A holds B and B holds A again: A is built once, and B's reference to
    // it would put A below itself.
    const std::string text = keyFrameFile(camera({"A"}) + structBlock("A", children({"B"}) + sphere()) +
                                          structBlock("B", children({"A"}) + sphere()));
    EXPECT_EQ(open("cycle.syv", text), 0);
    c4d::PolygonObject* mesh = onlyMesh();
    ASSERT_NE(mesh, nullptr);
    EXPECT_GT(mesh->GetPolygonCount(), 0);
}

TEST_F(MeshImport, SharedSubtreesUnderAHiddenRootImportInBoundedTime) {
    // Forty levels of two Structs, each holding both of the next level: 2^40
    // paths to print. The hidden root generates nothing.
    std::string structs = camera({});
    for (int level = 0; level < 40; ++level) {
        const std::string next = std::to_string(level + 1);
        for (const char* side : {"a", "b"}) {
            const std::vector<std::string> kids =
                level < 39 ? std::vector<std::string>{"L" + next + "a", "L" + next + "b"} : std::vector<std::string>{};
            structs += structBlock("L" + std::to_string(level) + side, children(kids));
        }
    }
    structs += structBlock("Hidden", children({"L0a", "L0b"}));
    // A print once per path would not end within the test's time limit.
    EXPECT_EQ(open("shared.syv", keyFrameFile(structs)), 0);
    EXPECT_EQ(h.host.recorder.sceneOpening[1], "probe 1024 bytes");
    EXPECT_TRUE(topObjects().empty());
}

}  // namespace
