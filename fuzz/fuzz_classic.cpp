// Classic plant files: any bytes read into a block tree, and every block read
// as each kind of record, without a crash, a hang or a read out of bounds.
#include <cstdint>
#include <sstream>
#include <string>

#include "scene/ClassicBlock.h"
#include "scene/ComponentAttributes.h"
#include "scene/KeyFrame.h"
#include "scene/PrimitiveAttributes.h"
#include "scene/Struct.h"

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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    sylvo::ClassicBlock root;
    root.read(in);
    readAsRecords(root, 0);
    return 0;
}
