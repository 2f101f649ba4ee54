// The stored record of curve values: level 3 round trips, the older levels,
// unknown levels and damaged records.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "ContainerStorage.h"
#include "CurveTypeHost.h"
#include "foundation/CurveEdits.h"

namespace {

using sylvo::CurveInterpolation;
using sylvo::CurveParam;
using sylvo::CurvePoint;

// A point whose handles are exactly the given ones, whatever its kind would otherwise work out for
// them.
CurvePoint userPoint(uint32_t id, double x, double y, double lx, double ly, double rx, double ry,
                     CurveInterpolation kind) {
    // Sets position, kind and id; the four handle values are then overwritten.
    CurvePoint p = sylvo::pointWithHandlesOn(x, y, kind, id);
    p.leftX = lx;
    p.leftY = ly;
    p.rightX = rx;
    p.rightY = ry;
    return p;
}

// Points, range and lock equal field by field, ids included.
void expectSameCurve(const CurveParam& a, const CurveParam& b) {
    // Stops here on unequal counts, since the loop would index past the shorter curve. It leaves
    // this helper but not the calling test.
    ASSERT_EQ(a.getPointCount(), b.getPointCount());
    for (int32_t i = 0; i < a.getPointCount(); ++i) {
        const CurvePoint& p = *a.getPointByIndex(i);
        const CurvePoint& q = *b.getPointByIndex(i);
        SCOPED_TRACE(i);
        EXPECT_EQ(p.id, q.id);
        EXPECT_EQ(p.interpolation, q.interpolation);
        // Exact equality of doubles is meant, as a stored value must not drift. Comparing them as
        // vectors prints all six numbers when one differs.
        EXPECT_EQ((std::vector<double>{p.x, p.y, p.leftX, p.leftY, p.rightX, p.rightY}),
                  (std::vector<double>{q.x, q.y, q.leftX, q.leftY, q.rightX, q.rightY}));
    }
    // The expression is not compared in this helper; tests that care about it check it themselves.
    EXPECT_EQ(a.getMin(), b.getMin());
    EXPECT_EQ(a.getMax(), b.getMax());
    EXPECT_EQ(a.getRangeLock(), b.getRangeLock());
}

// Writes and reads values through the registered data type, as the host would. Values from
// in.alloc belong to the test, which hands them back with in.free.
struct RecordTest : ::testing::Test {
    CurveTypeHost in;

    // The record of a curve, ready to be read. A new HyperFile is made from the written bytes so
    // that reading starts at the first token.
    c4d::HyperFile written(const CurveParam& curve) {
        CurveData data(curve);
        c4d::HyperFile hf;
        EXPECT_TRUE(in.type->WriteData(&data, &hf));
        return c4d::HyperFile(hf.GetBytes().data(), hf.GetBytes().size());
    }
};

struct NamedCurve {
    const char* name;
    // Edits a default curve in place; the "default" case leaves it with its two end points.
    std::function<void(CurveParam&)> make;
};

// Write, read, compare, then write again. The second write would show a difference in the stored
// form that the field comparison does not look at.
TEST_F(RecordTest, Level3RoundTripKeepsPointsIdsHandlesRangeAndLock) {
    const NamedCurve cases[] = {
        {"default", [](CurveParam&) {}},
        {"inner points with handles",
         [](CurveParam& c) {
             c.setPoint(userPoint(2, 0.3, 0.5, 0.2, 0.4, 0.4, 0.7, CurveInterpolation::Free), true);
             c.setPoint(sylvo::pointWithHandlesOn(0.7, -0.25, CurveInterpolation::Smooth, 9), true);
         }},
        {"interpolation 2",
         [](CurveParam& c) {
             c.setPoint(userPoint(4, 0.5, 0.5, 0.4, 0.3, 0.6, 0.7, CurveInterpolation::Mirrored), true);
         }},
        {"minimum locked", [](CurveParam& c) { c.setMin(-2.0), c.setMax(5.0), c.setRangeLock(1); }},
        {"maximum locked", [](CurveParam& c) { c.setMin(-2.0), c.setMax(5.0), c.setRangeLock(2); }},
        {"both locked", [](CurveParam& c) { c.setMin(-2.0), c.setMax(5.0), c.setRangeLock(3); }},
        {"expression", [](CurveParam& c) { c.setExpression("cos(x)*2+u"); }},
    };
    for (const NamedCurve& c : cases) {
        SCOPED_TRACE(c.name);
        CurveParam curve;
        c.make(curve);
        c4d::HyperFile hf = written(curve);
        CurveData* read = in.alloc();
        ASSERT_TRUE(in.type->ReadData(read, &hf, 3));
        expectSameCurve(*read, curve);
        EXPECT_EQ(read->getExpression(), curve.getExpression());
        // The reader has to take everything the writer put down, up to the lock at the end.
        EXPECT_TRUE(hf.AtEnd());
        // Written again, the value gives the same bytes.
        EXPECT_EQ(written(*read).GetBytes(), written(curve).GetBytes());
        in.free(read);
    }
}

// The level-3 tokens of a curve with its points in the given order of
// indices.
std::vector<Token> recordTokens(const CurveParam& curve, const std::vector<uint32_t>& order) {
    // Layout: the point count, then eight tokens a point (id, x, y, left handle, right handle,
    // interpolation), then expression, maximum, minimum and lock. A curve of n points gives 1 + 8n
    // + 4 tokens.
    std::vector<Token> t = {Token::l(curve.getPointCount())};
    for (uint32_t index : order) {
        const CurvePoint& p = *curve.getPointByIndex(index);
        t.push_back(Token::l(static_cast<c4d::Long>(p.id)));
        for (double v : {p.x, p.y, p.leftX, p.leftY, p.rightX, p.rightY}) t.push_back(Token::r(v));
        t.push_back(Token::l(static_cast<c4d::Long>(p.interpolation)));
    }
    // The maximum stands before the minimum. Both are Reals, so swapping them would raise no type
    // error and would just exchange the two values.
    for (const Token& end : {Token::s(curve.getExpression()), Token::r(curve.getMax()), Token::r(curve.getMin()),
                             Token::l(static_cast<c4d::Long>(curve.getRangeLock()))}) {
        t.push_back(end);
    }
    return t;
}

// A smooth start point, a free inner point at 0.2 with handles at 0.15 and
// 0.25, a corner end point. Read one point at a time, the start's handle
// would reach a third of the way to the end, over the inner point.
TEST_F(RecordTest, AnInnerPointUnderTheStartsHandleOfAHalfReadCurveIsKept) {
    // The start's outgoing handle a third of the way to the inner point
    // (0.2 / 3 and 0.5 / 3, printed by Python's repr): as written.
    const std::vector<Token> record = {
        Token::l(3),
        Token::l(0), Token::r(0.0), Token::r(0.0), Token::r(0.0), Token::r(0.0),
        Token::r(0.06666666666666667), Token::r(0.16666666666666666), Token::l(1),
        Token::l(2), Token::r(0.2), Token::r(0.5), Token::r(0.15), Token::r(0.4), Token::r(0.25), Token::r(0.6),
        Token::l(3),
        Token::l(1), Token::r(1.0), Token::r(0.0), Token::r(1.0), Token::r(0.0), Token::r(1.0), Token::r(0.0),
        Token::l(0),
        Token::s("x"), Token::r(1.0), Token::r(0.0), Token::l(0)};
    c4d::HyperFile hf = streamOf(record);
    CurveData* read = in.alloc();
    ASSERT_TRUE(in.type->ReadData(read, &hf, 3));
    ASSERT_EQ(read->getPointCount(), 3);
    const CurvePoint& inner = *read->getPointByIndex(1);
    EXPECT_EQ(inner.id, 2u);
    EXPECT_EQ(inner.interpolation, CurveInterpolation::Free);
    // The handles must be the stored numbers themselves, neither shortened nor worked out anew
    // while the neighbours are being put in.
    EXPECT_EQ((std::vector<double>{inner.x, inner.y, inner.leftX, inner.leftY, inner.rightX, inner.rightY}),
              (std::vector<double>{0.2, 0.5, 0.15, 0.4, 0.25, 0.6}));
    // "x" is already its own printed form, unlike "id", which comes back as "id(x)". That is why
    // the bytes can be compared with the record below.
    EXPECT_EQ(read->getExpression(), "x");
    EXPECT_EQ(written(*read).GetBytes(), streamOf(record).GetBytes());
    in.free(read);
}

// Curves made by edits (2 to 8 points, every interpolation, user handles, a
// range other than 0..1, with and without an expression, every lock), written
// and read back, come back bit for bit: the same bytes when written again,
// also from a record that gives their points in another order.
TEST_F(RecordTest, EditedCurvesComeBackBitForBit) {
    curvetest::RandomChoices choose(16);
    for (int trial = 0; trial < 1500; ++trial) {
        SCOPED_TRACE("trial " + std::to_string(trial));
        const CurveParam curve = curvetest::editedCurve(choose, 4 + static_cast<int>(choose.below(40)));
        std::vector<uint32_t> order(static_cast<size_t>(curve.getPointCount()));
        for (uint32_t i = 0; i < order.size(); ++i) order[i] = i;
        const std::vector<uint8_t> bytes = written(curve).GetBytes();
        // Checks the token builder against the real writer first, so that a failure on a shuffled
        // record cannot come from a wrong layout in recordTokens.
        EXPECT_EQ(streamOf(recordTokens(curve, order)).GetBytes(), bytes);
        // The first pass reads the points in curve order, the second in a random one. This
        // sequence matters because the shuffle changes order itself.
        for (bool shuffled : {false, true}) {
            if (shuffled) std::shuffle(order.begin(), order.end(), choose.random);
            c4d::HyperFile hf = streamOf(recordTokens(curve, order));
            CurveData* read = in.alloc();
            ASSERT_TRUE(in.type->ReadData(read, &hf, 3));
            expectSameCurve(*read, curve);
            EXPECT_EQ(read->getExpression(), curve.getExpression());
            // Holds for the shuffled record too: points are written in the order of the curve, not
            // in the order they were read.
            EXPECT_EQ(written(*read).GetBytes(), bytes);
            in.free(read);
        }
        // Ends at the first failing trial instead of repeating the same failure for the remaining
        // ones.
        if (HasFailure()) return;
    }
}

// At levels 2 and 3 the end points a record gives replace the value's before
// any of its inner points are weighed, wherever they stand in the record.
TEST_F(RecordTest, TheRecordsEndPointsReplaceTheValuesWhereverTheyStand) {
    // A level-2 point is just id, x and y. After the points come expression, maximum, minimum, one
    // interpolation for the whole curve (1, smooth) and the lock. The inner point stands before
    // the end point on purpose, and the start point is left out.
    const std::vector<Token> level2 = {Token::l(2),
                                       Token::l(4), Token::r(0.8), Token::r(0.5),
                                       Token::l(1), Token::r(1.0), Token::r(0.0),
                                       Token::s("x"), Token::r(1.0), Token::r(0.0), Token::l(1), Token::l(0)};
    // The same two points at level 3, with handles lying on the points and an interpolation of
    // their own, here 0 for corner.
    std::vector<Token> level3 = {Token::l(2), Token::l(4), Token::r(0.8), Token::r(0.5), Token::r(0.8), Token::r(0.5),
                                 Token::r(0.8), Token::r(0.5), Token::l(0)};
    for (const Token& t : {Token::l(1), Token::r(1.0), Token::r(0.0), Token::r(1.0), Token::r(0.0), Token::r(1.0),
                           Token::r(0.0), Token::l(0), Token::s("x"), Token::r(1.0), Token::r(0.0), Token::l(0)}) {
        level3.push_back(t);
    }
    for (const auto& [level, record] : {std::pair{2, level2}, std::pair{3, level3}}) {
        SCOPED_TRACE(level);
        CurveData* value = in.alloc();
        // The value's end point holds the user span [0.7, 1].
        CurvePoint end = *value->getPointById(1);
        // The inner point at 0.8 falls inside this span. Weighed against the value's old end it
        // would be refused; weighed against the record's end it fits.
        end.interpolation = CurveInterpolation::Free;
        end.leftX = 0.7;
        // If the curve refused this edit there would be no span in the way, and the test would
        // show nothing.
        ASSERT_TRUE(value->setPoint(end, false));
        c4d::HyperFile hf = streamOf(record);
        ASSERT_TRUE(in.type->ReadData(value, &hf, level));
        // The start the value already had, the record's inner point and the record's end. A record
        // that names no start leaves the existing one.
        ASSERT_EQ(value->getPointCount(), 3);
        EXPECT_EQ(value->getPointByIndex(1)->id, 4u);
        // Free here would mean that the old end had survived. Level 3 gives the point's own
        // corner, level 2 the smooth applied to the whole curve.
        EXPECT_EQ(value->getPointByIndex(2)->interpolation, level == 3 ? CurveInterpolation::Corner : CurveInterpolation::Smooth);
        in.free(value);
    }
}

TEST_F(RecordTest, TheExpressionComesBackInItsPrintedForm) {
    CurveData* read = in.alloc();
    // Makes the value differ from a default one, so that "id(x)" below can have come from the
    // record alone.
    read->setExpression("sin");
    c4d::HyperFile hf = written(CurveParam());  // expression "id"
    ASSERT_TRUE(in.type->ReadData(read, &hf, 3));
    EXPECT_EQ(read->getExpression(), "id(x)");
    in.free(read);
}

// The stored count takes in the two end points, so it is 2 and not 0 for a curve without inner
// points.
TEST_F(RecordTest, ACurveWithoutInnerPointsStartsWithACountOfTwo) {
    c4d::HyperFile hf = written(CurveParam());
    c4d::Long count = 0;
    ASSERT_TRUE(hf.ReadLong(&count));
    EXPECT_EQ(count, 2);
}

TEST_F(RecordTest, Level2AppliesTheOneInterpolationToEveryPointAfterReading) {
    // Point (id 6, x 1.5) is outside the curve and (id 7) too close to id 5:
    // both are dropped, the rest is read.
    c4d::HyperFile hf = streamOf({Token::l(5),
                                  Token::l(0), Token::r(0.0), Token::r(0.2),
                                  Token::l(5), Token::r(0.5), Token::r(0.8),
                                  Token::l(6), Token::r(1.5), Token::r(0.0),
                                  Token::l(7), Token::r(0.5 + 1e-9), Token::r(0.1),
                                  Token::l(1), Token::r(1.0), Token::r(0.4),
                                  Token::s("sin"), Token::r(2.0), Token::r(-1.0), Token::l(3), Token::l(2)});
    // Of the five points in the record three remain: the two ends and id 5. A refused point does
    // not make the read fail.
    CurveData* read = in.alloc();
    ASSERT_TRUE(in.type->ReadData(read, &hf, 2));
    // The same points put in as smooth points, then all made Free: the
    // handles are the smooth ones, the end points' included.
    CurveParam expected;
    expected.setPoint(sylvo::pointWithHandlesOn(0.0, 0.2, CurveInterpolation::Smooth, 0), true);
    expected.setPoint(sylvo::pointWithHandlesOn(0.5, 0.8, CurveInterpolation::Smooth, 5), true);
    expected.setPoint(sylvo::pointWithHandlesOn(1.0, 0.4, CurveInterpolation::Smooth, 1), true);
    // Must follow the three points. Changing the kind afterwards keeps the handles that the smooth
    // points were given, whereas points put in as free would have kept theirs on the point.
    expected.setInterpolationAll(CurveInterpolation::Free);
    expected.setMin(-1.0);
    expected.setMax(2.0);
    expected.setRangeLock(2);
    expectSameCurve(*read, expected);
    // Shows that the inner point's left handle really reaches away from x 0.5, so the comparison
    // above was not between two curves with collapsed handles.
    EXPECT_NE(read->getPointByIndex(1)->leftX, 0.5);
    EXPECT_EQ(read->getExpression(), "sin(x)");
    in.free(read);
}

// Level 1 stores x and y without ids, so position alone tells what a point is. The tail is as at
// level 2: expression, maximum 1.5, minimum -0.5, interpolation 0 and lock 1.
TEST_F(RecordTest, Level1MovesEndPointsAndAddsInnerPointsWithNewIds) {
    // x 0 and 1 move the end points; the point 1e-9 beside x 0.5 is refused.
    c4d::HyperFile hf = streamOf({Token::l(4),
                                  Token::r(0.0), Token::r(0.3),
                                  Token::r(0.5), Token::r(0.6),
                                  Token::r(0.5 + 1e-9), Token::r(0.2),
                                  Token::r(1.0), Token::r(0.9),
                                  Token::s("2*"), Token::r(1.5), Token::r(-0.5), Token::l(0), Token::l(1)});
    CurveData* read = in.alloc();
    ASSERT_TRUE(in.type->ReadData(read, &hf, 1));
    // Four points in the record but three in the curve. Of the two that nearly coincide the first
    // one read wins, so the y below is 0.6 and not 0.2.
    ASSERT_EQ(read->getPointCount(), 3);
    EXPECT_EQ(read->getPointByIndex(0)->y, 0.3);
    EXPECT_EQ(read->getPointByIndex(1)->x, 0.5);
    EXPECT_EQ(read->getPointByIndex(1)->y, 0.6);
    EXPECT_EQ(read->getPointByIndex(2)->y, 0.9);
    // The record's single interpolation, 0, reaches the ends as well as the inner point.
    for (uint32_t i = 0; i < 3; ++i) EXPECT_EQ(read->getPointByIndex(i)->interpolation, CurveInterpolation::Corner);
    // A text that does not parse keeps the expression the value had.
    EXPECT_EQ(read->getExpression(), "id(x)");
    // The lock stands after the text that did not parse, so a bad expression does not stop the
    // fields behind it from being read.
    EXPECT_EQ(read->getRangeLock(), 1u);
    in.free(read);
}

TEST_F(RecordTest, AnUnknownLevelPrintsOneLineAndKeepsTheValue) {
    // 0 and 4 lie directly beside the known levels 1 to 3.
    for (c4d::Long level : {0, 4, 7, -1}) {
        SCOPED_TRACE(level);
        // Emptied for each level, so that the comparison below means exactly one line per read.
        in.host.recorder.console.clear();
        CurveData* value = in.alloc();
        // Moves the value away from the default; otherwise a reader that reset it would go
        // unnoticed.
        value->setMax(3.0);
        const CurveData before(*value);
        c4d::HyperFile hf = written(CurveParam("cos", -1.0, 1.0, 0.5, 0.5));
        // The answer is true although nothing was taken over. An unknown level is not treated as a
        // damaged record, which answers false.
        EXPECT_TRUE(in.type->ReadData(value, &hf, level));
        EXPECT_EQ(in.host.recorder.console,
                  std::vector<std::string>{"Sylvo Error: Invalid Instance Data Version"});
        EXPECT_EQ(in.type->Compare(value, &before), 0);
        // Not one token is read, since the layout of an unknown level cannot be known.
        EXPECT_EQ(hf.GetReadCount(), 0u);
        in.free(value);
    }
}

TEST_F(RecordTest, InAStoredContainerAnUnknownLevelLeavesTheRestReadable) {
    CurveData curve(CurveParam("cos", -1.0, 1.0, 0.5, 0.5));
    c4d::HyperFile record;
    ASSERT_TRUE(in.type->WriteData(&curve, &record));
    c4d::HyperFile stored;
    // The head of a container with two entries, then the first entry: id 1, its type, the custom
    // data type's id and level 4.
    for (c4d::Long v : {0, 2, 1, c4d::DA_CUSTOMDATATYPE, CurveDataTypeClass::ID, 4}) stored.WriteLong(v);
    // The record goes in as one memory block. The reader takes nothing from it at level 4, and the
    // entry behind it must still be found.
    stored.WriteMemory(record.GetBytes().data(), record.GetBytes().size());
    // The second entry, id 2, a Long of 42. It comes back right only if reading goes on exactly
    // behind the first entry.
    for (c4d::Long v : {2, c4d::DA_LONG, 42}) stored.WriteLong(v);

    c4d::HyperFile hf(stored.GetBytes().data(), stored.GetBytes().size());
    c4d::BaseContainer read;
    ASSERT_TRUE(host::readContainer(in.host, hf, read));
    EXPECT_EQ(in.host.recorder.console, std::vector<std::string>{"Sylvo Error: Invalid Instance Data Version"});
    const auto* value = static_cast<const CurveData*>(read.GetCustomDataType(1, CurveDataTypeClass::ID));
    // The entry exists even though its level was unknown; the checks below need it to be there.
    ASSERT_NE(value, nullptr);
    expectSameCurve(*value, CurveParam());  // a new value, left as it was made
    EXPECT_EQ(read.GetLong(2), 42);
}

// A level-3 record of one inner point: 1 + 3 * 8 + 4 tokens.
std::vector<Token> innerPointRecord() {
    std::vector<Token> t = {Token::l(3)};
    // One row a point: x, y, left handle, right handle and interpolation. The middle row is a free
    // point (3) at (0.4, 0.6) with handles at (0.3, 0.5) and (0.5, 0.7).
    const double points[3][7] = {{0, 0.1, 0, 0.1, 0, 0.1, 0}, {0.4, 0.6, 0.3, 0.5, 0.5, 0.7, 3}, {1, 0.9, 1, 0.9, 1, 0.9, 0}};
    const c4d::Long ids[3] = {0, 2, 1};
    for (int i = 0; i < 3; ++i) {
        t.push_back(Token::l(ids[i]));
        for (int k = 0; k < 6; ++k) t.push_back(Token::r(points[i][k]));
        // Turned back into a Long because tokens are typed and a Real in this place would be
        // refused.
        t.push_back(Token::l(static_cast<c4d::Long>(points[i][6])));
    }
    for (const Token& end : {Token::s("u*2"), Token::r(4.0), Token::r(-4.0), Token::l(3)}) t.push_back(end);
    return t;
}

TEST_F(RecordTest, ADamagedRecordAnswersFalseAndLeavesTheValue) {
    struct Case {
        std::string name;
        std::vector<Token> tokens;
        // The most tokens the reader may have taken. It is 1 where the count alone is wrong, which
        // asks for the refusal before any point is read.
        size_t recordTokens;  // of the record the case was made from
    };
    std::vector<Case> cases;
    const std::vector<Token> whole = innerPointRecord();
    // The cuts and the index 9 below rely on this length.
    ASSERT_EQ(whole.size(), 29u);
    // Cuts run from 0 to 28 tokens; the whole record of 29 is left out because it can be read.
    for (size_t cut = 0; cut < whole.size(); ++cut) {
        cases.push_back({"cut after " + std::to_string(cut) + " tokens", {whole.begin(), whole.begin() + cut},
                         whole.size()});
    }
    std::vector<Token> realForLong = whole;
    // One token for the count and eight for the start point put the inner point's id at index 9.
    realForLong[9] = Token::r(2.0);  // the inner point's id
    cases.push_back({"a Real where a Long belongs", realForLong, whole.size()});
    cases.push_back({"a negative count", {Token::l(-1), Token::s(""), Token::r(1), Token::r(0), Token::l(0)}, 1});
    cases.push_back({"a count of a billion", {Token::l(1000000000)}, 1});
    std::vector<Token> tooMany = whole;
    // One above the limit. The tokens that follow are sound, so the bound of 1 tells a refusal by
    // the limit from one that comes when the points run out.
    tooMany[0] = Token::l(CurveDataTypeClass::MAX_STORED_POINTS + 1);
    cases.push_back({"a count above the limit", tooMany, 1});

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CurveData* value = in.alloc();
        // An inner point of the value's own, so that a partly applied record or a reset would
        // show.
        value->setPoint(sylvo::pointWithHandlesOn(0.25, 0.75, CurveInterpolation::Smooth, 8), true);
        const CurveData before(*value);
        c4d::HyperFile hf = streamOf(c.tokens);
        // With 28 tokens the points, expression and range are complete and just the lock is
        // missing. The value may therefore change only after the last token has been read.
        EXPECT_FALSE(in.type->ReadData(value, &hf, 3));
        EXPECT_EQ(in.type->Compare(value, &before), 0);
        // Looks at the id itself, apart from whatever Compare takes into account.
        EXPECT_EQ(value->getPointByIndex(1)->id, 8u);
        EXPECT_LE(hf.GetReadCount(), c.recordTokens);
        in.free(value);
    }
}

// A null value or a null file is answered with false for writing and for reading alike.
TEST_F(RecordTest, NullArgumentsAnswerFalse) {
    CurveData data;
    c4d::HyperFile hf;
    EXPECT_FALSE(in.type->WriteData(nullptr, &hf));
    EXPECT_FALSE(in.type->WriteData(&data, nullptr));
    EXPECT_FALSE(in.type->ReadData(nullptr, &hf, 3));
    EXPECT_FALSE(in.type->ReadData(&data, nullptr, 3));
    // The refused write must not have left part of a record in the file.
    EXPECT_TRUE(hf.GetBytes().empty());
}

}  // namespace
