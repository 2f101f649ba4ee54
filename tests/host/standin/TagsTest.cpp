// Tags: the host's order, infos and plug-in tags made through the registry.
#include "StandIn.h"

namespace {

// A plug-in tag that counts its Init calls.
int tagInits = 0;
// Alloc uses the nothrow form, so a failed allocation comes back as null and does not throw. Init
// leaves two traces for the tests: the counter, and the value 42 under id 1 of the new tag's
// container.
struct CountingTag : c4d::TagData {
    static c4d::NodeData* Alloc() { return new (std::nothrow, "CountingTag") CountingTag; }
    c4d::Bool Init(c4d::GeListNode* node) override {
        ++tagInits;
        static_cast<c4d::BaseTag*>(node)->GetDataInstance()->SetLong(1, 42);
        return true;
    }
};
constexpr int32_t kCountingTag = 1999001;

// Each test has a host of its own, so the plug-in tag is registered again for each. The counter is
// outside the fixture and outlives a test, so it goes back to 0 here.
struct TagsTest : StandIn {
    TagsTest() {
        tagInits = 0;
        host.registerNodePlugin(library, host::RegisterFunction::TagPlugin, kCountingTag, "Counting", 0x23,
                                CountingTag::Alloc, "", nullptr, 0);
    }
};

TEST_F(TagsTest, NewTagsGoInFrontAndDataTagsStayAtTheEndInTheirOrder) {
    c4d::PolygonObject* p = c4d::PolygonObject::Alloc(4, 1);
    EXPECT_EQ(tagTypes(p), "5600 5604");
    c4d::BaseTag* phong = p->MakeTag(c4d::Tphong);
    EXPECT_EQ(tagTypes(p), "5612 5600 5604");
    p->MakeVariableTag(c4d::Tuvw, 1);
    EXPECT_EQ(tagTypes(p), "5671 5612 5600 5604");
    // A plain tag goes right behind the predecessor it is given, here between phong and the data
    // tags.
    p->MakeTag(c4d::Tpolygonselection, phong);
    EXPECT_EQ(tagTypes(p), "5671 5612 5673 5600 5604");
    p->MakeVariableTag(c4d::Tline, 4);
    // For a data tag the predecessor does not decide the place: the segment tag is asked to follow
    // phong but lands among the data tags at the end.
    p->MakeVariableTag(c4d::Tsegment, 0, phong);
    EXPECT_EQ(tagTypes(p), "5671 5612 5673 5600 5604 5672 5680");
    // After a data tag, a plain tag goes in front of the data tags.
    c4d::BaseTag* texture = c4d::BaseTag::Alloc(c4d::Ttexture);
    p->InsertTag(texture, p->GetTag(c4d::Tline));
    EXPECT_EQ(tagTypes(p), "5671 5612 5673 5616 5600 5604 5672 5680");
    EXPECT_EQ(texture->GetObject(), p);
    c4d::BaseTag* counting = p->MakeTag(kCountingTag);
    ASSERT_NE(counting, nullptr);
    EXPECT_EQ(tagInits, 1);
    EXPECT_EQ(counting->GetDataInstance()->GetLong(1), 42);
    EXPECT_EQ(p->GetFirstTag(), counting);
    p->MakeTag(kCountingTag);
    EXPECT_EQ(p->GetTag(kCountingTag, 1), counting);  // the newest is found first
    // After the first call the older tag moves up to index 0, so the same call again removes it.
    // Index 1 in the second call would find nothing.
    p->KillTag(kCountingTag, 0);
    p->KillTag(kCountingTag, 0);
    p->KillTag(c4d::Tphong);
    EXPECT_EQ(p->GetTag(c4d::Tphong), nullptr);
    EXPECT_EQ(tagTypes(p), "5671 5673 5616 5600 5604 5672 5680");
    c4d::PolygonObject::Free(p);
    EXPECT_TRUE(clean());
}

TEST_F(TagsTest, InfosByType) {
    struct Case {
        int32_t type;
        c4d::Long info;
    };
    const Case cases[] = {
        {c4d::Tphong, c4d::TAG_VISIBLE},
        {c4d::Ttexture, c4d::TAG_VISIBLE | c4d::TAG_HIERARCHICAL},
        {c4d::Tuvw, c4d::TAG_VISIBLE | c4d::TAG_VARIABLE},
        {c4d::Tpolygonselection, c4d::TAG_VISIBLE},
        {c4d::Tpoint, c4d::TAG_VARIABLE | c4d::PLUGINFLAG_HIDE},
        {c4d::Tpolygon, c4d::TAG_VARIABLE | c4d::PLUGINFLAG_HIDE},
        {c4d::Tsegment, c4d::TAG_VARIABLE | c4d::PLUGINFLAG_HIDE},
        {c4d::Tline, c4d::TAG_VARIABLE | c4d::PLUGINFLAG_HIDE},
        {kCountingTag, 0x23},
    };
    // One null object takes all the tags in turn, data tags included, and frees them with itself.
    c4d::BaseObject* o = c4d::BaseObject::Alloc(c4d::Onull);
    for (const Case& c : cases) {
        c4d::BaseTag* t = o->MakeTag(c.type);
        ASSERT_NE(t, nullptr) << c.type;
        EXPECT_EQ(t->GetInfo(), c.info) << c.type;
        EXPECT_TRUE(t->IsInstanceOf(c4d::Tbase));
        EXPECT_FALSE(t->IsInstanceOf(c4d::Obase));
    }
    // A type that is neither built in nor registered gives null.
    EXPECT_EQ(o->MakeTag(4242), nullptr);
    c4d::BaseObject::Free(o);
    EXPECT_TRUE(clean());
}

TEST_F(TagsTest, PhongSettingsAndFreeingAnAttachedTagIsAMisuse) {
    c4d::BaseObject* o = c4d::BaseObject::Alloc(c4d::Osphere);
    EXPECT_TRUE(o->SetPhong(true, true, 1.25));
    c4d::BaseTag* phong = o->GetTag(c4d::Tphong);
    ASSERT_NE(phong, nullptr);
    EXPECT_TRUE(phong->GetDataInstance()->GetBool(c4d::PHONGTAG_PHONG_ANGLELIMIT));
    EXPECT_EQ(phong->GetDataInstance()->GetReal(c4d::PHONGTAG_PHONG_ANGLE), 1.25);
    EXPECT_FALSE(phong->GetDataInstance()->GetBool(c4d::PHONGTAG_PHONG_USEEDGES, true));
    // The second call changes the tag that is there: no second phong tag appears, and the pointer
    // taken before still shows the new setting.
    EXPECT_TRUE(o->SetPhong(true, false, 0.5));
    EXPECT_EQ(o->GetTag(c4d::Tphong, 1), nullptr);
    EXPECT_FALSE(phong->GetDataInstance()->GetBool(c4d::PHONGTAG_PHONG_ANGLELIMIT));
    // Freeing a tag that is still attached is recorded, and the tag is taken off its object first.
    // The object's list is then empty, so freeing the object does not meet the dead tag.
    c4d::BaseTag::Free(phong);
    EXPECT_EQ(host.recorder.misuses, std::vector<std::string>{"free of inserted tag 5612 Phong"});
    EXPECT_EQ(o->GetFirstTag(), nullptr);
    host.recorder.misuses.clear();
    c4d::BaseObject::Free(o);
    EXPECT_TRUE(clean());
}

}  // namespace
