#pragma once

#include <cstdint>
#include <vector>

#include "c4d/BaseContainer.h"
#include "c4d/DescID.h"
#include "c4d/GeData.h"

namespace c4d {
class C4DAtom;
}

namespace host {

class Host;

// One row of the attribute manager: a parameter (or a group) as described,
// and whether the node offers it for editing.
struct ViewedParameter {
    c4d::DescID id;
    c4d::BaseContainer settings;
    c4d::DescID group;
    bool enabled = true;
};

// The attribute manager's list for a node: the node's GetDDescription with
// a description in which LoadDescription declares a registered static
// description, and, unless the node set DESCFLAGS_DESC_LOADED, the
// description the node was registered with (objects and tags) before it.
// Each row's enabled state is the node's GetDEnabling for it. False, with
// `out` cleared, when GetDDescription answers false or the registered
// description cannot be read.
bool viewParameters(Host& host, c4d::C4DAtom* node, std::vector<ViewedParameter>& out);

// Sets a parameter as the user does in the attribute manager: only a row
// the view shows and offers (not a group); a cycle's value only among its
// entries; a number only within DESC_MIN and DESC_MAX, an excluded limit
// itself refused; then SetParameter with DESCFLAGS_SET_USERINTERACTION.
// False, with nothing changed, when the user could not make the change.
bool setAsUser(Host& host, c4d::C4DAtom* node, int32_t id, const c4d::GeData& value);

}  // namespace host
