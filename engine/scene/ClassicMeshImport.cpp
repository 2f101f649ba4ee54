#include "scene/ClassicMeshImport.h"

#include "foundation/PolygonStream.h"
#include "foundation/ProgressHolder.h"
#include "scene/GenerateState.h"
#include "scene/World.h"

namespace sylvo {

bool importClassicMesh(ParameterSource* settings, const std::string& path, PolygonSink* sink,
                       ClassicNodeBuilder::MaterialMap* materials) {
    // The World is made first so that it outlives the builder, which
    // releases the nodes the tree does not hold.
    World world;
    ClassicNodeBuilder builder(&world);
    if (!builder.load(settings, path)) return false;
    world.print(0);

    PolygonStream stream(sink, 1);
    GenerateState root(globalProgressHolder());
    Traversal traversal;
    root.traversal = &traversal;
    world.generate(root, &stream);
    root.traversal = nullptr;
    stream.flush();
    if (materials) *materials = builder.materialTable();
    return !traversal.cancelled;
}

}  // namespace sylvo
