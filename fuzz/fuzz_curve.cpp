// Stored curve records: any bytes read as a curve value at every level never
// fail hard, and whatever value results is written and read back unchanged.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "CurveDataType.h"
#include "Host.h"
#include "Loader.h"
#include "c4d/HyperFile.h"
#include "c4d/Ids.h"
#include "c4d/Plugin.h"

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

        // The value as read, written at the current level and read back,
        // must store the same bytes again and compare equal.
        const std::vector<uint8_t> first = stored(type, value, level);
        c4d::HyperFile back(first.data(), first.size());
        if (!type.ReadData(again, &back, CurveDataTypeClass::DISK_LEVEL)) fail("a written value does not read back", level);
        if (!back.AtEnd()) fail("reading back left part of the record", level);
        if (stored(type, again, level) != first) fail("the value read back stores differently", level);

        type.FreeData(value);
        type.FreeData(again);
    }
    return 0;
}
