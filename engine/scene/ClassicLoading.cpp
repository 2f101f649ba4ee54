// Reading a classic file into key frames and building its root objects.
#include <algorithm>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "foundation/Log.h"
#include "foundation/ProgressHolder.h"
#include "scene/ClassicBlock.h"
#include "scene/ClassicImporter.h"
#include "scene/ClassicNumbers.h"
#include "scene/ClassicText.h"
#include "scene/FiniteValues.h"
#include "scene/KeyFrame.h"
#include "scene/Struct.h"

namespace sylvo {

namespace {

// A path of the classic program's own platform, "Volume:plants:a.syv", as
// "/plants/a.syv". Only a path with a ':' and no other separator is one; any
// other path that fails to open is not guessed at.
bool classicPlatformPath(const std::string& path, std::string& converted) {
    if (path.find(':') == std::string::npos || path.find_first_of("/\\") != std::string::npos) return false;
    converted = path;
    std::replace(converted.begin(), converted.end(), ':', '/');
    // The example is "Volume/plants/a.syv" by now, and cutting up to the first '/' drops the
    // volume name. A '/' is sure to be found because the path held a ':'.
    converted.erase(0, converted.find('/'));
    return true;
}

// Tries the path as given first and converts it only when that fails, so an existing file with a
// ':' in its name is still opened. Binary mode hands the bytes on without line end translation.
bool openClassicFile(const std::string& path, std::ifstream& file) {
    file.open(path, std::ios::in | std::ios::binary);
    if (!file.is_open()) {
        std::string converted;
        if (classicPlatformPath(path, converted)) {
            logDebug(converted);
            file.clear();
            file.open(converted, std::ios::in | std::ios::binary);
        }
        if (!file.is_open()) {
            logDebug("The file can't be opened!!!");
            return false;
        }
    }
    return file.good();
}

void readHeader(ClassicImporter& importer, const ClassicBlock& root) {
    for (const std::string& line : root.attributeLines) {
        KeywordValue split = splitKeyword(line);
        if (split.keyword == "Version") {
            // splitFirst takes the part before the separator out of split.value and leaves the
            // rest there, so the major number must be split off before the minor one is parsed.
            const std::string major = splitFirst(split.value, '.');
            logMessage("Sylvo File Version : " + std::to_string(parseInteger(major)) + "." +
                       std::to_string(parseInteger(split.value)));
        } else if (split.keyword == "Background") {
            float rgb[3];
            for (float& component : rgb) {
                // Each pass consumes one component of the list, in the order red, green, blue; 51
                // becomes 0.2 and 255 becomes 1.
                component = clampedFloat(parseReal(splitFirst(split.value, ',')) / 255.0);
            }
            importer.setBackground(rgb);
        }
    }
}

// The names no Struct lists as a child or a branch link, in byte order. A
// Struct without a name is never a root.
std::vector<std::string> findRoots(const ClassicImporter::StructMap& structs) {
    // With A listing B as a child and B listing C as a branch link, B and C are linked and A is
    // the one root. Structs that list each other in a ring are all linked, so a file of nothing
    // else has no root.
    std::set<std::string> linked;
    for (const auto& entry : structs) {
        linked.insert(entry.second.children.begin(), entry.second.children.end());
        linked.insert(entry.second.component.ribs.begin(), entry.second.component.ribs.end());
    }
    std::vector<std::string> roots;
    for (const auto& entry : structs) {
        if (!entry.first.empty() && !linked.count(entry.first)) roots.push_back(entry.first);
    }
    return roots;
}

bool isWalkedThrough(const std::string& name) {
    return name == "Queue" || name == "Unit" || name == "Entity" || name == "KeySequence";
}

}  // namespace

bool ClassicImporter::readBlock(int depth, const std::string& name, const ClassicBlock& block,
                                KeyFrames& frames) {
    // The entries point into the caller's block tree, which must stay unchanged during the walk.
    struct Pending {
        int depth;
        const std::string* name;
        const ClassicBlock* block;
    };
    // Visits the blocks in file order without recursing once per level.
    std::vector<Pending> stack{{depth, &name, &block}};
    while (!stack.empty()) {
        // Copied, not referenced: the pop destroys the entry, and later pushes may move the
        // stack's storage.
        const Pending current = stack.back();
        stack.pop_back();
        const std::string& blockName = *current.name;
        const ClassicBlock& inner = *current.block;
        if (isWalkedThrough(blockName)) {
            if (blockName == "Queue") {
                for (const std::string& line : inner.attributeLines) {
                    const KeywordValue split = splitKeyword(line);
                    if (split.keyword == "Frames") setFrames(parseInteger(split.value));
                }
            }
            // Pushed last to first, because the stack gives back the newest entry first: A, B, C
            // go in as C, B, A and are visited as A, B, C.
            for (auto sub = inner.subBlocks.rbegin(); sub != inner.subBlocks.rend(); ++sub) {
                if (sub->second) stack.push_back({current.depth + 1, &sub->first, sub->second.get()});
            }
        } else if (blockName == "KeyFrame") {
            KeyFrame frame(inner);
            // Taken out before the frame is moved from. A later frame with the same time replaces
            // the earlier one.
            const double time = frame.time;
            frames.insert_or_assign(time, std::move(frame));
        } else if (blockName == "Model") {
            // A bare Model carries no time and is filed at 0, where it and a KeyFrame of time 0
            // replace each other, the later one in the file winning.
            KeyFrame frame;
            readModel(inner, &frame);
            frames.insert_or_assign(0.0, std::move(frame));
        }
    }
    return true;
}

bool ClassicImporter::load(ParameterSource* settings, const std::string& path) {
    std::ifstream file;
    if (!openClassicFile(path, file)) return false;
    return loadFromStream(settings, file);
}

bool ClassicImporter::loadFromStream(ParameterSource* settings, std::istream& in) {
    // State of the previous load is dropped so that an importer can be used again, and the depth
    // and switch warnings can be given anew. registeredNames is kept.
    materials.clear();
    buildPath_.clear();
    depthWarned_ = false;
    switchWarned_ = false;
    progressStart("Loading...");
    progressSet(0.0);
    // From here on every return clears the progress.
    auto fail = [] {
        progressClear();
        return false;
    };

    ClassicBlock root;
    root.read(in);
    // Header lines are handled before any block is walked, so a builder gets setBackground ahead
    // of setFrames and of every object.
    readHeader(*this, root);
    KeyFrames frames;
    for (const ClassicBlock::SubBlock& sub : root.subBlocks) {
        if (sub.second) readBlock(0, sub.first, *sub.second, frames);
    }
    if (frames.empty()) return fail();
    progressSet(0.1);

    // The map is ordered by time, so only the earliest frame is built: of frames at 0, 10 and 20,
    // the one at 0. The reference points into `frames`, which must not change while objects are
    // built.
    const StructMap& structs = frames.begin()->second.structs;
    if (structs.count("")) logWarning("1 Struct without a name is not built");
    const std::vector<std::string> roots = findRoots(structs);
    if (roots.empty()) {
        logError("IMPORT: No Root Object(s) found!");
        return fail();
    }
    // One map serves all roots of this load through their contexts.
    std::map<std::string, std::string> builtNames;
    for (const std::string& rootName : roots) {
        const Struct& object = structs.at(rootName);
        BuildContext context(&materials, &builtNames, globalProgressHolder());
        // Every root except a Camera starts in a hidden context, which makeComponentInfo combines
        // with the object's own hide flag.
        context.hidden = object.component.type != "Camera";
        const std::string name = buildObject(settings, object, context, structs);
        // The first root that cannot be built ends the load; roots inserted before it stay with
        // the builder.
        if (name.empty()) return fail();
        insertUnder(name, "");
    }
    progressSet(1.0);
    progressClear();
    return true;
}

}  // namespace sylvo
