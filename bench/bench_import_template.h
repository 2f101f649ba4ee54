#pragma once

#include <string>

// A large classic file written from a template: a Camera root holding a
// long trunk Tree with branch Trees, and eight coloured groups sharing
// `parts` Simple Structs among them, each a placed and turned box. Ten
// materials in all, whatever the size. `parts` also sets the trunk's
// segments (parts / 8 + 16) and branches (parts / 256 + 4), so that the
// geometry grows with the text.
inline std::string importTemplate(int parts) {
    const std::string displace = "Displace 0,0,\"id\",-0.5,0.5\n";
    const int groups = 8;
    std::string text = "Version 0.93\nModel {\nStruct {\nName \"Plant\"\nChildren {\n\"Trunk\"\n";
    for (int g = 0; g < groups; ++g) text += "\"Group_" + std::to_string(g) + "\"\n";
    text += "}\nCamera {\n}\n}\n";
    text += "Struct {\nName \"Trunk\"\nPrimitive {\nType \"Tube\"\nPoints 8\n" + displace +
            "Use_GFXColor\nColor \"Bark\"\nGFXColor {\nDIFFUSE 0.45,0.3,0.2\n}\nTexture_Handler 1\n"
            "Texture \"bark\"\nTexture_File \"bark.tga\"\n}\nTree {\nSegments {" +
            std::to_string(parts / 8 + 16) + ",1,100}\nBranch_Num {" + std::to_string(parts / 256 + 4) +
            ",1,100}\nBranches {\n\"Twig\"\n}\n}\n}\n";
    text += "Struct {\nName \"Twig\"\nPrimitive {\nType \"Tube\"\nPoints 6\n" + displace +
            "}\nTree {\nSegments {12,1,100}\nBranch_Num {4,1,100}\n}\n}\n";
    for (int g = 0; g < groups; ++g) {
        const std::string shade = std::to_string(0.1 * (g + 1));
        text += "Struct {\nName \"Group_" + std::to_string(g) + "\"\nChildren {\n";
        for (int i = g; i < parts; i += groups) text += "\"Part_" + std::to_string(i) + "\"\n";
        text += "}\nPrimitive {\nUse_GFXColor\nColor \"Tone " + std::to_string(g) + "\"\nGFXColor {\nDIFFUSE " +
                shade + ",0.6," + shade + "\n}\n}\n}\n";
    }
    for (int i = 0; i < parts; ++i) {
        const std::string x = std::to_string(i % 40 - 20), y = std::to_string(i / 40 % 40 - 20),
                          z = std::to_string(i / 1600);
        text += "Struct {\nName \"Part_" + std::to_string(i) +
                "\"\nPhoto_Dir Y\nExistence 0,1,\"id\",0,1\nTransform {\nScale {0.2,-1,20} {0.2,-1,20} "
                "{0.2,-1,20}\nRotation {" +
                std::to_string(0.01 * (i % 300)) + ",-3.14159,3.14159} {0,-3.14159,3.14159} {0,-3.14159,3.14159}\n"
                "Translation {" + x + ",-50,50} {" + y + ",-50,50} {" + z + ",-50,50}\n}\nPrimitive {\n"
                "Type \"Box\"\nResolution 1\n" + displace + "}\n}\n";
    }
    return text + "}\n";
}
