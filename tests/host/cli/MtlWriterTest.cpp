// The material library as the import job writes it, from materials made in
// the stand-in host.
#include <gtest/gtest.h>

#include <string>

#include "MtlWriter.h"
#include "ObjWriter.h"
#include "c4d/Material.h"
#include "host/standin/StandIn.h"

namespace {

struct MtlWriterTest : StandIn {
    c4d::Material* material(const std::string& name) {
        c4d::Material* m = c4d::Material::Alloc();
        m->SetName(name.c_str());
        return m;
    }

    static void colour(c4d::Material* m, const c4d::BaseContainer& settings) {
        m->GetChannel(c4d::CHANNEL_COLOR)->SetData(settings);
    }
};

TEST_F(MtlWriterTest, OneEntryPerNamedMaterialWithColourTimesBrightnessAndTexture) {
    c4d::Material* bark = material("Trunk Bark");
    c4d::BaseContainer barkColour;
    barkColour.SetVector(c4d::BASECHANNEL_COLOR_EX, c4d::Vector(0.5, 0.25, 1.0));
    barkColour.SetReal(c4d::BASECHANNEL_BRIGHTNESS_EX, 0.5);
    barkColour.SetString(c4d::BASECHANNEL_TEXTURE, "bark.tga");
    colour(bark, barkColour);
    c4d::Material* leaf = material("Leaf");
    c4d::BaseContainer leafColour;
    leafColour.SetVector(c4d::BASECHANNEL_COLOR_EX, c4d::Vector(0.1, 0.2, 0.3));
    leafColour.SetReal(c4d::BASECHANNEL_BRIGHTNESS_EX, 1.0);
    colour(leaf, leafColour);
    // Untouched: the host's default colour at full brightness.
    c4d::Material* plain = material("Plain");
    // Without a colour channel.
    host.controls.missingChannels.insert(c4d::CHANNEL_COLOR);
    c4d::Material* bare = material("Bare");
    c4d::Material* never = material("Never named");

    host::ObjMaterials names;
    names.nameOf(bark);
    names.nameOf(leaf);
    names.nameOf(nullptr);
    names.nameOf(plain);
    names.nameOf(bare);
    names.nameOf(leaf);
    std::string text;
    EXPECT_EQ(host::appendMtl(names, text), 5u);
    // Kd from exact products (0.5 * 0.5 and so on) and, for the leaf, the
    // shortest texts of the doubles 0.1, 0.2 and 0.3.
    EXPECT_EQ(text,
              "newmtl Trunk_Bark\nKd 0.25 0.125 0.5\nmap_Kd bark.tga\n"
              "newmtl Leaf\nKd 0.1 0.2 0.3\n"
              "newmtl None\nKd 0.8 0.8 0.8\n"
              "newmtl Plain\nKd 0.8 0.8 0.8\n"
              "newmtl Bare\nKd 0.8 0.8 0.8\n");
    for (c4d::Material* m : {bark, leaf, plain, bare, never}) c4d::Material::Free(m);
    EXPECT_TRUE(clean());
}

}  // namespace
