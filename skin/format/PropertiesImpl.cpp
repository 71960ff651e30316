/*
 * Loads one skin into memory and finds the nodes and values that the getters ask for. Construction
 * reads the bytes, checks the header, chooses the scale and then builds the pictures and fonts, in
 * that order because each step uses the one before. A failure only clears valid_; the first node
 * lookup after it ends the process. Lookups pick a form variant for the device and screen, then a
 * control within it, and remember the last result of each. The typed readers then decode table
 * entries at fixed byte positions, scaling points and picture corners.
 */
#include "skin/format/PropertiesImpl.h"

#include "common/log/Gluck.h"
#include "common/log/Log.h"
#include "common/paths/ExpandPath.h"
#include "common/paths/Paths.h"
#include "common/text_files/File.h"
#include "common/archive/ArchiveReader.h"
#include "skin/format/DeviceClass.h"
#include "skin/format/DeviceFit.h"
#include "skin/format/FontDescription.h"

namespace tess::skin {

namespace {

// The digits and the minus sign are plain ASCII, so each char widens directly to one UTF-16 unit.
std::u16string number(long long value) {
    std::string digits = std::to_string(value);
    return std::u16string(digits.begin(), digits.end());
}

std::u16string node_name(const SkinBlob& blob, const NodeHead& node) {
    return blob.text(node.name).value_or(u"");
}

}  // namespace

PropertiesImpl::PropertiesImpl(std::u16string skin_path, SIZE full_screen, SIZE work_area)
    : skin_path_(std::move(skin_path)), full_screen_(full_screen), work_area_(work_area) {
    static constexpr struct {
        const char16_t* label;
        int size;
    } kSizes[] = {{u"sizeof(IntegerNode)=", 8},  {u"IntegerNode::Size=", 8},
                  {u"sizeof(PointNode)=", 6},    {u"PointNode::Size=", 6},
                  {u"sizeof(ColorNode)=", 6},    {u"ColorNode::Size=", 6},
                  {u"sizeof(StringNode)=", 4},   {u"StringNode::Size=", 4},
                  {u"sizeof(PictureNode)=", 20}, {u"PictureNode::Size=", 20}};
    for (const auto& line : kSizes) {
        get_log().write(line.label).write(line.size).write(u"\n");
    }
    // Only (0, 0) asks for the computed area; a size with one zero side, such as (0, 300), is kept
    // as given.
    if (work_area_.cx == 0 && work_area_.cy == 0) {
        WorkArea area = skin::work_area(full_screen_.cx, full_screen_.cy, is_smartphone(), false);
        work_area_ = SIZE{area.width, area.height};
    }
    read_blob();
    if (!valid_) {
        return;
    }
    blob_ = SkinBlob(bytes_);
    if (!blob_.valid_header()) {
        get_log()
            .write(u"Error: skin [")
            .write(skin_path_)
            .write(u"] is not a skin: its header is too short or damaged\n");
        valid_ = false;
        return;
    }
    // The scale must be settled before load_lists, which builds every picture and font with it.
    scale_ = choose_scale(blob_.resolutions(), full_screen_.cx, full_screen_.cy,
                          suits_device(blob_.device_letters(), is_smartphone()));
    load_lists();
}

namespace {

// A skin is read whole into memory. Real ones are tens of kilobytes (their
// names must lie in the first 64 KiB); the bound keeps a damaged or hostile
// file, or an archive entry that claims gigabytes, from exhausting memory.
constexpr uint32_t kMaxSkinBytes = 16u << 20;

}  // namespace

// Tries the path as an archive first and takes its first entry with the skin extension. Only when
// there is no such entry is the path read as a plain file; an entry that is too large or fails to
// read does not fall back to that.
void PropertiesImpl::read_blob() {
    auto too_large = [this]() {
        get_log()
            .write(u"Error: skin [")
            .write(skin_path_)
            .write(u"] is larger than 16 MiB, not read\n");
        valid_ = false;
    };
    ArchiveReader archive;
    archive.open(skin_path_);
    for (;;) {
        std::u16string name = archive.next_entry();
        if (name.empty()) {
            break;
        }
        if (!same_path(ext_part(name), u"skin")) {
            continue;
        }
        if (archive.entry_size() > kMaxSkinBytes) {
            return too_large();
        }
        bytes_.resize(archive.entry_size());
        uint32_t got = archive.read(bytes_.data(), static_cast<uint32_t>(bytes_.size()));
        // A short read counts as failure, so a partly filled buffer is never parsed.
        valid_ = got == bytes_.size();
        if (!valid_) {
            get_log()
                .write(u"Error: skin [")
                .write(skin_path_)
                .write(u"] failed to load from archive\n");
        }
        return;
    }
    File file(skin_path_, FileMode::Read);
    if (file.full_size() > kMaxSkinBytes) {
        return too_large();
    }
    bytes_.resize(file.is_open() ? file.size() : 0);
    uint32_t got =
        file.is_open() ? file.read(bytes_.data(), static_cast<uint32_t>(bytes_.size())) : 0;
    // An empty file that opens passes this test with 0 of 0 bytes; the header check in the
    // constructor then rejects it.
    valid_ = file.is_open() && got == bytes_.size();
    if (!valid_) {
        get_log().write(u"Error: skin [").write(skin_path_).write(u"] failed to load\n");
    }
}

// Builds both lists in stored order, because properties refer to pictures and fonts by index.
void PropertiesImpl::load_lists() {
    auto names = blob_.name_list();
    if (!names) {
        get_log()
            .write(u"Error: skin [")
            .write(skin_path_)
            .write(u"] has a damaged list of pictures and fonts\n");
        valid_ = false;
        return;
    }
    for (const std::u16string& name : names->pictures) {
        Picture picture(skin_path_, name, false, scale_);
        // One picture that fails to load makes the whole skin invalid. Skipping it instead would
        // shift the later indexes and show wrong pictures.
        if (!picture.has_bitmap()) {
            get_log()
                .write(u"PropertiesImpl::PropertiesImpl picture failed to load {")
                .write(name)
                .write(u"}\n");
            valid_ = false;
            return;
        }
        pictures_.push_back(std::move(picture));
    }
    for (const std::u16string& description : names->fonts) {
        // A faulty description does not invalidate the skin: an empty one gives height 12 and
        // Tahoma. The height stays unscaled here, and the scale travels beside it in the
        // description.
        FontDescription d = parse_font_description(description);
        FontDesc desc;
        desc.size = d.height;
        desc.bold = d.bold ? 1 : 0;
        desc.italic = d.italic ? 1 : 0;
        desc.underline = d.underline ? 1 : 0;
        desc.face = d.face;
        desc.scale = scale_;
        fonts_.push_back(FontRef(desc));
    }
}

// Called at lookup time rather than on loading, which leaves the program a chance to test valid()
// and react to a bad skin itself.
void PropertiesImpl::report_invalid() const {
    gluck(u"Skin file {" + skin_path_ + u"} was invalid, but no check_version performed",
          u"report_no_skin");
}

std::optional<NodeHead> PropertiesImpl::select_form(const std::u16string& form, bool required) {
    // The cached choice stays right because the screen and work area are set only in the
    // constructor. A failed search leaves form_ empty, so it is repeated on the next call.
    if (form == form_name_ && form_) {
        return form_;
    }
    // The control cache is cleared with the form: a control of the same name in another form is a
    // different node, and node_for compares only control names.
    form_name_.clear();
    form_.reset();
    control_name_.clear();
    control_.reset();
    choice_log_.clear();
    // An empty name must stop here, since as a prefix it would match every form.
    if (form.empty()) {
        return std::nullopt;
    }
    const bool smartphone = is_smartphone();
    POINT best{0, 0};
    std::optional<NodeHead> choice;
    for (const NodeHead& node : blob_.preorder(blob_.form_root())) {
        std::u16string name = node_name(blob_, node);
        // Variants are the forms whose names begin with the requested name, so asking for "Main"
        // also considers "MainWide".
        if (!blob_.name_starts_with(node.name, form)) {
            choice_log_ += u"-" + name + u"\n";
            continue;
        }
        // A variant without a size counts as 0 by 0: it fits any screen and wins only while no
        // larger one has been accepted. Sizes come back scaled, so they compare directly with
        // screen pixels.
        POINT size = point(node, u"Size").value_or(POINT{0, 0});
        std::u16string devices = string(node, u"Devices").value_or(u"");
        bool full_screen = integer(node, u"Fullscreen").value_or(0) != 0;
        choice_log_ += u"+" + name + u" Size=" + number(size.x) + u" " + number(size.y) +
                       u" Devices=" + devices;
        // A full-screen variant is measured against the whole screen, the others against the work
        // area.
        SIZE target = full_screen ? full_screen_ : work_area_;
        if (suits_device(devices, smartphone)) {
            choice_log_ += u" good_for_device";
            // The widest variant that fits wins, then the tallest, and on a full tie the later one
            // in tree order. With a target of 480 by 640, 240x320 loses to 480x320, that loses to
            // 480x640, and 480x800 is passed over as too tall.
            if (size.x <= target.cx && size.y <= target.cy &&
                (size.x > best.x || (size.x == best.x && size.y >= best.y))) {
                choice = node;
                best = size;
            }
        }
        choice_log_ += u"\n";
    }
    if (choice) {
        // The cache is keyed by the requested name, not by the full name of the variant found.
        form_name_ = form;
        form_ = choice;
    } else if (required) {
        gluck(u"Skin file {" + skin_path_ + u"} has no form {" + form + u"} for workarea_size=" +
                  number(work_area_.cx) + u" " + number(work_area_.cy) + u". list of all forms:\n" +
                  choice_log_,
              u"report_no_form");
    }
    return choice;
}

std::optional<NodeHead> PropertiesImpl::node_for(const std::u16string& form,
                                                 const std::u16string& control) {
    if (!valid_) {
        report_invalid();
    }
    if (!form.empty()) {
        std::optional<NodeHead> chosen = select_form(form, false);
        // select_form has emptied control_ if the form changed, so an equal name with a node
        // present means the same control of the same form.
        if (chosen && !(control == control_name_ && control_)) {
            control_ = blob_.find_node(blob_.control_root(*chosen), control);
            control_name_ = control;
        }
        if (!chosen || !control_) {
            gluck(u"Skin file {" + skin_path_ + u"} form {" + form + u"} has no control {" +
                      control + u"}",
                  u"report_no_control");
        }
        return control_;
    }
    // The kind cache survives a change of form because kinds hang from a root of their own, shared
    // by the whole skin.
    if (!(control == kind_name_ && kind_)) {
        kind_ = blob_.find_node(blob_.kind_root(), control);
        kind_name_ = control;
    }
    // An empty control name is let through, so a question with both names empty yields the
    // caller's default.
    if (!kind_ && !control.empty()) {
        gluck(u"Skin file {" + skin_path_ + u"} has no kind {" + control + u"}", u"report_no_form");
    }
    return kind_;
}

std::optional<NodeHead> PropertiesImpl::form_node(const std::u16string& form) {
    if (!valid_) {
        report_invalid();
    }
    return select_form(form, true);
}

std::optional<int32_t> PropertiesImpl::integer(const NodeHead& node,
                                               const std::u16string& name) const {
    auto entry = blob_.find_entry(node, PropertyType::Integer, name);
    // The entry starts with its 16-bit name offset; the value is the 32-bit number at byte 4.
    return entry ? blob_.i32(*entry + 4) : std::nullopt;
}

std::optional<POINT> PropertiesImpl::point(const NodeHead& node, const std::u16string& name) const {
    auto entry = blob_.find_entry(node, PropertyType::Point, name);
    if (!entry) {
        return std::nullopt;
    }
    // Coordinates are signed 16-bit numbers: (10, -4) at scale 2 becomes (20, -8). The reads are
    // not tested because find_entry returns only entries that lie inside the blob.
    return POINT{*blob_.i16(*entry + 2) * scale_, *blob_.i16(*entry + 4) * scale_};
}

std::optional<std::u16string> PropertiesImpl::string(const NodeHead& node,
                                                     const std::u16string& name) const {
    auto entry = blob_.find_entry(node, PropertyType::String, name);
    // The entry holds a 16-bit offset to the text, so the text must begin within the first 64 KiB.
    // A text without a terminator counts as missing.
    return entry ? blob_.text(*blob_.u16(*entry + 2)) : std::nullopt;
}

std::optional<SkinColor> PropertiesImpl::color(const NodeHead& node,
                                               const std::u16string& name) const {
    auto entry = blob_.find_entry(node, PropertyType::Color, name);
    if (!entry) {
        return std::nullopt;
    }
    SkinColor color;
    for (uint32_t i = 0; i < 4; ++i) {
        color.c[i] = *blob_.u8(*entry + 2 + i);
    }
    return color;
}

std::optional<Picture> PropertiesImpl::picture(const NodeHead& node,
                                               const std::u16string& name) const {
    auto entry = blob_.find_entry(node, PropertyType::Picture, name);
    if (!entry) {
        return std::nullopt;
    }
    // The entry holds the name offset at byte 0, four corners in bytes 2 to 17, the picture index
    // at 18 and the stretch flag at 19. An index past the list reads as a missing property.
    uint8_t index = *blob_.u8(*entry + 18);
    if (index >= pictures_.size()) {
        return std::nullopt;
    }
    // Works on a copy, since several properties may use one picture with different corners.
    Picture picture = pictures_[index];
    POINT corners[4];
    for (uint32_t i = 0; i < 4; ++i) {
        // Corner i has x at byte 2 + 4i and y at 4 + 4i, so the last one sits at 14 and 16. Unlike
        // points, corners are unsigned.
        corners[i] =
            POINT{*blob_.u16(*entry + 2 + 4 * i) * scale_, *blob_.u16(*entry + 4 + 4 * i) * scale_};
    }
    picture.set_p1(corners[0]);
    picture.set_p2(corners[1]);
    picture.set_p3(corners[2]);
    picture.set_p4(corners[3]);
    picture.set_stretch(*blob_.u8(*entry + 19) != 0);
    return picture;
}

std::optional<FontRef> PropertiesImpl::font(const NodeHead& node,
                                            const std::u16string& name) const {
    auto entry = blob_.find_entry(node, PropertyType::Font, name);
    if (!entry) {
        return std::nullopt;
    }
    uint32_t index = *blob_.u32(*entry + 4);
    // The index comes from the file, so it is checked against the list before use.
    if (index >= fonts_.size()) {
        return std::nullopt;
    }
    return fonts_[index];
}

}  // namespace tess::skin
