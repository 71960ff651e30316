/*
 * Turns a SkinSource into the bytes of a binary skin. Writer checks the whole source first, then
 * appends to one growing Blob in a fixed order: header, pooled texts, name list, form tree, kind
 * tree. Links are byte offsets from the start of the blob, so a slot is reserved as zeros and
 * patched once its target has been placed. Later steps lean on earlier ones: the tree code looks
 * texts up in the pool map and narrows offsets and indexes without testing them again. The first
 * failure ends the run and comes back with a source line and an empty blob.
 */
#include "tools/skinc/SkinWriter.h"

#include <algorithm>
#include <map>
#include <string>

namespace tess::skinc {

namespace {

using skin::kEntrySize;
using skin::PropertyType;

constexpr uint32_t kShortReach = 0x10000;  // what a 16-bit offset can address

// For error messages only. Each UTF-16 unit outside ASCII becomes '?', so a character stored as a
// surrogate pair shows as two.
std::string narrow(const std::u16string& text) {
    std::string out;
    for (char16_t c : text) {
        out += c < 0x80 ? static_cast<char>(c) : '?';
    }
    return out;
}

// A growing little-endian buffer addressed by offset, because offsets stay valid when the vector
// reallocates and pointers into it would not. put16 and put32 overwrite bytes that must already be
// reserved; they neither extend the buffer nor check the range.
class Blob {
  public:
    std::vector<uint8_t> bytes;

    uint32_t size() const { return static_cast<uint32_t>(bytes.size()); }
    // Returns the offset at which the new bytes begin. Callers count on the zero fill:
    // terminators, unused header slots and gaps inside entries are never written afterwards.
    uint32_t reserve(uint32_t count) {
        uint32_t at = size();
        bytes.resize(bytes.size() + count, 0);
        return at;
    }
    void put16(uint32_t at, uint16_t v) {
        bytes[at] = static_cast<uint8_t>(v);
        bytes[at + 1] = static_cast<uint8_t>(v >> 8);
    }
    void put32(uint32_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i) {
            bytes[at + i] = static_cast<uint8_t>(v >> (8 * i));
        }
    }
    // The extra unit stays zero as the terminator, so "ab" takes 2 * (2 + 1) = 6 bytes and an
    // empty text still takes 2.
    uint32_t append_text(const std::u16string& text) {
        uint32_t at = reserve(static_cast<uint32_t>(2 * (text.size() + 1)));
        for (size_t i = 0; i < text.size(); ++i) {
            put16(at + 2 * static_cast<uint32_t>(i), text[i]);
        }
        return at;
    }
};

// Good for one run: blob_ and pool_ only accumulate, and run() moves the bytes out at its end.
class Writer {
  public:
    explicit Writer(const SkinSource& skin) : skin_(skin) {}

    WriteResult run() {
        WriteResult result;
        if (!check()) {
            result.error = error_;
            return result;
        }
        // Must be the first reservation, since the header constants are used as absolute offsets.
        // It also keeps offset 0 from ever being a node, which lets a zero link mean "no node".
        blob_.reserve(skin::kHeaderSize);
        write_header();
        // Has to finish before the trees are written: their pool_.at() calls throw for a text that
        // was not entered, and texts placed after the trees could lie beyond 16-bit reach.
        if (!pool_all()) {
            result.error = error_;
            return result;
        }
        write_name_list();
        // The argument is evaluated before put32 touches the bytes, so the blob may reallocate
        // while the tree is written. A skin without forms gets root 0.
        blob_.put32(skin::header::kFormRoot, write_forms());
        blob_.put32(skin::header::kKindRoot, write_tree(sorted(skin_.kinds)));
        result.blob = std::move(blob_.bytes);
        return result;
    }

  private:
    bool fail(int line, std::string message) {
        error_ = SkinError{line, std::move(message)};
        return false;
    }

    // The line of item `i` of a list, for a source built by hand without
    // lines: 1.
    static int line_of(const std::vector<int>& lines, size_t i) {
        return i < lines.size() && lines[i] > 0 ? lines[i] : 1;
    }

    static constexpr size_t kMaxPictures = 256;

    bool check() {
        // Strictly shorter than the field, so that at least one zero unit remains to end the text.
        if (skin_.name.size() >= skin::kFixedTextUnits) {
            return fail(skin_.name_line, "the skin name is longer than 31 characters");
        }
        if (skin_.devices.size() >= skin::kFixedTextUnits) {
            return fail(skin_.devices_line, "the device letters are longer than 31 characters");
        }
        if (skin_.resolutions.size() > skin::kResolutionCount) {
            // The index is zero-based, so this is the line of the first resolution too many.
            return fail(line_of(skin_.resolution_lines, skin::kResolutionCount),
                        "more than 32 resolutions");
        }
        if (skin_.pictures.size() > kMaxPictures) {
            return fail(line_of(skin_.picture_lines, kMaxPictures),
                        "more than 256 pictures: a picture index is one byte");
        }
        // Compares names within one list only, so a form and a kind may share a name. The error
        // carries the line of the later duplicate.
        auto unique = [&](const auto& nodes, const char* what) {
            std::map<std::u16string, int> seen;
            for (const auto& node : nodes) {
                if (!seen.emplace(node.name, node.line).second) {
                    return fail(node.line, std::string("duplicate ") + what + " name \"" +
                                               narrow(node.name) + "\"");
                }
            }
            return true;
        };
        if (!unique(skin_.forms, "form") || !unique(skin_.kinds, "kind")) {
            return false;
        }
        for (const FormSource& form : skin_.forms) {
            if (!unique(form.controls, "control") || !check_properties(form)) {
                return false;
            }
            for (const NodeSource& control : form.controls) {
                if (!check_properties(control)) {
                    return false;
                }
            }
        }
        for (const NodeSource& kind : skin_.kinds) {
            if (!check_properties(kind)) {
                return false;
            }
        }
        return true;
    }

    // The key is type plus name because each type gets its own table: an Integer and a String may
    // share a name in one node, two Integers may not.
    bool check_properties(const NodeSource& node) {
        std::map<std::pair<PropertyType, std::u16string>, int> seen;
        for (const PropertySource& p : node.properties) {
            if (!seen.emplace(std::make_pair(p.type, p.name), p.line).second) {
                return fail(p.line, "duplicate property \"" + narrow(p.name) + "\" in \"" +
                                        narrow(node.name) + "\"");
            }
            // With at most 256 pictures, an index that passes is at most 255 and fits the single
            // byte it gets in write_entry.
            if (p.type == PropertyType::Picture && p.index >= skin_.pictures.size()) {
                return fail(p.line, "picture index out of range");
            }
            if (p.type == PropertyType::Font && p.index >= skin_.fonts.size()) {
                return fail(p.line, "font index out of range");
            }
        }
        return true;
    }

    // Writes no terminator and checks no length: the field is already zero, and check() has made
    // sure the text is shorter than it.
    void write_fixed_text(uint32_t at, const std::u16string& text) {
        for (size_t i = 0; i < text.size(); ++i) {
            blob_.put16(at + 2 * static_cast<uint32_t>(i), text[i]);
        }
    }

    void write_header() {
        for (uint32_t i = 0; i < skin::kSkinMagic.size(); ++i) {
            blob_.put16(skin::header::kMagic + 2 * i, skin::kSkinMagic[i]);
        }
        write_fixed_text(skin::header::kName, skin_.name);
        write_fixed_text(skin::header::kDevices, skin_.devices);
        blob_.put32(skin::header::kPictureCount, static_cast<uint32_t>(skin_.pictures.size()));
        blob_.put32(skin::header::kFontCount, static_cast<uint32_t>(skin_.fonts.size()));
        for (size_t i = 0; i < skin_.resolutions.size(); ++i) {
            // Records are 12 bytes apart and only the first 8 are filled, so the third one starts
            // 24 bytes in. Unused records stay zero.
            uint32_t at = skin::header::kResolutions + 12 * static_cast<uint32_t>(i);
            blob_.put32(at, skin_.resolutions[i].width);
            blob_.put32(at + 4, skin_.resolutions[i].height);
        }
    }

    // Every node name, property name, string text and auto-control name goes
    // into one pool at the front, each text once.
    bool pool(const std::u16string& text, int line) {
        if (pool_.count(text)) {
            return true;
        }
        uint32_t at = blob_.append_text(text);
        // Tests the end of the text, not its start. Every text takes at least 2 bytes, so a pool
        // ending exactly at 65536 has its last offset at 65534 or lower, and the later casts to
        // uint16_t lose nothing.
        if (blob_.size() > kShortReach) {
            return fail(line, "names and texts do not fit in the first 64 KiB of the skin (at \"" +
                                  narrow(text) + "\")");
        }
        pool_.emplace(text, at);
        return true;
    }

    bool pool_node(const NodeSource& node) {
        if (!pool(node.name, node.line)) {
            return false;
        }
        for (const PropertySource& p : node.properties) {
            // Only String properties have their text pooled, as only their entries look it up.
            if (!pool(p.name, p.line) ||
                (p.type == PropertyType::String && !pool(p.text, p.line))) {
                return false;
            }
        }
        return true;
    }

    bool pool_all() {
        for (const FormSource& form : skin_.forms) {
            if (!pool_node(form)) {
                return false;
            }
            for (const auto& [name, cls] : form.auto_controls) {
                if (!pool(name, form.line) || !pool(cls, form.line)) {
                    return false;
                }
            }
            for (const NodeSource& control : form.controls) {
                if (!pool_node(control)) {
                    return false;
                }
            }
        }
        for (const NodeSource& kind : skin_.kinds) {
            if (!pool_node(kind)) {
                return false;
            }
        }
        return true;
    }

    // Pictures come first, then fonts, in source order and without merging repeats, because
    // properties refer to them by position. The header's two counts tell where one group ends. The
    // list's offset is 32 bits wide, so it may lie beyond the pool's limit.
    void write_name_list() {
        blob_.put32(skin::header::kNameList, blob_.size());
        for (const std::u16string& picture : skin_.pictures) {
            blob_.append_text(picture);
        }
        for (const std::u16string& font : skin_.fonts) {
            blob_.append_text(font);
        }
    }

    // Sorts pointers into the source, leaving the source as it is. Names compare by UTF-16 unit,
    // not by language rules, so "Z" comes before "a".
    template <class Node>
    static std::vector<const Node*> sorted(const std::vector<Node>& nodes) {
        std::vector<const Node*> out;
        for (const Node& node : nodes) {
            out.push_back(&node);
        }
        std::sort(out.begin(), out.end(), [](auto* a, auto* b) { return a->name < b->name; });
        return out;
    }

    // Writes one contiguous, name-sorted table per property type and stores its begin and end
    // offsets in the node's head. Type 1, for example, has them at head + 20 and head + 24. A type
    // without properties gets begin equal to end, not zero.
    void write_tables(uint32_t head, const NodeSource& node) {
        for (size_t t = 0; t < skin::kPropertyTypeCount; ++t) {
            std::vector<const PropertySource*> entries;
            for (const PropertySource& p : node.properties) {
                if (static_cast<size_t>(p.type) == t) {
                    entries.push_back(&p);
                }
            }
            std::sort(entries.begin(), entries.end(),
                      [](auto* a, auto* b) { return a->name < b->name; });
            uint32_t begin = blob_.reserve(kEntrySize[t] * static_cast<uint32_t>(entries.size()));
            for (size_t i = 0; i < entries.size(); ++i) {
                write_entry(begin + kEntrySize[t] * static_cast<uint32_t>(i), *entries[i]);
            }
            blob_.put32(head + 12 + 8 * static_cast<uint32_t>(t), begin);
            blob_.put32(head + 16 + 8 * static_cast<uint32_t>(t), blob_.size());
        }
    }

    // Every entry opens with the 16-bit pool offset of its name. Integer and Font values start at
    // byte 4, which leaves bytes 2 and 3 zero; the other types start at byte 2.
    void write_entry(uint32_t at, const PropertySource& p) {
        blob_.put16(at, static_cast<uint16_t>(pool_.at(p.name)));
        switch (p.type) {
            case PropertyType::Integer:
                blob_.put32(at + 4, static_cast<uint32_t>(p.integer));
                break;
            case PropertyType::Point:
                blob_.put16(at + 2, static_cast<uint16_t>(p.x));
                blob_.put16(at + 4, static_cast<uint16_t>(p.y));
                break;
            case PropertyType::String:
                blob_.put16(at + 2, static_cast<uint16_t>(pool_.at(p.text)));
                break;
            case PropertyType::Picture:
                for (size_t i = 0; i < p.geometry.size(); ++i) {
                    blob_.put16(at + 2 + 2 * static_cast<uint32_t>(i), p.geometry[i]);
                }
                blob_.bytes[at + 18] = static_cast<uint8_t>(p.index);
                blob_.bytes[at + 19] = p.stretch ? 1 : 0;
                break;
            case PropertyType::Color:
                for (size_t i = 0; i < 4; ++i) {
                    blob_.bytes[at + 2 + i] = p.color[i];
                }
                break;
            case PropertyType::Font:
                blob_.put32(at + 4, p.index);
                break;
        }
    }

    // A balanced tree over sorted nodes: the middle node is the root. A
    // node's head may be longer than the common part (a form's fixed fields
    // and auto-control records follow it directly); its tables come after.
    template <class Node, class HeadSize, class Extra>
    uint32_t write_balanced(const std::vector<const Node*>& nodes, size_t low, size_t high,
                            HeadSize&& head_size, Extra&& extra) {
        if (low >= high) {
            return 0;
        }
        // Five nodes give root 2, then 1 and 4 as its children, with 0 and 3 below those. Lower
        // names go left, so the order of the input list must match the order a lookup compares by.
        size_t mid = low + (high - low) / 2;
        const Node& node = *nodes[mid];
        // The head is reserved whole before anything else is appended, so the tables, extra data
        // and children all land behind it.
        uint32_t head = blob_.reserve(head_size(node));
        blob_.put32(head + 8, pool_.at(node.name));
        write_tables(head, node);
        extra(head, node);
        uint32_t left = write_balanced(nodes, low, mid, head_size, extra);
        uint32_t right = write_balanced(nodes, mid + 1, high, head_size, extra);
        // The child offsets are known only now that both subtrees are written; an empty side
        // returned 0.
        blob_.put32(head, left);
        blob_.put32(head + 4, right);
        return head;
    }

    uint32_t write_tree(const std::vector<const NodeSource*>& nodes) {
        return write_balanced(
            nodes, 0, nodes.size(), [](const NodeSource&) { return skin::kNodeHeadSize; },
            [](uint32_t, const NodeSource&) {});
    }

    uint32_t write_forms() {
        return write_balanced(
            sorted(skin_.forms), 0, skin_.forms.size(),
            [](const FormSource& form) {
                // Room for the auto-control records belongs to the head itself: three of them add
                // 12 bytes. Appended later, they would end up behind the tables.
                return skin::kFormNodeFixedSize +
                       4 * static_cast<uint32_t>(form.auto_controls.size());
            },
            [&](uint32_t head, const FormSource& form) {
                blob_.put32(head + 64, static_cast<uint32_t>(form.auto_controls.size()));
                for (size_t i = 0; i < form.auto_controls.size(); ++i) {
                    uint32_t at = head + skin::kFormNodeFixedSize + 4 * static_cast<uint32_t>(i);
                    // Each record is two 16-bit pool offsets, first then second of the pair, kept
                    // in source order.
                    blob_.put16(at, static_cast<uint16_t>(pool_.at(form.auto_controls[i].first)));
                    blob_.put16(at + 2,
                                static_cast<uint16_t>(pool_.at(form.auto_controls[i].second)));
                }
                // Each form owns a separate tree of its controls, written after the form's tables
                // and before its sibling subtrees.
                blob_.put32(head + skin::kNodeHeadSize, write_tree(sorted(form.controls)));
            });
    }

    const SkinSource& skin_;
    Blob blob_;
    // Text to its absolute offset in the blob.
    std::map<std::u16string, uint32_t> pool_;
    SkinError error_;
};

}  // namespace

WriteResult write_skin(const SkinSource& skin) {
    return Writer(skin).run();
}

}  // namespace tess::skinc
