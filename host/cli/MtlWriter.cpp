/*
 * Writes the library from the table filled while the OBJ text was made, so that text must be
 * complete first. The entry for faces without a material has a null pointer and comes out grey.
 */
#include "MtlWriter.h"

#include "ObjText.h"
#include "ObjWriter.h"
#include "c4d/BaseList2D.h"

namespace host {

uint64_t appendMtl(const ObjMaterials& materials, std::string& out) {
    for (const ObjMaterials::Entry& e : materials.entries()) {
        const MtlColour colour = colourOf(e.material);
        out += "newmtl ";
        out += e.name;
        out.push_back('\n');
        appendObjTriple(out, "Kd ", colour.kd);
        if (!colour.texture.empty()) {
            out += "map_Kd ";
            out += colour.texture;
            out.push_back('\n');
        }
    }
    return materials.entries().size();
}

}  // namespace host
