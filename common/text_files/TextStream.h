// The wide-text output stream: the log and the settings writers are kinds
// of it. Only the range write and flush are the stream's own; the rest are
// conveniences that format and forward, and return the stream so writes
// chain: get_log().write(u"took ").write(seconds).write(u"\n").
#pragma once

#include <concepts>
#include <string>
#include <type_traits>

namespace tess {

class TextStream {
  public:
    virtual ~TextStream() = default;
    // Writes the code units [first, last).
    virtual TextStream& write(const char16_t* first, const char16_t* last) = 0;
    virtual void flush() = 0;

    // A NUL-terminated wide string; null writes nothing.
    TextStream& write(const char16_t* text);
    TextStream& write(const std::u16string& text);
    // Narrow text in the ANSI code page.
    TextStream& write(const char* text);
    // An integer in decimal, as "%d" writes it.
    template <typename Integer>
    requires std::integral<Integer> &&
        (!std::same_as<Integer, bool>)&&(!std::same_as<Integer, char>)&&(
            !std::same_as<
                Integer,
                char16_t>)&&(!std::same_as<Integer,
                                           char8_t>)&&(!std::same_as<Integer,
                                                                     char32_t>)&&(!std::
                                                                                      same_as<
                                                                                          Integer,
                                                                                          wchar_t>)
            TextStream& write(Integer value) {
        return write_integer(std::is_signed_v<Integer>, static_cast<long long>(value),
                             static_cast<unsigned long long>(value));
    }
    // A real number with six decimals, as "%f" writes it.
    TextStream& write(double value);

  private:
    TextStream& write_integer(bool is_signed, long long value, unsigned long long magnitude);
};

}  // namespace tess
