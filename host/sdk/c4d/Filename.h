#pragma once

#include "c4d/String.h"

namespace c4d {

// A path in the file system, '/' separated.
class Filename {
public:
    Filename() = default;
    Filename(const String& path) : path_(path) {}
    Filename(const char* path) : path_(path) {}

    const String& GetString() const { return path_; }
    void SetString(const String& path) { path_ = path; }
    Bool Content() const { return path_.Content(); }

    // The path without its last component ("" when there is none).
    Filename GetDirectory() const {
        const std::string& p = path_.Bytes();
        const size_t slash = p.find_last_of('/');
        if (slash == std::string::npos) return Filename();
        String out;
        out.SetCString(p.data(), static_cast<Long>(slash == 0 ? 1 : slash));
        return Filename(out);
    }

    // The last component.
    Filename GetFile() const {
        const std::string& p = path_.Bytes();
        const size_t slash = p.find_last_of('/');
        if (slash == std::string::npos) return *this;
        String out;
        out.SetCString(p.data() + slash + 1, static_cast<Long>(p.size() - slash - 1));
        return Filename(out);
    }

    // Appends a component with one '/' between.
    Filename operator+(const Filename& component) const {
        if (!path_.Content()) return component;
        if (!component.Content()) return *this;
        const std::string& p = path_.Bytes();
        return Filename(p.back() == '/' ? path_ + component.path_ : path_ + String("/") + component.path_);
    }

    // Whether the last component ends in "." and the suffix, letters
    // compared without case ("tree.SYV" has the suffix "syv").
    Bool CheckSuffix(const String& suffix) const {
        const std::string file = GetFile().GetString().Bytes();
        const std::string& want = suffix.Bytes();
        if (want.empty() || file.size() <= want.size() || file[file.size() - want.size() - 1] != '.') return false;
        for (size_t i = 0; i < want.size(); ++i) {
            if (lower(file[file.size() - want.size() + i]) != lower(want[i])) return false;
        }
        return true;
    }

    Bool operator==(const Filename& o) const { return path_ == o.path_; }

private:
    // ASCII letters only, without the locale.
    static char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

    String path_;
};

}  // namespace c4d
