/*
 * Builds the list of parameters a node shows and applies a user's edit against it. viewParameters
 * lets the node declare rows through a ViewDescription, puts the registered description's rows in
 * front unless the node reports it loaded, then asks the node for each row's enabled state.
 * setAsUser builds that list anew on each call, so an edit is judged by the node's present state.
 */
#include "AttributeView.h"

#include "Describe.h"
#include "Host.h"
#include "HostNode.h"
#include "c4d/Description.h"

namespace host {

namespace {

// The description the host hands to GetDDescription: it keeps what the node
// declares and reads the static descriptions it loads.
class ViewDescription final : public c4d::Description {
public:
    ViewDescription(Host& host, HostNode& node, std::vector<ViewedParameter>& rows)
        : host_(host), node_(node), rows_(rows) {}

    // Appends without looking for an earlier row of the same id; where an id is repeated, findRow
    // takes the first.
    c4d::Bool SetParameter(const c4d::DescID& id, const c4d::BaseContainer& settings,
                           const c4d::DescID& group) override {
        rows_.push_back({id, settings, group, true});
        return true;
    }

    // Any library's registration of the id will do: description ids are
    // plug-in ids, unique across libraries.
    c4d::Bool LoadDescription(c4d::Long id) override {
        const Registration* reg = host_.registry.find(RegisterFunction::Description, id);
        if (!reg) return false;
        return append(reg->owner, reg->call.description);
    }

    // Declares the rows of a description file; false when it cannot be read.
    bool append(c4d::HostContext* owner, const std::string& name) {
        // Gathered aside, so a file that cannot be read adds no rows at all.
        std::vector<DescribedParameter> described;
        if (!describeFile(host_, node_.listNode(), owner, name, described, false)) return false;
        for (const DescribedParameter& p : described) rows_.push_back({p.id, p.settings, p.group, true});
        return true;
    }

private:
    Host& host_;
    HostNode& node_;
    std::vector<ViewedParameter>& rows_;
};

// The registration a node was made from, for its registered description.
const Registration* registrationOf(Host& host, const HostNode& node) {
    switch (node.kind()) {
        case NodeKind::Object: return host.registry.find(RegisterFunction::ObjectPlugin, node.type());
        case NodeKind::Tag: return host.registry.find(RegisterFunction::TagPlugin, node.type());
        case NodeKind::Plugin: return host.registry.find(RegisterFunction::SceneLoaderPlugin, node.type());
        default: return nullptr;
    }
}

// Matches single-level ids only, so a deeper id is not found by its first level. Groups are passed
// over, and the search goes on to a parameter with the same id.
const ViewedParameter* findRow(const std::vector<ViewedParameter>& rows, int32_t id) {
    for (const ViewedParameter& row : rows) {
        if (row.id.GetDepth() == 1 && row.id[0].id == id && row.id[0].dtype != c4d::DTYPE_GROUP) return &row;
    }
    return nullptr;
}

// Whether the value lies within the row's limits, as a number field keeps it.
bool withinLimits(const c4d::BaseContainer& settings, double v) {
    if (const c4d::GeData* min = settings.GetDataPointer(c4d::DESC_MIN)) {
        const double m = min->GetReal();
        if (v < m || (v == m && settings.GetBool(c4d::DESC_MINEX))) return false;
    }
    if (const c4d::GeData* max = settings.GetDataPointer(c4d::DESC_MAX)) {
        const double m = max->GetReal();
        if (v > m || (v == m && settings.GetBool(c4d::DESC_MAXEX))) return false;
    }
    return true;
}

}  // namespace

bool viewParameters(Host& host, c4d::C4DAtom* atom, std::vector<ViewedParameter>& out) {
    out.clear();
    HostNode* node = HostNode::from(atom);
    if (!node) return false;
    c4d::NodeData* data = node->nodeData();
    // Kept apart from the final list, because only after GetDDescription has set its flags is it
    // known whether registered rows go in front.
    std::vector<ViewedParameter> declared;
    ViewDescription description(host, *node, declared);
    c4d::DESCFLAGS_DESC flags = c4d::DESCFLAGS_DESC_0;
    if (data && !data->GetDDescription(node->listNode(), &description, flags)) return false;

    std::vector<ViewedParameter> rows;
    if (!c4d::HasDescFlag(flags, c4d::DESCFLAGS_DESC_LOADED)) {
        const Registration* reg = registrationOf(host, *node);
        if (reg && !reg->call.description.empty()) {
            ViewDescription registered(host, *node, rows);
            if (!registered.append(reg->owner, reg->call.description)) return false;
        }
    }
    rows.insert(rows.end(), declared.begin(), declared.end());
    for (ViewedParameter& row : rows) {
        // Without NodeData there is nobody to ask, so the row stays enabled as it was declared.
        if (!data) continue;
        c4d::GeData value;
        node->getParameter(row.id, value, c4d::DESCFLAGS_GET_0);
        row.enabled = data->GetDEnabling(node->listNode(), row.id, value, c4d::DESCFLAGS_ENABLE_0, &row.settings);
    }
    // The only place that fills out, so a failure further up leaves it cleared.
    out = std::move(rows);
    return true;
}

bool setAsUser(Host& host, c4d::C4DAtom* atom, int32_t id, const c4d::GeData& value) {
    HostNode* node = HostNode::from(atom);
    std::vector<ViewedParameter> rows;
    if (!node || !viewParameters(host, atom, rows)) return false;
    const ViewedParameter* row = findRow(rows, id);
    if (!row || !row->enabled) return false;
    const c4d::BaseContainer& settings = row->settings;
    // Cycle entries are keyed by their value, so a lookup tells whether the choice exists: with
    // entries 0, 1 and 2, the value 3 is refused.
    if (const c4d::BaseContainer* cycle = settings.GetContainerInstance(c4d::DESC_CYCLE)) {
        if (!cycle->GetDataPointer(value.GetLong())) return false;
    }
    const c4d::Long type = value.GetType();
    // Only integers and reals are held to the limits; a vector or a string goes on to the node
    // without this check.
    if ((type == c4d::DA_LONG || type == c4d::DA_REAL) && !withinLimits(settings, value.GetReal())) return false;
    return node->setParameter(c4d::DescID(c4d::DescLevel(id)), value, c4d::DESCFLAGS_SET_USERINTERACTION);
}

}  // namespace host
