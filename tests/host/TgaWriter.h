#pragma once

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

// Writes the TGA files the texture tests read, byte by byte from the format:
// an 18-byte header (id length, no colour map, image type 2, width and
// height little-endian at bytes 12 and 14, bits per pixel, descriptor with
// bit 5 for rows top first) and the pixels as blue, green, red (, alpha).
namespace tga {

struct Pixel {
    uint8_t r, g, b, a;
};

inline std::vector<uint8_t> header(uint32_t width, uint32_t height, uint8_t bits, bool topFirst, uint8_t type = 2) {
    std::vector<uint8_t> h(18, 0);
    h[2] = type;
    h[12] = static_cast<uint8_t>(width & 0xff);
    h[13] = static_cast<uint8_t>(width >> 8);
    h[14] = static_cast<uint8_t>(height & 0xff);
    h[15] = static_cast<uint8_t>(height >> 8);
    h[16] = bits;
    h[17] = static_cast<uint8_t>((topFirst ? 0x20 : 0) | (bits == 32 ? 8 : 0));
    return h;
}

// The pixels row by row as the file stores them (first row first).
inline std::vector<uint8_t> image(uint32_t width, uint32_t height, uint8_t bits, bool topFirst,
                                  const std::vector<Pixel>& stored) {
    std::vector<uint8_t> out = header(width, height, bits, topFirst);
    for (const Pixel& p : stored) {
        out.insert(out.end(), {p.b, p.g, p.r});
        if (bits == 32) out.push_back(p.a);
    }
    return out;
}

inline void write(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace tga
