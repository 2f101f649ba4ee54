/*
 * Reads and writes RGBA images through libpng's simplified API, which reports failure by return
 * value; dumpPng builds on writePng for optional debug output.
 */
#include "PngFile.h"

#include <png.h>

#include <cstdlib>
#include <cstring>

namespace host {

bool writePng(const std::string& path, const Image& image) {
    if (image.width <= 0 || image.height <= 0) return false;
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(image.width);
    png.height = static_cast<png_uint_32>(image.height);
    png.format = PNG_FORMAT_RGBA;
    return png_image_write_to_file(&png, path.c_str(), 0, image.rgba.data(), 0, nullptr) != 0;
}

bool readPng(const std::string& path, Image& image) {
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, path.c_str())) return false;
    // Set after the header is read, since that call fills in the file's own format; this asks
    // libpng to convert to 8-bit RGBA.
    png.format = PNG_FORMAT_RGBA;
    // Decoded into a local image, so a failed read leaves the caller's untouched.
    Image read(static_cast<int32_t>(png.width), static_cast<int32_t>(png.height));
    if (!png_image_finish_read(&png, nullptr, read.rgba.data(), 0, nullptr)) {
        png_image_free(&png);
        return false;
    }
    image = std::move(read);
    return true;
}

bool dumpPng(const std::string& name, const Image& image) {
    const char* folder = std::getenv("SYLVO_DUMP_PNG");
    if (!folder || !*folder) return false;
    return writePng(std::string(folder) + "/" + name + ".png", image);
}

}  // namespace host
