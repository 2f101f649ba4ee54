#pragma once

#include <utility>
#include <variant>

#include "c4d/BaseTime.h"
#include "c4d/CustomDataTypeClass.h"
#include "c4d/HostApi.h"
#include "c4d/Ids.h"
#include "c4d/Matrix.h"
#include "c4d/String.h"

namespace c4d {

class BaseContainer;
class BaseDocument;
class BaseList2D;

// A link to a node, held by the node's identity: the host resolves it to the
// node while it lives, and to null once it is freed. 0 links nothing.
struct LinkValue {
    LLong serial = 0;
    bool operator==(const LinkValue&) const = default;
};

// The registered class of a custom data type, found through the host table;
// null for an unknown type and while there is no table. Plug-in code only:
// the host finds classes in its registry.
inline CustomDataTypeClass* FindCustomDataTypeClass(Long type) {
    const HostApi* t = hostTable();
    return t ? t->findCustomDataType(t->context, type) : nullptr;
}

// A value of a custom data type together with its class. Made as a copy of
// a source value (AllocData, then CopyData); a copy is made the same way;
// destruction calls FreeData. When the class cannot make the value, data()
// is null.
class CustomValue {
public:
    CustomValue(CustomDataTypeClass* type, const CustomDataType* source) : type_(type), id_(type->GetId()) {
        data_ = type_->AllocData();
        if (data_ && !type_->CopyData(source, data_, nullptr)) {
            type_->FreeData(data_);
            data_ = nullptr;
        }
    }
    CustomValue(const CustomValue& o) : CustomValue(o.type_, o.data_) {}
    CustomValue(CustomValue&& o) noexcept : type_(o.type_), id_(o.id_), data_(std::exchange(o.data_, nullptr)) {}
    CustomValue& operator=(const CustomValue& o) {
        if (this != &o) *this = CustomValue(o);
        return *this;
    }
    CustomValue& operator=(CustomValue&& o) noexcept {
        std::swap(type_, o.type_);
        std::swap(id_, o.id_);
        std::swap(data_, o.data_);
        return *this;
    }
    ~CustomValue() {
        if (data_) type_->FreeData(data_);
    }

    CustomDataTypeClass* type() const { return type_; }
    Long id() const { return id_; }
    CustomDataType* data() const { return data_; }
    // Equal when of one type and the class's Compare answers 0.
    bool operator==(const CustomValue& o) const { return id_ == o.id_ && type_->Compare(data_, o.data_) == 0; }

private:
    CustomDataTypeClass* type_;
    Long id_;
    CustomDataType* data_ = nullptr;
};

// A container held by a GeData (defined with BaseContainer).
class ContainerValue {
public:
    explicit ContainerValue(const BaseContainer& c);
    ContainerValue(const ContainerValue& o);
    ContainerValue(ContainerValue&& o) noexcept : c_(std::exchange(o.c_, nullptr)) {}
    ContainerValue& operator=(const ContainerValue& o);
    ContainerValue& operator=(ContainerValue&& o) noexcept {
        std::swap(c_, o.c_);
        return *this;
    }
    ~ContainerValue();
    BaseContainer* get() const { return c_; }
    bool operator==(const ContainerValue& o) const;

private:
    BaseContainer* c_;
};

// One value of a container or a parameter. A Bool is held as a Long;
// reading a Long as a Real (or back) converts, any other mismatch reads the
// type's neutral value. A custom value is held with its class and copied
// through it; a copy that the class cannot make leaves the copy empty.
class GeData {
public:
    GeData() = default;
    GeData(Long v) : value_(v) {}
    GeData(Real v) : value_(v) {}
    GeData(const Vector& v) : value_(v) {}
    GeData(const Matrix& v) : value_(v) {}
    GeData(const String& v) : value_(v) {}
    GeData(const BaseTime& v) : value_(v) {}
    GeData(const BaseContainer& v);
    GeData(const LinkValue& v) : value_(v) {}
    GeData(const GeData& o) : value_(o.value_) { dropFailedCopy(); }
    GeData(GeData&&) noexcept = default;
    GeData& operator=(const GeData& o) {
        if (this != &o) {
            value_ = o.value_;
            dropFailedCopy();
        }
        return *this;
    }
    GeData& operator=(GeData&&) noexcept = default;

    // DA_* for the host's types, the type id for a custom value.
    Long GetType() const {
        switch (value_.index()) {
            case 1: return DA_LONG;
            case 2: return DA_REAL;
            case 3: return DA_VECTOR;
            case 4: return DA_MATRIX;
            case 5: return DA_STRING;
            case 6: return DA_TIME;
            case 7: return DA_CONTAINER;
            case 8: return std::get<CustomValue>(value_).id();
            case 9: return DA_ALIASLINK;
            default: return DA_NIL;
        }
    }

    void SetLong(Long v) { value_ = v; }
    void SetReal(Real v) { value_ = v; }
    void SetVector(const Vector& v) { value_ = v; }
    void SetMatrix(const Matrix& v) { value_ = v; }
    void SetString(const String& v) { value_ = v; }
    void SetTime(const BaseTime& v) { value_ = v; }
    void SetContainer(const BaseContainer& v);
    // A link to the node (null links nothing). Defined with BaseList2D.
    void SetBaseList2D(BaseList2D* node);

    // Holds a copy of `data` made by `type`. A null class, or a class that
    // cannot make the copy, stores nothing and answers false.
    Bool SetCustomDataType(CustomDataTypeClass* type, const CustomDataType& data) {
        if (!type) return false;
        CustomValue v(type, &data);
        if (!v.data()) return false;
        value_ = std::move(v);
        return true;
    }
    // The same with the class registered for `type` (plug-in code).
    Bool SetCustomDataType(Long type, const CustomDataType& data) {
        return SetCustomDataType(FindCustomDataTypeClass(type), data);
    }
    // The held value when it is of `type`, else null.
    CustomDataType* GetCustomDataType(Long type) const {
        const CustomValue* v = std::get_if<CustomValue>(&value_);
        return v && v->id() == type ? v->data() : nullptr;
    }
    // The class of the held custom value, null for other values.
    CustomDataTypeClass* GetCustomDataTypeClass() const {
        const CustomValue* v = std::get_if<CustomValue>(&value_);
        return v ? v->type() : nullptr;
    }

    // The linked node while it lives and is an instance of `instanceof` (0:
    // any type), else null; links resolve in whichever document holds the
    // node. Defined with BaseList2D.
    BaseList2D* GetLink(const BaseDocument* doc, Long instanceof = 0) const;
    LinkValue GetLinkValue() const { return get<LinkValue>(); }

    Bool GetBool() const { return GetLong() != 0; }
    Long GetLong() const {
        if (auto* v = std::get_if<Long>(&value_)) return *v;
        if (auto* r = std::get_if<Real>(&value_)) return clampToLong(*r);
        return 0;
    }
    Real GetReal() const {
        if (auto* v = std::get_if<Real>(&value_)) return *v;
        if (auto* l = std::get_if<Long>(&value_)) return static_cast<Real>(*l);
        return 0.0;
    }
    Vector GetVector() const { return get<Vector>(); }
    Matrix GetMatrix() const { return get<Matrix>(); }
    String GetString() const { return get<String>(); }
    BaseTime GetTime() const { return get<BaseTime>(); }
    // The held container (an empty one for other values).
    BaseContainer GetContainer() const;
    // The held container itself, null for other values.
    BaseContainer* GetContainerInstance() const {
        const ContainerValue* v = std::get_if<ContainerValue>(&value_);
        return v ? v->get() : nullptr;
    }

    Bool operator==(const GeData& o) const { return value_ == o.value_; }
    Bool operator!=(const GeData& o) const { return !(value_ == o.value_); }

private:
    template <class T>
    T get() const {
        if (auto* v = std::get_if<T>(&value_)) return *v;
        return T();
    }
    void dropFailedCopy() {
        const CustomValue* v = std::get_if<CustomValue>(&value_);
        if (v && !v->data()) value_ = std::monostate();
    }
    // Truncates toward zero; NaN reads 0, values beyond the range its end.
    static Long clampToLong(Real r) {
        if (r != r) return 0;
        if (r <= -2147483648.0) return -2147483647 - 1;
        if (r >= 2147483647.0) return 2147483647;
        return static_cast<Long>(r);
    }

    std::variant<std::monostate, Long, Real, Vector, Matrix, String, BaseTime, ContainerValue, CustomValue,
                 LinkValue>
        value_;
};

}  // namespace c4d

// GeData's container members are defined there.
#include "c4d/BaseContainer.h"
