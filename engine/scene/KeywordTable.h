#pragma once

#include <cstddef>
#include <string_view>

namespace sylvo {

// One keyword of a record reader and the field of the record it fills.
template <class Record, class Field>
struct KeywordField {
    std::string_view keyword;
    Field Record::*field;
};

// The field that `keyword` fills in `record` by `table`, or null.
template <class Record, class Field, std::size_t N>
Field* fieldFor(Record& record, const KeywordField<Record, Field> (&table)[N], std::string_view keyword) {
    for (const KeywordField<Record, Field>& entry : table) {
        if (entry.keyword == keyword) return &(record.*entry.field);
    }
    return nullptr;
}

}  // namespace sylvo
