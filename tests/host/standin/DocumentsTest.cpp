// Documents, links between nodes, clones and generator caches.
#include "StandIn.h"

namespace {

// A plug-in object that counts its Init and CopyTo calls.
int inits = 0;
// Both counters are shared by all instances, because the host creates the objects itself through
// Alloc. The fixture constructor sets them back to zero, so a test counts just its own calls.
int copies = 0;
struct CountingObject : c4d::ObjectData {
    // The label passed to new is the one failLabel names in the clone test. With nothrow a refused
    // allocation gives null instead of an exception.
    static c4d::NodeData* Alloc() { return new (std::nothrow, "CountingObject") CountingObject; }
    c4d::Bool Init(c4d::GeListNode* node) override {
        ++inits;
        static_cast<c4d::BaseObject*>(node)->GetDataInstance()->SetLong(7, 1);  // overwritten by the copy
        return true;
    }
    c4d::Bool CopyTo(c4d::NodeData* dest, c4d::GeListNode*, c4d::GeListNode*, c4d::Long, c4d::AliasTrans*) override {
        ++copies;
        // The source's value goes into the other field of the copy, so a 5 found in copied can
        // only have come through this call, not from a plain copy of the value field.
        static_cast<CountingObject*>(dest)->copied = value;
        return true;
    }
    int value = 0;
    int copied = 0;
};
constexpr int32_t kCountingObject = 1999002;

struct DocumentsTest : StandIn {
    DocumentsTest() {
        inits = copies = 0;
        host.registerNodePlugin(library, host::RegisterFunction::ObjectPlugin, kCountingObject, "Counting",
                                c4d::OBJECT_GENERATOR, CountingObject::Alloc, "", nullptr, 0);
    }
    // Returns an object that is in no document or hierarchy. The test owns it until it frees it or
    // hands it to a parent, a document or a generator.
    c4d::BaseObject* null(const char* name) {
        c4d::BaseObject* o = c4d::BaseObject::Alloc(c4d::Onull);
        o->SetName(name);
        return o;
    }
};

TEST_F(DocumentsTest, ObjectsAndMaterialsGoIntoTheDocumentAndGoWithIt) {
    c4d::BaseDocument* doc = c4d::BaseDocument::Alloc();
    ASSERT_NE(doc, nullptr);
    c4d::BaseObject* a = null("a");
    c4d::BaseObject* b = null("b");
    c4d::BaseObject* c = null("c");
    doc->InsertObject(a, nullptr, nullptr);
    doc->InsertObject(b, nullptr, nullptr);  // first
    // The second argument is the parent and the third the predecessor. c becomes a child of a, and
    // the next call puts d behind a, so the top level reads b, a, d.
    doc->InsertObject(c, a, nullptr);
    doc->InsertObject(null("d"), nullptr, a);
    EXPECT_EQ(doc->GetFirstObject(), b);
    EXPECT_EQ(b->GetNext(), a);
    EXPECT_EQ(a->GetNext()->GetName().Bytes(), "d");
    EXPECT_EQ(a->GetUp(), nullptr);
    EXPECT_EQ(c->GetUp(), a);
    EXPECT_EQ(c->GetDocument(), doc);
    c4d::BaseObject* free = null("free");
    EXPECT_EQ(free->GetDocument(), nullptr);
    doc->InsertObject(a, c, nullptr);  // below its own child: refused
    EXPECT_EQ(c->GetUp(), a);
    c4d::BaseMaterial* m = c4d::BaseMaterial::Alloc(c4d::Mmaterial);
    doc->InsertMaterial(m);
    EXPECT_EQ(doc->GetFirstMaterial(), m);
    c->MakeTag(c4d::Tphong);
    // The test sets the active document and object by hand. Freeing the document below must reset
    // both, or they would point at freed nodes.
    host.controls.activeDocument = doc;
    host.controls.activeObject = c;
    EXPECT_EQ(c4d::GetActiveDocument(), doc);
    EXPECT_EQ(doc->GetActiveObject(), c);
    host.controls.timeNumerator = 3;
    host.controls.timeDenominator = 2;
    host.controls.fps = 25;
    // Time is the numerator over the denominator, 3 / 2 = 1.5. The frame rate does not enter into
    // it.
    EXPECT_EQ(doc->GetTime().Get(), 1.5);
    EXPECT_EQ(doc->GetFps(), 25);
    // Takes a, b, c, d, the tag and the material along. The object named free was not inserted, so
    // it needs its own Free below.
    c4d::BaseDocument::Free(doc);
    EXPECT_EQ(c4d::GetActiveDocument(), nullptr);
    EXPECT_EQ(host.controls.activeObject, nullptr);
    c4d::BaseObject::Free(free);
    EXPECT_TRUE(clean());
    EXPECT_EQ(host.liveNodes(host::NodeKind::Document), 0u);
    EXPECT_EQ(host.liveNodes(host::NodeKind::Material), 0u);
}

TEST_F(DocumentsTest, LinksResolveAcrossDocumentsAndReadNullOnceTheTargetIsFreed) {
    c4d::BaseDocument* one = c4d::BaseDocument::Alloc();
    c4d::BaseDocument* two = c4d::BaseDocument::Alloc();
    c4d::BaseObject* holder = null("holder");
    c4d::BaseObject* target = null("target");
    one->InsertObject(holder, nullptr, nullptr);
    two->InsertObject(target, nullptr, nullptr);
    c4d::BaseContainer* bc = holder->GetDataInstance();
    bc->SetLink(10, target);
    bc->SetLink(11, nullptr);
    // The target lives in the other document, so the document passed here does not limit the
    // search. The next line passes null and finds it too.
    EXPECT_EQ(bc->GetLink(10, one), target);
    EXPECT_EQ(bc->GetObjectLink(10, nullptr), target);
    EXPECT_EQ(bc->GetLink(10, one, c4d::Onull), target);
    // The last argument filters by type. The link is intact, but an object does not pass as a tag,
    // so the answer is null.
    EXPECT_EQ(bc->GetLink(10, one, c4d::Tbase), nullptr);
    EXPECT_EQ(bc->GetLink(11, one), nullptr);
    EXPECT_EQ(bc->GetData(10).GetType(), c4d::DA_ALIASLINK);
    c4d::BaseContainer copy = *bc;  // a copy links the same node
    EXPECT_EQ(copy.GetObjectLink(10, nullptr), target);
    // A material through a texture tag.
    c4d::BaseMaterial* m = c4d::BaseMaterial::Alloc(c4d::Mmaterial);
    two->InsertMaterial(m);
    auto* texture = static_cast<c4d::TextureTag*>(holder->MakeTag(c4d::Ttexture));
    texture->SetMaterial(m);
    EXPECT_EQ(texture->GetMaterial(), m);
    // Frees target and m while the holder, its container and its texture tag live on in the first
    // document. All three links must now read null instead of giving out a freed node.
    c4d::BaseDocument::Free(two);
    EXPECT_EQ(bc->GetLink(10, one), nullptr);
    EXPECT_EQ(copy.GetObjectLink(10, nullptr), nullptr);
    EXPECT_EQ(texture->GetMaterial(), nullptr);
    // A new node never takes over a freed node's links.
    c4d::BaseObject* other = null("other");
    // The new object may get the memory block the target had. A link that compared addresses alone
    // would then find the wrong node.
    EXPECT_EQ(bc->GetLink(10, one), nullptr);
    c4d::BaseObject::Free(other);
    c4d::BaseDocument::Free(one);
    EXPECT_TRUE(clean());
}

TEST_F(DocumentsTest, ClonesCopyDataTagsAndChildrenUnlessToldNot) {
    c4d::PolygonObject* mesh = quadMesh();
    mesh->SetName("mesh");
    mesh->SetMl(c4d::MatrixMove(c4d::Vector(1, 2, 3)));
    mesh->GetDataInstance()->SetReal(5, 0.5);
    mesh->MakeTag(c4d::Tphong);
    auto* sel = static_cast<c4d::SelectionTag*>(mesh->MakeTag(c4d::Tpolygonselection));
    sel->GetBaseSelect()->Select(0);
    null("child")->InsertUnder(mesh);
    // The clone is compared piece by piece below: name, matrix, container, points, polygons, tags
    // with their contents, and children.
    auto* deep = static_cast<c4d::PolygonObject*>(mesh->GetClone(c4d::COPYFLAGS_0, nullptr));
    ASSERT_NE(deep, nullptr);
    EXPECT_NE(deep, mesh);
    EXPECT_EQ(deep->GetName().Bytes(), "mesh");
    EXPECT_EQ(deep->GetMl().off, c4d::Vector(1, 2, 3));
    EXPECT_EQ(deep->GetDataInstance()->GetReal(5), 0.5);
    EXPECT_EQ(deep->GetPointR()[2], c4d::Vector(1, 1, 0));
    // Equal points in a different block: the clone owns its arrays, so writing to one object
    // leaves the other alone.
    EXPECT_NE(deep->GetPointR(), mesh->GetPointR());
    EXPECT_EQ(deep->GetPolygonR()[0], c4d::CPolygon(0, 1, 2, 3));
    EXPECT_EQ(tagTypes(deep), tagTypes(mesh));
    EXPECT_TRUE(static_cast<c4d::SelectionTag*>(deep->GetTag(c4d::Tpolygonselection))->GetBaseSelect()->IsSelected(0));
    ASSERT_NE(deep->GetDown(), nullptr);
    EXPECT_EQ(deep->GetDown()->GetName().Bytes(), "child");
    EXPECT_EQ(deep->GetUp(), nullptr);
    // This flag drops the children only. The tags still come along, as the comparison of the tag
    // types shows.
    auto* flat = static_cast<c4d::BaseObject*>(mesh->GetClone(c4d::COPYFLAGS_NO_HIERARCHY, nullptr));
    EXPECT_EQ(flat->GetDown(), nullptr);
    EXPECT_EQ(tagTypes(flat), tagTypes(mesh));
    // Free takes the pointer by reference and sets it to null, so a PolygonObject pointer cannot
    // be passed to the BaseObject version. Hence the second variable.
    c4d::BaseObject* d = deep;
    c4d::BaseObject::Free(d);
    c4d::BaseObject::Free(flat);
    c4d::PolygonObject::Free(mesh);
    EXPECT_TRUE(clean());
}

TEST_F(DocumentsTest, PlugInNodesAreClonedThroughAllocInitContainerAndCopyTo) {
    c4d::BaseObject* o = c4d::BaseObject::Alloc(kCountingObject);
    ASSERT_NE(o, nullptr);
    o->GetDataInstance()->SetLong(7, 9);
    o->GetNodeData<CountingObject>()->value = 5;
    auto* copy = static_cast<c4d::BaseObject*>(o->GetClone(c4d::COPYFLAGS_0, nullptr));
    ASSERT_NE(copy, nullptr);
    // One Init comes from the Alloc above and one from the clone. CopyTo runs for the clone alone.
    EXPECT_EQ(inits, 2);
    EXPECT_EQ(copies, 1);
    // Init wrote 1 into this entry of the clone. Reading 9 shows that the container is copied
    // after Init; in the other order the 1 would remain.
    EXPECT_EQ(copy->GetDataInstance()->GetLong(7), 9);
    EXPECT_EQ(copy->GetNodeData<CountingObject>()->copied, 5);
    EXPECT_EQ(copy->GetInfo(), c4d::OBJECT_GENERATOR);
    // Makes the plug-in's own Alloc return null. GetClone must then give null as well, and the
    // check at the end also covers what the failed clone had already made.
    host.allocator.failLabel("CountingObject");
    EXPECT_EQ(o->GetClone(c4d::COPYFLAGS_0, nullptr), nullptr);
    c4d::BaseObject::Free(copy);
    c4d::BaseObject::Free(o);
    EXPECT_TRUE(clean());
}

TEST_F(DocumentsTest, ACacheHangsUnderItsGeneratorAndOnlyItsRootKnowsIt) {
    c4d::BaseObject* generator = c4d::BaseObject::Alloc(kCountingObject);
    c4d::BaseObject* root = null("root");
    c4d::BaseObject* inner = null("inner");
    inner->InsertUnder(root);
    c4d::BaseObject* placed = null("placed");
    placed->InsertUnder(generator);
    EXPECT_FALSE(host.installCache(generator, placed));  // in a hierarchy
    EXPECT_FALSE(host.installCache(generator, generator));
    ASSERT_TRUE(host.installCache(generator, root));
    EXPECT_EQ(generator->GetCache(), root);
    // A cache root reaches its generator through GetCacheParent, while GetUp stays null. Code that
    // climbs to the world or the document has to follow both.
    EXPECT_EQ(root->GetCacheParent(), generator);
    EXPECT_EQ(inner->GetCacheParent(), nullptr);
    EXPECT_EQ(root->GetUp(), nullptr);
    c4d::BaseObject* other = c4d::BaseObject::Alloc(kCountingObject);
    EXPECT_FALSE(host.installCache(other, root));  // already a cache
    root->InsertUnder(other);                      // a cache root stays where it is
    EXPECT_EQ(other->GetDown(), nullptr);
    // Holding its own generator would make a cycle.
    c4d::BaseObject* wrap = null("wrap");
    generator->InsertUnder(wrap);
    EXPECT_FALSE(host.installCache(generator, wrap));
    // The generator has to leave wrap first, since freeing a parent frees its children too.
    generator->Remove();
    c4d::BaseObject::Free(wrap);
    c4d::BaseDocument* doc = c4d::BaseDocument::Alloc();
    doc->InsertObject(generator, nullptr, nullptr);
    // The way up goes from inner to root, from there to the generator by the cache link, and then
    // to the document.
    EXPECT_EQ(inner->GetDocument(), doc);
    // A new cache replaces (and frees) the old one.
    ASSERT_TRUE(host.installCache(generator, null("second")));
    EXPECT_EQ(generator->GetCache()->GetName().Bytes(), "second");
    // Root and inner are gone with the replaced cache, and wrap was freed above.
    EXPECT_EQ(host.liveNodes(host::NodeKind::Object), 4u);  // generator, second, other, placed
    // Taking the cache detaches it and hands it to the test, which must free it or install it
    // again, as happens below with the other generator.
    c4d::BaseObject* taken = host.takeCache(generator);
    EXPECT_EQ(taken->GetCacheParent(), nullptr);
    EXPECT_EQ(generator->GetCache(), nullptr);
    ASSERT_TRUE(host.installCache(other, taken));
    // The generator's copy leaves its cache behind.
    auto* copy = static_cast<c4d::BaseObject*>(other->GetClone(c4d::COPYFLAGS_0, nullptr));
    EXPECT_EQ(copy->GetCache(), nullptr);
    c4d::BaseObject::Free(copy);
    c4d::BaseObject::Free(other);
    c4d::BaseDocument::Free(doc);
    EXPECT_TRUE(clean());
}

TEST_F(DocumentsTest, FreeingAnInsertedObjectTakesItOutAndIsRecorded) {
    c4d::BaseObject* parent = null("parent");
    c4d::BaseObject* child = null("child");
    child->InsertUnder(parent);
    c4d::BaseObject::Free(child);
    EXPECT_EQ(parent->GetDown(), nullptr);
    // The free is carried out and the parent's child list is mended, but it still counts as a
    // misuse. Callers are expected to Remove an object before freeing it.
    EXPECT_EQ(host.recorder.misuses, std::vector<std::string>{"free of inserted object 5140 child"});
    // The expected entry is dropped here so that it is out of the recorder when clean() is asked.
    host.recorder.misuses.clear();
    c4d::BaseObject::Free(parent);
    EXPECT_TRUE(clean());
}

}  // namespace
