#pragma once

namespace sylvo {

class GeometryStream;
class PolygonMesh;

// Writes the mesh as one polygon-mesh block: the polygon count and the four
// point indices of each polygon, the points, and the four UV corners of each
// polygon (x and y of each corner).
void writeMesh(GeometryStream* out, const PolygonMesh* mesh);

}  // namespace sylvo
