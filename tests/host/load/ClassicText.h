#pragma once

#include <string>
#include <vector>

// Classic plant file text for the import tests, written line by line as the
// file format has it.
namespace classictext {

inline std::string block(const std::string& name, const std::string& body) { return name + " {\n" + body + "}\n"; }
inline std::string quoted(const std::string& text) { return "\"" + text + "\""; }
inline std::string names(const std::vector<std::string>& list) {
    std::string body;
    for (const std::string& n : list) body += quoted(n) + "\n";
    return body;
}
inline std::string structBlock(const std::string& name, const std::string& body) {
    return block("Struct", "Name " + quoted(name) + "\n" + body);
}
inline std::string children(const std::vector<std::string>& list) { return block("Children", names(list)); }
// The full nesting of a key frame at time 0 around the Structs.
inline std::string keyFrameFile(const std::string& structs) {
    const std::string frame = block("KeyFrame", "Name \"Key 1\"\nTime 0\n" + block("Model", structs));
    return "Version 0.93\n" + block("Queue", "Frames 1\n" + block("Unit", block("Entity", block("KeySequence", frame))));
}
// A sphere primitive without random displacement, with the material lines.
inline std::string sphere(const std::string& material = "") {
    return block("Primitive", "Type \"Sphere\"\nDisplace 0,0,\"id\",-0.5,0.5\n" + material);
}
// A textured material: colour name, diffuse colour, texture file and the
// texture's scale and shift along s.
inline std::string material(const std::string& color, const std::string& scaleS, const std::string& shiftS,
                            const std::string& textureFile = "bark.tga") {
    return "Use_GFXColor\nColor " + quoted(color) + "\n" + block("GFXColor", "DIFFUSE 0.4,0.3,0.2\n") +
           "Texture_Handler 1\nTexture \"bark\"\nTexture_File " + quoted(textureFile) + "\nTexture_ScaleS {" +
           scaleS + ",0.01,10}\nTexture_ScaleT {1,0.01,10}\nTexture_ShiftS {" + shiftS + ",-10,10}\n";
}
// The Camera Struct "Camera" holding the children.
inline std::string camera(const std::vector<std::string>& kids) {
    return structBlock("Camera", children(kids) + block("Camera", ""));
}

}  // namespace classictext
