#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "foundation/Vector.h"

namespace sylvo {

// A material as a classic file describes it. Two records are the same
// material when their names are equal; nothing else is compared.
struct MaterialRecord {
    struct Rgb {
        float r, g, b;
    };

    std::string name = "Default";
    std::string colorName;
    std::string texture;
    // Empty when the file says "None".
    std::string textureFile;
    Rgb ambient{0.1f, 0.1f, 0.1f};
    Rgb diffuse{0.6f, 0.6f, 0.6f};
    Rgb specular{0.0f, 0.0f, 0.0f};
    Rgb emission{0.0f, 0.0f, 0.0f};
    double alpha = 1.0;
    Vector uvOffset{0.0, 0.0, 0.0};
    Vector uvScale{1.0, 1.0, 1.0};
};

// The materials of one load in the order they were met. The index of a
// record is the material index handed to the builder. A name keeps the index
// of its first record, found without a search through the table.
class MaterialTable {
public:
    size_t size() const { return records_.size(); }
    bool empty() const { return records_.empty(); }
    const MaterialRecord& operator[](size_t index) const { return records_[index]; }
    std::vector<MaterialRecord>::const_iterator begin() const { return records_.begin(); }
    std::vector<MaterialRecord>::const_iterator end() const { return records_.end(); }

    void clear() {
        records_.clear();
        firstIndex_.clear();
    }
    // Appends a copy of the record and answers its index.
    uint32_t append(const MaterialRecord& record);
    // The index of the first record named `name`, or false.
    bool find(const std::string& name, uint32_t& index) const;

private:
    std::vector<MaterialRecord> records_;
    std::map<std::string, uint32_t> firstIndex_;
};

}  // namespace sylvo
