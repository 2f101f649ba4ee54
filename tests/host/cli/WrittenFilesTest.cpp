// The import job's OBJ and material library of a document built in the
// stand-in host, written to files and read by assimp.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ImportJob.h"
#include "MainJob.h"
#include "ReadBack.h"
#include "c4d/Material.h"
#include "SceneParts.h"
#include "host/standin/StandIn.h"

namespace {

using namespace readback;

struct WrittenFilesTest : StandIn, SceneParts {
    c4d::BaseDocument* doc = c4d::BaseDocument::Alloc();

    c4d::Material* material(const std::string& name, const c4d::Vector& colour, double brightness,
                            const std::string& texture = "") {
        c4d::Material* m = c4d::Material::Alloc();
        m->SetName(name.c_str());
        c4d::BaseContainer settings;
        settings.SetVector(c4d::BASECHANNEL_COLOR_EX, colour);
        settings.SetReal(c4d::BASECHANNEL_BRIGHTNESS_EX, brightness);
        if (!texture.empty()) settings.SetString(c4d::BASECHANNEL_TEXTURE, texture.c_str());
        m->GetChannel(c4d::CHANNEL_COLOR)->SetData(settings);
        doc->InsertMaterial(m);
        return m;
    }

};

TEST_F(WrittenFilesTest, AssimpReadsTheObjAndItsLibraryWithTheirCounts) {
    c4d::PolygonObject* trunk = strip("Trunk object", 4, true);
    selection(trunk, "bark", {0, 1});
    selection(trunk, "moss", {2});
    texture(trunk, material("Plain", c4d::Vector(0.8, 0.8, 0.8), 1.0));
    texture(trunk, material("Trunk Bark", c4d::Vector(0.5, 0.25, 1.0), 0.5, "bark.tga"), "bark");
    texture(trunk, material("Moss", c4d::Vector(0.1, 0.2, 0.3), 1.0), "moss");
    doc->InsertObject(trunk, nullptr, nullptr);
    strip("twig", 2, true)->InsertUnder(trunk);
    c4d::PolygonObject* hidden = strip("hidden", 3, true);
    hidden->SetRenderMode(c4d::MODE_OFF);
    doc->InsertObject(hidden, nullptr, trunk);

    host::ImportTexts texts;
    ASSERT_TRUE(host::writeImport(host, doc, "plant.mtl", texts));
    // Faces: the trunk's 4 and the twig's 2; the hidden strip is left out.
    EXPECT_EQ(texts.counts.objects, 2u);
    EXPECT_EQ(texts.counts.polygons, 6u);
    EXPECT_EQ(texts.materials, 3u);

    const std::filesystem::path folder = std::filesystem::path(testing::TempDir()) /
                                         ("sylvo-written-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "plant.obj", std::ios::binary) << texts.obj;
    std::ofstream(folder / "plant.mtl", std::ios::binary) << texts.mtl;
    const ObjFile obj = readObj(readFile(folder / "plant.obj"));
    const AssimpInfo info = assimpInfo(folder / "plant.obj");
    const AssimpInfo raw = assimpInfo(folder / "plant.obj", true);
    std::filesystem::remove_all(folder);

    EXPECT_TRUE(obj.sound);
    EXPECT_EQ(obj.faces, 6u);
    EXPECT_EQ(obj.points, 16u) << "the trunk's 10 and the twig's 6";
    // trunk: bark bark moss plain; twig: plain.
    EXPECT_EQ(obj.usemtl, (std::vector<std::string>{"Trunk_Bark", "Moss", "Plain", "Plain"}));
    // Raw, assimp counts the faces and their corners as written; with its
    // post-processing the faces as triangles.
    ASSERT_EQ(raw.status, 0) << raw.text;
    EXPECT_EQ(assimpCount(raw.text, "Faces"), 6u) << raw.text;
    EXPECT_EQ(assimpCount(raw.text, "Vertices"), obj.corners) << raw.text;
    ASSERT_EQ(info.status, 0) << info.text;
    EXPECT_EQ(assimpCount(info.text, "Faces"), obj.triangles) << info.text;
    // Raw, assimp also keeps the default material its OBJ reader always
    // makes; its post-processing drops it, as no face uses it.
    EXPECT_EQ(assimpCount(raw.text, "Materials"), 4u) << raw.text;
    EXPECT_NE(raw.text.find("'DefaultMaterial'"), std::string::npos) << raw.text;
    EXPECT_EQ(assimpCount(info.text, "Materials"), 3u) << info.text;
    for (const AssimpInfo* i : {&raw, &info}) {
        EXPECT_EQ(assimpMaterials(i->text), (std::vector<std::string>{"Trunk_Bark", "Moss", "Plain"}));
        for (const char* name : {"'Trunk_Bark'", "'Moss'", "'Plain'", "'bark.tga'"}) {
            EXPECT_NE(i->text.find(name), std::string::npos) << name << "\n" << i->text;
        }
        for (const char* word : {"warn", "Warn", "WARN", "rror"}) EXPECT_EQ(i->text.find(word), std::string::npos);
    }
    c4d::BaseDocument::Free(doc);
    EXPECT_TRUE(clean());
}

}  // namespace
