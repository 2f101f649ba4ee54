#pragma once

#include <cstdint>
#include <string>

#include "ObjWriter.h"

namespace c4d {
class BaseDocument;
}

namespace host {

class Host;

// The IMPORT_MODE a --mode name stands for: "mesh" 2, "hierarchy" 3; 0
// for any other name.
int32_t importModeNamed(const std::string& name);

// How opening a classic file ended.
struct ImportOutcome {
    enum Kind {
        Imported,    // the loader answered 0
        Unreadable,  // the file cannot be read
        NotClassic,  // no scene loader identified the file
        Failed,      // the loader's Load answered `code`
        NoDocument   // the document cannot be made, or the loader's settings not set
    };
    Kind kind = Failed;
    int32_t code = 0;
};

// Opens `file` as the host's File > Open does: a new active document at
// time 0 and level of detail 1, IMPORT_MODE of the plug-in's scene loader
// (1009919) set to `mode` through the attribute manager, then the host's
// scene loaders in turn. The document is the caller's (freeDocument) and
// holds whatever the loader placed there, also when it failed; null only
// with NoDocument.
c4d::BaseDocument* importDocument(Host& host, const std::string& file, int32_t mode, ImportOutcome& outcome);

// The job's output in memory: the OBJ text, which names its material
// library `mtlFile` first, and the library itself.
struct ImportTexts {
    std::string obj;
    std::string mtl;
    ObjCounts counts;
    uint64_t materials = 0;
};

// Runs the evaluation pass over doc, converts each top-level object to its
// current state and writes the polygon objects of the result with their
// materials. False when an object could not be converted (the others are
// written).
bool writeImport(Host& host, c4d::BaseDocument* doc, const std::string& mtlFile, ImportTexts& texts);

}  // namespace host
