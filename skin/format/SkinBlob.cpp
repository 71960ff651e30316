#include "skin/format/SkinBlob.h"

namespace tess::skin {

namespace {

bool fits(uint32_t size, uint64_t offset, uint64_t length) {
    return offset <= size && length <= size - offset;
}

}  // namespace

bool SkinBlob::valid_header() const {
    if (size() < kHeaderSize) {
        return false;
    }
    for (uint32_t i = 0; i < kSkinMagic.size(); ++i) {
        if (u16(header::kMagic + 2 * i) != kSkinMagic[i]) {
            return false;
        }
    }
    return fixed_text(header::kName).has_value() && fixed_text(header::kDevices).has_value();
}

std::optional<uint8_t> SkinBlob::u8(uint32_t offset) const {
    if (!fits(size(), offset, 1)) {
        return std::nullopt;
    }
    return bytes_[offset];
}

std::optional<uint16_t> SkinBlob::u16(uint32_t offset) const {
    if (!fits(size(), offset, 2)) {
        return std::nullopt;
    }
    return static_cast<uint16_t>(bytes_[offset] | (bytes_[offset + 1] << 8));
}

std::optional<int16_t> SkinBlob::i16(uint32_t offset) const {
    auto v = u16(offset);
    if (!v) {
        return std::nullopt;
    }
    return static_cast<int16_t>(*v);
}

std::optional<uint32_t> SkinBlob::u32(uint32_t offset) const {
    if (!fits(size(), offset, 4)) {
        return std::nullopt;
    }
    return static_cast<uint32_t>(bytes_[offset]) |
           (static_cast<uint32_t>(bytes_[offset + 1]) << 8) |
           (static_cast<uint32_t>(bytes_[offset + 2]) << 16) |
           (static_cast<uint32_t>(bytes_[offset + 3]) << 24);
}

std::optional<int32_t> SkinBlob::i32(uint32_t offset) const {
    auto v = u32(offset);
    if (!v) {
        return std::nullopt;
    }
    return static_cast<int32_t>(*v);
}

std::optional<std::u16string> SkinBlob::text(uint32_t offset) const {
    std::u16string out;
    for (uint64_t at = offset; at + 2 <= size(); at += 2) {
        char16_t unit = static_cast<char16_t>(bytes_[at] | (bytes_[at + 1] << 8));
        if (unit == 0) {
            return out;
        }
        out += unit;
    }
    return std::nullopt;
}

std::optional<std::u16string> SkinBlob::fixed_text(uint32_t offset) const {
    if (!fits(size(), offset, 2 * kFixedTextUnits)) {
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

std::optional<int> SkinBlob::compare_name(std::u16string_view wanted, uint32_t offset) const {
    uint64_t at = offset;
    for (size_t i = 0;; ++i, at += 2) {
        if (at + 2 > size()) {
            return std::nullopt;
        }
        char16_t unit = static_cast<char16_t>(bytes_[at] | (bytes_[at + 1] << 8));
        if (i == wanted.size()) {
            if (unit == 0) {
                return 0;
            }
            // `wanted` is a prefix of the stored name, but the stored name
            // must still end inside the blob to count.
            return text(static_cast<uint32_t>(at)) ? std::optional<int>(-1) : std::nullopt;
        }
        if (unit == 0) {
            return 1;
        }
        if (wanted[i] != unit) {
            if (!text(static_cast<uint32_t>(at))) {
                return std::nullopt;
            }
            return wanted[i] < unit ? -1 : 1;
        }
    }
}

bool SkinBlob::name_starts_with(uint32_t offset, std::u16string_view prefix) const {
    auto name = text(offset);
    return name && name->size() >= prefix.size() &&
           std::u16string_view(*name).substr(0, prefix.size()) == prefix;
}

std::optional<NodeHead> SkinBlob::node(uint32_t offset) const {
    if (offset == 0 || !fits(size(), offset, kNodeHeadSize)) {
        return std::nullopt;
    }
    NodeHead head;
    head.offset = offset;
    head.left = *u32(offset);
    head.right = *u32(offset + 4);
    head.name = *u32(offset + 8);
    for (size_t t = 0; t < kPropertyTypeCount; ++t) {
        uint32_t begin = *u32(offset + 12 + 8 * static_cast<uint32_t>(t));
        uint32_t end = *u32(offset + 16 + 8 * static_cast<uint32_t>(t));
        if (begin > end || end > size()) {
            continue;  // a table outside the blob reads as empty
        }
        head.tables[t] = TableRange{begin, (end - begin) / kEntrySize[t]};
    }
    return head;
}

std::optional<NodeHead> SkinBlob::find_node(uint32_t root, std::u16string_view name) const {
    uint32_t at = root;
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

std::optional<uint32_t> SkinBlob::find_entry(const NodeHead& node, PropertyType type,
                                             std::u16string_view name) const {
    const TableRange& table = node.tables[static_cast<size_t>(type)];
    const uint32_t entry_size = kEntrySize[static_cast<size_t>(type)];
    uint32_t low = 0, high = table.count;
    while (low != high) {
        uint32_t mid = low + (high - low) / 2;
        uint32_t entry = table.begin + mid * entry_size;
        auto order = compare_name(name, *u16(entry));
        if (!order) {
            return std::nullopt;  // an unsorted or damaged table: the property is missing
        }
        if (*order == 0) {
            return entry;
        }
        if (*order < 0) {
            high = mid;
        } else {
            low = mid + 1;
        }
    }
    return std::nullopt;
}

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
            offset += 2 * static_cast<uint32_t>(name->size() + 1);
            into.push_back(std::move(*name));
        }
        return true;
    };
    if (!take(*pictures, list.pictures) || !take(*fonts, list.fonts)) {
        return std::nullopt;
    }
    return list;
}

uint32_t SkinBlob::control_root(const NodeHead& form) const {
    return u32(form.offset + kNodeHeadSize).value_or(0);
}

uint32_t SkinBlob::auto_control_count(const NodeHead& form) const {
    auto count = u32(form.offset + 64);
    if (!count) {
        return 0;
    }
    uint64_t room = (size() - (form.offset + kFormNodeFixedSize)) / 4;
    return static_cast<uint32_t>(std::min<uint64_t>(*count, room));
}

std::optional<std::pair<std::u16string, std::u16string>> SkinBlob::auto_control_at(
    const NodeHead& form, uint32_t index) const {
    if (index >= auto_control_count(form)) {
        return std::nullopt;
    }
    uint32_t entry = form.offset + kFormNodeFixedSize + 4 * index;
    auto name = text(*u16(entry));
    auto cls = text(*u16(entry + 2));
    if (!name || !cls) {
        return std::nullopt;
    }
    return std::make_pair(*name, *cls);
}

}  // namespace tess::skin
