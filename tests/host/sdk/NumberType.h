#pragma once

#include <new>
#include <vector>

#include "c4d/CustomDataTypeClass.h"
#include "c4d/GeData.h"
#include "c4d/HyperFile.h"

// A custom data type for host tests: a value holding one number. It counts
// its live values, can be told to fail AllocData, and records the levels
// ReadData is handed. Its record is one Real; at level 2 it reads nothing,
// so the host must find the end of the frame itself.
struct Number : c4d::CustomDataType {
    double v = 0.0;
};

class NumberType final : public c4d::CustomDataTypeClass {
public:
    explicit NumberType(c4d::Long id = 4242) : id_(id) {}

    c4d::Long GetId() override { return id_; }
    c4d::CustomDataType* AllocData() override {
        if (failAlloc) return nullptr;
        ++live;
        return new (std::nothrow) Number;
    }
    void FreeData(c4d::CustomDataType* data) override {
        if (!data) return;
        --live;
        delete static_cast<Number*>(data);
    }
    c4d::Bool CopyData(const c4d::CustomDataType* src, c4d::CustomDataType* dest, c4d::AliasTrans*) override {
        if (!src || !dest) return false;
        static_cast<Number*>(dest)->v = static_cast<const Number*>(src)->v;
        return true;
    }
    c4d::Long Compare(const c4d::CustomDataType* a, const c4d::CustomDataType* b) override {
        return static_cast<const Number*>(a)->v == static_cast<const Number*>(b)->v ? 0 : 1;
    }
    c4d::Bool WriteData(const c4d::CustomDataType* data, c4d::HyperFile* hf) override {
        return hf->WriteReal(static_cast<const Number*>(data)->v);
    }
    c4d::Bool ReadData(c4d::CustomDataType* data, c4d::HyperFile* hf, c4d::Long level) override {
        levels.push_back(level);
        if (level == 2) return true;
        return hf->ReadReal(&static_cast<Number*>(data)->v);
    }
    const char* GetResourceSym() override { return "NUMBER"; }

    bool failAlloc = false;
    long live = 0;
    std::vector<c4d::Long> levels;

private:
    c4d::Long id_;
};

inline Number number(double v) {
    Number n;
    n.v = v;
    return n;
}

// A value of `type` holding v.
inline c4d::GeData numberValue(NumberType& type, double v) {
    c4d::GeData d;
    d.SetCustomDataType(&type, number(v));
    return d;
}

inline double numberIn(const c4d::GeData& d, c4d::Long type = 4242) {
    const auto* n = static_cast<const Number*>(d.GetCustomDataType(type));
    return n ? n->v : -1.0;
}
