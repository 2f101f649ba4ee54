#pragma once

#include <charconv>
#include <cstring>
#include <string>

#include "c4d/Types.h"

namespace c4d {

// How a String's characters become bytes and back.
enum STRINGENCODING : Long {
    STRINGENCODING_XBIT = 0,  // one byte per character
    STRINGENCODING_UTF8 = 1,
    // 7-bit text in which a backslash, "u" and four hex digits stand for one character.
    STRINGENCODING_7BITHEX = 3,
};

// The host's text type. This host stores 8-bit characters (Latin-1): bytes
// pass through encoding 0 unchanged; UTF-8 input above U+00FF and broken
// sequences become '?'.
class String {
public:
    String() = default;
    String(const char* text) { SetCString(text); }

    Long GetLength() const { return static_cast<Long>(chars_.size()); }
    Bool Content() const { return !chars_.empty(); }

    // count -1 reads up to the first zero byte; otherwise exactly count bytes.
    void SetCString(const char* text, Long count = -1, STRINGENCODING encoding = STRINGENCODING_XBIT) {
        chars_.clear();
        if (!text) return;
        const size_t n = count < 0 ? std::strlen(text) : static_cast<size_t>(count);
        if (encoding == STRINGENCODING_UTF8) {
            decodeUtf8(text, n);
        } else if (encoding == STRINGENCODING_7BITHEX) {
            decodeEscapes(text, n);
        } else {
            chars_ = std::string(text, n);
        }
    }

    // Bytes the text needs in the encoding, without the closing zero.
    Long GetCStringLen(STRINGENCODING encoding = STRINGENCODING_XBIT) const {
        if (encoding != STRINGENCODING_UTF8) return GetLength();
        Long n = 0;
        for (unsigned char c : chars_) n += c < 0x80 ? 1 : 2;
        return n;
    }

    // Writes at most maxLength - 1 bytes and a closing zero; false when the
    // buffer is missing or too small for the whole text.
    Bool GetCString(char* buffer, Long maxLength, STRINGENCODING encoding = STRINGENCODING_XBIT) const {
        if (!buffer || maxLength <= 0) return false;
        const std::string bytes = encoding == STRINGENCODING_UTF8 ? encodeUtf8() : chars_;
        const size_t room = static_cast<size_t>(maxLength) - 1;
        const size_t n = bytes.size() < room ? bytes.size() : room;
        std::memcpy(buffer, bytes.data(), n);
        buffer[n] = '\0';
        return n == bytes.size();
    }

    // The stored characters, one byte each; the stand-in host reads them here.
    const std::string& Bytes() const { return chars_; }

    // Position of the first occurrence of needle at or after start, or NOTOK.
    Long FindFirst(const String& needle, Long start = 0) const {
        if (start < 0) start = 0;
        const size_t at = chars_.find(needle.chars_, static_cast<size_t>(start));
        return at == std::string::npos ? NOTOK : static_cast<Long>(at);
    }

    String SubStr(Long start, Long count) const {
        String out;
        if (start < 0 || count <= 0 || start >= GetLength()) return out;
        out.chars_ = chars_.substr(static_cast<size_t>(start), static_cast<size_t>(count));
        return out;
    }

    String& operator+=(const String& o) {
        chars_ += o.chars_;
        return *this;
    }
    String operator+(const String& o) const {
        String out = *this;
        out += o;
        return out;
    }
    Bool operator==(const String& o) const { return chars_ == o.chars_; }
    Bool operator!=(const String& o) const { return chars_ != o.chars_; }
    // Below 0, 0 or above 0 as this string sorts before, with or after o.
    Long Compare(const String& o) const { return chars_ < o.chars_ ? -1 : chars_ == o.chars_ ? 0 : 1; }

private:
    void decodeUtf8(const char* text, size_t n) {
        size_t i = 0;
        while (i < n) {
            const unsigned char c = static_cast<unsigned char>(text[i]);
            size_t len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
            if (len == 0 || i + len > n) {
                chars_ += '?';
                ++i;
                continue;
            }
            unsigned long code = len == 1 ? c : c & (0x7f >> len);
            bool ok = true;
            for (size_t k = 1; k < len; ++k) {
                const unsigned char t = static_cast<unsigned char>(text[i + k]);
                if ((t >> 6) != 2) ok = false;
                code = (code << 6) | (t & 0x3f);
            }
            if (!ok) {
                chars_ += '?';
                ++i;
                continue;
            }
            chars_ += code <= 0xff ? static_cast<char>(code) : '?';
            i += len;
        }
    }

    // A backslash, "u" and four hex digits become that character (above
    // U+00FF '?'); a backslash without them stays as it stands.
    void decodeEscapes(const char* text, size_t n) {
        for (size_t i = 0; i < n; ++i) {
            unsigned code = 0;
            if (text[i] == '\\' && i + 5 < n && text[i + 1] == 'u' &&
                std::from_chars(text + i + 2, text + i + 6, code, 16).ptr == text + i + 6) {
                chars_ += code <= 0xff ? static_cast<char>(code) : '?';
                i += 5;
                continue;
            }
            chars_ += text[i];
        }
    }

    std::string encodeUtf8() const {
        std::string out;
        for (unsigned char c : chars_) {
            if (c < 0x80) {
                out += static_cast<char>(c);
            } else {
                out += static_cast<char>(0xc0 | (c >> 6));
                out += static_cast<char>(0x80 | (c & 0x3f));
            }
        }
        return out;
    }

    std::string chars_;
};

// Decimal text of a 32-bit integer, without the locale.
inline String LongToString(Long value) {
    char buffer[16];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    String out;
    out.SetCString(buffer, static_cast<Long>(result.ptr - buffer));
    return out;
}

// The host's default text of a real: no locale, at most three decimals,
// trailing zeros and a trailing point dropped ("0.5", "90", "-1.234"). A
// value that rounds to zero is "0", without a sign.
inline String RealToString(Real value) {
    char buffer[400];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 3);
    std::string text(buffer, result.ec == std::errc() ? result.ptr : buffer);
    if (text.find('.') != std::string::npos) {
        while (text.back() == '0') text.pop_back();
        if (text.back() == '.') text.pop_back();
    }
    if (text == "-0") text = "0";
    String out;
    out.SetCString(text.data(), static_cast<Long>(text.size()));
    return out;
}

}  // namespace c4d
