// The OBJ writer's choices on scenes built in the stand-in host: which
// material each face takes, which objects are left out, and the names its
// usemtl lines give.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "ObjWriter.h"
#include "SceneParts.h"
#include "host/standin/StandIn.h"

namespace {

// Per face of the text, in order: "<group> <material>", the material being
// the last usemtl before it ("-" before any).
std::vector<std::string> faceMaterials(const std::string& text) {
    std::vector<std::string> faces;
    std::istringstream in(text);
    std::string line, group, material = "-";
    while (std::getline(in, line)) {
        // A new group does not reset the material, because in OBJ a usemtl stays in force until
        // the next one. An object that wrongly omits its usemtl therefore shows up here with the
        // material of the object before it.
        if (line.rfind("g ", 0) == 0) group = line.substr(2);
        if (line.rfind("usemtl ", 0) == 0) material = line.substr(7);
        if (line.rfind("f ", 0) == 0) faces.push_back(group + " " + material);
    }
    return faces;
}

// Complements faceMaterials, which gives the same answer whether a material is named once per run
// of faces or again before each face.
size_t usemtlLines(const std::string& text) {
    size_t n = 0;
    for (size_t at = text.find("usemtl "); at != std::string::npos; at = text.find("usemtl ", at + 1)) ++n;
    return n;
}

// Materials are not part of the object tree, so the fixture keeps those it makes in `made` and
// frees them apart from the root.
struct ObjWriterTest : StandIn, SceneParts {
    std::vector<c4d::BaseMaterial*> made;

    // Covers a test that ends early at a failed ASSERT. After freed() the list is empty, so
    // nothing is freed twice.
    ~ObjWriterTest() override { freeMaterials(); }

    void freeMaterials() {
        for (c4d::BaseMaterial*& m : made) c4d::BaseMaterial::Free(m);
        made.clear();
    }

    // Frees root and the materials; whether everything made is gone.
    bool freed(c4d::BaseObject* root) {
        c4d::BaseObject::Free(root);
        freeMaterials();
        // Has to come last: objects or materials still alive would count as left behind.
        return clean();
    }

    c4d::BaseMaterial* material(const std::string& name) {
        c4d::BaseMaterial* m = c4d::BaseMaterial::Alloc(c4d::Mmaterial);
        m->SetName(name.c_str());
        made.push_back(m);
        return m;
    }

    // Has no faces itself; it serves as the parent whose name leads the group names, as in
    // "root/a", and whose tags the children can inherit.
    c4d::BaseObject* null(const std::string& name) {
        c4d::BaseObject* o = c4d::BaseObject::Alloc(c4d::Onull);
        o->SetName(name.c_str());
        return o;
    }

    // The caller owns `materials`, so a test can look at its entries after the text is written;
    // the counts are dropped unless asked for.
    std::string write(c4d::BaseObject* root, host::ObjMaterials& materials, host::ObjCounts* counts = nullptr) {
        std::string text;
        host::ObjCounts own;
        host::appendObj(host, root, text, counts ? *counts : own, materials);
        return text;
    }
};

TEST_F(ObjWriterTest, EachFaceTakesTheLastRestrictedTagHoldingItElseTheNearestUnrestricted) {
    c4d::BaseObject* root = null("root");
    texture(root, material("Parent"));
    c4d::PolygonObject* a = strip("a", 5);
    a->InsertUnder(root);
    selection(a, "s1", {0, 1});
    selection(a, "s2", {1, 2});
    texture(a, material("First"), "s1");
    texture(a, material("Second"), "s2");
    // A selection name that matches nothing makes the tag hold no face; it must not pass for an
    // unrestricted tag.
    texture(a, material("Nowhere"), "no such selection");
    texture(a, material("Plain1"));
    texture(a, material("Plain2"));
    // The last unrestricted tag's material is gone: the one before it holds.
    c4d::BaseMaterial* gone = material("Gone");
    texture(a, gone);
    // Freed while its tag stays on the object. The pop keeps freeMaterials() from freeing it a
    // second time.
    c4d::BaseMaterial::Free(made.back());
    made.pop_back();
    // Only restricted tags: the rest falls to the parent's tag.
    c4d::PolygonObject* b = strip("b", 2);
    b->InsertUnderLast(root);
    selection(b, "s1", {1});
    texture(b, material("OwnS1"), "s1");
    // Nothing on it: the parent's.
    c4d::PolygonObject* c = strip("c", 1);
    c->InsertUnderLast(root);

    host::ObjMaterials materials;
    const std::string text = write(root, materials);
    // Object a: face 0 is only in s1, so First; face 1 is in s1 and s2 and the later tag wins, so
    // Second; face 2 is only in s2; faces 3 and 4 are in neither and take Plain2. Object b: face 0
    // is outside s1 and goes to the parent, face 1 is OwnS1.
    const std::vector<std::string> expected = {"root/a First",   "root/a Second", "root/a Second", "root/a Plain2",
                                               "root/a Plain2",  "root/b Parent", "root/b OwnS1",  "root/c Parent"};
    EXPECT_EQ(faceMaterials(text), expected);
    // One usemtl per run of faces, starting anew in each object.
    EXPECT_EQ(usemtlLines(text), 6u) << text;
    EXPECT_TRUE(freed(root));
}

TEST_F(ObjWriterTest, NamesAreCleanedAndMadeUnique) {
    struct Row {
        const char* material;
        const char* name;
    };
    // In the order the faces meet them; "None" marks faces without a
    // material after faces with one.
    const std::vector<Row> rows = {
        {"Bark Brown", "Bark_Brown"}, {"Bark\tBrown", "Bark_Brown_2"}, {"Bark_Brown", "Bark_Brown_3"},
        {"", "material"},             {"None", "None"},                {nullptr, "None_2"},
        {"Bark_Brown_2", "Bark_Brown_2_2"},
    };
    c4d::BaseObject* root = null("root");
    for (size_t i = 0; i < rows.size(); ++i) {
        c4d::PolygonObject* p = strip("p " + std::to_string(i), 1);
        // The null row gets no tag, and the root has none to inherit, so its face has no material
        // at all.
        if (rows[i].material) texture(p, material(rows[i].material));
        p->InsertUnderLast(root);
    }
    host::ObjMaterials materials;
    const std::string text = write(root, materials);
    std::vector<std::string> expected;
    // Object names are cleaned as well: "p 0" is written as "p_0".
    for (size_t i = 0; i < rows.size(); ++i) expected.push_back("root/p_" + std::to_string(i) + " " + rows[i].name);
    EXPECT_EQ(faceMaterials(text), expected);
    ASSERT_EQ(materials.entries().size(), rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(materials.entries()[i].name, rows[i].name);
        // Only the entry for faces without a material holds a null pointer, which tells it apart
        // from the material named "None".
        EXPECT_EQ(materials.entries()[i].material == nullptr, rows[i].material == nullptr) << i;
    }
    EXPECT_TRUE(freed(root));
}

TEST_F(ObjWriterTest, FacesWithoutMaterialNameNoneOnlyAfterAMaterial) {
    c4d::BaseObject* root = null("root");
    c4d::PolygonObject* bare = strip("bare", 2);
    bare->InsertUnder(root);
    c4d::PolygonObject* dressed = strip("dressed", 3);
    dressed->InsertUnderLast(root);
    selection(dressed, "middle", {1});
    texture(dressed, material("Mid"), "middle");
    host::ObjMaterials materials;
    const std::string text = write(root, materials);
    // The first three faces come before any usemtl and need none. The last face must name None,
    // since otherwise Mid from the face before it would still apply.
    const std::vector<std::string> expected = {"root/bare -", "root/bare -", "root/dressed -", "root/dressed Mid",
                                               "root/dressed None"};
    EXPECT_EQ(faceMaterials(text), expected);
    EXPECT_TRUE(freed(root));
}

TEST_F(ObjWriterTest, ObjectsOffForRenderingAreLeftOutAndInheritTheirParentsMode) {
    // parent mode, child mode, grandchild mode -> which of the three are written.
    struct Row {
        c4d::Long parent, child, grandchild;
        const char* written;
    };
    const c4d::Long on = c4d::MODE_ON, off = c4d::MODE_OFF, undef = c4d::MODE_UNDEF;
    // An undefined mode takes the parent's result, and an undefined root is written. In {off, on,
    // undef} p is left out, c turns itself on and g inherits that, giving "c g". In {undef, off,
    // on} only c is dropped: a left-out object does not take its children with it when they are
    // on.
    const std::vector<Row> rows = {
        {undef, undef, undef, "p c g"}, {off, undef, undef, ""},   {off, on, undef, "c g"},
        {on, off, undef, "p"},          {undef, off, on, "p g"},   {off, undef, on, "g"},
    };
    for (const Row& row : rows) {
        c4d::PolygonObject* p = strip("p", 1);
        c4d::PolygonObject* c = strip("c", 1);
        c4d::PolygonObject* g = strip("g", 1);
        c->InsertUnder(p);
        g->InsertUnder(c);
        p->SetRenderMode(row.parent);
        c->SetRenderMode(row.child);
        g->SetRenderMode(row.grandchild);
        // The editor mode plays no part.
        p->SetEditorMode(off);
        host::ObjMaterials materials;
        host::ObjCounts counts;
        const std::string text = write(p, materials, &counts);
        std::string written;
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);) {
            if (line.rfind("g ", 0) != 0) continue;
            if (!written.empty()) written += ' ';
            // Keeps the last part of the group's path: "g p/c" gives "c", while "g p" has no slash
            // and is cut after the "g ".
            written += line.substr(line.rfind('/') == std::string::npos ? 2 : line.rfind('/') + 1);
        }
        EXPECT_EQ(written, row.written) << row.parent << " " << row.child << " " << row.grandchild;
        // A strip of one face has four points, so this shows that the points of left-out objects
        // are not counted either; with nothing written both sides are 0.
        EXPECT_EQ(counts.objects * 4, counts.points);
        c4d::BaseObject* root = p;
        // Freeing p takes c and g along, as they sit beneath it; the check after the loop relies
        // on that.
        c4d::BaseObject::Free(root);
    }
    EXPECT_TRUE(clean());
}

}  // namespace
