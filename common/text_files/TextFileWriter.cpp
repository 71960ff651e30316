/*
 * Turns code units into little-endian bytes and passes them to a File opened in Write mode; the
 * constructor puts the mark in first, so it precedes the text.
 */
#include "common/text_files/TextFileWriter.h"

#include "common/text_files/Utf16Bytes.h"

namespace tess {

TextFileWriter::TextFileWriter(const std::u16string& path) : file_(path, FileMode::Write) {
    if (file_.is_open() && file_.size() == 0) {
        static const unsigned char mark[2] = {0xFF, 0xFE};
        file_.write(mark, sizeof mark);
    }
}

TextStream& TextFileWriter::write(const char16_t* first, const char16_t* last) {
    // A null or empty range returns before the subtraction, so the length below is positive.
    if (first == nullptr || last <= first) {
        return *this;
    }
    std::string bytes =
        utf16le_bytes(std::u16string_view(first, static_cast<size_t>(last - first)));
    // Anything past 4 GiB would not fit one call; a line never comes near.
    if (bytes.size() <= 0xFFFFFFFFu) {
        file_.write(bytes.data(), static_cast<uint32_t>(bytes.size()));
    }
    return *this;
}

void TextFileWriter::flush() {
    file_.flush();
}

}  // namespace tess
