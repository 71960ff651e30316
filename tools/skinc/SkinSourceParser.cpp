/*
 * Turns the text of a skin into a SkinSource in one pass, line by line, and stops at the first
 * error. A line is cut into tokens, its first token picks the statement, and a word that is no
 * statement of its own is tried as a property of the node opened last. That node is remembered
 * between lines, so the order of lines decides where a property lands. Pictures and fonts are
 * gathered on the way into lists without duplicates, and properties hold indexes into them. A
 * failed parse still returns what was read before the error, so the error has to be looked at
 * first.
 */
#include "tools/skinc/SkinSourceParser.h"

#include <cctype>
#include <charconv>
#include <limits>
#include <string>
#include <vector>

#include "platform/device/Utf.h"

namespace tess::skinc {

namespace {

using skin::PropertyType;

struct Token {
    std::string text;
    bool quoted = false;
};

// Splits one line into blank-separated tokens; "..." is one token with the
// escapes \" \\ \n \t and \uXXXX. A # outside quotes ends the line.
bool tokenize(std::string_view line, std::vector<Token>& out, std::string& error) {
    // A # starts a comment only where a token could begin: a#b stays one token. A quoted token
    // ends at its closing quote even without a blank after it, so "a"b gives the two tokens a and
    // b.
    size_t i = 0;
    while (i < line.size()) {
        char c = line[i];
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
            continue;
        }
        if (c == '#') {
            break;
        }
        Token token;
        if (c == '"') {
            token.quoted = true;
            ++i;
            bool closed = false;
            while (i < line.size()) {
                char d = line[i++];
                if (d == '"') {
                    closed = true;
                    break;
                }
                if (d != '\\') {
                    token.text += d;
                    continue;
                }
                // A backslash at the very end of the line leaves the string open, which is
                // reported below as unterminated.
                if (i >= line.size()) {
                    break;
                }
                char e = line[i++];
                if (e == 'n') {
                    token.text += '\n';
                } else if (e == 't') {
                    token.text += '\t';
                } else if (e == 'u') {
                    unsigned value = 0;
                    if (i + 4 > line.size() ||
                        std::from_chars(line.data() + i, line.data() + i + 4, value, 16).ptr !=
                            line.data() + i + 4) {
                        error = "\\u needs four hex digits";
                        return false;
                    }
                    i += 4;
                    token.text +=
                        platform::to_utf8(std::u16string(1, static_cast<char16_t>(value)));
                } else {
                    // Covers \" and \\, and lets any other character stand for itself: \q gives q.
                    token.text += e;
                }
            }
            if (!closed) {
                error = "unterminated string";
                return false;
            }
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') {
                token.text += line[i++];
            }
        }
        // Pushed even when its text is empty, so "" counts as a value in the arity checks.
        out.push_back(std::move(token));
    }
    return true;
}

// Reads the whole text as one decimal number. An empty text, a leading +, a trailing character as
// in 12px or a number outside the range fails and leaves `value` as it was. The range is checked
// before the cast, so 70000 for a 16-bit field is refused instead of wrapping to 4464; `low` and
// `high` must therefore fit T.
template <class T>
bool number(const std::string& text, T& value, long long low, long long high) {
    long long v = 0;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || ptr != text.data() + text.size() || v < low || v > high) {
        return false;
    }
    value = static_cast<T>(v);
    return true;
}

// Holds the state of a single parse. `run` moves the result out and leaves the line count where it
// ended, so each text needs an object of its own.
class Parser {
  public:
    ParseResult run(std::string_view text) {
        size_t start = 0;
        // Without a final line break, `end` becomes the text's size and `start` goes one past it,
        // which ends the loop. A text that ends in a break gives one more empty line, for which
        // `substr` at the size is still valid.
        while (start <= text.size() && !result_.error) {
            size_t end = text.find('\n', start);
            if (end == std::string_view::npos) {
                end = text.size();
            }
            // Raised before the line is split, so errors from the tokenizer and from the statement
            // both carry the 1-based number.
            ++line_;
            std::vector<Token> tokens;
            std::string error;
            if (!tokenize(text.substr(start, end - start), tokens, error)) {
                fail(error);
            } else if (!tokens.empty()) {
                statement(tokens);
            }
            start = end + 1;
        }
        return std::move(result_);
    }

  private:
    // Records the error and returns normally. `run` stops only before the next line, so the code
    // that calls this must leave its statement by itself; a second error on the same line would be
    // dropped.
    void fail(std::string message) {
        if (!result_.error) {
            result_.error = SkinError{line_, std::move(message)};
        }
    }

    static std::u16string wide(const Token& t) { return platform::from_utf8(t.text); }

    // The wording of a count for messages: 1 and 1 give "1 value", 3 and 4 give "3 to 4 values".
    static std::string values(size_t low, size_t high) {
        std::string out = std::to_string(low);
        if (low != high) {
            out.append(" to ").append(std::to_string(high));
        }
        out.append(high == 1 ? " value" : " values");
        return out;
    }

    // `"what" takes N values, not M`.
    void count_error(const std::string& what, size_t low, size_t high, size_t given) {
        std::string message = "\"";
        message.append(what).append("\" takes ").append(values(low, high));
        message.append(", not ").append(std::to_string(given));
        fail(std::move(message));
    }

    // A statement of `low` to `high` values after its word.
    bool arity(const std::vector<Token>& t, size_t low, size_t high) {
        // The word itself is no value. `run` hands over no empty token list, so the subtraction
        // cannot wrap.
        const size_t given = t.size() - 1;
        if (given < low || given > high) {
            count_error(t[0].text, low, high, given);
            return false;
        }
        return true;
    }

    // A property: its type word, its name, then `low` to `high` values.
    bool property_arity(const std::vector<Token>& t, size_t low, size_t high) {
        // Tested before the count below: with the word alone, `t.size() - 2` would wrap to a huge
        // number and there would be no name to show.
        if (t.size() < 2) {
            fail("\"" + t[0].text + "\" wants a name and " + values(low, high));
            return false;
        }
        const size_t given = t.size() - 2;
        if (given < low || given > high) {
            fail("\"" + t[0].text + " " + t[1].text + "\" takes " + values(low, high) + ", not " +
                 std::to_string(given));
            return false;
        }
        return true;
    }

    // The loader finds a picture by its name and tries the extensions
    // itself, so a name written with one would never be found.
    static bool has_image_extension(const std::string& name) {
        // Only a dot in the last part of the path counts: in art.png/key the slash after it shows
        // that it belongs to a folder. Case is ignored, so Key.PNG is caught, while key.v2 passes
        // as a plain name.
        const size_t dot = name.rfind('.');
        if (dot == std::string::npos || name.find('/', dot) != std::string::npos) {
            return false;
        }
        std::string ext = name.substr(dot + 1);
        for (char& c : ext) {
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
        return ext == "png" || ext == "bmp" || ext == "gif" || ext == "jpg" || ext == "jpeg";
    }

    // Gives the picture's index, adding the name on its first use. The index is the position in
    // the list, so entries may only be appended, and `picture_lines` must grow with it. Names are
    // compared exactly: Key and key are two pictures.
    std::optional<uint32_t> picture_index(const Token& token) {
        if (has_image_extension(token.text)) {
            fail("picture \"" + token.text +
                 "\" is written with its extension; write the name alone (the loader tries "
                 ".png, .bmp, .gif and .jpg itself)");
            return std::nullopt;
        }
        const std::u16string name = wide(token);
        SkinSource& skin = result_.skin;
        for (size_t i = 0; i < skin.pictures.size(); ++i) {
            if (skin.pictures[i] == name) {
                return static_cast<uint32_t>(i);
            }
        }
        skin.pictures.push_back(name);
        skin.picture_lines.push_back(line_);
        return static_cast<uint32_t>(skin.pictures.size() - 1);
    }

    // Shares equal descriptions as `picture_index` does names; two that differ by a single blank
    // are two fonts. A tab can arrive in a quoted token, typed or written as \t.
    std::optional<uint32_t> font_index(const std::u16string& description) {
        if (description.find(u'\t') != std::u16string::npos) {
            fail(
                "a font description separates its fields with blanks; it holds a tab, which the "
                "reader does not take for one");
            return std::nullopt;
        }
        SkinSource& skin = result_.skin;
        for (size_t i = 0; i < skin.fonts.size(); ++i) {
            if (skin.fonts[i] == description) {
                return static_cast<uint32_t>(i);
            }
        }
        skin.fonts.push_back(description);
        skin.font_lines.push_back(line_);
        return static_cast<uint32_t>(skin.fonts.size() - 1);
    }

    // Finds the node that takes the next property: an open kind, else the form's last control once
    // one has begun, else the form itself, and null before any of them. The pointer lasts only
    // until the vector it points into grows, so it is fetched anew for each property.
    NodeSource* current() {
        if (kind_) {
            return kind_;
        }
        if (form_) {
            FormSource& form = result_.skin.forms[*form_];
            return form.controls.empty() || !in_control_ ? static_cast<NodeSource*>(&form)
                                                         : &form.controls.back();
        }
        return nullptr;
    }

    void statement(const std::vector<Token>& t) {
        const std::string& word = t[0].text;
        SkinSource& skin = result_.skin;
        if (word == "skin") {
            if (arity(t, 1, 1)) {
                skin.name = wide(t[1]);
                skin.name_line = line_;
            }
        } else if (word == "devices") {
            if (arity(t, 1, 1)) {
                skin.devices = wide(t[1]);
                skin.devices_line = line_;
            }
        } else if (word == "resolution") {
            skin::Resolution r;
            // After a wrong count neither branch runs, since there are three tokens exactly when
            // two values were given. A bad number adds to neither list, which keeps resolutions
            // and their lines in step.
            if (arity(t, 2, 2) && (!number(t[1].text, r.width, 0, 0xffff) ||
                                   !number(t[2].text, r.height, 0, 0xffff))) {
                fail("a resolution is two numbers of pixels");
            } else if (t.size() == 3) {
                skin.resolutions.push_back(r);
                skin.resolution_lines.push_back(line_);
            }
        } else if (word == "image") {
            // Called only to list the picture, so an early `image` line can fix its index before a
            // property uses it.
            if (arity(t, 1, 1))
                picture_index(t[1]);
        } else if (word == "fontdesc") {
            if (arity(t, 1, 1))
                font_index(wide(t[1]));
        } else if (word == "form") {
            if (arity(t, 1, 1)) {
                skin.forms.emplace_back();
                skin.forms.back().name = wide(t[1]);
                skin.forms.back().line = line_;
                // Kept as an index because a later form may move the vector's elements. Closing
                // the kind and the control makes the next properties land on the form itself.
                form_ = skin.forms.size() - 1;
                kind_ = nullptr;
                in_control_ = false;
            }
        } else if (word == "control") {
            if (!form_ || kind_) {
                fail("a control belongs to a form: put it after \"form NAME\"");
            } else if (arity(t, 1, 1)) {
                FormSource& form = skin.forms[*form_];
                form.controls.emplace_back();
                form.controls.back().name = wide(t[1]);
                form.controls.back().line = line_;
                in_control_ = true;
            }
        } else if (word == "kind") {
            if (arity(t, 1, 1)) {
                skin.kinds.emplace_back();
                skin.kinds.back().name = wide(t[1]);
                skin.kinds.back().line = line_;
                // Kinds are kept in a vector that may grow; point at the last one.
                kind_ = &skin.kinds.back();
                // A control or `auto` line after a kind is refused until another form opens.
                // `in_control_` may stay set, as it is read only while a form is open and a new
                // form clears it.
                form_.reset();
            }
        } else if (word == "auto") {
            if (!form_ || kind_ || in_control_) {
                fail("\"auto\" belongs to a form, before its first control");
            } else if (arity(t, 2, 2)) {
                skin.forms[*form_].auto_controls.emplace_back(wide(t[1]), wide(t[2]));
            }
        } else {
            property(t);
        }
    }

    void property(const std::vector<Token>& t) {
        const std::string& word = t[0].text;
        // Looked up first but tested last, so an unknown word is reported as such even outside a
        // node. The pointer stays valid meanwhile, because the picture and font lookups grow only
        // their own lists.
        NodeSource* node = current();
        PropertySource p;
        p.line = line_;
        if (word == "int") {
            p.type = PropertyType::Integer;
            if (!property_arity(t, 1, 1))
                return;
            if (!number(t[2].text, p.integer, std::numeric_limits<int32_t>::min(),
                        std::numeric_limits<int32_t>::max())) {
                return fail("not a 32-bit number: " + t[2].text);
            }
        } else if (word == "point") {
            p.type = PropertyType::Point;
            if (!property_arity(t, 2, 2))
                return;
            if (!number(t[2].text, p.x, -32768, 32767) || !number(t[3].text, p.y, -32768, 32767)) {
                return fail("a point is two numbers from -32768 to 32767");
            }
        } else if (word == "string") {
            p.type = PropertyType::String;
            if (!property_arity(t, 1, 1))
                return;
            p.text = wide(t[2]);
        } else if (word == "color") {
            p.type = PropertyType::Color;
            if (!property_arity(t, 3, 4))
                return;
            // Stands when only three values are given: 10 20 30 is stored as 10, 20, 30, 255.
            p.color[3] = 255;
            for (size_t i = 2; i < t.size(); ++i) {
                if (!number(t[i].text, p.color[i - 2], 0, 255)) {
                    return fail("a colour is three or four numbers from 0 to 255");
                }
            }
        } else if (word == "font") {
            p.type = PropertyType::Font;
            if (!property_arity(t, 1, 1))
                return;
            std::optional<uint32_t> index = font_index(wide(t[2]));
            if (!index) {
                return;
            }
            p.index = *index;
        } else if (word == "picture") {
            p.type = PropertyType::Picture;
            // The values are the picture's name in t[2], eight corners in t[3] to t[10] and, when
            // there are ten, a last word in t[11].
            if (!property_arity(t, 9, 10))
                return;
            for (size_t i = 0; i < 8; ++i) {
                if (!number(t[3 + i].text, p.geometry[i], 0, 0xffff)) {
                    return fail("picture corners are eight numbers from 0 to 65535");
                }
            }
            if (t.size() == 12) {
                if (t[11].text != "stretch" && t[11].text != "repeat") {
                    return fail("the last word of a picture is \"stretch\" or \"repeat\"");
                }
                // Without the last word `stretch` stays false, the same as for "repeat".
                p.stretch = t[11].text == "stretch";
            }
            // Comes after the other checks, so a picture enters the list only once its corners and
            // last word are accepted.
            std::optional<uint32_t> index = picture_index(t[2]);
            if (!index) {
                return;
            }
            p.index = *index;
        } else {
            return fail("unknown statement \"" + word + "\"");
        }
        if (node == nullptr) {
            return fail("a property belongs to a form, a control or a kind");
        }
        p.name = wide(t[1]);
        node->properties.push_back(std::move(p));
    }

    ParseResult result_;
    int line_ = 0;
    // Position in `skin.forms`; empty before the first form and while a kind is open.
    std::optional<size_t> form_;
    // Points into `skin.kinds`, so it must be set again whenever a kind is added.
    NodeSource* kind_ = nullptr;
    bool in_control_ = false;
};

}  // namespace

ParseResult parse_skin_source(std::string_view text) {
    return Parser().run(text);
}

}  // namespace tess::skinc
