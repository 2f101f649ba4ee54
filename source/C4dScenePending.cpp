/*
 * Answers every request to add a material with false, reading no argument and touching no host
 * object.
 */
#include "C4dSceneBuilder.h"

bool C4dSceneBuilder::addMaterial(const std::string& name, const sylvo::MaterialRecord& material,
                                  const sylvo::Vector& uvScale, const sylvo::Vector& uvOffset, int materialIndex) {
    (void)name, (void)material, (void)uvScale, (void)uvOffset, (void)materialIndex;
    return false;
}
