// Classic plant files: any bytes read into a block tree, every block read as
// each kind of record, and the whole text loaded into a recording builder,
// and through a recording converter, without a crash, a hang or a read out of
// bounds. Every real either builder receives must be finite.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "foundation/ParamSet.h"
#include "scene/ClassicBlock.h"
#include "scene/ComponentAttributes.h"
#include "scene/KeyFrame.h"
#include "scene/PrimitiveAttributes.h"
#include "scene/Struct.h"
#include "scene/support/RecordingConverter.h"
#include "scene/support/RecordingImporter.h"

namespace {

void readAsRecords(const sylvo::ClassicBlock& block, int depth) {
    sylvo::KeyFrame keyFrame(block);
    sylvo::readModel(block, &keyFrame);
    sylvo::Struct record(block);
    sylvo::PrimitiveAttributes primitive;
    primitive.read(block);
    for (const char* name : {"Horn", "Hydra", "HyperPatch", "Leaf", "PhiBall", "Prune", "Revo", "Tree", "Wreath", "Camera"}) {
        sylvo::ComponentAttributes component;
        component.readBlock(name, block);
    }
    if (depth >= 4) return;
    for (const auto& sub : block.subBlocks) {
        if (sub.second) readAsRecords(*sub.second, depth + 1);
    }
}

template <class Builder>
void loadIntoRecorder(const std::string& text) {
    std::istringstream in(text);
    sylvo::ParamSet settings;
    settings.setReal(2011, 100.0);
    Builder builder;
    if constexpr (requires { builder.useSettings(&settings); }) builder.useSettings(&settings);
    builder.loadFromStream(&settings, in);
    for (const sylvo::test::Record& record : builder.records) {
        for (const sylvo::test::Record::Item& item : record.items) {
            if (!item.isText && !std::isfinite(item.real)) std::abort();
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::istringstream in(text);
    sylvo::ClassicBlock root;
    root.read(in);
    readAsRecords(root, 0);
    loadIntoRecorder<sylvo::test::RecordingImporter>(text);
    loadIntoRecorder<sylvo::test::RecordingConverter>(text);
    return 0;
}
