// A binary skin used in place. Every offset, count and length read from the
// bytes is checked against the blob before it is followed, so a damaged or
// hostile skin reads as missing properties, never outside the buffer.
//
// The layout: a 540-byte header (magic, name, tree roots, picture and font
// counts, the name list, the resolution table, the device letters), binary
// search trees of forms, controls and kinds keyed by name, and per node six
// sorted tables of fixed-size property entries. All integers little-endian,
// all text UTF-16LE and NUL-terminated.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tess::skin {

enum class PropertyType : uint8_t { Integer, Point, String, Picture, Color, Font };
constexpr size_t kPropertyTypeCount = 6;

// Size in bytes of one table entry of each type, in PropertyType order.
constexpr std::array<uint32_t, kPropertyTypeCount> kEntrySize = {8, 6, 4, 20, 6, 8};

constexpr uint32_t kHeaderSize = 540;
constexpr uint32_t kNodeHeadSize = 60;
constexpr uint32_t kFormNodeFixedSize = 68;
constexpr uint32_t kResolutionCount = 32;
constexpr uint32_t kFixedTextUnits = 32;
constexpr std::array<char16_t, 4> kSkinMagic = {0x0421, 0x043A, 0x0438, 0x043D};

namespace header {
constexpr uint32_t kMagic = 0;
constexpr uint32_t kName = 8;
constexpr uint32_t kFormRoot = 72;
constexpr uint32_t kKindRoot = 76;
constexpr uint32_t kPictureCount = 80;
constexpr uint32_t kFontCount = 84;
constexpr uint32_t kNameList = 88;
constexpr uint32_t kResolutions = 92;
constexpr uint32_t kDevices = 476;
}  // namespace header

struct TableRange {
    uint32_t begin = 0;
    uint32_t count = 0;  // whole entries that lie inside the blob
};

struct NodeHead {
    uint32_t offset = 0;
    uint32_t left = 0;
    uint32_t right = 0;
    uint32_t name = 0;
    std::array<TableRange, kPropertyTypeCount> tables{};
};

struct Resolution {
    uint32_t width = 0;
    uint32_t height = 0;
};

class SkinBlob {
  public:
    SkinBlob() = default;
    explicit SkinBlob(std::span<const uint8_t> bytes) : bytes_(bytes) {}

    std::span<const uint8_t> bytes() const { return bytes_; }
    uint32_t size() const { return static_cast<uint32_t>(bytes_.size()); }

    // At least 540 bytes, the magic, and both fixed text fields valid.
    bool valid_header() const;

    // Little-endian integers; nothing when they do not lie wholly inside.
    std::optional<uint8_t> u8(uint32_t offset) const {
        return fits(offset, 1) ? std::optional<uint8_t>(bytes_[offset]) : std::nullopt;
    }
    std::optional<uint16_t> u16(uint32_t offset) const {
        if (!fits(offset, 2)) {
            return std::nullopt;
        }
        return static_cast<uint16_t>(bytes_[offset] | (bytes_[offset + 1] << 8));
    }
    std::optional<int16_t> i16(uint32_t offset) const {
        auto v = u16(offset);
        return v ? std::optional<int16_t>(static_cast<int16_t>(*v)) : std::nullopt;
    }
    std::optional<uint32_t> u32(uint32_t offset) const {
        if (!fits(offset, 4)) {
            return std::nullopt;
        }
        return static_cast<uint32_t>(bytes_[offset]) |
               (static_cast<uint32_t>(bytes_[offset + 1]) << 8) |
               (static_cast<uint32_t>(bytes_[offset + 2]) << 16) |
               (static_cast<uint32_t>(bytes_[offset + 3]) << 24);
    }
    std::optional<int32_t> i32(uint32_t offset) const {
        auto v = u32(offset);
        return v ? std::optional<int32_t>(static_cast<int32_t>(*v)) : std::nullopt;
    }

    // The NUL-terminated text at `offset`; nothing when no NUL lies inside the blob.
    std::optional<std::u16string> text(uint32_t offset) const;
    // A fixed field of 32 units: valid when a NUL occurs and only NULs follow it.
    std::optional<std::u16string> fixed_text(uint32_t offset) const;

    // Compares `wanted` with the text at `offset` in the name order (code
    // units as unsigned numbers, a prefix first): <0, 0, >0. Nothing when
    // the text has no NUL inside the blob.
    std::optional<int> compare_name(std::u16string_view wanted, uint32_t offset) const;
    // True when the text at `offset` begins with `prefix`.
    bool name_starts_with(uint32_t offset, std::u16string_view prefix) const;

    std::optional<NodeHead> node(uint32_t offset) const;
    // Binary search tree lookup from `root`; at most as many steps as nodes
    // could fit in the blob, so a looping tree ends the search.
    std::optional<NodeHead> find_node(uint32_t root, std::u16string_view name) const;
    // Binary search of a node's table; the entry's offset.
    std::optional<uint32_t> find_entry(const NodeHead& node, PropertyType type,
                                       std::u16string_view name) const;
    // Every node of the tree in pre-order (node, left, right); a looping or
    // over-deep tree is cut off at the number of nodes the blob could hold.
    std::vector<NodeHead> preorder(uint32_t root) const;

    uint32_t form_root() const { return u32(header::kFormRoot).value_or(0); }
    uint32_t kind_root() const { return u32(header::kKindRoot).value_or(0); }
    std::array<Resolution, kResolutionCount> resolutions() const;
    std::u16string device_letters() const;

    // The P picture names then the F font descriptions. Nothing when the
    // list runs out of the blob.
    struct NameList {
        std::vector<std::u16string> pictures;
        std::vector<std::u16string> fonts;
    };
    std::optional<NameList> name_list() const;

    // Auto-control entries of a form node: (name, class name) offsets.
    uint32_t auto_control_count(const NodeHead& form) const;
    std::optional<std::pair<std::u16string, std::u16string>> auto_control_at(const NodeHead& form,
                                                                             uint32_t index) const;
    uint32_t control_root(const NodeHead& form) const;

  private:
    static constexpr int kMissing = 2;
    // compare_name's answer, kMissing for nothing.
    int order(std::u16string_view wanted, uint32_t offset) const;
    bool fits(uint64_t offset, uint64_t length) const {
        return offset <= bytes_.size() && length <= bytes_.size() - offset;
    }
    uint32_t max_nodes() const { return size() / kNodeHeadSize + 1; }

    std::span<const uint8_t> bytes_;
};

}  // namespace tess::skin
