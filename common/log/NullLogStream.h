// The log stream while logging is off: takes everything, keeps nothing.
#pragma once

#include "common/text_files/TextStream.h"

namespace tess {

class NullLogStream : public TextStream {
  public:
    using TextStream::write;
    TextStream& write(const char16_t*, const char16_t*) override { return *this; }
    void flush() override {}
};

}  // namespace tess
