/*
 * Walks a folder tree depth first and reports what it finds to a visitor. Each level makes two
 * searches, one for files and one for subfolders, and walk calls itself on a subfolder right after
 * on_folder has accepted it. A false from the visitor travels up through the levels of walk, and
 * enumerate_files drops it.
 */
#include "common/paths/EnumerateFiles.h"

#include <windows.h>

#include "common/paths/ExpandPath.h"
#include "common/paths/Paths.h"

namespace tess {

namespace {

// Closes a search handle whichever way the walk leaves.
class Search {
  public:
    explicit Search(const std::u16string& pattern)
        : handle_(FindFirstFileW(expand_path(pattern).c_str(), &data_)) {}
    ~Search() {
        if (handle_ != INVALID_HANDLE_VALUE) {
            FindClose(handle_);
        }
    }
    Search(const Search&) = delete;
    Search& operator=(const Search&) = delete;

    bool found() const { return handle_ != INVALID_HANDLE_VALUE; }
    const WIN32_FIND_DATAW& entry() const { return data_; }
    // Needs a true found() first, and overwrites the record that entry() refers to.
    bool next() { return FindNextFileW(handle_, &data_) != FALSE; }

  private:
    // Must stay declared before handle_: members are initialised in this order, and a later {}
    // would wipe the first entry that FindFirstFileW has just stored.
    WIN32_FIND_DATAW data_{};
    HANDLE handle_;
};

bool is_folder(const WIN32_FIND_DATAW& entry) {
    return (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// The entry's name, bounded by the record's size even if unterminated.
std::u16string name_of(const WIN32_FIND_DATAW& entry) {
    size_t n = 0;
    while (n < MAX_PATH && entry.cFileName[n] != 0) {
        ++n;
    }
    return std::u16string(entry.cFileName, n);
}

// False when the visitor asked to stop.
bool walk(const std::u16string& folder, const std::u16string& file_pattern,
          const std::u16string& folder_pattern, bool recurse, FileVisitor& visitor) {
    {
        // The inner block closes the file search before subfolders are entered, so a deep walk
        // holds one open search per level, not two.
        Search files(join_path(folder, file_pattern));
        for (bool more = files.found(); more; more = files.next()) {
            if (!is_folder(files.entry()) &&
                !visitor.on_file(join_path(folder, name_of(files.entry())))) {
                return false;
            }
        }
    }
    Search folders(join_path(folder, folder_pattern));
    for (bool more = folders.found(); more; more = folders.next()) {
        std::u16string name = name_of(folders.entry());
        // Entering "." would list the same folder again without end, and ".." would climb out of
        // the tree.
        if (!is_folder(folders.entry()) || name == u"." || name == u"..") {
            continue;
        }
        std::u16string path = join_path(folder, name);
        if (!visitor.on_folder(path)) {
            return false;
        }
        if (recurse && !walk(path, file_pattern, folder_pattern, recurse, visitor)) {
            return false;
        }
    }
    return true;
}

}  // namespace

bool enumerate_files(const std::u16string& folder, const std::u16string& file_pattern,
                     const std::u16string& folder_pattern, bool recurse, FileVisitor& visitor) {
    walk(folder, file_pattern, folder_pattern, recurse, visitor);
    return true;
}

}  // namespace tess
