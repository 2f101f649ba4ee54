/*
 * Cuts the text of classic records into pieces from left to right: each split or extraction
 * shortens its source, so repeated calls walk along a line. The work is done on views; the string
 * forms view their source, copy the piece out and only then change the source. A returned view
 * lives no longer than the text under it.
 */
#include "scene/ClassicText.h"

namespace sylvo {

namespace {

constexpr std::string_view kWhiteSpace = " \t\n\v\f\r";

int hexDigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::string splitFirst(std::string& source, char separator) {
    std::string_view rest = source;
    std::string head(splitFirstView(rest, separator));
    // `rest` points into `source`, so the remainder is copied to a new string before the
    // assignment replaces the buffer.
    source = std::string(rest);
    return head;
}

// With ',' the text "1, 2,3" answers "1" and leaves "2,3". "1," and "1" both leave an empty
// source, so a caller cannot tell them apart.
std::string_view splitFirstView(std::string_view& source, char separator) {
    const size_t at = source.find(separator);
    const std::string_view head = source.substr(0, at);
    source = at == std::string_view::npos ? std::string_view() : trimView(source.substr(at + 1));
    return head;
}

std::string unquote(std::string& source) {
    std::string_view rest = source;
    std::string inner(unquoteView(rest));
    // `rest` is a tail of `source`, so the size difference is the length used up; equal sizes mean
    // no pair was found.
    if (rest.size() != source.size()) source.erase(0, source.size() - rest.size());
    return inner;
}

std::string_view unquoteView(std::string_view& source) { return extractBetweenView(source, '"', '"'); }

std::string trim(std::string_view text) { return std::string(trimView(text)); }

std::string_view trimView(std::string_view text) {
    const size_t begin = text.find_first_not_of(kWhiteSpace);
    if (begin == std::string_view::npos) return {};
    const size_t end = text.find_last_not_of(kWhiteSpace);
    return text.substr(begin, end - begin + 1);
}

std::string extractBetween(std::string& source, char open, char close) {
    std::string_view rest = source;
    std::string inner(extractBetweenView(rest, open, close));
    if (rest.size() != source.size()) source.erase(0, source.size() - rest.size());
    return inner;
}

std::string_view extractBetweenView(std::string_view& source, char open, char close) {
    const size_t first = source.find(open);
    if (first == std::string_view::npos) return {};
    // Starting one past `first` lets open and close be the same character, as unquoteView needs.
    const size_t second = source.find(close, first + 1);
    if (second == std::string_view::npos) return {};
    const std::string_view inner = source.substr(first + 1, second - first - 1);
    source.remove_prefix(second + 1);
    return inner;
}

uint64_t parseHex(std::string_view text) {
    if (text.size() < 3 || text[0] != '0' || text[1] != 'x') return 0;
    uint64_t value = 0;
    for (size_t i = 2; i < text.size(); ++i) {
        const int digit = hexDigitValue(text[i]);
        // "0x1Fz" stops at the z and gives 31.
        if (digit < 0) break;
        value = value * 16u + static_cast<uint64_t>(digit);
    }
    return value;
}

KeywordValue splitKeyword(std::string_view line) {
    KeywordValue split;
    const size_t at = line.find(' ');
    split.keyword = line.substr(0, at);
    if (at != std::string_view::npos) split.value = trim(line.substr(at + 1));
    return split;
}

}  // namespace sylvo
