#pragma once

#include <string>

#include "c4d/Filename.h"

// The file part of a texture name as a classic file writes it: what
// follows the last '/', '\' or ':' ("C:\tex\bark.tga" gives "bark.tga").
std::string textureFilePart(const std::string& textureFile);

// Where the texture of a classic scene file lies, searched by the host from
// the scene file's folder; an empty name when it is not found. The name
// comes from the file and is not trusted: an absolute name, one with a
// drive or volume (a ':') or with a ".." component is looked for by its
// file part alone, and a name whose file part is empty, "." or ".." is not
// looked for. Whatever the host answers must lie inside the scene's folder
// once every link of both is resolved, else it counts as not found; the
// answer is that resolved path, the file that will be read.
c4d::Filename findTexture(const c4d::Filename& sceneFile, const std::string& textureFile);
