/*
 * Drives the base class's token protocol with short scripts and checks the state number it reaches
 * after each token. Beginning a block picks the starting state, and ints, reals, markers and
 * subtypes then move it on or leave it alone. The later tests follow what the stream carries
 * besides that state: the type and subtype, the stacks of matrices and attributes that push and
 * pop blocks act on, and the list of names.
 */
#include "foundation/GeometryStream.h"

#include <gtest/gtest.h>

#include <charconv>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "CapturedLog.h"
#include "foundation/Count.h"

namespace {

using sylvo::GeometryStream;
using sylvo::Matrix4;
using sylvo::Vector;
using sylvo::test::CapturedLog;

// The base protocol alone: points are accepted and dropped.
class BareStream : public GeometryStream {
public:
    // The class can be instantiated with just this override, so the base has a body for everything
    // else the scripts call.
    GeometryStream& putPoint3(const Vector&) override { return *this; }
};

// Runs a script of tokens separated by blanks: b<type> begin, i<int>, r<real>,
// s<subtype>, [ and ] markers, p a point, q a weighted point, v a vector,
// m a matrix, n:<text> a name. Answers the state after each token.
std::vector<uint32_t> run(GeometryStream& stream, const std::string& script) {
    // The stream is not reset here, so successive calls on one stream continue from the state the
    // last one left.
    std::vector<uint32_t> states;
    std::istringstream in(script);
    std::string token;
    while (in >> token) {
        const char kind = token[0];
        const std::string rest = token.substr(1);
        // from_chars leaves value untouched when there are no digits, so a bare b or i reads as 0.
        auto integer = [&] {
            long value = 0;
            std::from_chars(rest.data(), rest.data() + rest.size(), value);
            return value;
        };
        switch (kind) {
        case 'b': stream.begin(static_cast<uint32_t>(integer())); break;
        case 'i': stream.putInt(static_cast<int32_t>(integer())); break;
        case 'r': {
            double value = 0;
            std::from_chars(rest.data(), rest.data() + rest.size(), value);
            stream.putReal(value);
            break;
        }
        case 's': stream.setSubtype(static_cast<uint32_t>(integer())); break;
        case '[':
        case ']':
        // The asterisk is passed on as a marker too, so that a script can show a marker the
        // protocol does not react to.
        case '*': stream.putMarker(kind); break;
        case 'p': stream.putPoint3({1, 2, 3}); break;
        case 'q': stream.putPoint4({1, 2, 3, 1}); break;
        case 'v': stream.putVector({1, 2, 3}); break;
        case 'm': stream.putMatrix(Matrix4::translation({1, 0, 0})); break;
        // rest still starts with the colon, which substr(1) drops. The colon is required: for a
        // bare n, rest is empty and substr throws.
        case 'n': stream.putName(rest.substr(1)); break;
        default: ADD_FAILURE() << "bad token " << token;
        }
        // One entry is added for each token, even a bad one, so the expected lists must be as long
        // as their scripts.
        states.push_back(stream.getState());
    }
    return states;
}

struct TraceCase {
    const char* what;
    const char* script;
    std::vector<uint32_t> states;
};

// A patch header climbs from 0 to 9 and ends in 14. In the first case i3 and i2 lead to 2, the
// knot list stays there until its closing bracket gives 3, and r0 and r1 lead to 5; the second
// direction repeats this up to 14. From 14 a subtype opens a list in state 15, and the closing
// bracket returns to 14. Polygon and mesh blocks reach 14 by way of 10 and 11.
TEST(GeometryStream, StateTraces) {
    const TraceCase cases[] = {
        {"patch header, point list and texture list",
         "b16 i3 i2 [ r0 r0.5 r1 ] r0 r1 i2 i2 [ i0 r1 ] i0 i1 s1 [ p q v ] s2 [ r0.5 i1 ] ]",
         {0, 1, 2, 2, 2, 2, 2, 3, 4, 5, 6, 7, 7, 7, 7, 8, 9, 14, 15, 15, 15, 15, 15, 14, 15, 15, 15, 15, 14, 14}},
        {"outline: count, index list, points",
         "b9 i1 [ i4 i7 ] s1 [ p p ] s2 [ r0 r1 ]",
         {10, 11, 11, 11, 11, 14, 15, 15, 15, 15, 14, 15, 15, 15, 15, 14}},
        {"quad mesh block", "b10 i1 [ i0 i1 i2 i3 ] s1 [ p ]", {10, 11, 11, 11, 11, 11, 11, 14, 15, 15, 15, 14}},
        {"reals and points in a polygon block change nothing", "b9 r3 p i2 r1 p", {10, 10, 10, 11, 11, 11}},
        {"attribute named by a string", "b8 s4 n:leaf ] s4 n:stem", {14, 15, 15, 14, 15, 15}},
        {"attribute named by a character code", "b8 s4 i65 i66", {14, 15, 14, 14}},
        {"material block keeps taking ints", "b7 i4 i9 r2", {12, 12, 12, 12}},
        {"transform block", "b6 m m i3", {16, 16, 16, 16}},
        {"subtype outside state 14 is ignored", "b16 s1 i2 s1 b9 s2 b7 s4", {0, 0, 1, 1, 10, 10, 12, 12}},
        {"nothing begun: numbers change nothing", "r1 i5 ] [ s1", {0, 0, 0, 0, 0}},
        {"other markers do nothing", "b9 i1 * ]", {10, 11, 11, 14}},
        {"stack blocks keep the state", "b7 b0 b1 b4 b5 b33", {12, 12, 12, 12, 12, 12}},
        {"a closed knot list", "b16 i2 i2 [ ] ]", {0, 1, 2, 2, 3, 3}},
    };
    for (const TraceCase& c : cases) {
        // A new stream for each case, since a script without a leading begin relies on the initial
        // state 0.
        BareStream stream;
        EXPECT_EQ(run(stream, c.script), c.states) << c.what;
    }
}

TEST(GeometryStream, NumbersWhereThePatchExpectsNoneAreLogged) {
    struct Case {
        const char* script;
        uint32_t state;
    };
    // The first four scripts put a real where a count is due. The last puts one int too many after
    // the header has reached 14; its i0 and i1 are accepted in the places where other scripts use
    // reals.
    const Case cases[] = {
        {"b16 i3 r2", 1},
        {"b16 r3", 0},
        {"b16 i3 i2 [ ] r0 r1 r4", 5},
        {"b16 i3 i2 [ ] r0 r1 i2 r2", 6},
        {"b16 i2 i2 [ ] i0 i1 i2 i2 [ ] i0 i1 i7", 14},
    };
    for (const Case& c : cases) {
        CapturedLog log;
        BareStream stream;
        run(stream, c.script);
        EXPECT_EQ(stream.getState(), c.state) << c.script;
        // Comparing the whole vector also proves that one bad number logs one line, and that the
        // tokens before it log nothing. The text must match letter for letter.
        EXPECT_EQ(log.lines, std::vector<std::string>{"E:Unexpected value for currrent GeometryStream State: " +
                                                      std::to_string(c.state)})
            << c.script;
    }
}

// A stream that does not take the header in one step is given its tokens
// (per direction n + 7 ints and two markers); counts beyond the limits put nothing.
TEST(GeometryStream, BilinearHeaderIsItsTokens) {
    struct CountingStream : BareStream {
        GeometryStream& putInt(int32_t v) override {
            // Count first, then hand on to the base, since the base call is what advances the
            // state.
            ++ints;
            return GeometryStream::putInt(v);
        }
        GeometryStream& putMarker(char m) override {
            ++markers;
            return GeometryStream::putMarker(m);
        }
        int ints = 0, markers = 0;
    } stream;
    // For 2 by 3 that makes (2 + 7) + (3 + 7) = 19 ints and 2 + 2 = 4 markers.
    stream.begin(sylvo::PatchBlock).putBilinearHeader(2, 3);
    EXPECT_EQ(stream.getState(), 14u);
    EXPECT_EQ(stream.ints, 19);
    EXPECT_EQ(stream.markers, 4);
    // A count out of range in either direction stops the whole header, so the state stays at the 0
    // that begin set and the int total remains 19.
    for (const auto [nu, nv] : {std::pair{-1, 1}, {1, -1}, {sylvo::kMaxElementCount + 1, 1}}) {
        stream.begin(sylvo::PatchBlock).putBilinearHeader(nu, nv);
        EXPECT_EQ(stream.getState(), 0u) << nu << " x " << nv;
    }
    EXPECT_EQ(stream.ints, 19);
}

TEST(GeometryStream, TypeSubtypeAndFreshState) {
    BareStream stream;
    EXPECT_EQ(stream.getType(), 0u);
    EXPECT_EQ(stream.getState(), 0u);
    EXPECT_EQ(stream.getSubtype(), 0u);
    EXPECT_EQ(stream.topMatrix(), Matrix4::identity());
    EXPECT_EQ(stream.topAttribute().material, -1);
    EXPECT_EQ(stream.topAttribute().name, "");

    run(stream, "b9 i1 [ i3 ] s2");
    EXPECT_EQ(stream.getSubtype(), 2u);
    run(stream, "b6 b7 b8");  // these keep the subtype
    EXPECT_EQ(stream.getSubtype(), 2u);
    // Beginning a patch clears the subtype, unlike the three blocks above.
    run(stream, "b16");
    EXPECT_EQ(stream.getSubtype(), 0u);
    // A type number with no block of its own is still stored and reported.
    run(stream, "b123");
    EXPECT_EQ(stream.getType(), 123u);
    EXPECT_EQ(stream.getState(), 0u);
}

TEST(GeometryStream, TransformBlockMultipliesTheTopMatrix) {
    BareStream stream;
    const Matrix4 a = Matrix4::rotateZ(0.7);
    const Matrix4 b = Matrix4::translation({1, 2, 3});
    // Ignored, because no transform block has been begun yet.
    stream.putMatrix(a);  // outside a transform block
    EXPECT_EQ(stream.topMatrix(), Matrix4::identity());
    stream.begin(sylvo::TransformBlock);
    // Each matrix is multiplied onto the right of the current top: identity, then a, then a times
    // b.
    stream.putMatrix(a).putMatrix(b);
    EXPECT_EQ(stream.topMatrix(), Matrix4::multiply(a, b));
    // A point goes through a first, then b.
    const Vector moved = stream.topMatrix().transformPoint({1, 0, 0});
    // The point (1,0,0) turns to (cos 0.7, sin 0.7, 0), and the translation then adds 1 and 2.
    EXPECT_NEAR(moved.x, std::cos(0.7) + 1, 1e-12);
    EXPECT_NEAR(moved.y, std::sin(0.7) + 2, 1e-12);
    stream.begin(sylvo::MaterialBlock);
    stream.putMatrix(a);
    EXPECT_EQ(stream.topMatrix(), Matrix4::multiply(a, b));
}

TEST(GeometryStream, GroupsRestoreMatrixAndAttribute) {
    // Types 0 and 2 both push and types 1 and 3 both pop, and either pop closes either push, so
    // the four pairings are all tried.
    for (uint32_t push : {0u, 2u}) {
        for (uint32_t pop : {1u, 3u}) {
            BareStream stream;
            // The script ends with b6 because putMatrix takes effect only inside a transform
            // block.
            run(stream, "b7 i5 b8 s4 n:outer b6");
            stream.putMatrix(Matrix4::scale(2));
            // Held by value, so that it keeps the outer matrix while the stream's top changes.
            const Matrix4 outerMatrix = stream.topMatrix();

            stream.begin(push);
            EXPECT_EQ(stream.topMatrix(), outerMatrix) << "a push copies the top";
            EXPECT_EQ(stream.topAttribute().name, "outer");
            run(stream, "b6");
            stream.putMatrix(Matrix4::translation({0, 1, 0}));
            run(stream, "b7 i8 b8 s4 n:inner");
            EXPECT_EQ(stream.topAttribute().material, 8);

            stream.begin(pop);
            EXPECT_EQ(stream.topMatrix(), outerMatrix) << push << "/" << pop;
            EXPECT_EQ(stream.topAttribute().material, 5);
            EXPECT_EQ(stream.topAttribute().name, "outer");
        }
    }
}

TEST(GeometryStream, MatrixPushPopLeavesAttributes) {
    BareStream stream;
    stream.begin(sylvo::PushMatrix);
    run(stream, "b7 i3 b6");
    stream.putMatrix(Matrix4::translation({4, 0, 0}));
    stream.begin(sylvo::PopMatrix);
    EXPECT_EQ(stream.topMatrix(), Matrix4::identity());
    // The material set between push and pop survives, since this pair saves and restores the
    // matrix alone.
    EXPECT_EQ(stream.topAttribute().material, 3);
}

TEST(GeometryStream, PoppingTheBaseEntriesIsRefused) {
    CapturedLog log;
    BareStream stream;
    run(stream, "b7 i4 b6");
    stream.putMatrix(Matrix4::scale(3));
    // Three pops with nothing pushed. The five debug lines expected below fit two refusals for
    // each of b1 and b3, which cover matrix and attribute, and one for b5.
    run(stream, "b1 b5 b3");
    EXPECT_EQ(stream.topMatrix(), Matrix4::scale(3));
    EXPECT_EQ(stream.topAttribute().material, 4);
    ASSERT_EQ(log.lines.size(), 5u);
    // rfind with position 0 can match only at the start, which makes it a prefix test.
    for (const std::string& line : log.lines) EXPECT_EQ(line.rfind("D:", 0), 0u) << line;
    // The stream still works after the refused pops.
    run(stream, "b0 b7 i1 b1");
    EXPECT_EQ(stream.topAttribute().material, 4);
}

TEST(GeometryStream, NameListAnswersIndices) {
    BareStream stream;
    EXPECT_EQ(stream.addName("bark"), 0u);
    EXPECT_EQ(stream.addName("leaf"), 1u);
    // A repeated name is not merged: it is appended again and gets its own index, the position in
    // the list.
    EXPECT_EQ(stream.addName("bark"), 2u);
    EXPECT_EQ(stream.names(), (std::vector<std::string>{"bark", "leaf", "bark"}));
}

}  // namespace
