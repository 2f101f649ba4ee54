#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "foundation/Vector.h"
#include "scene/ClassicValues.h"

namespace sylvo {

class ClassicBlock;

// True for the names of the classic component blocks: "Camera", "Horn",
// "Hydra", "HyperPatch", "Leaf", "PhiBall", "Prune", "Revo", "Tree" and
// "Wreath". "Simple" is not one; it is the type of a Struct without any.
bool isComponentKeyword(const std::string& name);

// The classic component a Struct is, as its component block gives it.
struct ComponentAttributes {
    // The single-precision 3.14159 of the classic defaults.
    static constexpr double kPi = floatConstant(3.14159f);

    std::string type = "Simple";
    Vector segments{20.0, 1.0, 100.0};
    bool top = true;
    CurveValue scaleCurve = makeCurveValue(1.0, 1.0, "id", 0.0, 5.0);
    CurveValue shape = makeCurveValue(0.0, floatConstant(1.57f), "cos", -kPi, kPi);
    CurveValue dense = makeCurveValue(0.0, 0.0, "cos", -kPi, kPi);
    CurveValue steps = makeCurveValue(1.0, 1.0, "id", 1.0, 200.0);
    CurveValue flap = makeCurveValue(0.0, 0.0, "id", -7.0, 7.0);
    CurveValue screw = makeCurveValue(0.0, 0.0, "id", -50.0, 50.0);
    CurveValue rotX = makeCurveValue(0.0, 0.0, "id", -1.0, 1.0);
    CurveValue rotY = makeCurveValue(0.0, 0.0, "id", -1.0, 1.0);
    CurveValue rotZ = makeCurveValue(0.0, 0.0, "id", -1.0, 1.0);
    CurveValue trX = makeCurveValue(0.0, 0.0, "id", -20.0, 20.0);
    CurveValue trY = makeCurveValue(0.0, 0.0, "id", -20.0, 20.0);
    CurveValue trZ = makeCurveValue(0.0, 0.0, "cos", -kPi, kPi);
    RangedVector scaleRange{{1.0, 1.0, 1.0}, {0.0, 0.0, 0.0}, {10.0, 10.0, 10.0}};
    bool smooth = false;
    int32_t characteristic = 5;
    bool spline = false;
    std::vector<Vector> knots;
    std::vector<Vector> shapeKnots{{0.0, 0.9, 0.0}, {0.5, 0.6, 0.0}, {1.0, 0.0, 0.0}};
    bool applyShape = false;
    double moveScale = 20.0;
    Vector length{1.0, floatConstant(0.001f), 20.0};
    std::set<std::string> ribs;
    int32_t pairs = 0;
    Vector branchNum{10.0, 1.0, 100.0};
    Vector kruschtlKnots{2.0, 0.0, 10.0};
    Vector iniScale{1.0, 0.0, 1.0};
    uint16_t version = 6;
    std::vector<Vector> branchiness;
    std::vector<Vector> scalePoints{{0.0, 0.5, 0.0}, {0.5, 0.5, 0.0}, {1.0, 0.0, 0.0}};
    std::vector<Vector> geomScale;
    std::vector<Vector> deviate{{0.0, 0.0, 0.0}, {0.5, 0.0, 0.0}, {1.0, 0.0, 0.0}};
    std::vector<Vector> screwPoints;
    std::vector<Vector> anglePoints{{0.0, 0.4, 0.0}, {0.5, 0.4, 0.0}, {1.0, 0.6, 0.0}};
    std::vector<Vector> phototropism;
    std::vector<Vector> gravitropism;
    std::vector<Vector> kruschtl;
    std::vector<Vector> densePoints{{0.0, 0.0, 0.0}, {0.5, 0.5, 0.0}, {1.0, 0.2, 0.0}};
    Vector number{10.0, 1.0, 500.0};
    Vector radius{0.5, 0.0, 10.0};
    Vector influence{1.0, 0.0, 1.0};
    CurveValue fan = makeCurveValue(0.0, kPi, "id", 0.0, kPi);
    CurveValue trans = makeCurveValue(0.0, 0.0, "id", -10.0, 10.0);
    CurveValue angle = makeCurveValue(1.0, 1.0, "phi", -10.0, 10.0);
    CurveValue twist = makeCurveValue(0.0, 0.0, "id", -kPi, kPi);
    CurveValue spin = makeCurveValue(0.0, 0.0, "id", -kPi, kPi);
    // The file may leave these four out; they then read zero.
    Vector translation;
    uint16_t basis = 0;
    bool deformPoints = false;
    bool separator = false;
    std::vector<Vector> patchPoints;
    uint16_t method = 1;
    uint16_t operation = 1;

    // Applies one component block named `name` on top of the values held and
    // makes `name` the type. Keywords whose meaning depends on the kind of
    // component ("Segments", "Scale", "Shape", "Dense") look at `name`.
    void readBlock(const std::string& name, const ClassicBlock& block);

private:
    void readLine(const std::string& blockName, const std::string& keyword, const std::string& value);
    void readSubBlock(const std::string& name, const ClassicBlock& block);
};

}  // namespace sylvo
