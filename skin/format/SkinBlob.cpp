/*
 * Decodes the skin's binary layout straight from its bytes, with positions given as byte offsets
 * from the start and numbers stored little-endian. Forms, controls and kinds are nodes of binary
 * trees sorted by name, and a node carries one sorted table per property type. A lookup walks a
 * tree with find_node and then searches a table with find_entry, both relying on the ordering in
 * order(). Damaged data generally reads as missing: offsets are checked against the size, and tree
 * walks have a step limit.
 */
#include "skin/format/SkinBlob.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace tess::skin {

bool SkinBlob::valid_header() const {
    if (size() < kHeaderSize) {
        return false;
    }
    for (uint32_t i = 0; i < kSkinMagic.size(); ++i) {
        // A comparison with a read that gave nothing is unequal, so a missing unit is rejected
        // like a wrong one.
        if (u16(header::kMagic + 2 * i) != kSkinMagic[i]) {
            return false;
        }
    }
    return fixed_text(header::kName).has_value() && fixed_text(header::kDevices).has_value();
}

std::optional<std::u16string> SkinBlob::text(uint32_t offset) const {
    std::u16string out;
    // The position is 64 bits wide so that an offset near the 32-bit maximum cannot wrap round to
    // the start of the blob.
    for (uint64_t at = offset; at + 2 <= size(); at += 2) {
        char16_t unit = static_cast<char16_t>(bytes_[at] | (bytes_[at + 1] << 8));
        if (unit == 0) {
            return out;
        }
        out += unit;
    }
    return std::nullopt;
}

// Accepts a fixed-width field only if it has a terminator and nothing but zeros after it: "AB"
// followed by zeros is read, while a field filled to the end, or one with letters after the first
// zero, is refused.
std::optional<std::u16string> SkinBlob::fixed_text(uint32_t offset) const {
    if (!fits(offset, 2 * kFixedTextUnits)) {
        return std::nullopt;
    }
    std::u16string out;
    bool ended = false;
    for (uint32_t i = 0; i < kFixedTextUnits; ++i) {
        char16_t unit = static_cast<char16_t>(*u16(offset + 2 * i));
        if (ended) {
            if (unit != 0) {
                return std::nullopt;
            }
        } else if (unit == 0) {
            ended = true;
        } else {
            out += unit;
        }
    }
    if (!ended) {
        return std::nullopt;
    }
    return out;
}

// Tells where the wanted name sorts against the stored one: negative before, 0 equal, positive
// after, or kMissing when the stored name cannot be read. Units compare by raw 16-bit value, so
// case matters and the file must be sorted the same way.
int SkinBlob::order(std::u16string_view wanted, uint32_t offset) const {
    if (offset >= size()) {
        return kMissing;
    }
    // Every unit read lies inside the blob; a stored name that runs off the
    // end still orders the search, but can never be equal.
    const uint8_t* at = bytes_.data() + offset;
    const size_t room = (size() - offset) / 2;
    const size_t n = std::min(wanted.size(), room);
    size_t i = 0;
    if constexpr (std::endian::native == std::endian::little) {
        // The blob's little-endian units and the wanted text have the same
        // bytes up to the first difference: find it four units at a time.
        for (; i + 4 <= n; i += 4) {
            uint64_t a, b;
            // Copied with memcpy because a stored name may begin at any byte, even an odd one.
            std::memcpy(&a, at + 2 * i, 8);
            std::memcpy(&b, wanted.data() + i, 8);
            if (a != b) {
                // The lowest differing bit lies in the first differing unit: if it is bit 37, 37 /
                // 16 = 2, so i moves on two units and the loop below compares that unit.
                i += static_cast<size_t>(std::countr_zero(a ^ b)) / 16;
                break;
            }
        }
    }
    for (; i < n; ++i) {
        char16_t unit = static_cast<char16_t>(at[2 * i] | (at[2 * i + 1] << 8));
        if (unit != wanted[i]) {
            return unit == 0 ? 1 : (wanted[i] < unit ? -1 : 1);
        }
    }
    if (n == room) {
        return kMissing;  // no terminator inside the blob
    }
    char16_t next = static_cast<char16_t>(at[2 * n] | (at[2 * n + 1] << 8));
    // All wanted units matched. A terminator here means equal; otherwise the wanted name is a mere
    // beginning and sorts first, as "AB" does before "ABC".
    return next == 0 ? 0 : -1;
}

std::optional<int> SkinBlob::compare_name(std::u16string_view wanted, uint32_t offset) const {
    int o = order(wanted, offset);
    return o == kMissing ? std::nullopt : std::optional<int>(o);
}

// An unreadable name matches nothing, while an empty prefix matches every readable name.
bool SkinBlob::name_starts_with(uint32_t offset, std::u16string_view prefix) const {
    auto name = text(offset);
    return name && name->size() >= prefix.size() &&
           std::u16string_view(*name).substr(0, prefix.size()) == prefix;
}

std::optional<NodeHead> SkinBlob::node(uint32_t offset) const {
    // Offset 0 stands for "no node", as in an absent child link. The size test covers all the
    // fixed reads below.
    if (offset == 0 || !fits(offset, kNodeHeadSize)) {
        return std::nullopt;
    }
    NodeHead head;
    head.offset = offset;
    head.left = *u32(offset);
    head.right = *u32(offset + 4);
    head.name = *u32(offset + 8);
    for (size_t t = 0; t < kPropertyTypeCount; ++t) {
        // Each property type has a begin and end offset, 8 bytes per pair from byte 12: type 2 has
        // them at 28 and 32.
        uint32_t begin = *u32(offset + 12 + 8 * static_cast<uint32_t>(t));
        uint32_t end = *u32(offset + 16 + 8 * static_cast<uint32_t>(t));
        if (begin > end || end > size()) {
            continue;  // a table outside the blob reads as empty
        }
        // The division drops an incomplete last entry, so 20 bytes of 6-byte entries count as 3.
        // Lookups depend on this to read whole entries without further checks.
        head.tables[t] = TableRange{begin, (end - begin) / kEntrySize[t]};
    }
    return head;
}

std::optional<NodeHead> SkinBlob::find_node(uint32_t root, std::u16string_view name) const {
    uint32_t at = root;
    // The step limit ends the walk when damaged links form a loop.
    for (uint32_t steps = 0; at != 0 && steps < max_nodes(); ++steps) {
        auto head = node(at);
        if (!head) {
            return std::nullopt;
        }
        auto order = compare_name(name, head->name);
        if (!order) {
            return std::nullopt;
        }
        if (*order == 0) {
            return head;
        }
        at = *order < 0 ? head->left : head->right;
    }
    return std::nullopt;
}

// Binary search over the half-open range from low to high; it needs the table sorted by name. The
// result is the entry's byte offset, not its index: entry 2 of a 6-byte table at 100 gives 112.
std::optional<uint32_t> SkinBlob::find_entry(const NodeHead& node, PropertyType type,
                                             std::u16string_view name) const {
    const TableRange& table = node.tables[static_cast<size_t>(type)];
    const uint32_t entry_size = kEntrySize[static_cast<size_t>(type)];
    uint32_t low = 0, high = table.count;
    while (low != high) {
        uint32_t mid = low + (high - low) / 2;
        uint32_t entry = table.begin + mid * entry_size;
        // node() made sure every entry of the table lies inside the blob.
        int o = order(name, static_cast<uint32_t>(bytes_[entry] | (bytes_[entry + 1] << 8)));
        if (o == kMissing) {
            return std::nullopt;  // an unsorted or damaged table: the property is missing
        }
        if (o == 0) {
            return entry;
        }
        if (o < 0) {
            high = mid;
        } else {
            low = mid + 1;
        }
    }
    return std::nullopt;
}

// Lists a tree with each node ahead of its children, using its own stack instead of recursion.
// select_form relies on this order to settle ties.
std::vector<NodeHead> SkinBlob::preorder(uint32_t root) const {
    std::vector<NodeHead> out;
    std::vector<uint32_t> stack;
    if (root != 0) {
        stack.push_back(root);
    }
    const uint32_t limit = max_nodes();
    while (!stack.empty() && out.size() < limit) {
        uint32_t at = stack.back();
        stack.pop_back();
        auto head = node(at);
        // A node that cannot be read is skipped along with its subtree; the rest of the tree is
        // still listed.
        if (!head) {
            continue;
        }
        out.push_back(*head);
        // Right first so that the left subtree is visited first.
        if (head->right != 0) {
            stack.push_back(head->right);
        }
        if (head->left != 0) {
            stack.push_back(head->left);
        }
    }
    return out;
}

std::array<Resolution, kResolutionCount> SkinBlob::resolutions() const {
    std::array<Resolution, kResolutionCount> out{};
    for (uint32_t i = 0; i < kResolutionCount; ++i) {
        // Records are 12 bytes apart, and only the first two 32-bit numbers of each are used.
        uint32_t at = header::kResolutions + 12 * i;
        out[i] = Resolution{u32(at).value_or(0), u32(at + 4).value_or(0)};
    }
    return out;
}

std::u16string SkinBlob::device_letters() const {
    return fixed_text(header::kDevices).value_or(u"");
}

std::optional<SkinBlob::NameList> SkinBlob::name_list() const {
    auto pictures = u32(header::kPictureCount);
    auto fonts = u32(header::kFontCount);
    auto at = u32(header::kNameList);
    if (!pictures || !fonts || !at) {
        return std::nullopt;
    }
    // Each name takes at least its NUL: counts beyond that are damage.
    uint64_t most = size() / 2;
    // Added in 64 bits, because two large 32-bit counts could wrap to a small sum and pass the
    // test.
    if (uint64_t{*pictures} + *fonts > most) {
        return std::nullopt;
    }
    NameList list;
    uint32_t offset = *at;
    auto take = [&](uint32_t count, std::vector<std::u16string>& into) {
        for (uint32_t i = 0; i < count; ++i) {
            auto name = text(offset);
            if (!name) {
                return false;
            }
            // Names lie end to end, so the next one starts after the terminator: "ab" at 100 takes
            // 6 bytes and the next begins at 106.
            offset += 2 * static_cast<uint32_t>(name->size() + 1);
            into.push_back(std::move(*name));
        }
        return true;
    };
    // Both calls advance the same offset, so the pictures must be taken first; the fonts follow
    // directly after them.
    if (!take(*pictures, list.pictures) || !take(*fonts, list.fonts)) {
        return std::nullopt;
    }
    return list;
}

uint32_t SkinBlob::control_root(const NodeHead& form) const {
    // The root of the form's controls is the number right after the common node head. If it cannot
    // be read, 0 makes the tree empty.
    return u32(form.offset + kNodeHeadSize).value_or(0);
}

uint32_t SkinBlob::auto_control_count(const NodeHead& form) const {
    auto count = u32(form.offset + 64);
    if (!count) {
        return 0;
    }
    uint64_t room = (size() - (form.offset + kFormNodeFixedSize)) / 4;
    // The stored count is cut to the 4-byte entries that fit before the end of the blob: a claim
    // of 1000 with 48 bytes left gives 12.
    return static_cast<uint32_t>(std::min<uint64_t>(*count, room));
}

std::optional<std::pair<std::u16string, std::u16string>> SkinBlob::auto_control_at(
    const NodeHead& form, uint32_t index) const {
    if (index >= auto_control_count(form)) {
        return std::nullopt;
    }
    uint32_t entry = form.offset + kFormNodeFixedSize + 4 * index;
    // An entry is two 16-bit text offsets, the control name and then its class. The index test
    // above keeps both reads inside the blob.
    auto name = text(*u16(entry));
    auto cls = text(*u16(entry + 2));
    if (!name || !cls) {
        return std::nullopt;
    }
    return std::make_pair(*name, *cls);
}

}  // namespace tess::skin
