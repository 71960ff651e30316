// A TextStream into a file that it creates anew: the UTF-16LE mark FF FE,
// then the raw code units, no line-end translation. The file is closed when
// the writer goes. Failures are silent: a file that cannot be created takes
// every write and keeps nothing.
//
// This writes in place, which suits the log. Settings files that another
// program may read at any time are replaced with rewrite_text_file instead.
#pragma once

#include <string>

#include "common/text_files/File.h"
#include "common/text_files/TextStream.h"

namespace tess {

class TextFileWriter : public TextStream {
  public:
    explicit TextFileWriter(const std::u16string& path);

    using TextStream::write;
    TextStream& write(const char16_t* first, const char16_t* last) override;
    void flush() override;

    bool is_open() const { return file_.is_open(); }

  private:
    File file_;
};

}  // namespace tess
