// The reader of every .ini, .lay and .lng file: a flat table from key to
// text value, no sections, no types.
//
// Syntax, one entry a line: the key is a run of non-blank characters (blank
// as the platform classifies white space); "key value", "key=value" and
// "key=" are the three forms. A blank right after an attached "=" belongs
// to the value; otherwise the value starts at the next non-blank character,
// on a later line if need be, and runs to the end of its line, trailing
// blanks included. A key starting with "//" makes the line a comment. Keys
// are case-sensitive and a later entry replaces an earlier one.
#pragma once

#include <map>
#include <string>

namespace tess {

class KeyValueFile {
  public:
    KeyValueFile() = default;
    // Loads path at once; a missing file leaves the table empty.
    explicit KeyValueFile(const std::u16string& path) { load(path); }
    virtual ~KeyValueFile() = default;

    // Replaces the table with the file's entries. False, with the table
    // unchanged, when the file cannot be opened for reading; false, with the
    // table empty and a line in the log, when the file is larger than 4 MiB.
    bool load(const std::u16string& path);
    // Parses text as a file's content into the table (entries are added).
    void parse(const std::u16string& text);

    bool get(const std::u16string& key, std::u16string& out) const;
    std::u16string get(const std::u16string& key, const std::u16string& fallback) const;

    // Ordinal order: code unit by code unit, a proper prefix first.
    std::map<std::u16string, std::u16string> table;
    // The path of the last file loaded.
    std::u16string file_name;
};

}  // namespace tess
