#pragma once

#include "foundation/PolygonMesh.h"
#include "foundation/PolygonSink.h"

namespace sylvo {

// A mesh that can be read and written.
class EditableMesh : public PolygonMesh, public PolygonSink {
public:
    ~EditableMesh() override = default;
};

}  // namespace sylvo
