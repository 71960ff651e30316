// The log stream while logging is on: a TextFileWriter (so the file starts
// anew with FF FE) whose writes and flushes are serialised, so that lines
// from several threads do not mix within one write.
#pragma once

#include <windows.h>

#include "common/text_files/TextFileWriter.h"

namespace tess {

class FileLogStream : public TextFileWriter {
  public:
    explicit FileLogStream(const std::u16string& path);
    ~FileLogStream() override;

    using TextStream::write;
    TextStream& write(const char16_t* first, const char16_t* last) override;
    void flush() override;

  private:
    CRITICAL_SECTION lock_;
};

}  // namespace tess
