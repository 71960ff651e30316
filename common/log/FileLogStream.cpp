/*
 * Wraps the base writer's write and flush in one critical section, so each call finishes before
 * another thread's begins.
 */
#include "common/log/FileLogStream.h"

namespace tess {

FileLogStream::FileLogStream(const std::u16string& path) : TextFileWriter(path) {
    InitializeCriticalSection(&lock_);
}

FileLogStream::~FileLogStream() {
    // No thread may still be writing here: the lock goes first, and the base destructor runs after
    // it.
    DeleteCriticalSection(&lock_);
}

TextStream& FileLogStream::write(const char16_t* first, const char16_t* last) {
    EnterCriticalSection(&lock_);
    TextFileWriter::write(first, last);
    LeaveCriticalSection(&lock_);
    return *this;
}

void FileLogStream::flush() {
    EnterCriticalSection(&lock_);
    TextFileWriter::flush();
    LeaveCriticalSection(&lock_);
}

}  // namespace tess
