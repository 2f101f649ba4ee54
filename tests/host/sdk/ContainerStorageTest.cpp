// Containers written to a scene stream and read back, custom values framed
// with their type and disk level.
#include <gtest/gtest.h>

#include "ContainerStorage.h"
#include "Host.h"
#include "NumberType.h"

namespace {

using c4d::BaseContainer;
using c4d::GeData;
using c4d::HyperFile;

// The registry is given a plain pointer to the test's type. Each test registers the type itself,
// because the disk level it is registered with differs between tests.
struct ContainerStorage : ::testing::Test {
    // Registered with disk level 5; the host never owns the test's class.
    void registerType(NumberType& t, int32_t level) {
        host::Registration r;
        r.call.function = host::RegisterFunction::CustomDataTypePlugin;
        r.call.id = t.GetId();
        r.call.diskLevel = level;
        r.classObject = &t;
        // A failed ASSERT leaves only this helper, and the calling test would run on.
        ASSERT_TRUE(host.registry.add(r, ""));
    }
    // The bytes go into a new stream so that reading starts at the beginning, whatever position
    // writing left behind.
    HyperFile written(const BaseContainer& bc) {
        HyperFile hf;
        EXPECT_TRUE(host::writeContainer(host, bc, hf));
        return HyperFile(hf.GetBytes().data(), hf.GetBytes().size());
    }

    host::Host host;
    NumberType type;
};

TEST_F(ContainerStorage, EveryKindOfValueReadsBackEqual) {
    registerType(type, 5);
    BaseContainer inner(3);
    inner.SetString(1, "inner");
    // A custom value inside a nested container shows that the reader finds the type's class at
    // depth as well.
    inner.SetData(2, numberValue(type, -4.0));
    BaseContainer bc(99);
    bc.SetLong(10, -7);
    bc.SetReal(11, 0.125);
    bc.SetVector(12, c4d::Vector(1, 2, 3));
    bc.SetMatrix(13, c4d::Matrix({4, 5, 6}, {0, 1, 0}, {-1, 0, 0}, {0, 0, 2}));
    bc.SetString(14, "text");
    bc.SetTime(15, c4d::BaseTime(3.0, 25.0));
    bc.SetContainer(16, inner);
    bc.SetData(17, c4d::GeData());
    bc.SetData(18, numberValue(type, 2.5));

    HyperFile hf = written(bc);
    BaseContainer read;
    ASSERT_TRUE(host::readContainer(host, hf, read));
    EXPECT_TRUE(read == bc);
    EXPECT_EQ(read.GetId(), 99);
    // The nine entries have ids 10 to 18, so index 8 holding 18 shows that none was lost and the
    // last is still last.
    EXPECT_EQ(read.GetIndexId(8), 18);
    EXPECT_EQ(numberIn(read.GetData(18)), 2.5);
    // The type notes the level passed to each read: one for the value in inner and one for id 18.
    EXPECT_EQ(type.levels, (std::vector<c4d::Long>{5, 5}));
    EXPECT_TRUE(hf.AtEnd());
    EXPECT_TRUE(host.recorder.skippedValues.empty());
}

TEST_F(ContainerStorage, ReadingGoesOnAtTheEndOfEachFrame) {
    // This type is left unregistered. Its value can still be written, but the reader finds no
    // class for it.
    NumberType unknown(5151);
    registerType(type, 2);  // at level 2 the type reads nothing of its record
    BaseContainer bc;
    bc.SetData(1, numberValue(type, 1.0));
    GeData foreign;
    foreign.SetCustomDataType(&unknown, number(8.0));
    bc.SetData(2, foreign);
    bc.SetLong(3, 42);
    HyperFile hf = written(bc);

    BaseContainer read;
    ASSERT_TRUE(host::readContainer(host, hf, read));
    EXPECT_EQ(numberIn(read.GetData(1)), 0.0);  // made by AllocData, nothing read
    // The unreadable value leaves no entry at all, and the Long behind it is still found because
    // the reader moves on past the whole frame.
    EXPECT_EQ(read.GetDataPointer(2), nullptr);
    EXPECT_EQ(read.GetLong(3), 42);
    EXPECT_EQ(host.recorder.skippedValues, std::vector<std::string>{"2 type 5151"});
    EXPECT_EQ(type.levels, std::vector<c4d::Long>{2});
    EXPECT_TRUE(unknown.levels.empty());
}

TEST_F(ContainerStorage, AValueThatCannotBeMadeOrReadIsSkipped) {
    registerType(type, 5);
    BaseContainer bc;
    bc.SetData(1, numberValue(type, 1.0));
    bc.SetLong(2, 42);
    // The bytes are taken while the type can still allocate, so that the failure below hits only
    // the reading.
    const std::vector<uint8_t> bytes = written(bc).GetBytes();

    type.failAlloc = true;
    HyperFile first(bytes.data(), bytes.size());
    BaseContainer read;
    // One value that cannot be made does not make the whole read fail. It is noted as skipped and
    // the read still answers true.
    ASSERT_TRUE(host::readContainer(host, first, read));
    EXPECT_EQ(read.GetDataPointer(1), nullptr);
    EXPECT_EQ(read.GetLong(2), 42);
    type.failAlloc = false;

    // The frame of value 1 holds a Long where the type expects a Real.
    HyperFile frame;
    frame.WriteLong(3);
    HyperFile damaged;
    // The stream is built by hand in the writer's order: container id 0, then 2 entries. The first
    // is id 1, the custom type mark, type 4242, level 5 and the frame as one memory block. The
    // second is id 2, a Long, 42.
    damaged.WriteLong(0);
    damaged.WriteLong(2);
    damaged.WriteLong(1);
    damaged.WriteLong(c4d::DA_CUSTOMDATATYPE);
    damaged.WriteLong(4242);
    damaged.WriteLong(5);
    damaged.WriteMemory(frame.GetBytes().data(), frame.GetBytes().size());
    damaged.WriteLong(2);
    damaged.WriteLong(c4d::DA_LONG);
    damaged.WriteLong(42);
    HyperFile second(damaged.GetBytes().data(), damaged.GetBytes().size());
    ASSERT_TRUE(host::readContainer(host, second, read));
    EXPECT_EQ(read.GetDataPointer(1), nullptr);
    EXPECT_EQ(read.GetLong(2), 42);
    EXPECT_EQ(host.recorder.skippedValues,
              (std::vector<std::string>{"1 type 4242 not made", "1 type 4242 unreadable"}));
    // The value made for the damaged frame must have been freed when its read failed.
    EXPECT_EQ(type.live, 1);  // bc's own value
}

TEST_F(ContainerStorage, ABrokenStreamAnswersFalseAndLeavesTheContainer) {
    registerType(type, 5);
    BaseContainer bc;
    bc.SetString(1, "abc");
    bc.SetData(2, numberValue(type, 1.0));
    // The nested matrix makes some of the cuts fall inside an inner container, not just between
    // entries of the outer one.
    BaseContainer inner;
    inner.SetMatrix(1, c4d::Matrix());
    bc.SetContainer(3, inner);
    const std::vector<uint8_t> bytes = written(bc).GetBytes();
    // Every proper prefix is tried, from no bytes up to one byte short. The full length is left
    // out because it would read successfully.
    for (size_t cut = 0; cut < bytes.size(); ++cut) {
        SCOPED_TRACE(cut);
        HyperFile hf(bytes.data(), cut);
        BaseContainer read;
        // The marker shows that a failed read leaves earlier content alone. Index 1 answering
        // NOTOK shows that no entries from the broken stream were added beside it.
        read.SetLong(9, 9);
        EXPECT_FALSE(host::readContainer(host, hf, read));
        EXPECT_EQ(read.GetLong(9), 9);
        EXPECT_EQ(read.GetIndexId(1), c4d::NOTOK);
    }
    // Longer cuts get past the custom value before they fail, so values made on the way have to be
    // freed again.
    EXPECT_EQ(type.live, 1);
}

TEST_F(ContainerStorage, NestingBeyondTheLimitIsTakenForDamage) {
    BaseContainer bc;
    // Each round wraps the previous container in a new one, giving 70 levels around an empty
    // container. Writing accepts this, and the refusal comes from the reader.
    for (int depth = 0; depth < 70; ++depth) {
        BaseContainer outer;
        outer.SetContainer(1, bc);
        bc = outer;
    }
    HyperFile hf = written(bc);
    BaseContainer read;
    EXPECT_FALSE(host::readContainer(host, hf, read));
}

}  // namespace

namespace {

TEST_F(ContainerStorage, ALinkIsStoredAsAnEmptyValueAndTheRestReadsOn) {
    BaseContainer bc;
    // The link's 42 is not kept. Writing still succeeds, and an empty value takes its place so
    // that the next entry stays readable.
    bc.SetData(1, GeData(c4d::LinkValue{42}));
    bc.SetLong(2, 5);
    HyperFile hf = written(bc);
    BaseContainer read;
    ASSERT_TRUE(host::readContainer(host, hf, read));
    EXPECT_EQ(read.GetData(1).GetType(), c4d::DA_NIL);
    EXPECT_EQ(read.GetLong(2), 5);
}

}  // namespace
