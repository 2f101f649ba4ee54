#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/Vector.h"
#include "scene/ClassicValues.h"

namespace sylvo {

class ClassicBlock;

// The geometry a classic object carries, as its "Primitive" block gives it.
// The type is one of "Undefined", "Attractor", "Tube", "Area", "Square",
// "Triangle1", "Triangle2", "Circle", "Box", "Sphere", "Cylinder" and "Cone".
struct PrimitiveAttributes {
    std::string type = "Undefined";
    double points = 3.0;
    bool separator = false;
    bool deformable = true;
    Vector torusMinor{floatConstant(0.2f), 0.0, 1.0};
    double resolution = 1.0;
    CurveValue displace = makeCurveValue(-0.5, 0.5, "rnd", -0.5, 0.5);
    std::string color;
    std::string texture;
    std::string textureFile = "Default";
    int32_t textureHandler = 2;
    Vector textureScaleS{1.0, floatConstant(0.01f), 10.0};
    Vector textureScaleT{1.0, floatConstant(0.01f), 10.0};
    Vector textureShiftS{0.0, -10.0, 10.0};
    Vector textureShiftT{0.0, -10.0, 10.0};
    Vector textureSpeed{1.0, 0.0, 1.0};
    Vector alpha{1.0, 0.0, 1.0};
    double attractorCenter = floatConstant(0.1f);
    Vector attractorStrength{1.0, -5.0, 5.0};
    int32_t attractorMode = -1;
    RangedVector scale{{1.0, 1.0, 1.0}, {-1.0, -1.0, -1.0}, {20.0, 20.0, 20.0}};
    RangedVector rotation{{0.0, 0.0, 0.0}, {-3.14159, -3.14159, -3.14159}, {3.14159, 3.14159, 3.14159}};
    RangedVector translation{{0.0, 0.0, 0.0}, {-50.0, -50.0, -50.0}, {50.0, 50.0, 50.0}};
    bool useGfxColor = false;
    ColorRGB ambient{0.1f, 0.1f, 0.1f};
    ColorRGB diffuse{0.5f, 0.5f, 0.5f};
    ColorRGB specular;
    ColorRGB emission;
    double gfxAlpha = 1.0;
    bool flat = false;
    std::vector<Vector> profile;
    bool applyProfil3D = false;
    bool applyProfil = false;

    // Reads a "Primitive" block on top of the values held, so a second block
    // overwrites only what it names. Always true.
    bool read(const ClassicBlock& block);

private:
    void readLine(const std::string& keyword, const std::string& value);
    void readGfxColor(const ClassicBlock& block);
};

}  // namespace sylvo
