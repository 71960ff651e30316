// The visitor that keeps every path it is shown, in the order shown.
#pragma once

#include <string>
#include <vector>

#include "common/paths/FileVisitor.h"

namespace tess {

class FileCollector : public FileVisitor {
  public:
    bool on_file(const std::u16string& path) override {
        files.push_back(path);
        return true;
    }
    bool on_folder(const std::u16string& path) override {
        folders.push_back(path);
        return true;
    }

    std::vector<std::u16string> files;
    std::vector<std::u16string> folders;
};

}  // namespace tess
