#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <limits>
#include <type_traits>
#include <utility>

namespace sylvo {

// Letter -> value for the expression variables; an absent letter reads 0.0.
// A flat table over the 256 letters with a bit for each letter present; an
// absent letter's entry holds 0.0, so a read is one load, and a copy is one
// block copy without allocation. Letters are visited in ascending order of char, as in an
// ordered map.
class VariableMap {
public:
    using value_type = std::pair<char, double>;

    VariableMap() = default;
    VariableMap(std::initializer_list<value_type> entries) {
        for (const value_type& e : entries) emplace(e.first, e.second);
    }

    // The letter's value, 0.0 when absent.
    double get(char letter) const { return values_[rank(letter)]; }
    bool contains(char letter) const { return has(rank(letter)); }
    size_t count(char letter) const { return contains(letter) ? 1 : 0; }

    // The letter's entry, made with 0.0 when absent.
    double& operator[](char letter) {
        const unsigned k = rank(letter);
        mark(k);
        return values_[k];
    }
    // Sets the letter when it is absent; true when it was.
    bool emplace(char letter, double value) {
        const unsigned k = rank(letter);
        if (has(k)) return false;
        mark(k);
        values_[k] = value;
        return true;
    }
    void set(char letter, double value) {
        const unsigned k = rank(letter);
        mark(k);
        values_[k] = value;
    }
    size_t erase(char letter) {
        const unsigned k = rank(letter);
        if (!has(k)) return 0;
        present_[k / 64] &= ~(uint64_t{1} << (k % 64));
        values_[k] = 0.0;
        return 1;
    }
    void clear() { *this = VariableMap(); }

    size_t size() const {
        size_t n = 0;
        for (uint64_t word : present_) n += static_cast<size_t>(std::popcount(word));
        return n;
    }
    bool empty() const { return size() == 0; }

    bool operator==(const VariableMap& other) const {
        for (unsigned w = 0; w < 4; ++w) {
            if (present_[w] != other.present_[w]) return false;
        }
        for (const_iterator a = begin(), b = other.begin(); a != end(); ++a, ++b) {
            if ((*a).second != (*b).second) return false;
        }
        return true;
    }

    // Visits the letters present in ascending order, as (letter, value) pairs.
    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = VariableMap::value_type;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = value_type;

        const_iterator() = default;
        value_type operator*() const { return {letterOf(k_), map_->values_[k_]}; }
        const_iterator& operator++() {
            k_ = map_->nextFrom(k_ + 1);
            return *this;
        }
        const_iterator operator++(int) {
            const_iterator before = *this;
            ++*this;
            return before;
        }
        bool operator==(const const_iterator& o) const { return k_ == o.k_; }

    private:
        friend class VariableMap;
        const_iterator(const VariableMap* map, unsigned k) : map_(map), k_(k) {}
        const VariableMap* map_ = nullptr;
        unsigned k_ = 256;
    };

    const_iterator begin() const { return {this, nextFrom(0)}; }
    const_iterator end() const { return {this, 256}; }

private:
    // Table positions in ascending order of char: a signed char's -128 comes first.
    static constexpr unsigned kOffset = std::is_signed_v<char> ? 128u : 0u;
    static unsigned rank(char letter) {
        return (static_cast<unsigned>(static_cast<unsigned char>(letter)) + kOffset) & 255u;
    }
    static char letterOf(unsigned k) { return static_cast<char>(static_cast<unsigned char>((k + kOffset) & 255u)); }

    bool has(unsigned k) const { return (present_[k / 64] >> (k % 64)) & 1u; }
    void mark(unsigned k) { present_[k / 64] |= uint64_t{1} << (k % 64); }

    // The first position at or after k that holds a letter, or 256.
    unsigned nextFrom(unsigned k) const {
        while (k < 256) {
            const uint64_t word = present_[k / 64] >> (k % 64);
            if (word != 0) return k + static_cast<unsigned>(std::countr_zero(word));
            k = (k / 64 + 1) * 64;
        }
        return 256;
    }

    uint64_t present_[4] = {0, 0, 0, 0};
    // The letters' values; an absent letter's entry holds 0.0, so reads need no bit test.
    double values_[256] = {};
};

}  // namespace sylvo
