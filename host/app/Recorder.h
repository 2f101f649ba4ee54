#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "TgaFile.h"
#include "c4d/BaseContainer.h"
#include "c4d/Vector.h"
#include "c4d/Matrix.h"

namespace host {

// One call to the status bar.
struct StatusCall {
    enum Kind { Clear, Spin, Bar, Text };
    Kind kind;
    int32_t bar = 0;
    std::string text;
    bool operator==(const StatusCall&) const = default;
};

// One plug-in message sent with GePluginMessage, and who answered what.
struct Broadcast {
    int32_t id = 0;
    void* data = nullptr;
    // Refused because a message of the same id was still being delivered.
    bool refused = false;
    std::vector<std::pair<std::string, int32_t>> answers;
};

// One modeling command as the plug-in sent it.
struct ModelingCall {
    int32_t command = 0;
    int32_t type = 0;        // the object's type, 0 without one
    std::string name;        // the object's name
    bool inDocument = false;  // the data named a document
    bool succeeded = false;
    std::string failure;      // "instance cycle <name>" when a link led back
};

// A message sent to a node through C4DAtom::Message.
struct NodeMessage {
    int32_t type = 0;  // the node's type
    std::string name;  // the node's name
    int32_t id = 0;
    bool operator==(const NodeMessage&) const = default;
};

// A message a dialog or a user area sent to its parent, and who sent it:
// the dialog's id or the area's gadget id.
struct ParentMessage {
    int32_t from = 0;
    c4d::BaseContainer message;
};

// One ShowPopupMenu call and the host's answer.
struct PopupCall {
    bool withDialog = false;
    int32_t x = 0, y = 0, flags = 0;
    c4d::BaseContainer menu;
    int32_t answer = 0;
};

// One run of a hair object by the evaluation pass: whether its guide tag
// handed a hook with a sound header, what the hook's two phases answered,
// and the guides the hair object held afterwards.
struct HairRun {
    std::string hair;
    bool hooked = false;
    bool settingsAnswered = false;  // phase 0 answered non-null
    bool guidesAnswered = false;    // phase 1 answered the hair object's guides
    int32_t guides = 0;
    int32_t pointsPerGuide = 0;
    std::vector<c4d::Vector> points;
};

// One modal run of a dialog: its calls in order (the dialog's own, its
// GUIs', the clicks handed to Command with their answers, and
// "host closes" when the host ended it), whether its layout was made and
// what it closed with.
struct ModalRun {
    std::vector<std::string> calls;
    bool layoutMade = false;
    bool result = false;
};

// One GeDialog::RestoreLayout call.
struct LayoutRestore {
    int32_t pluginId = 0;
    int32_t subId = 0;
    void* layout = nullptr;
};

// One call the evaluation made on an object's plug-in data:
// "GetVirtualObjects", "GetContour", "CheckDirty" or "ModifyObject" (on
// the object, with the line object and the two world matrices).
struct PassCall {
    std::string call;
    std::string object;
    std::string target;  // ModifyObject: the deformed object's name
    c4d::Matrix opMg;
    c4d::Matrix modMg;
};

// An object created from the menu and the answer of its menu message.
struct MenuCreation {
    int32_t type = 0;
    bool answer = false;
};

// A plug-in message the fake companion importer received: its id and, when
// it came with one, a copy of its container.
struct CompanionMessage {
    int32_t id = 0;
    bool withData = false;
    c4d::BaseContainer data;
};

// One picture a bitmap's Init read, and what came of it.
struct BitmapRead {
    std::string file;
    TgaRead read;
};

// What the host saw. Tests assert on it; the command-line front streams the
// console and debug lines as they come.
struct Recorder {
    std::vector<std::string> console;
    std::vector<std::string> debug;
    std::vector<StatusCall> status;
    std::vector<Broadcast> broadcasts;
    std::vector<std::string> loadSteps;
    // Values skipped while reading stored containers: "<id> type <type>".
    std::vector<std::string> skippedValues;
    // Parameters described without an editor, because their GUI made none:
    // "<node name> <parameter id>".
    std::vector<std::string> missingEditors;
    std::vector<ModelingCall> modelingCommands;
    std::vector<NodeMessage> messages;
    std::vector<PassCall> passCalls;
    // Objects marked by Touch, and generators whose dependence lists were
    // touched ("list <name>"), by name.
    std::vector<std::string> touches;
    // Alias translator calls: "Alloc", "Init", "Translate", "Free".
    std::vector<std::string> aliasTrans;
    std::vector<MenuCreation> menuCreations;
    // Calls the host forgave but a careful plug-in never makes, such as
    // freeing an object still in a tree: "<what> <type> <name>".
    std::vector<std::string> misuses;
    // Dialogs to their parent (the attribute manager), user areas to their dialog.
    std::vector<ParentMessage> dialogMessages;
    std::vector<ParentMessage> areaMessages;
    std::vector<PopupCall> popups;
    // Addresses handed to GeOpenHTML; nothing is opened.
    std::vector<std::string> openedAddresses;
    std::vector<HairRun> hairRuns;
    std::vector<ModalRun> modalRuns;
    std::vector<LayoutRestore> restoredLayouts;
    // Counts of primitives cut to the element cap, and forms refused for
    // holding more points than it: "<type> <name> <id> <asked>" and
    // "<type> <name> points <count>".
    std::vector<std::string> caps;
    // The steps of every openScene call (SceneOpening.cpp), in order.
    std::vector<std::string> sceneOpening;
    // What the fake companion importer received (FakeCompanion.cpp).
    std::vector<CompanionMessage> companionMessages;
    // Every path the texture search looked at, in order; "refused <name>"
    // for a name it would not search.
    std::vector<std::string> fileLookups;
    // Every file a bitmap opened, and each read's outcome.
    std::vector<std::string> openedFiles;
    std::vector<BitmapRead> bitmapReads;

    std::function<void(const std::string&)> onConsole;
    std::function<void(const std::string&)> onDebug;
    std::function<void(const StatusCall&)> onStatus;
};

}  // namespace host
