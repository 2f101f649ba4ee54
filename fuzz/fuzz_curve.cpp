// Stored curve records: any bytes read as a curve value at every level never
// fail hard, and whatever value results is written and read back as the same
// curve (its expression may lose redundant parentheses, one layer a round).
// The same bytes also drive a run of edits on a new curve: a curve made that
// way is written, read back and written again to the very same record.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "CurveDataType.h"
#include "foundation/CurveEdits.h"
#include "Host.h"
#include "Loader.h"
#include "c4d/HyperFile.h"
#include "c4d/Ids.h"
#include "c4d/Plugin.h"
#include "foundation/ExpressionParser.h"

namespace {

// The plug-in layer linked in, handed a stand-in host's table as a loaded
// library would be; it lives as long as the process.
struct LinkedPlugin {
    LinkedPlugin() {
        library = loader.attach(c4d_main, "Sylvo", ".");
        library->accepted = c4d_main(c4d::C4DMAIN_INIT, &library->table, nullptr, nullptr) == 1;
        if (!library->accepted) std::abort();
    }
    host::Host host;
    host::Loader loader{host};
    c4d::HostContext* library = nullptr;
};

[[noreturn]] void fail(const char* what, long level) {
    std::fprintf(stderr, "%s (level %ld)\n", what, level);
    std::abort();
}

std::vector<uint8_t> stored(CurveDataTypeClass& type, const c4d::CustomDataType* value, long level) {
    c4d::HyperFile out;
    if (!type.WriteData(value, &out)) fail("a value could not be written", level);
    return out.GetBytes();
}

std::string withoutParentheses(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c != '(' && c != ')') out += c;
    }
    return out;
}

bool samePoint(const sylvo::CurvePoint& a, const sylvo::CurvePoint& b) {
    return a.id == b.id && a.interpolation == b.interpolation &&
           std::memcmp(&a.x, &b.x, sizeof a.x) == 0 && std::memcmp(&a.y, &b.y, sizeof a.y) == 0 &&
           std::memcmp(&a.leftX, &b.leftX, sizeof a.leftX) == 0 && std::memcmp(&a.leftY, &b.leftY, sizeof a.leftY) == 0 &&
           std::memcmp(&a.rightX, &b.rightX, sizeof a.rightX) == 0 && std::memcmp(&a.rightY, &b.rightY, sizeof a.rightY) == 0;
}

// Equal curves, but for redundant parentheses of the expression, which
// printing drops one layer at a time.
bool sameCurve(const sylvo::CurveParam& a, const sylvo::CurveParam& b) {
    if (a.getPointCount() != b.getPointCount()) return false;
    for (int32_t i = 0; i < a.getPointCount(); ++i) {
        if (!samePoint(*a.getPointByIndex(static_cast<uint32_t>(i)), *b.getPointByIndex(static_cast<uint32_t>(i)))) return false;
    }
    const double am = a.getMin(), bm = b.getMin(), aM = a.getMax(), bM = b.getMax();
    return std::memcmp(&am, &bm, sizeof am) == 0 && std::memcmp(&aM, &bM, sizeof aM) == 0 &&
           a.getRangeLock() == b.getRangeLock() &&
           withoutParentheses(a.getExpression()) == withoutParentheses(b.getExpression());
}

const sylvo::CurveParam& curveOf(const c4d::CustomDataType* value) { return *static_cast<const CurveData*>(value); }

// The edits' choices taken from the input, one byte for a choice among a
// few, two for a real; past the end every choice is 0.
struct ByteChoices {
    const uint8_t* data;
    size_t size;
    size_t pos = 0;
    uint32_t byte() { return pos < size ? data[pos++] : 0u; }
    uint32_t below(uint32_t n) { return n == 0 ? 0 : byte() % n; }
    double between(double lo, double hi) {
        const uint32_t bits = byte() | byte() << 8;
        return lo + (hi - lo) * (bits / 65535.0);
    }
};

void checkEditedCurve(CurveDataTypeClass& type, const uint8_t* data, size_t size) {
    ByteChoices choose{data, size};
    CurveData edited(curvetest::startingCurve(choose));
    for (int i = 0; i < 64 && choose.pos < size; ++i) curvetest::editOnce(edited, choose, 8);
    const std::vector<uint8_t> record = stored(type, &edited, 3);
    c4d::CustomDataType* again = type.AllocData();
    if (!again) std::abort();
    c4d::HyperFile back(record.data(), record.size());
    if (!type.ReadData(again, &back, CurveDataTypeClass::DISK_LEVEL)) fail("an edited curve does not read back", 3);
    if (!back.AtEnd()) fail("reading an edited curve back left part of its record", 3);
    if (!sameCurve(edited, curveOf(again))) fail("an edited curve read back differs", 3);
    if (stored(type, again, 3) != record) fail("an edited curve read back stores another record", 3);
    type.FreeData(again);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static LinkedPlugin plugin;
    static CurveDataTypeClass type;
    plugin.host.recorder.console.clear();

    for (c4d::Long level : {1, 2, 3, 0, 4}) {
        c4d::CustomDataType* value = type.AllocData();
        c4d::CustomDataType* again = type.AllocData();
        if (!value || !again) std::abort();

        c4d::HyperFile in(data, size);
        type.ReadData(value, &in, level);
        if (in.GetReadCount() > size + 1) fail("more reads than the record has bytes", level);

        // The value as read, written and read back, is the same curve; stored
        // again and again it settles on one record.
        std::vector<uint8_t> record = stored(type, value, level);
        for (int round = 0;; ++round) {
            c4d::HyperFile back(record.data(), record.size());
            if (!type.ReadData(again, &back, CurveDataTypeClass::DISK_LEVEL)) fail("a written value does not read back", level);
            if (!back.AtEnd()) fail("reading back left part of the record", level);
            if (!sameCurve(curveOf(value), curveOf(again))) fail("the value read back differs", level);
            std::vector<uint8_t> next = stored(type, again, level);
            if (next == record) break;
            if (next.size() >= record.size() || round > sylvo::kMaxExpressionNesting) fail("the stored record does not settle", level);
            record = std::move(next);
        }

        type.FreeData(value);
        type.FreeData(again);
    }
    checkEditedCurve(type, data, size);
    return 0;
}
