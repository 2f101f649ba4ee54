/*
 * Keeps the current material and its index in the shared table together. Without a table the
 * record still changes, while the index stays as it was.
 */
#include "scene/BuildContext.h"

namespace sylvo {

BuildContext::BuildContext(MaterialTable* table, std::map<std::string, std::string>* names,
                           ProgressHolder* holder)
    : materials(table), builtNames(names), progress(holder) {
    if (materials) materialIndex = materials->append(material);
}

void BuildContext::setMaterial(const MaterialRecord& record) {
    material = record;
    if (!materials) return;
    if (!materials->find(record.name, materialIndex)) materialIndex = materials->append(record);
}

}  // namespace sylvo
