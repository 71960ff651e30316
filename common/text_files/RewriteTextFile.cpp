#include "common/text_files/RewriteTextFile.h"

#include <windows.h>

#include "common/paths/ExpandPath.h"
#include "common/paths/LetterCase.h"
#include "common/paths/Paths.h"
#include "common/text_files/File.h"
#include "common/text_files/Utf16Bytes.h"

namespace tess {

namespace {

constexpr char16_t temp_suffix[] = u".tmp";

// "NAME." + decimal process id + ".tmp" beside the target.
std::u16string temp_name(const std::u16string& name, DWORD pid) {
    std::u16string digits;
    do {
        digits.insert(digits.begin(), static_cast<char16_t>(u'0' + pid % 10));
        pid /= 10;
    } while (pid != 0);
    return name + u"." + digits + temp_suffix;
}

// True for "NAME.<digits>.tmp", in any letter case as the platform's file
// names go; the exact shape keeps us from deleting anything of the user's.
bool is_temp_of(const std::u16string& entry, const std::u16string& name) {
    const std::u16string suffix = temp_suffix;
    if (entry.size() < name.size() + 1 + 1 + suffix.size()) {
        return false;
    }
    std::u16string head = entry.substr(0, name.size() + 1);
    std::u16string tail = entry.substr(entry.size() - suffix.size());
    if (lower_case(head) != lower_case(name + u".") || lower_case(tail) != suffix) {
        return false;
    }
    for (size_t i = name.size() + 1; i < entry.size() - suffix.size(); ++i) {
        if (entry[i] < u'0' || entry[i] > u'9') {
            return false;
        }
    }
    return true;
}

void remove_leftovers(const std::u16string& folder, const std::u16string& name) {
    std::u16string pattern = join_path(folder, name + u".*" + temp_suffix);
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW(pattern.c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) {
        return;
    }
    do {
        std::u16string entry = found.cFileName;
        if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0 && is_temp_of(entry, name)) {
            // A writer that is still alive and loses its file here finds its
            // move failing and writes again.
            DeleteFileW(join_path(folder, entry).c_str());
        }
    } while (FindNextFileW(search, &found));
    FindClose(search);
}

bool write_all(File& file, const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        size_t chunk = std::min<size_t>(bytes.size() - done, 1u << 20);
        uint32_t wrote = file.write(bytes.data() + done, static_cast<uint32_t>(chunk));
        if (wrote == 0) {
            return false;
        }
        done += wrote;
    }
    return true;
}

// One attempt: temporary file, flush, move. The temporary file is gone
// afterwards whatever happens.
enum class Attempt { Done, Failed, MoveFailed };

Attempt try_rewrite(const std::u16string& target, const std::u16string& temp,
                    const std::string& bytes) {
    {
        File file(temp, FileMode::Write);
        if (!file.is_open()) {
            return Attempt::Failed;
        }
        if (!write_all(file, bytes) || !file.flush()) {
            file.close();
            DeleteFileW(temp.c_str());
            return Attempt::Failed;
        }
    }
    // Write-through makes the new name itself durable, not only the data.
    if (!MoveFileExW(temp.c_str(), target.c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        DeleteFileW(temp.c_str());
        return Attempt::MoveFailed;
    }
    return Attempt::Done;
}

// A move fails when another writer removed our temporary file as a
// leftover between our write and our move; a fresh attempt is then the
// last write, as it should be.
constexpr int max_attempts = 3;

}  // namespace

bool rewrite_text_file(const std::u16string& path, std::u16string_view text) {
    const std::u16string target = expand_path(path);
    const std::u16string folder = strip_trailing_separator(dir_part(target));
    const std::u16string name = file_part(target);
    if (name.empty()) {
        return false;
    }
    remove_leftovers(folder, name);
    const std::u16string temp = join_path(folder, temp_name(name, GetCurrentProcessId()));
    std::string bytes = "\xFF\xFE" + utf16le_bytes(text);
    for (int attempt = 0; attempt < max_attempts; ++attempt) {
        switch (try_rewrite(target, temp, bytes)) {
            case Attempt::Done:
                return true;
            case Attempt::Failed:
                return false;
            case Attempt::MoveFailed:
                break;
        }
    }
    return false;
}

}  // namespace tess
