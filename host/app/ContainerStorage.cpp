/*
 * Writes a container to a HyperFile and reads it back, recursing into containers held inside. A
 * container is stored as its id, an entry count, and for each entry an id, a kind and a payload
 * that depends on the kind. writeValue and ContainerReader::value must therefore agree on the
 * kinds and on the order of fields. Custom data sits in a frame of its own, so a type the host
 * lacks can be stepped over and noted in the recorder.
 */
#include "ContainerStorage.h"

#include <string>
#include <vector>

#include "Host.h"

namespace host {

namespace {

using c4d::HyperFile;
using c4d::Long;
using c4d::Real;

// Deeper nesting is taken for a damaged stream.
constexpr int kMaxNesting = 64;

void writeVector(HyperFile& hf, const c4d::Vector& v) {
    hf.WriteReal(v.x);
    hf.WriteReal(v.y);
    hf.WriteReal(v.z);
}

// The type writes into a separate frame, stored as one memory block behind the type id and level.
// The frame goes out even when WriteData fails, which keeps later entries in step; the failure is
// only returned. The level is stored because ReadData is later given this one.
bool writeCustom(const Host& host, const c4d::GeData& value, HyperFile& hf) {
    c4d::CustomDataTypeClass* type = value.GetCustomDataTypeClass();
    const Long id = value.GetType();
    HyperFile frame;
    const bool written = type->WriteData(value.GetCustomDataType(id), &frame);
    hf.WriteLong(id);
    hf.WriteLong(host.dataTypeLevel(id));
    hf.WriteMemory(frame.GetBytes().data(), frame.GetBytes().size());
    return written;
}

bool writeValue(const Host& host, const c4d::GeData& value, HyperFile& hf) {
    // Custom types have ids of their own, so they share one kind here and writeCustom stores the
    // actual id.
    Long kind = value.GetCustomDataTypeClass() ? c4d::DA_CUSTOMDATATYPE : value.GetType();
    // A link names a node of this session only: it is stored as an empty
    // value, and reads back as one.
    if (kind == c4d::DA_ALIASLINK) kind = c4d::DA_NIL;
    hf.WriteLong(kind);
    switch (kind) {
        case c4d::DA_LONG: return hf.WriteLong(value.GetLong());
        case c4d::DA_REAL: return hf.WriteReal(value.GetReal());
        case c4d::DA_VECTOR: writeVector(hf, value.GetVector()); return true;
        case c4d::DA_MATRIX: {
            const c4d::Matrix m = value.GetMatrix();
            // Twelve reals, offset first; the reader takes them in this same order.
            for (const c4d::Vector& v : {m.off, m.v1, m.v2, m.v3}) writeVector(hf, v);
            return true;
        }
        case c4d::DA_STRING: return hf.WriteString(value.GetString());
        // Stored as a fraction, since 1/30 as a single real would be rounded.
        case c4d::DA_TIME:
            hf.WriteReal(value.GetTime().GetNumerator());
            return hf.WriteReal(value.GetTime().GetDenominator());
        case c4d::DA_CONTAINER: return writeContainer(host, *value.GetContainerInstance(), hf);
        case c4d::DA_CUSTOMDATATYPE: return writeCustom(host, value, hf);
        // A nil entry consists of its kind alone.
        default: return true;
    }
}

class ContainerReader {
public:
    ContainerReader(Host& host, HyperFile& hf) : host_(host), hf_(hf) {}

    // Fills a local container and assigns it at the end, so a stream that breaks off midway leaves
    // out unchanged. The outermost container has depth 0, so 64 levels may nest inside it and the
    // next is refused.
    bool container(c4d::BaseContainer& out, int depth) {
        Long id = 0, count = 0;
        if (depth > kMaxNesting || !hf_.ReadLong(&id) || !hf_.ReadLong(&count) || count < 0) return false;
        c4d::BaseContainer read(id);
        for (Long i = 0; i < count; ++i) {
            Long entry = 0;
            if (!hf_.ReadLong(&entry) || !value(read, entry, depth)) return false;
        }
        out = read;
        return true;
    }

private:
    bool real(Real& v) { return hf_.ReadReal(&v); }
    bool vector(c4d::Vector& v) { return real(v.x) && real(v.y) && real(v.z); }

    bool value(c4d::BaseContainer& into, Long id, int depth) {
        Long kind = 0;
        if (!hf_.ReadLong(&kind)) return false;
        switch (kind) {
            case c4d::DA_NIL: into.SetData(id, c4d::GeData()); return true;
            case c4d::DA_LONG: {
                Long v = 0;
                if (!hf_.ReadLong(&v)) return false;
                into.SetLong(id, v);
                return true;
            }
            case c4d::DA_REAL: {
                Real v = 0.0;
                if (!real(v)) return false;
                into.SetReal(id, v);
                return true;
            }
            case c4d::DA_VECTOR: {
                c4d::Vector v;
                if (!vector(v)) return false;
                into.SetVector(id, v);
                return true;
            }
            case c4d::DA_MATRIX: {
                c4d::Matrix m;
                if (!vector(m.off) || !vector(m.v1) || !vector(m.v2) || !vector(m.v3)) return false;
                into.SetMatrix(id, m);
                return true;
            }
            case c4d::DA_STRING: {
                c4d::String v;
                if (!hf_.ReadString(&v)) return false;
                into.SetString(id, v);
                return true;
            }
            case c4d::DA_TIME: {
                Real n = 0.0, d = 0.0;
                if (!real(n) || !real(d)) return false;
                into.SetTime(id, c4d::BaseTime(n, d));
                return true;
            }
            case c4d::DA_CONTAINER: {
                c4d::BaseContainer inner;
                if (!container(inner, depth + 1)) return false;
                into.SetContainer(id, inner);
                return true;
            }
            case c4d::DA_CUSTOMDATATYPE: return custom(into, id);
            // The payload length of an unknown kind is unknown too, so there is no point to resume
            // from and the whole read fails.
            default: return false;
        }
    }

    // False only when the three stored fields cannot be read. Once the frame is in memory the
    // stream stands at the next entry, so a value that cannot be restored costs that entry alone.
    bool custom(c4d::BaseContainer& into, Long id) {
        Long type = 0, level = 0;
        std::vector<uint8_t> bytes;
        if (!hf_.ReadLong(&type) || !hf_.ReadLong(&level) || !hf_.ReadMemory(&bytes)) return false;
        const std::string skipped = std::to_string(id) + " type " + std::to_string(type);
        c4d::CustomDataTypeClass* cls = host_.dataType(type);
        if (!cls) {
            host_.recorder.skippedValues.push_back(skipped);
            return true;
        }
        c4d::CustomDataType* data = cls->AllocData();
        HyperFile frame(bytes.data(), bytes.size());
        c4d::GeData value;
        if (data && cls->ReadData(data, &frame, level) && value.SetCustomDataType(cls, *data)) {
            into.SetData(id, value);
        } else {
            host_.recorder.skippedValues.push_back(skipped + (data ? " unreadable" : " not made"));
        }
        // The instance is only needed for reading, so it is freed whether or not the value was
        // accepted.
        if (data) cls->FreeData(data);
        return true;
    }

    Host& host_;
    HyperFile& hf_;
};

}  // namespace

bool writeContainer(const Host& host, const c4d::BaseContainer& container, HyperFile& hf) {
    // The count precedes the entries in the stream, so the indices are walked once beforehand to
    // find it.
    Long count = 0;
    while (container.GetIndexId(count) != c4d::NOTOK) ++count;
    hf.WriteLong(container.GetId());
    hf.WriteLong(count);
    bool ok = true;
    for (Long i = 0; i < count; ++i) {
        const Long id = container.GetIndexId(i);
        hf.WriteLong(id);
        // writeValue stands before ok so that it still runs after a failure; otherwise fewer
        // values would follow than the count promises.
        ok = writeValue(host, *container.GetDataPointer(id), hf) && ok;
    }
    return ok;
}

bool readContainer(Host& host, HyperFile& hf, c4d::BaseContainer& out) {
    return ContainerReader(host, hf).container(out, 0);
}

}  // namespace host
