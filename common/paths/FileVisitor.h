// What enumerate_files reports to. Returning false stops the enumeration.
#pragma once

#include <string>

namespace tess {

class FileVisitor {
  public:
    virtual ~FileVisitor() = default;
    virtual bool on_file(const std::u16string& path) = 0;
    virtual bool on_folder(const std::u16string& path) = 0;
};

}  // namespace tess
