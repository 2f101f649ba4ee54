#pragma once

#include <string>

namespace sylvo {

class ClassicImporter;
class ParameterSource;
struct Struct;

// Has the builder make the geometry of a Struct's "Primitive" block, sized in
// units of the import scale, and answers the name it made ("" for
// "Undefined" and unknown types, which make nothing). The primitive is named
// after the Struct and its type, "Stem_Tube" for a Tube of Stem.
std::string createPrimitive(ParameterSource* settings, ClassicImporter* builder, const Struct& object);

}  // namespace sylvo
