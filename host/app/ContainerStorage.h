#pragma once

#include "c4d/BaseContainer.h"
#include "c4d/HyperFile.h"

namespace host {

class Host;

// How the host stores a container in a scene stream:
//   Long container id, Long entry count, then per entry Long id, Long kind
//   (the DA_* of the value, DA_CUSTOMDATATYPE for a custom value) and the
//   value: Long; Real; Vector 3 Reals; Matrix 12 Reals (off, v1, v2, v3);
//   String; time 2 Reals (numerator, denominator); container nested in
//   this form; nil nothing. A custom value is framed: Long type id, Long the
//   disk level its type is registered with, and one Memory token holding
//   what the type's WriteData wrote.
// Reading hands the stored level to the type's ReadData on the frame's bytes
// alone and goes on after the frame however much ReadData read, so a value
// of an unknown type or one that does not read is skipped (and recorded)
// and the rest still reads.
bool writeContainer(const Host& host, const c4d::BaseContainer& container, c4d::HyperFile& hf);
// False, with `out` untouched, when the stream itself is broken.
bool readContainer(Host& host, c4d::HyperFile& hf, c4d::BaseContainer& out);

}  // namespace host
