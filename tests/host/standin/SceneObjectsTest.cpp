// The host types a classic scene is built from: lattices, instances, the
// remaining primitives and spline forms, display tags, merged containers,
// the document's time range, forgiven misuse and file names.
#include <cmath>

#include "DocumentDump.h"
#include "StandIn.h"

namespace {

using SceneObjectsTest = StandIn;

// Ten types share one loop, so a new type needs only a table row. The info is compared with ==, so
// a row must list exactly the flags the type reports: an extra flag fails just as a lost one does,
// which is why the spline generators name both OBJECT_GENERATOR and OBJECT_ISSPLINE while Ospline
// names only the latter.
TEST_F(SceneObjectsTest, NewTypesHaveTheirNamesInfoAndDefaults) {
    struct Case {
        int32_t type;
        const char* name;
        c4d::Long info;
    };
    const Case cases[] = {
        {c4d::Offd, "FFD", c4d::OBJECT_MODIFIER},
        {c4d::Oinstance, "Instance", c4d::OBJECT_GENERATOR},
        {c4d::Ocone, "Cone", c4d::OBJECT_GENERATOR},
        {c4d::Odisc, "Disc", c4d::OBJECT_GENERATOR},
        {c4d::Ocylinder, "Cylinder", c4d::OBJECT_GENERATOR},
        {c4d::Osinglepoly, "Polygon", c4d::OBJECT_GENERATOR},
        {c4d::Osplinenside, "n-Side", c4d::OBJECT_GENERATOR | c4d::OBJECT_ISSPLINE},
        {c4d::Osplinecircle, "Circle", c4d::OBJECT_GENERATOR | c4d::OBJECT_ISSPLINE},
        {c4d::Osplinearc, "Arc", c4d::OBJECT_GENERATOR | c4d::OBJECT_ISSPLINE},
        {c4d::Ospline, "Spline", c4d::OBJECT_ISSPLINE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        c4d::BaseObject* o = c4d::BaseObject::Alloc(c.type);
        ASSERT_NE(o, nullptr);
        EXPECT_EQ(o->GetType(), c.type);
        EXPECT_EQ(o->GetName().Bytes(), c.name);
        EXPECT_EQ(o->GetInfo(), c.info);
        // An object nobody has touched answers MODE_UNDEF for both modes. The dump test at the end
        // of the file relies on the same default, where it prints as 2.
        EXPECT_EQ(o->GetEditorMode(), c4d::MODE_UNDEF);
        EXPECT_EQ(o->GetRenderMode(), c4d::MODE_UNDEF);
        c4d::BaseObject::Free(o);
    }
    // clean() compares the live allocations with those counted in the fixture's constructor, and
    // also wants no live object or tag and no recorded misuse. Everything a test makes must
    // therefore be freed before this line.
    EXPECT_TRUE(clean());
}

TEST_F(SceneObjectsTest, LatticeIsAPointObjectOnItsUndeformedGrid) {
    auto* ffd = static_cast<c4d::PointObject*>(c4d::BaseObject::Alloc(c4d::Offd));
    ASSERT_NE(ffd, nullptr);
    const c4d::BaseContainer* bc = ffd->GetDataInstance();
    EXPECT_EQ(bc->GetVector(c4d::FFDOBJECT_SIZE), c4d::Vector(300, 300, 300));
    EXPECT_EQ(bc->GetLong(c4d::FFDOBJECT_SUBX), 3);
    EXPECT_EQ(bc->GetLong(c4d::FFDOBJECT_SUBY), 3);
    EXPECT_EQ(bc->GetLong(c4d::FFDOBJECT_SUBZ), 3);
    // Three points along each axis make 3 * 3 * 3 = 27. With a size of 300 centred on the origin,
    // neighbours are 300 / (3 - 1) = 150 apart.
    ASSERT_EQ(ffd->GetPointCount(), 27);
    // Point i + 3j + 9k at (-150 + 150 i, -150 + 150 j, -150 + 150 k).
    EXPECT_EQ(ffd->GetPoint(0), c4d::Vector(-150, -150, -150));
    // Index 7 is i = 1, j = 2, k = 0, so the point is (-150 + 150, -150 + 300, -150). An uneven
    // choice of i, j and k shows up any swap of the axes, which the two corners at 0 and 26
    // cannot.
    EXPECT_EQ(ffd->GetPoint(1 + 2 * 3 + 0 * 9), c4d::Vector(0, 150, -150));
    EXPECT_EQ(ffd->GetPoint(26), c4d::Vector(150, 150, 150));
    // Index 63 exists only after the resize. It is written through SetPoint and read back through
    // the raw array, so both must reach the same storage.
    ASSERT_TRUE(ffd->ResizeObject(64));
    EXPECT_EQ(ffd->GetPointCount(), 64);
    ffd->SetPoint(63, c4d::Vector(1, 2, 3));
    EXPECT_EQ(ffd->GetPointR()[63], c4d::Vector(1, 2, 3));
    // A copy keeps the points.
    auto* copy = static_cast<c4d::PointObject*>(ffd->GetClone(c4d::COPYFLAGS_0, nullptr));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetType(), c4d::Offd);
    EXPECT_EQ(copy->GetPointCount(), 64);
    EXPECT_EQ(copy->GetPoint(63), c4d::Vector(1, 2, 3));
    // The copy is an object of its own with its own points, so both need a Free. Each pointer goes
    // through a BaseObject* variable because Free is called here on the base type.
    c4d::BaseObject* o = copy;
    c4d::BaseObject::Free(o);
    o = ffd;
    c4d::BaseObject::Free(o);
    EXPECT_TRUE(clean());
}

TEST_F(SceneObjectsTest, InstanceLinksItsTargetUntilTheTargetIsFreed) {
    c4d::BaseObject* target = c4d::BaseObject::Alloc(c4d::Ocube);
    c4d::BaseObject* instance = c4d::BaseObject::Alloc(c4d::Oinstance);
    // A new instance has no target, so the link reads as the null default.
    EXPECT_EQ(instance->GetDataInstance()->GetObjectLink(c4d::INSTANCEOBJECT_LINK, nullptr), nullptr);
    instance->GetDataInstance()->SetLink(c4d::INSTANCEOBJECT_LINK, target);
    EXPECT_EQ(instance->GetDataInstance()->GetObjectLink(c4d::INSTANCEOBJECT_LINK, nullptr), target);
    // The target goes first, while the instance still holds a link to it. The link must then read
    // null and not the old address, so code that follows links has to expect null at any time.
    c4d::BaseObject::Free(target);
    EXPECT_EQ(instance->GetDataInstance()->GetObjectLink(c4d::INSTANCEOBJECT_LINK, nullptr), nullptr);
    c4d::BaseObject::Free(instance);
    EXPECT_TRUE(clean());
}

// The spline forms, worked by hand: the n-sided polygon's corners start on
// the plane's second axis and turn towards its first.
TEST_F(SceneObjectsTest, SplinePrimitivesGiveTheirSplineFormFromTheirParameters) {
    // One row describes a primitive by its inputs and the spline it must give. The radius id is
    // part of the row because each primitive keeps its radius under its own id.
    struct Case {
        int32_t type;
        c4d::Long radiusId;
        double radius;
        // As the expected points show, plane 0 has x and y as its first and second axis, plane 1
        // has z and y, and plane 2 has x and z.
        c4d::Long plane;
        // 0 means that the loop leaves PRIM_NSIDE_SIDES alone, as circles and arcs have no such
        // parameter here.
        c4d::Long sides;  // n-side only
        std::vector<c4d::Vector> points;
        bool closed;
        c4d::Long splineType;
    };
    // q is the sine and cosine of 45 degrees, about 0.7071. It gives the octagon's slanted corners
    // and, times the radius 2, the middle of the arc at (1.414, 1.414, 0).
    const double q = 0.5 * std::sqrt(2.0);
    // The row with 2 sides expects 3 points: a polygon never gets fewer than three corners, here
    // at 0, 120 and 240 degrees, so the second is at y = cos 120 = -0.5 and z = sin 120. Circle
    // and arc differ from the n-side: they start on the first axis and turn towards the second,
    // with spline type 1. The arc is an open quarter with points at 0, 45 and 90 degrees.
    const Case cases[] = {
        {c4d::Osplinenside, c4d::PRIM_NSIDE_RADIUS, 2.0, 0, 4, {{0, 2, 0}, {2, 0, 0}, {0, -2, 0}, {-2, 0, 0}}, true, 0},
        {c4d::Osplinenside, c4d::PRIM_NSIDE_RADIUS, 1.0, 2, 8,
         {{0, 0, 1}, {q, 0, q}, {1, 0, 0}, {q, 0, -q}, {0, 0, -1}, {-q, 0, -q}, {-1, 0, 0}, {-q, 0, q}}, true, 0},
        {c4d::Osplinenside, c4d::PRIM_NSIDE_RADIUS, 1.0, 1, 2, {{0, 1, 0}, {0, -0.5, std::sqrt(3.0) / 2},
                                                                {0, -0.5, -std::sqrt(3.0) / 2}}, true, 0},
        {c4d::Osplinecircle, c4d::PRIM_CIRCLE_RADIUS, 3.0, 2, 0, {{3, 0, 0}, {0, 0, 3}, {-3, 0, 0}, {0, 0, -3}}, true, 1},
        {c4d::Osplinearc, c4d::PRIM_ARC_RADIUS, 2.0, 0, 0, {{2, 0, 0}, {2 * q, 2 * q, 0}, {0, 2, 0}}, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.type << " sides " << c.sides);
        c4d::BaseObject* o = c4d::BaseObject::Alloc(c.type);
        o->GetDataInstance()->SetReal(c.radiusId, c.radius);
        o->GetDataInstance()->SetLong(c4d::PRIM_PLANE, c.plane);
        if (c.sides) o->GetDataInstance()->SetLong(c4d::PRIM_NSIDE_SIDES, c.sides);
        // The spline belongs to the primitive: the test frees only o, and clean() at the end would
        // notice a spline object left behind. The parameters are set before this call, since the
        // points are worked out from them.
        c4d::SplineObject* s = o->GetRealSpline();
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->GetInterpolationType(), c.splineType);
        // A fatal check, because the loop below reads as many points from the spline's raw array
        // as the row lists.
        ASSERT_EQ(s->GetPointCount(), static_cast<c4d::Long>(c.points.size()));
        for (size_t i = 0; i < c.points.size(); ++i) {
            const c4d::Vector p = s->GetPointR()[i];
            // The corners come from sines and cosines, where a coordinate that should be 0 may end
            // up as a tiny rest, so they are compared within 1e-12.
            EXPECT_NEAR(p.x, c.points[i].x, 1e-12) << i;
            EXPECT_NEAR(p.y, c.points[i].y, 1e-12) << i;
            EXPECT_NEAR(p.z, c.points[i].z, 1e-12) << i;
        }
        ASSERT_EQ(s->GetSegmentCount(), 1);
        EXPECT_EQ(s->GetSegmentR()[0].closed != 0, c.closed);
        c4d::BaseObject::Free(o);
    }
    EXPECT_TRUE(clean());
}

TEST_F(SceneObjectsTest, DisplayTagDataMergesInAddModeAndIsReplacedOtherwise) {
    c4d::BaseObject* o = c4d::BaseObject::Alloc(c4d::Onull);
    c4d::BaseTag* t = o->MakeTag(c4d::Tdisplay);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->GetName().Bytes(), "Display");
    EXPECT_EQ(t->GetInfo(), c4d::TAG_VISIBLE);
    // The default passed is true, so a false answer proves that a new tag really stores the entry.
    // A missing one would read as true.
    EXPECT_FALSE(t->GetDataInstance()->GetBool(c4d::DISPLAYTAG_AFFECT_VISIBILITY, true));
    // Id 7 is absent from the container added next, so it tells merging from replacing: it must
    // survive the first SetData and vanish with the second.
    t->GetDataInstance()->SetLong(7, 70);
    c4d::BaseContainer add;
    add.SetBool(c4d::DISPLAYTAG_AFFECT_VISIBILITY, true);
    add.SetLong(8, 80);
    // In add mode, entries with the same id are overwritten (visibility turns from false to true),
    // new ids are added and the others stay.
    t->SetData(add, true);
    EXPECT_TRUE(t->GetDataInstance()->GetBool(c4d::DISPLAYTAG_AFFECT_VISIBILITY));
    EXPECT_EQ(t->GetDataInstance()->GetLong(7), 70);
    EXPECT_EQ(t->GetDataInstance()->GetLong(8), 80);
    c4d::BaseContainer replace;
    replace.SetLong(9, 90);
    t->SetData(replace);
    // GetDataPointer is asked instead of GetLong, because a missing entry and a stored 0 could
    // look alike through a value getter.
    EXPECT_EQ(t->GetDataInstance()->GetDataPointer(7), nullptr);
    EXPECT_EQ(t->GetDataInstance()->GetLong(9), 90);
    // Merging a container into itself changes nothing.
    t->GetDataInstance()->MergeContainer(*t->GetDataInstance());
    // Only id 9 is left, at index 0. An entry at index 1 would mean that the merge had added the
    // container's own entries a second time.
    EXPECT_EQ(t->GetDataInstance()->GetIndexId(1), c4d::NOTOK);
    c4d::BaseObject::Free(o);
    EXPECT_TRUE(clean());
}

TEST_F(SceneObjectsTest, TimeRangeAndQuantizedTimes) {
    c4d::BaseDocument* doc = c4d::BaseDocument::Alloc();
    EXPECT_EQ(doc->GetMinTime().Get(), 0.0);
    EXPECT_EQ(doc->GetMaxTime().Get(), 3.0);
    // The frame rate is set on the host's controls after the document was made, and the document
    // still answers 25: it reads the control and does not keep the rate it was born with.
    host.controls.fps = 25;
    EXPECT_EQ(doc->GetFps(), 25);
    // Two arguments are numerator and denominator, so this is 1/25 = 0.04 s, one frame at 25. The
    // single argument below is in seconds: 3.6 s, which Quantize turns into the exact fraction
    // 90/25.
    doc->SetMinTime(c4d::BaseTime(1.0, 25.0));
    doc->SetMaxTime(c4d::BaseTime(90.0 / 25.0).Quantize(25.0));
    EXPECT_EQ(doc->GetMinTime().Get(), 0.04);
    EXPECT_EQ(doc->GetMaxTime().GetNumerator(), 90.0);
    EXPECT_EQ(doc->GetMaxTime().GetDenominator(), 25.0);
    struct Case {
        double seconds, fps;
        c4d::Long frame;
    };
    // Frames by hand: 3.34 s at 30 = 100.2 frames; 3.36 s = 100.8; -0.1 s at
    // 24 = -2.4; a rate that is not positive gives frame 0 and keeps the time.
    const Case cases[] = {{100.0 / 30.0, 30, 100}, {3.34, 30, 100}, {3.36, 30, 101}, {-0.1, 24, -2},
                          {1.0, 0, 0},            {1e300, 30, 2147483647}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        const c4d::BaseTime t(c.seconds);
        EXPECT_EQ(t.GetFrame(c.fps), c.frame);
        const c4d::BaseTime snapped = t.Quantize(c.fps);
        // A quantized time is the frame divided by the rate, so 3.36 s at 30 becomes 101 / 30 =
        // 3.3667 s. The condition also keeps the row with rate 0 from dividing by it.
        EXPECT_EQ(snapped.Get(), c.fps > 0 ? c.frame / c.fps : c.seconds);
    }
    c4d::BaseDocument::Free(doc);
    EXPECT_TRUE(clean());
}

TEST_F(SceneObjectsTest, NameCheckOnInsertionRenamesNothing) {
    c4d::BaseDocument* doc = c4d::BaseDocument::Alloc();
    for (int i = 0; i < 2; ++i) {
        c4d::BaseObject* o = c4d::BaseObject::Alloc(c4d::Onull);
        o->SetName("Leaf");
        // The last argument asks for the name check. Both objects bear the same name, so the
        // second insertion is the one where a renaming host would change something.
        doc->InsertObject(o, nullptr, nullptr, true);
    }
    EXPECT_EQ(doc->GetFirstObject()->GetName().Bytes(), "Leaf");
    EXPECT_EQ(doc->GetFirstObject()->GetNext()->GetName().Bytes(), "Leaf");
    c4d::BaseDocument::Free(doc);
    EXPECT_TRUE(clean());
}

// The mesh has points 0 to 3 and one polygon, so -1 and 4 lie just outside the points, and -1 and
// 1 just outside the UVW data.
TEST_F(SceneObjectsTest, OutOfRangePointAndUvwAccessReadsZerosWritesNothingAndIsRecorded) {
    c4d::PolygonObject* p = quadMesh();
    auto* uvw = static_cast<c4d::UVWTag*>(p->MakeTag(c4d::Tuvw));
    ASSERT_NE(uvw, nullptr);
    ASSERT_EQ(uvw->GetDataCount(), 1);
    // The only valid entry gets a value other than zero, so that a bad read which fell back to
    // entry 0, or a bad write which landed there, would show.
    uvw->Set(0, c4d::UVWStruct{{1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 0}});
    EXPECT_EQ(p->GetPoint(-1), c4d::Vector());
    EXPECT_EQ(p->GetPoint(4), c4d::Vector());
    p->SetPoint(4, c4d::Vector(9, 9, 9));
    EXPECT_EQ(uvw->Get(1).a, c4d::Vector());
    uvw->Set(-1, c4d::UVWStruct{{5, 5, 5}, {}, {}, {}});
    EXPECT_EQ(p->GetPoint(2), c4d::Vector(1, 1, 0));
    EXPECT_EQ(uvw->Get(0).a, c4d::Vector(1, 0, 0));
    // Each bad access leaves one record, in call order, with the type number and name of what was
    // accessed. The two valid reads just above add none.
    EXPECT_EQ(host.recorder.misuses,
              (std::vector<std::string>{"point read out of range 5100 Polygon", "point read out of range 5100 Polygon",
                                        "point write out of range 5100 Polygon", "UVW read out of range 5671 UVW",
                                        "UVW write out of range 5671 UVW"}));
    // The misuses were wanted here, but clean() demands an empty list, so they are dropped once
    // checked.
    host.recorder.misuses.clear();
    c4d::BaseObject* o = p;
    c4d::BaseObject::Free(o);
    EXPECT_TRUE(clean());
}

TEST_F(SceneObjectsTest, FileNamePartsAndSuffixes) {
    struct Case {
        const char* path;
        const char* directory;
        const char* file;
        bool syv;
    };
    // The suffix is what follows the last dot of the file part, compared whole and without regard
    // to case. So syvx does not match, a file called just syv has no suffix, and a dot in a
    // folder's name does not count. A file in the root keeps "/" as its directory.
    const Case cases[] = {
        {"/scenes/tree.syv", "/scenes", "tree.syv", true},
        {"tree.SYV", "", "tree.SYV", true},
        {"/tree.Syv", "/", "tree.Syv", true},
        {"/scenes/tree.syvx", "/scenes", "tree.syvx", false},
        {"/scenes/syv", "/scenes", "syv", false},
        {"/scenes.syv/tree", "/scenes.syv", "tree", false},
        {"", "", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const c4d::Filename f(c.path);
        EXPECT_EQ(f.GetDirectory().GetString().Bytes(), c.directory);
        EXPECT_EQ(f.GetFile().GetString().Bytes(), c.file);
        EXPECT_EQ(f.CheckSuffix("syv"), c.syv);
        EXPECT_EQ(f.CheckSuffix("SyV"), c.syv);
    }
    EXPECT_FALSE(c4d::Filename("tree.syv").CheckSuffix(""));
}

TEST_F(SceneObjectsTest, DumpShowsObjectsTagsLinksAndMaterialsInOrder) {
    c4d::BaseDocument* doc = c4d::BaseDocument::Alloc();
    c4d::BaseObject* root = c4d::BaseObject::Alloc(c4d::Onull);
    root->SetName("Root");
    root->SetMl(c4d::MatrixMove(c4d::Vector(0, 1, 0)));
    root->SetEditorMode(c4d::MODE_OFF);
    doc->InsertObject(root, nullptr, nullptr);
    c4d::BaseObject* leaf = c4d::BaseObject::Alloc(c4d::Oinstance);
    leaf->SetName("Leaf");
    leaf->SetMl(c4d::MatrixMove(c4d::Vector(2, 0, 0)));
    // The leaf links back to its own parent. The dump writes a link as the target's name and does
    // not descend into it, so this ends.
    leaf->GetDataInstance()->SetLink(c4d::INSTANCEOBJECT_LINK, root);
    leaf->GetDataInstance()->SetString(5, "x");
    leaf->InsertUnderLast(root);
    c4d::BaseObject* gone = c4d::BaseObject::Alloc(c4d::Onull);
    // The link is set while the object lives and the object is freed before the dump, so the entry
    // remains and must print as freed.
    leaf->GetDataInstance()->SetLink(6, gone);
    c4d::BaseObject::Free(gone);
    leaf->MakeTag(c4d::Tdisplay);
    c4d::Material* m = c4d::Material::Alloc();
    m->SetName("Bark");
    doc->InsertMaterial(m);
    host.controls.fps = 30;
    // Container entries come in the order they were set after the defaults (1001, 5, 6), not
    // sorted by id. The leaf's global offset is the sum of both moves, (2, 0, 0) + (0, 1, 0) = (2,
    // 1, 0). Editor mode 1 is the MODE_OFF given to the root, and 2 is the untouched default.
    const std::string expected =
        "document \"Untitled\" time 0 to 3 fps 30\n"
        "  object 5140 \"Root\"\n"
        "    ml off (0, 1, 0) v1 (1, 0, 0) v2 (0, 1, 0) v3 (0, 0, 1)\n"
        "    mg off (0, 1, 0) v1 (1, 0, 0) v2 (0, 1, 0) v3 (0, 0, 1)\n"
        "    modes editor 1 render 2\n"
        "    data\n"
        "    object 5126 \"Leaf\"\n"
        "      ml off (2, 0, 0) v1 (1, 0, 0) v2 (0, 1, 0) v3 (0, 0, 1)\n"
        "      mg off (2, 1, 0) v1 (1, 0, 0) v2 (0, 1, 0) v3 (0, 0, 1)\n"
        "      modes editor 2 render 2\n"
        "      data\n"
        "        1001 link object \"Root\"\n"
        "        5 string \"x\"\n"
        "        6 link freed\n"
        "      tag 5613 \"Display\"\n"
        "        data\n"
        "          1012 long 0\n"
        "  material 5703 \"Bark\"\n"
        "    data\n"
        "    channel 0 on\n"
        "    channel 1 off\n"
        "    channel 7 off\n"
        "    channel 9 off\n";
    EXPECT_EQ(host::dumpDocument(host, doc), expected);
    c4d::BaseDocument::Free(doc);
    EXPECT_TRUE(clean());
}

}  // namespace
