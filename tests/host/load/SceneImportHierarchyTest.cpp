// Classic plant files written here, opened through the host's open road
// into the loaded library's hierarchy import: the host objects in the walk's
// child order, the shared child's Instance, the switch's Variation, the
// fitted lattices, and the generators' polygons after the evaluation pass.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "ClassicText.h"
#include "HostThread.h"
#include "ImportHost.h"
#include "c4d/BaseContainer.h"
#include "c4d/BaseDocument.h"
#include "c4d/BaseList2D.h"
#include "c4d/BaseMaterial.h"
#include "c4d/BaseObject.h"
#include "c4d/PointObject.h"
#include "c4d/PolygonObject.h"

namespace {

using namespace classictext;

constexpr int32_t kBranch = 1009761;
constexpr int32_t kHydra = 1010598;
constexpr int32_t kVariation = 1011514;

std::string nameOf(c4d::BaseList2D* node) { return node ? node->GetName().Bytes() : std::string(); }

std::vector<std::string> childNames(c4d::BaseObject* o) {
    std::vector<std::string> out;
    for (c4d::BaseObject* c = o ? o->GetDown() : nullptr; c; c = c->GetNext()) out.push_back(nameOf(c));
    return out;
}

c4d::BaseObject* child(c4d::BaseObject* o, const std::string& name) {
    for (c4d::BaseObject* c = o ? o->GetDown() : nullptr; c; c = c->GetNext()) {
        if (nameOf(c) == name) return c;
    }
    return nullptr;
}

// Polygons of the polygon objects in a tree of objects.
c4d::Long polygonsBelow(c4d::BaseObject* o) {
    c4d::Long n = 0;
    for (; o; o = o->GetNext()) {
        if (o->GetType() == c4d::Opolygon) n += static_cast<c4d::PolygonObject*>(o)->GetPolygonCount();
        n += polygonsBelow(o->GetDown());
    }
    return n;
}

struct HierarchyImport : ImportHost {
    HierarchyImport() : ImportHost(3) {}
    std::vector<std::string> topNames() const {
        std::vector<std::string> out;
        for (c4d::BaseObject* o = doc->GetFirstObject(); o; o = o->GetNext()) out.push_back(nameOf(o));
        return out;
    }
};

// A Camera root over a Tree, a Hydra and a HyperPatch (a lattice); the Hydra and the
// HyperPatch share the child K1, and the Hydra's K2 exists only while bit 0
// of its switch word is clear.
std::string plantFile() {
    return keyFrameFile(
        camera({"Patch", "Plant", "Whorl"}) +
        structBlock("Plant", block("Primitive", "Type \"Tube\"\nPoints 6\n") + block("Tree", "Segments {8,1,100}\n")) +
        structBlock("Whorl", children({"K1", "K2"}) + block("Hydra", "Number {3,1,500}\n")) +
        structBlock("K1", sphere()) +
        structBlock("K2", block("Switch", "0xfffe\n") + block("Primitive", "Type \"Cone\"\n")) +
        structBlock("Patch", children({"K1"}) + block("HyperPatch", "")));
}

TEST_F(HierarchyImport, PlantBecomesGeneratorsInTheWalksOrder) {
    ASSERT_EQ(open("plant.syv", plantFile()), 0);
    ASSERT_EQ(topNames(), std::vector<std::string>{"Camera"});
    c4d::BaseObject* cam = doc->GetFirstObject();
    ASSERT_EQ(childNames(cam), (std::vector<std::string>{"Patch", "Plant", "Whorl"}));
    c4d::BaseObject* patch = child(cam, "Patch");
    c4d::BaseObject* plant = child(cam, "Plant");
    c4d::BaseObject* whorl = child(cam, "Whorl");
    EXPECT_EQ(patch->GetType(), c4d::Offd);
    EXPECT_EQ(plant->GetType(), kBranch);
    EXPECT_EQ(whorl->GetType(), kHydra);

    // K1 is built under the lattice, which the walk meets first; the
    // Hydra's place for it holds an Instance of it.
    ASSERT_EQ(childNames(patch), std::vector<std::string>{"K1"});
    c4d::BaseObject* k1 = patch->GetDown();
    ASSERT_EQ(childNames(whorl), std::vector<std::string>{"Standard_Link"});
    c4d::BaseObject* group = whorl->GetDown();
    ASSERT_EQ(childNames(group), (std::vector<std::string>{"K1_Instance", "Switch_0"}));
    c4d::BaseObject* instance = group->GetDown();
    EXPECT_EQ(instance->GetType(), c4d::Oinstance);
    const c4d::GeData* link = instance->GetDataInstance()->GetDataPointer(c4d::INSTANCEOBJECT_LINK);
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(h.host.resolveLink(link->GetLinkValue().serial), k1);
    // K2 in one branch of the variation, its empty placeholder in the other.
    c4d::BaseObject* variation = group->GetDownLast();
    EXPECT_EQ(variation->GetType(), kVariation);
    EXPECT_EQ(childNames(variation), (std::vector<std::string>{"K2", "Switch_0_Null"}));
}

TEST_F(HierarchyImport, GeneratorsGivePolygonsAfterTheEvaluationPass) {
    ASSERT_EQ(open("plant.syv", plantFile()), 0);
    host::HostThread thread;
    h.host.evaluate(doc, 1.0, &thread);
    c4d::BaseObject* cam = doc->GetFirstObject();
    for (const char* name : {"Plant", "Whorl"}) {
        c4d::BaseObject* generator = child(cam, name);
        ASSERT_NE(generator, nullptr) << name;
        EXPECT_GT(polygonsBelow(generator->GetCache()), 0) << name;
    }
}

TEST_F(HierarchyImport, LatticeIsFittedAroundItsChild) {
    ASSERT_EQ(open("plant.syv", plantFile()), 0);
    c4d::BaseObject* patch = child(doc->GetFirstObject(), "Patch");
    ASSERT_NE(patch, nullptr);
    // The sphere under K1, of radius r and centred on the lattice's child:
    // its poles span 2r, which the fitted grid takes with 1e-4 to spare on
    // either side.
    c4d::BaseObject* sphere = patch->GetDown()->GetDown();
    ASSERT_NE(sphere, nullptr);
    ASSERT_EQ(sphere->GetType(), c4d::Osphere);
    const double r = sphere->GetDataInstance()->GetReal(c4d::PRIM_SPHERE_RAD);
    ASSERT_GT(r, 0.0);
    const c4d::Vector size = patch->GetDataInstance()->GetVector(c4d::FFDOBJECT_SIZE);
    EXPECT_NEAR(size.x, 2 * r + 2e-4, 1e-9);
    EXPECT_EQ(size.x, size.y);
    EXPECT_EQ(size.x, size.z);
}

TEST_F(HierarchyImport, LatticesAlreadyInTheDocumentAreFittedToo) {
    c4d::BaseObject* ffd = h.host.allocObject(c4d::Offd);
    ASSERT_NE(ffd, nullptr);
    doc->InsertObject(ffd, nullptr, nullptr);
    c4d::BaseObject* cube = h.host.allocObject(c4d::Ocube);
    ASSERT_NE(cube, nullptr);
    cube->InsertUnder(ffd);
    const c4d::Vector edge = cube->GetDataInstance()->GetVector(c4d::PRIM_CUBE_LEN);
    ASSERT_EQ(open("plant.syv", plantFile()), 0);
    const c4d::Vector size = ffd->GetDataInstance()->GetVector(c4d::FFDOBJECT_SIZE);
    EXPECT_NEAR(size.x, edge.x + 2e-4, 1e-9);
}

TEST_F(HierarchyImport, MaterialsComeOnlyWhenTheFilterAsksForThem) {
    const std::string text = keyFrameFile(camera({"Trunk"}) + structBlock("Trunk", sphere(material("Bark", "1", "0"))));
    // Every bit by default, materials (2) among them.
    ASSERT_EQ(open("tree.syv", text), 0);
    c4d::BaseMaterial* made = doc->GetFirstMaterial();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(nameOf(made), "Trunk_Bark");
    EXPECT_EQ(h.host.recorder.sceneOpening[0], "open " + files.directory() + "/tree.syv filter -1");
    freeDocument(true);

    h.host.controls.sceneFilter = c4d::SCENEFILTER_OBJECTS;
    ASSERT_EQ(open("tree.syv", text), 0);
    EXPECT_EQ(doc->GetFirstMaterial(), nullptr);
    EXPECT_EQ(topNames(), std::vector<std::string>{"Camera"});
    freeDocument(true);

    // A filter handed to the road wins over the control.
    ASSERT_EQ(h.host.openScene(files.directory() + "/tree.syv", doc, c4d::SCENEFILTER_MATERIALS), 0);
    EXPECT_NE(doc->GetFirstMaterial(), nullptr);
}

TEST_F(HierarchyImport, FailedImportLeavesWhatItPlaced) {
    // The second root, "Z", refuses its branch link after the Camera root
    // was placed at the top: -3, and the Camera stays.
    const std::string text = keyFrameFile(camera({"A"}) + structBlock("A", sphere()) +
                                          structBlock("Z", block("Hydra", block("Ribs", names({"L"})))) +
                                          structBlock("L", sphere()));
    EXPECT_EQ(open("fail.syv", text), c4d::FILEERROR_READ);
    EXPECT_EQ(topNames(), std::vector<std::string>{"Camera"});
}

TEST_F(HierarchyImport, CyclicChildListsEndWithTheCycleCut) {
    const std::string text = keyFrameFile(camera({"A"}) + structBlock("A", children({"B"}) + sphere()) +
                                          structBlock("B", children({"A"}) + sphere()));
    EXPECT_EQ(open("cycle.syv", text), 0);
    EXPECT_EQ(topNames(), std::vector<std::string>{"Camera"});
}

}  // namespace
