#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Text helpers of the classic file reader. None of them reports an error:
// text that does not have the expected shape gives an empty or zero result.
namespace sylvo {

// Returns the text before the first `separator`, untrimmed, and replaces
// `source` by the trimmed text after it. Without a separator the whole
// source is returned and the source is left empty.
std::string splitFirst(std::string& source, char separator);
// splitFirst over a view: the answer and the new `source` view the same text.
std::string_view splitFirstView(std::string_view& source, char separator);

// Returns the text between the first two double quotes and replaces `source`
// by the untrimmed text after the second. With fewer than two quotes the
// result is empty and `source` stays as it is. There are no escapes.
std::string unquote(std::string& source);
// unquote over a view.
std::string_view unquoteView(std::string_view& source);

// The text without leading and trailing blanks, tabs, line feeds, vertical
// tabs, form feeds and carriage returns.
std::string trim(std::string_view text);
std::string_view trimView(std::string_view text);

// Returns the text strictly between the first `open` and the first `close`
// after it, and replaces `source` by the untrimmed text after `close`. When
// either is missing the result is empty and `source` stays as it is.
std::string extractBetween(std::string& source, char open, char close);
// extractBetween over a view.
std::string_view extractBetweenView(std::string_view& source, char open, char close);

// A word written "0x" followed by hexadecimal digits; reading stops at the
// first non-digit and the value wraps modulo 2^64. Anything not starting with
// "0x" (lowercase x) or shorter than three characters gives 0.
uint64_t parseHex(std::string_view text);

// An attribute line split at its first blank: the keyword before it and the
// trimmed rest. A line without a blank is all keyword with an empty value.
struct KeywordValue {
    std::string keyword;
    std::string value;
};

KeywordValue splitKeyword(std::string_view line);

}  // namespace sylvo
