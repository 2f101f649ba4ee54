#pragma once

#include <string>

namespace sylvo {

class ClassicImporter;
class ParameterSource;
struct BuildContext;
struct Struct;

// Makes the classic component of one Struct through exactly one of the
// builder's component operations, after having its primitive made, and
// answers the builder's name for it ("" when nothing was made). A Struct
// whose name the builder has registered answers that name at once. For the
// components that do not take their primitive as an argument but carry it
// as a child (Simple, Prune, PhiBall and a flat Leaf), `extraChild` receives
// the primitive's name.
std::string createComponent(ParameterSource* settings, ClassicImporter* builder, const Struct& object,
                            const BuildContext& context, std::string* extraChild);

}  // namespace sylvo
