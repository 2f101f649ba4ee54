/*
 * Keeps a plug-in dialog as a tree of gadgets in memory, with no window behind it. Layout calls
 * add gadgets under the last entry of the open-group stack; value calls then find them by id and
 * fail when the id or the kind does not match. User areas have records of their own, tied to
 * gadgets by the area pointer, so a record can outlast its gadget. Input goes the other way: typed
 * values and area messages are stored or recorded first and then handed to the plug-in's dialog.
 */
#include "HostDialog.h"

#include "Host.h"
#include "HostUserArea.h"

namespace host {

// The root is the bottom of the open stack from the start, so a gadget added before any GroupBegin
// has a parent.
HostDialog::HostDialog(Host& host, c4d::GeDialog* owner) : host_(host), owner_(owner) { open_.push_back(&root_); }

// Defined here, where HostUserArea is a complete type; the header just declares it, and the
// unique_ptr members need the full type to delete it.
HostDialog::~HostDialog() = default;

// The root itself is not printed, just what it holds.
std::string HostDialog::print() const {
    std::string out;
    for (const auto& g : root_.children) out += g->print();
    return out;
}

// Goes from the id to the gadget, from there to the attached area, and then to the record with
// that area pointer.
HostUserArea* HostDialog::areaAt(int32_t id) {
    Gadget* g = gadget(id);
    if (!g || g->kind != Gadget::UserArea || !g->attached) return nullptr;
    for (const auto& a : areas_) {
        if (a->area() == g->attached) return a.get();
    }
    return nullptr;
}

// The returned pointer stays good while more siblings are added, because the gadget lives behind a
// unique_ptr and does not move when the list grows.
Gadget* HostDialog::add(Gadget::Kind kind, int32_t id, int32_t flags, int32_t minWidth, int32_t minHeight) {
    auto g = std::make_unique<Gadget>();
    g->kind = kind;
    g->id = id;
    g->flags = flags;
    g->minWidth = minWidth;
    g->minHeight = minHeight;
    open_.back()->children.push_back(std::move(g));
    return open_.back()->children.back().get();
}

Gadget* HostDialog::field(int32_t id, Gadget::Kind kind) {
    Gadget* g = gadget(id);
    return g && g->kind == kind ? g : nullptr;
}

// Depth-first search that leaves the chain from `from` down to the target in `path`. For a group
// 1001 inside 1000 it ends as root, 1000, 1001. Each dead end takes itself off again, so a failed
// search leaves `path` as it was.
bool HostDialog::pathTo(Gadget& from, const Gadget* target, std::vector<Gadget*>& path) {
    path.push_back(&from);
    if (&from == target) return true;
    for (const auto& child : from.children) {
        if (pathTo(*child, target, path)) return true;
    }
    path.pop_back();
    return false;
}

c4d::Bool HostDialog::GroupBegin(c4d::Long id, c4d::Long flags, c4d::Long columns, c4d::Long rows,
                                 const c4d::String& title, c4d::Long groupFlags) {
    note("GroupBegin " + std::to_string(id) + " " + std::to_string(flags) + " " + std::to_string(columns) + " " +
         std::to_string(rows) + " " + quoted(title.Bytes()) + " " + std::to_string(groupFlags));
    Gadget* g = add(Gadget::Group, id, flags, 0, 0);
    g->columns = columns;
    g->rows = rows;
    g->text = title.Bytes();
    open_.push_back(g);
    return true;
}

c4d::Bool HostDialog::GroupEnd() {
    note("GroupEnd");
    // The root must stay open: with just the root on the stack, an extra GroupEnd is noted but
    // refused.
    if (open_.size() < 2) return false;
    open_.pop_back();
    return true;
}

c4d::Bool HostDialog::AddUserArea(c4d::Long id, c4d::Long flags, c4d::Long minWidth, c4d::Long minHeight) {
    note("AddUserArea " + std::to_string(id) + " " + std::to_string(flags) + " " + std::to_string(minWidth) + " " +
         std::to_string(minHeight));
    add(Gadget::UserArea, id, flags, minWidth, minHeight);
    return true;
}

c4d::Bool HostDialog::AddStaticText(c4d::Long id, c4d::Long flags, c4d::Long minWidth, c4d::Long minHeight,
                                    const c4d::String& text, c4d::Long borderStyle) {
    note("AddStaticText " + std::to_string(id) + " " + std::to_string(flags) + " " + std::to_string(minWidth) + " " +
         std::to_string(minHeight) + " " + quoted(text.Bytes()) + " " + std::to_string(borderStyle));
    add(Gadget::StaticText, id, flags, minWidth, minHeight)->text = text.Bytes();
    return true;
}

c4d::Bool HostDialog::AddEditNumberArrows(c4d::Long id, c4d::Long flags, c4d::Long minWidth, c4d::Long minHeight) {
    add(Gadget::NumberField, id, flags, minWidth, minHeight);
    return true;
}

c4d::Bool HostDialog::AddEditText(c4d::Long id, c4d::Long flags, c4d::Long minWidth, c4d::Long minHeight) {
    add(Gadget::TextField, id, flags, minWidth, minHeight);
    return true;
}

// An area attached again moves to the new gadget; its record, with the size
// a test gave it, stays. A new record takes the gadget's minimum size.
c4d::UserAreaSite* HostDialog::AttachUserArea(c4d::GeUserArea* area, c4d::Long id, c4d::Long flags) {
    Gadget* g = field(id, Gadget::UserArea);
    if (!g || !area) return nullptr;
    // Clears the area from whichever gadget holds it, walking the whole tree with an explicit
    // stack, so that one area is never attached to two gadgets.
    std::vector<Gadget*> stack{&root_};
    while (!stack.empty()) {
        Gadget* at = stack.back();
        stack.pop_back();
        if (at->attached == area) at->attached = nullptr;
        for (const auto& child : at->children) stack.push_back(child.get());
    }
    g->attached = area;
    HostUserArea* record = nullptr;
    for (const auto& a : areas_) {
        if (a->area() == area) record = a.get();
    }
    if (!record) {
        areas_.push_back(std::make_unique<HostUserArea>(*this, area));
        record = areas_.back().get();
        record->width = g->minWidth;
        record->height = g->minHeight;
    }
    // Updated on each attachment, so a reused record names its current gadget.
    record->gadgetId = id;
    record->flags = flags;
    ++record->attachments;
    return record;
}

// Empties the group and makes it the innermost open one, ready to be refilled. The area records
// are not touched, so an area attached again after the flush finds its old size.
c4d::Bool HostDialog::LayoutFlushGroup(c4d::Long id) {
    Gadget* g = field(id, Gadget::Group);
    if (!g) return false;
    g->children.clear();
    std::vector<Gadget*> path;
    pathTo(root_, g, path);
    // Replaces the whole stack, since old entries may point to groups just deleted. The path holds
    // the parents too, so each GroupEnd closes one level as usual.
    open_ = path;
    return true;
}

// The count goes up even when the id is unknown.
c4d::Bool HostDialog::LayoutChanged(c4d::Long id) {
    ++layoutChanges_;
    return gadget(id) != nullptr;
}

// The value is stored as given; it is not clamped to min and max.
c4d::Bool HostDialog::SetReal(c4d::Long id, c4d::Real value, c4d::Real min, c4d::Real max, c4d::Real step,
                              c4d::Long format) {
    Gadget* g = field(id, Gadget::NumberField);
    if (!g) return false;
    g->value = value;
    g->min = min;
    g->max = max;
    g->step = step;
    g->format = format;
    return true;
}

c4d::Bool HostDialog::SetString(c4d::Long id, const c4d::String& text) {
    Gadget* g = gadget(id);
    // Two kinds are accepted here, which is why field(), which checks for one, is not used.
    if (!g || (g->kind != Gadget::TextField && g->kind != Gadget::StaticText)) return false;
    g->text = text.Bytes();
    return true;
}

c4d::Bool HostDialog::GetReal(c4d::Long id, c4d::Real& value) {
    Gadget* g = field(id, Gadget::NumberField);
    if (!g) return false;
    value = g->value;
    return true;
}

c4d::Bool HostDialog::GetString(c4d::Long id, c4d::String& text) {
    Gadget* g = gadget(id);
    if (!g || (g->kind != Gadget::TextField && g->kind != Gadget::StaticText)) return false;
    // The length is passed along with the characters. On a false return the caller's string is
    // unchanged.
    text = c4d::String();
    text.SetCString(g->text.data(), static_cast<c4d::Long>(g->text.size()));
    return true;
}

c4d::Bool HostDialog::Enable(c4d::Long id, c4d::Bool enabled) {
    Gadget* g = gadget(id);
    if (!g) return false;
    g->enabled = enabled;
    return true;
}

c4d::Bool HostDialog::SendParentMessage(const c4d::BaseContainer& message) {
    // Recorded under the id the dialog has now. Having no parent is no failure.
    host_.recorder.dialogMessages.push_back({id_, message});
    if (parent) parent(message);
    return true;
}

bool HostDialog::typeReal(int32_t id, double value) {
    Gadget* g = field(id, Gadget::NumberField);
    if (!g) return false;
    // Stored before Command runs, so a GetReal made from inside Command reads the new value.
    g->value = value;
    c4d::BaseContainer action(c4d::BFM_ACTION);
    action.SetLong(c4d::BFM_ACTION_ID, id);
    action.SetReal(c4d::BFM_ACTION_VALUE, value);
    owner_->Command(id, action);
    return true;
}

bool HostDialog::typeString(int32_t id, const std::string& text) {
    // Static text can be set by the plug-in with SetString but cannot be typed into.
    Gadget* g = field(id, Gadget::TextField);
    if (!g) return false;
    g->text = text;
    c4d::BaseContainer action(c4d::BFM_ACTION);
    action.SetLong(c4d::BFM_ACTION_ID, id);
    action.SetString(c4d::BFM_ACTION_VALUE, c4d::String(text.c_str()));
    owner_->Command(id, action);
    return true;
}

bool HostDialog::fromArea(int32_t gadgetId, const c4d::BaseContainer& message) {
    host_.recorder.areaMessages.push_back({gadgetId, message});
    // The dialog may fill this container, but it is dropped; the caller gets just Message's return
    // value.
    c4d::BaseContainer result;
    return owner_->Message(message, result);
}

}  // namespace host
