/*
 * Turns the lines of a node's description file into a flat list of parameters with ids, settings
 * and groups. describeNode finds the node's registration and hands its owner and description name
 * to describeFile, which reads the file and passes the lines in order to describeParameter. The
 * current group is carried from line to line by reference, so the order of the lines decides where
 * a parameter sits. The first line that fails empties the list and ends the run, but missing
 * editors recorded for earlier lines stay in the recorder.
 */
#include "Describe.h"

#include <charconv>
#include <cstring>
#include <string>

#include "Host.h"
#include "ParameterEditor.h"
#include "RecordingDescription.h"
#include "ResourceFiles.h"
#include "c4d/CustomDataTypeClass.h"
#include "c4d/CustomGuiData.h"
#include "c4d/Description.h"

namespace host {

namespace {

template <class T>
bool parseNumber(const std::string& text, T& value) {
    const char* end = text.data() + text.size();
    const auto r = std::from_chars(text.data(), end, value);
    // from_chars stops at the first character it cannot use and still reports success, so the end
    // check is what refuses "12px". Empty text, a leading space or plus sign, and a number out of
    // T's range fail through ec.
    return r.ec == std::errc() && r.ptr == end;
}

const c4d::CustomProperty* findProperty(const c4d::CustomProperty* table, const std::string& keyword) {
    // A null table counts as one without properties. Any other table must close with
    // CUSTOMTYPE_END, since nothing else stops the walk for an unknown keyword.
    for (; table && table->type != c4d::CUSTOMTYPE_END; ++table) {
        if (table->keyword && keyword == table->keyword) return table;
    }
    return nullptr;
}

// The file's properties onto the settings; false for an unknown keyword or
// a value that does not read.
bool applyProperties(c4d::CustomDataTypeClass& type, const std::vector<std::string>& words,
                     c4d::BaseContainer& settings) {
    for (size_t i = 0; i < words.size(); ++i) {
        const c4d::CustomProperty* p = findProperty(type.GetProperties(), words[i]);
        if (!p) return false;
        // A flag is set by its keyword alone. The other types take the next word as their value,
        // so the ++i below steps onto it, and a keyword that ends the line without a value fails.
        // Settings written before a failure stay in the container, which the caller then discards.
        if (p->type == c4d::CUSTOMTYPE_FLAG) {
            settings.SetBool(p->id, true);
            continue;
        }
        if (++i >= words.size()) return false;
        if (p->type == c4d::CUSTOMTYPE_LONG) {
            c4d::Long v = 0;
            if (!parseNumber(words[i], v)) return false;
            settings.SetLong(p->id, v);
        } else {
            // Whatever is neither a flag nor a LONG is read as a real.
            double v = 0.0;
            if (!parseNumber(words[i], v)) return false;
            settings.SetReal(p->id, v);
        }
    }
    return true;
}

// Asks the parameter's GUI for an editor and gives it back at once: this
// host shows nothing.
void tryEditor(Host& host, const HostNode& node, int32_t id, const c4d::BaseContainer& settings) {
    const Registration* gui =
        host.registry.find(RegisterFunction::CustomGuiPlugin, settings.GetLong(c4d::DESC_CUSTOMGUI));
    c4d::CustomGuiData* data = gui ? static_cast<c4d::CustomGuiData*>(gui->classObject) : nullptr;
    c4d::CDialog* editor = data ? data->Alloc(settings) : nullptr;
    if (!editor) {
        host.recorder.missingEditors.push_back(node.name + " " + std::to_string(id));
        return;
    }
    // The dialog is looked up while the editor still exists, because Free needs its custom GUI
    // along with it. An editor without a host dialog is given back with a null GUI.
    HostDialog* dialog = host.dialogOf(editor);
    data->Free(editor, dialog ? customGuiOf(*dialog) : nullptr);
}

// The host's own parameter kinds and their data types (GROUP opens a group);
// they take no properties but the label. 0 for any other kind.
c4d::Long builtinKind(const std::string& kind) {
    if (kind == "LONG") return c4d::DTYPE_LONG;
    if (kind == "REAL") return c4d::DTYPE_REAL;
    if (kind == "BOOL") return c4d::DTYPE_BOOL;
    if (kind == "LINK") return c4d::DA_ALIASLINK;
    if (kind == "GROUP") return c4d::DTYPE_GROUP;
    return 0;
}

// Takes "NAME <string id>" out of the words and sets the text the owner's
// string table holds under the id as the label (an id the table lacks
// labels with ""). False for a NAME without a readable id.
bool takeLabel(Host& host, c4d::HostContext* owner, std::vector<std::string>& words, c4d::BaseContainer& settings) {
    for (size_t i = 0; i < words.size(); ++i) {
        if (words[i] != "NAME") continue;
        int32_t id = 0;
        if (i + 1 >= words.size() || !parseNumber(words[i + 1], id)) return false;
        const c4d::String label = host.loadString(owner, id, nullptr, nullptr);
        settings.SetString(c4d::DESC_NAME, label);
        settings.SetString(c4d::DESC_SHORT_NAME, label);
        // Both words go, so that the caller sees only real properties: a built-in kind then
        // requires an empty list, and a custom kind looks up the rest in its table. If NAME comes
        // twice, the later label overwrites the earlier one.
        words.erase(words.begin() + static_cast<std::ptrdiff_t>(i), words.begin() + static_cast<std::ptrdiff_t>(i) + 2);
        // The words behind have moved up to index i, so the step back cancels the loop's ++i and
        // they are checked too. At i = 0 the unsigned index wraps round and ++i brings it back to
        // 0.
        --i;
    }
    return true;
}

// `group` is the group the line belongs to; a GROUP line makes itself the
// group of the lines after it.
bool describeParameter(Host& host, const HostNode& node, c4d::HostContext* owner, const DescriptionParameter& line,
                       c4d::DescID& group, std::vector<DescribedParameter>& out, bool askEditor) {
    std::vector<std::string> words = line.properties;
    c4d::BaseContainer settings;
    if (const c4d::Long dtype = builtinKind(line.kind)) {
        if (!takeLabel(host, owner, words, settings) || !words.empty()) return false;
        const c4d::DescID id(c4d::DescLevel(line.id, dtype, 0));
        // A group itself is put at the root, so groups do not nest: GROUP 10, LONG 11, GROUP 20,
        // LONG 21 puts 11 in 10 and 21 in 20, with 10 and 20 both in DESCID_ROOT.
        if (dtype == c4d::DTYPE_GROUP) {
            out.push_back({id, settings, c4d::DESCID_ROOT});
            group = id;
        } else {
            out.push_back({id, settings, group});
        }
        return true;
    }
    const Registration* reg = host.dataTypeBySymbol(line.kind);
    if (!reg) return false;
    auto* type = static_cast<c4d::CustomDataTypeClass*>(reg->classObject);
    // Defaults go in first so that the file's properties overwrite them. The label must be taken
    // out before applyProperties, which would look NAME up in the type's table and fail the line
    // if it is not there.
    type->GetDefaultProperties(settings);
    if (!takeLabel(host, owner, words, settings) || !applyProperties(*type, words, settings)) return false;
    const c4d::DescLevel level(line.id, reg->call.id, 0);
    out.push_back({c4d::DescID(level), settings, group});
    if (askEditor) tryEditor(host, node, line.id, settings);

    RecordingDescription subs;
    c4d::DESCFLAGS_DESC flags = c4d::DESCFLAGS_DESC_0;
    type->GetDescription(node.data.GetCustomDataType(line.id, reg->call.id), &subs, flags, settings, nullptr);
    for (const RecordingDescription::Parameter& p : subs.parameters) {
        // Each sub-id is put behind the parameter's own level: sub-id 5 of parameter 100 becomes
        // 100, 5.
        c4d::DescID id(level);
        for (c4d::Long i = 0; i < p.id.GetDepth(); ++i) id.PushId(p.id[i]);
        out.push_back({id, p.settings, p.group});
    }
    return true;
}

}  // namespace

bool describeFile(Host& host, c4d::C4DAtom* atom, c4d::HostContext* owner, const std::string& name,
                  std::vector<DescribedParameter>& out, bool askEditors) {
    // Cleared before the checks, so that no early return leaves entries from a previous call.
    out.clear();
    HostNode* node = HostNode::from(atom);
    if (!node || !owner || name.empty()) return false;
    DescriptionFile file;
    if (!readDescription(owner->folder + "/res/description/" + name + ".desc", name, file)) return false;
    c4d::DescID group = c4d::DESCID_ROOT;
    for (const DescriptionParameter& line : file.parameters) {
        if (!describeParameter(host, *node, owner, line, group, out, askEditors)) {
            out.clear();
            return false;
        }
    }
    return true;
}

bool describeNode(Host& host, c4d::C4DAtom* atom, std::vector<DescribedParameter>& out, bool askEditors) {
    out.clear();
    HostNode* node = HostNode::from(atom);
    if (!node) return false;
    // The registry is searched by function and type id together, so the node's kind has to choose
    // the function first.
    const RegisterFunction function =
        node->kind() == NodeKind::Object ? RegisterFunction::ObjectPlugin : RegisterFunction::TagPlugin;
    const Registration* reg = host.registry.find(function, node->type());
    if (!reg) return false;
    return describeFile(host, atom, reg->owner, reg->call.description, out, askEditors);
}

}  // namespace host
