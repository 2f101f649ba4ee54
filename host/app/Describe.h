#pragma once

#include <string>
#include <vector>

#include "c4d/BaseContainer.h"
#include "c4d/DescID.h"

namespace c4d {
class C4DAtom;
struct HostContext;
}

namespace host {

class Host;

// One parameter as the attribute manager shows it: a node's own parameter
// has one level, a sub-parameter of a custom value two.
struct DescribedParameter {
    c4d::DescID id;
    c4d::BaseContainer settings;
    c4d::DescID group;
};

// Describes a plug-in node from its registered description file. A
// parameter of one of the host's own kinds (LONG, REAL, BOOL, LINK) is
// described by its id and data type alone. A GROUP line is described as a
// group and holds the parameters after it, up to the next GROUP; before the
// first one they sit in DESCID_ROOT. Any line may carry "NAME <string id>":
// the owner's string for the id becomes its DESC_NAME and DESC_SHORT_NAME. A
// parameter of a custom data type (its kind the type's resource symbol)
// starts from the type's default properties, takes the properties the file
// sets (checked against the type's property table), and is followed by the
// sub-parameters the type declares for the value the node holds, to which
// the parameter's settings are handed as the parent description. The
// parameter's GUI is asked for an editor; a GUI that makes none, or none
// registered, is recorded in the recorder's missing editors. False, with
// `out` cleared, for a node without a description, an unknown kind or a
// property the type does not know. Without `askEditors` no GUI is asked.
bool describeNode(Host& host, c4d::C4DAtom* node, std::vector<DescribedParameter>& out, bool askEditors = true);
// The same for the description file `name` of the library `owner` (its
// string table gives the labels), for any node: the node's values feed the
// custom types' sub-parameters.
bool describeFile(Host& host, c4d::C4DAtom* node, c4d::HostContext* owner, const std::string& name,
                  std::vector<DescribedParameter>& out, bool askEditors);

}  // namespace host
