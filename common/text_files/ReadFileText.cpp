/*
 * Picks the decoder for what is left of a file: the byte count from the current position and the
 * first two bytes decide between UTF-16LE and Windows-1252.
 */
#include "common/text_files/ReadFileText.h"

#include "common/text_files/Utf16Bytes.h"
#include "common/text_files/Windows1252.h"

namespace tess {

namespace {

// Never more than the platform's largest signed size, whatever the file
// reports; memory stays proportional to what is actually there.
constexpr uint32_t max_text_bytes = 2147483647u;

}  // namespace

std::u16string read_file_text(ByteInput& file) {
    uint32_t size = file.size();
    uint32_t position = file.tell();
    uint32_t n = size > position ? size - position : 0;
    if (n > max_text_bytes) {
        n = max_text_bytes;
    }
    // An odd count cannot be whole UTF-16 units, so no mark is looked for; the text is whatever
    // bytes arrived, cut to the count read.
    if (n % 2 == 1 || n < 2) {
        std::string bytes(n, '\0');
        uint32_t got = n == 0 ? 0 : file.read(bytes.data(), n);
        bytes.resize(got);
        return decode_windows_1252(bytes);
    }
    unsigned char mark[2];
    if (file.read(mark, 2) < 2) {
        return {};
    }
    std::string rest(n - 2, '\0');
    if (!rest.empty() && file.read(rest.data(), n - 2) != n - 2) {
        return {};
    }
    if (mark[0] == 0xFF && mark[1] == 0xFE) {
        return utf16le_text(rest);
    }
    std::u16string text;
    text.reserve(n);
    // Without the mark the two bytes already read are text, so they go in front of the rest.
    text += decode_windows_1252(mark[0]);
    text += decode_windows_1252(mark[1]);
    text += decode_windows_1252(rest);
    return text;
}

}  // namespace tess
