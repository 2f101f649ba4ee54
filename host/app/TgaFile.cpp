/*
 * Decodes an uncompressed TGA file into an RGBA byte buffer. The checks run in order of cost: the
 * file opens, the header reads, its type and sides fit, and the file is long enough for the
 * pixels; the two buffers are allocated only after that. The picture is reset first and gets its
 * width and height last, so a refused read leaves just the path in it.
 */
#include "TgaFile.h"

#include <fstream>
#include <vector>

namespace host {

namespace {

constexpr size_t kHeaderSize = 18;

// TGA stores its 16-bit numbers low byte first: the bytes 0x00 0x04 read as 1024.
uint32_t le16(const uint8_t* b) { return static_cast<uint32_t>(b[0]) | static_cast<uint32_t>(b[1]) << 8; }

}  // namespace

TgaRead readTga(const std::string& path, Picture& picture) {
    TgaRead r;
    picture = Picture();
    picture.file = path;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        r.refusal = "open";
        return r;
    }
    in.seekg(0, std::ios::end);
    const std::streamoff end = in.tellg();
    in.seekg(0, std::ios::beg);
    uint8_t h[kHeaderSize];
    // A failed tellg answers -1, which is below 18 and so ends here as well.
    if (end < static_cast<std::streamoff>(kHeaderSize) || !in.read(reinterpret_cast<char*>(h), kHeaderSize)) {
        r.refusal = "header";
        return r;
    }
    const uint32_t idLength = h[0];
    r.width = static_cast<int32_t>(le16(h + 12));
    r.height = static_cast<int32_t>(le16(h + 14));
    r.bitsPerPixel = h[16];
    const uint8_t descriptor = h[17];
    if (h[1] != 0 || h[2] != 2 || (r.bitsPerPixel != 24 && r.bitsPerPixel != 32)) {
        r.refusal = "type";
        return r;
    }
    // The sides come from 16 bits and cannot be negative. With both at most 16384, pixels * 4 is
    // at most 2^30, so the size_t products below cannot overflow.
    if (r.width == 0 || r.height == 0 || r.width > kMaxPictureSide || r.height > kMaxPictureSide) {
        r.refusal = "too large";
        return r;
    }
    const size_t bytesPerPixel = static_cast<size_t>(r.bitsPerPixel) / 8;
    const size_t pixels = static_cast<size_t>(r.width) * static_cast<size_t>(r.height);
    const size_t payload = pixels * bytesPerPixel;
    // A 2 x 2 picture of 24 bits with no id field needs 18 + 0 + 12 = 30 bytes. Bytes after the
    // pixels are ignored.
    if (static_cast<uint64_t>(end) < kHeaderSize + idLength + static_cast<uint64_t>(payload)) {
        r.refusal = "truncated";
        return r;
    }
    in.seekg(static_cast<std::streamoff>(kHeaderSize + idLength), std::ios::beg);
    std::vector<uint8_t> raw(payload);
    picture.rgba.assign(pixels * 4, 0);
    r.bytesAllocated = payload + pixels * 4;
    if (!in.read(reinterpret_cast<char*>(raw.data()), static_cast<std::streamsize>(payload))) {
        picture = Picture();
        picture.file = path;
        r.refusal = "truncated";
        return r;
    }
    // Bit 5 of the descriptor: rows top first; bit 4: columns right first.
    const bool topFirst = descriptor & 0x20;
    const bool rightFirst = descriptor & 0x10;
    for (int32_t y = 0; y < r.height; ++y) {
        for (int32_t x = 0; x < r.width; ++x) {
            // In a bottom-first file of height 4, output row 0 is read from file row 3.
            const int32_t fileY = topFirst ? y : r.height - 1 - y;
            const int32_t fileX = rightFirst ? r.width - 1 - x : x;
            const uint8_t* p = raw.data() + (static_cast<size_t>(fileY) * r.width + fileX) * bytesPerPixel;
            uint8_t* q = picture.rgba.data() + (static_cast<size_t>(y) * r.width + x) * 4;
            // The file holds blue, green, red; the picture wants red first.
            q[0] = p[2];
            q[1] = p[1];
            q[2] = p[0];
            q[3] = bytesPerPixel == 4 ? p[3] : 255;
        }
    }
    picture.width = r.width;
    picture.height = r.height;
    r.alphaChannels = bytesPerPixel == 4 ? 1 : 0;
    r.ok = true;
    return r;
}

}  // namespace host
