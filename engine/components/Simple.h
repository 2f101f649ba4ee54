#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "components/ComponentOutput.h"
#include "foundation/Matrix4.h"
#include "foundation/Vector.h"

namespace sylvo {

class ParameterSource;
class GeometryStream;
class MemoryMesh;
class CurveBase;
class SceneNode;

// The root of every component and primitive. A component holds no data: all
// its parameters come from the ParameterSource handed to each operation.
// The defaults place each child once, unchanged.
class Simple {
public:
    virtual ~Simple() = default;

    // Writes the component's defaults; `size` scales default lengths.
    virtual bool initParams(ParameterSource* params, double size);
    virtual std::string getName() const;
    virtual bool usesLinkedGeometry(ParameterSource* params);
    // Appends one output type code per child.
    virtual bool listOutputTypes(ParameterSource* params, std::vector<int32_t>* types,
                                 uint32_t childCount);
    // Writes surfaces into `geometry`, appends an output for each produced
    // type the mask asks for and returns the OR of the produced codes.
    virtual int32_t evaluate(ParameterSource* params, GeometryStream* geometry, int32_t mask,
                             std::vector<ComponentOutput>* outputs, double detail);
    virtual int32_t deformerKind() const;
    virtual bool deformGeometry(ParameterSource* params, MemoryMesh* mesh);
    // `node` is the scene node that owns this shape, null outside the scene graph.
    virtual bool deformPoints(ParameterSource* params, MemoryMesh* mesh,
                              std::vector<ComponentOutput>* outputs, SceneNode* node);
    virtual bool modifyPaths(ParameterSource* params, CurveBase* path, const Matrix4* pathMatrix);

    // The solid primitives' point test: whether p, in the primitive's own
    // coordinates, lies inside it. Shapes without an inside answer false.
    virtual bool contains(ParameterSource* params, const Vector& p);
};

}  // namespace sylvo
