// Whole classic files built through the scene builder on a stand-in
// document: what the walk and the conversions make of it, and every
// allocation of a load failing in turn.
#include <algorithm>
#include <cstdio>  // std::remove
#include <fstream>

#include "C4dParameterSource.h"
#include "DocumentDump.h"
#include "SceneBuilderHost.h"

namespace {

using scenebuilder::SceneBuilderHost;

// A Camera root holding a Hydra and a HyperPatch that share a child, a Revo
// whose profile turns back and a PhiBall; and a Tree root with a Leaf on its
// branch link.
const char* const kScene = R"(Version 0.93
Background 51,102,255
Queue {
Frames 60
Unit {
Entity {
KeySequence {
KeyFrame {
Name "Key 1"
Time 0
Model {
Struct {
Name "Cam"
Children {
"Whorl"
"Patch"
"Vase"
"Ball"
}
Camera {
}
}
Struct {
Name "Whorl"
Children {
"K1"
"K2"
}
Hydra {
Number {3,1,500}
}
}
Struct {
Name "K1"
Primitive {
Type "Sphere"
}
}
Struct {
Name "K2"
Primitive {
Type "Cone"
Use_GFXColor
Color "Green"
GFXColor {
AMBIENT 0.1,0.1,0.1
DIFFUSE 0.2,0.6,0.2
SPECULAR 1,1,1
EMISSION 0,0,0
}
}
}
Struct {
Name "Patch"
Children {
"K1"
}
HyperPatch {
}
}
Struct {
Name "Vase"
Primitive {
Type "Tube"
Points 6
}
Revo {
ShapeKnots {
Size 3
0.5,0,0
0.3,0,1
0.1,0,0.5
}
}
}
Struct {
Name "Ball"
Primitive {
Type "Box"
}
PhiBall {
Number {5,1,500}
}
}
Struct {
Name "Plant"
Primitive {
Type "Tube"
Points 6
}
Tree {
Segments {8,1,100}
Branches {
"Twig"
}
}
}
Struct {
Name "Twig"
Primitive {
Type "Tube"
Points 6
}
Leaf {
Segments 6
}
}
}
}
}
}
}
}
)";

struct SceneLoads : SceneBuilderHost {
    SceneLoads() {
        settings.SetReal(2011, 100.0);  // the loader's import scale
        file = ::testing::TempDir() + "scenebuilder_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".syv";
        std::ofstream(file) << kScene;
    }
    ~SceneLoads() override { std::remove(file.c_str()); }

    bool load() {
        C4dParameterSource params;
        params.setContainer(&settings, doc);
        return builder->load(&params, file);
    }

    std::string file;
};

TEST_F(SceneLoads, ASceneBecomesObjectsUnderItsRoots) {
    ASSERT_TRUE(load());
    SCOPED_TRACE(host::dumpDocument(host, doc));
    // each root goes first at the top level: the Tree after the Camera
    ASSERT_EQ(topNames(doc), (std::vector<std::string>{"Plant", "Cam"}));
    c4d::BaseObject* plant = doc->GetFirstObject();
    c4d::BaseObject* cam = plant->GetNext();
    // only the Camera root is built visible
    EXPECT_EQ(plant->GetEditorMode(), c4d::MODE_OFF);
    EXPECT_EQ(plant->GetRenderMode(), c4d::MODE_OFF);
    EXPECT_EQ(cam->GetEditorMode(), c4d::MODE_UNDEF);
    EXPECT_EQ(plant->GetType(), 1009761);
    EXPECT_EQ(childNames(plant), (std::vector<std::string>{"Plant_Tube", "Plant_Path", "Twig"}));
    c4d::BaseObject* twig = plant->GetDownLast();
    EXPECT_EQ(twig->GetType(), 1009761);
    EXPECT_EQ(childNames(twig), (std::vector<std::string>{"Twig_Tube", "Twig_Curvature"}));

    ASSERT_EQ(childNames(cam), (std::vector<std::string>{"Ball", "Patch", "Vase", "Whorl"}));
    c4d::BaseObject* ball = cam->GetDown();
    c4d::BaseObject* patch = ball->GetNext();
    c4d::BaseObject* vase = patch->GetNext();
    c4d::BaseObject* whorl = vase->GetNext();
    // the Revo's surface as a mesh, and the PhiBall a Phyllotaxis
    EXPECT_EQ(vase->GetType(), c4d::Opolygon);
    EXPECT_GT(static_cast<c4d::PolygonObject*>(vase)->GetPolygonCount(), 0);
    EXPECT_EQ(ball->GetType(), 1009762);
    EXPECT_EQ(patch->GetType(), c4d::Offd);
    EXPECT_EQ(whorl->GetType(), 1010598);
    ASSERT_EQ(childNames(patch), (std::vector<std::string>{"K1"}));
    EXPECT_EQ(childNames(patch->GetDown()), (std::vector<std::string>{"K1_Sphere"}));
    // the child both share is built once; its second place is an Instance
    ASSERT_EQ(childNames(whorl), (std::vector<std::string>{"Standard_Link"}));
    c4d::BaseObject* group = whorl->GetDown();
    ASSERT_EQ(childNames(group), (std::vector<std::string>{"K1_Instance", "K2"}));
    EXPECT_EQ(group->GetDown()->GetDataInstance()->GetObjectLink(c4d::INSTANCEOBJECT_LINK, doc), patch->GetDown());
    // the one object with a material of its own carries it
    ASSERT_NE(doc->GetFirstMaterial(), nullptr);
    EXPECT_EQ(nameOf(doc->GetFirstMaterial()), "K2_Green");
    EXPECT_EQ(doc->GetFirstMaterial()->GetNext(), nullptr);
    auto* tag = static_cast<c4d::TextureTag*>(group->GetDownLast()->GetTag(c4d::Ttexture));
    ASSERT_NE(tag, nullptr);
    EXPECT_EQ(tag->GetMaterial(), doc->GetFirstMaterial());

    const auto& console = host.recorder.console;
    EXPECT_NE(std::find(console.begin(), console.end(), "Background : (0.2, 0.4, 1)"), console.end());
    EXPECT_EQ(doc->GetMaxTime().Get(), 2.0);
    // the Revo's primitive, never placed, and the line of its proxy go with
    // the builder; the document keeps all it holds
    const std::string before = host::dumpDocument(host, doc);
    const size_t objects = host.liveNodes(host::NodeKind::Object);
    builder.reset();
    EXPECT_LT(host.liveNodes(host::NodeKind::Object), objects);
    EXPECT_EQ(host::dumpDocument(host, doc), before);
    EXPECT_TRUE(cleanAfterFree());
}

TEST_F(SceneLoads, EveryAllocationOfALoadFailingInTurnLeavesNothingBehind) {
    ASSERT_TRUE(load());
    ASSERT_TRUE(cleanAfterFree());
    bool completed = false;
    uint64_t n = 1;
    int failedLoads = 0;
    for (; !completed && n < 20000; ++n) {
        const uint64_t failures = host.allocator.failures();
        host.allocator.failNth(n);
        failedLoads += !load();
        host.allocator.clearFailures();
        completed = host.allocator.failures() == failures;
        ASSERT_TRUE(cleanAfterFree()) << "allocation " << n;
    }
    EXPECT_TRUE(completed);
    EXPECT_GT(failedLoads, 0);
}

}  // namespace
