#include "foundation/EdgeTable.h"

#include <algorithm>
#include <iostream>
#include <new>

namespace sylvo {

bool EdgeTable::allocate(size_t capacity) {
    records_.reset(new (std::nothrow) EdgeRecord[capacity]);
    capacity_ = records_ ? capacity : 0;
    count_ = 0;
    scanFrom_ = 0;
    if (!records_) {
        std::cerr << "AllocateEdges: no room!" << std::endl;
        return false;
    }
    return true;
}

int32_t EdgeTable::findEdge(int32_t a, int32_t b) const {
    const int32_t lo = std::min(a, b), hi = std::max(a, b);
    for (size_t i = 0; i < count_; ++i) {
        if (records_[i].lower == lo && records_[i].upper == hi) return static_cast<int32_t>(i);
    }
    return -1;
}

int32_t EdgeTable::addEdge(int32_t a, int32_t b, int32_t triangle) {
    int32_t index = findEdge(a, b);
    if (index < 0) {
        if (count_ >= capacity_) {
            std::cerr << "Too many Edges!" << std::endl;
            return -1;
        }
        index = static_cast<int32_t>(count_++);
        records_[index] = EdgeRecord{std::min(a, b), std::max(a, b), -1, -1, 0};
    }
    EdgeRecord& record = records_[index];
    if (a < b) {
        record.first = triangle;
    } else {
        record.second = triangle;
    }
    record.suspect = 1;
    noteSuspect(static_cast<size_t>(index));
    return index;
}

void EdgeTable::deleteEdge(int32_t a, int32_t b) {
    const int32_t index = findEdge(a, b);
    if (index < 0) {
        std::cerr << "DeleteEdge: WARNING - attempt to Delete unknown edge" << std::endl;
        return;
    }
    records_[index] = records_[--count_];
    if (static_cast<size_t>(index) < count_ && records_[index].suspect) {
        noteSuspect(static_cast<size_t>(index));
    }
}

void EdgeTable::markSuspect(int32_t a, int32_t b, bool suspect) {
    const int32_t index = findEdge(a, b);
    if (index < 0) {
        std::cerr << "DeleteEdge: WARNING - attempt to MarkSuspect unknown edge" << std::endl;
        return;
    }
    records_[index].suspect = suspect ? 1 : 0;
    if (suspect) noteSuspect(static_cast<size_t>(index));
}

int32_t EdgeTable::nextSuspect() {
    for (size_t i = scanFrom_; i < count_; ++i) {
        EdgeRecord& record = records_[i];
        if (!record.suspect) continue;
        record.suspect = 0;
        if (record.first == -1 || record.second == -1) continue;
        scanFrom_ = i;
        return static_cast<int32_t>(i);
    }
    scanFrom_ = count_;
    return -1;
}

void EdgeTable::noteSuspect(size_t index) { scanFrom_ = std::min(scanFrom_, index); }

}  // namespace sylvo
