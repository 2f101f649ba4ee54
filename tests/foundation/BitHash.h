#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>

#include "foundation/CPolygon.h"
#include "foundation/MemoryMesh.h"
#include "foundation/TexturePolygon.h"
#include "foundation/Vector.h"

namespace sylvo::test {

// FNV-1a over the bytes of the values added, so that a result can be pinned
// bit for bit in one number: any changed bit of any value changes it.
class BitHash {
public:
    void addBytes(const void* data, size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < size; ++i) {
            value_ ^= bytes[i];
            value_ *= 0x100000001b3ull;
        }
    }
    template <class T>
    void add(T value) {
        static_assert(std::is_arithmetic_v<T>);
        addBytes(&value, sizeof value);
    }
    void add(const Vector& v) {
        add(v.x);
        add(v.y);
        add(v.z);
    }
    void add(const CPolygon& p) {
        for (uint32_t index : {p.a, p.b, p.c, p.d}) add(index);
        add(p.group);
    }
    void add(const TexturePolygon& t) {
        for (const Vector& corner : {t.a, t.b, t.c, t.d}) add(corner);
    }
    void add(const std::string& text) {
        add(text.size());
        addBytes(text.data(), text.size());
    }

    uint64_t value() const { return value_; }

private:
    uint64_t value_ = 0xcbf29ce484222325ull;
};

// Every point, polygon, texture polygon and selection of the mesh, in order.
inline uint64_t meshHash(const MemoryMesh& mesh) {
    BitHash hash;
    hash.add(mesh.pointCount());
    for (uint32_t i = 0; i < mesh.pointCount(); ++i) hash.add(mesh.getPoint(i));
    hash.add(mesh.polygonCount());
    for (uint32_t i = 0; i < mesh.polygonCount(); ++i) {
        hash.add(mesh.getPolygon(i));
        hash.add(mesh.getTexturePolygon(i));
    }
    hash.add(mesh.selections().size());
    for (const auto& [name, polygons] : mesh.selections()) {
        hash.add(name);
        hash.add(polygons.size());
        for (uint32_t index : polygons) hash.add(index);
    }
    return hash.value();
}

}  // namespace sylvo::test
