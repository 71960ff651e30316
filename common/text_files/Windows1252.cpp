#include "common/text_files/Windows1252.h"

namespace tess {

namespace {

// 0x80-0x9F are the only bytes that differ from Latin-1. The five bytes the
// code page leaves undefined (81, 8D, 8F, 90, 9D) map to the C1 control of
// the same value, as the platform's conversion does.
constexpr char16_t high_controls[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88-8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98-9F
};

}  // namespace

char16_t decode_windows_1252(unsigned char byte) {
    if (byte >= 0x80 && byte <= 0x9F) {
        return high_controls[byte - 0x80];
    }
    return byte;
}

std::u16string decode_windows_1252(std::string_view bytes) {
    std::u16string out(bytes.size(), u'\0');
    for (size_t i = 0; i < bytes.size(); ++i) {
        out[i] = decode_windows_1252(static_cast<unsigned char>(bytes[i]));
    }
    return out;
}

}  // namespace tess
