#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ObjWriter.h"

namespace c4d {
class BaseDocument;
class BaseObject;
}  // namespace c4d

namespace host {

class Host;

// The plug-in id of a generator the main job knows ("branch",
// "phyllotaxis", "hydra", "variation"); 0 for any other name.
int32_t generatorId(const std::string& name);
// The host type of a --child primitive ("cube", "sphere"); 0 otherwise.
int32_t childType(const std::string& name);

// A new document, made the active one, at time 0; null when it cannot be
// made.
c4d::BaseDocument* newActiveDocument(Host& host);

// A new active document at time 0 holding the generator made from the
// menu, with each child type appended under it in order as a user drops
// it there. Null when the document or the generator cannot be made; the
// document is the caller's either way it exists (see freeDocument).
c4d::BaseDocument* buildJobScene(Host& host, int32_t generator, const std::vector<int32_t>& children);

// Runs the evaluation pass over doc at level of detail 1, takes the current
// state of each top-level object (what command 245 makes of it) and appends
// the polygon objects of the converted trees to out as OBJ text, naming
// their materials in `materials`. False when a conversion fails.
bool convertDocument(Host& host, c4d::BaseDocument* doc, std::string& out, ObjCounts& counts,
                     ObjMaterials& materials);
// The same when the names of the materials are not wanted.
bool convertDocument(Host& host, c4d::BaseDocument* doc, std::string& out, ObjCounts& counts);

void freeDocument(Host& host, c4d::BaseDocument* doc);

}  // namespace host
