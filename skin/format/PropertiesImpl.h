// The property store of one skin file: the blob used in place, its picture
// and font lists, the scale, and the one-entry caches of the selected form,
// control and kind. Lookups that name a form, control or kind the skin does
// not have are configuration errors and end the process with a fatal report.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "common/fonts/FontRef.h"
#include "common/images/Picture.h"
#include "skin/format/SkinBlob.h"
#include "skin/format/SkinColor.h"

namespace tess::skin {

class PropertiesImpl {
  public:
    // `work_area` (0, 0) means: compute it from the screen by the work-area rule.
    PropertiesImpl(std::u16string skin_path, SIZE full_screen, SIZE work_area);
    PropertiesImpl(const PropertiesImpl&) = delete;
    PropertiesImpl& operator=(const PropertiesImpl&) = delete;

    bool valid() const { return valid_; }
    int scale() const { return scale_; }
    const std::u16string& skin_path() const { return skin_path_; }
    SIZE work_area() const { return work_area_; }
    const SkinBlob& blob() const { return blob_; }
    const std::vector<Picture>& pictures() const { return pictures_; }
    const std::vector<FontRef>& fonts() const { return fonts_; }
    const std::u16string& choice_log() const { return choice_log_; }

    // The node the getters read for (form, control): a control of the chosen
    // variant of `form`, or the kind `control` when `form` is empty. Nothing
    // when both are empty. Ends the process when the skin is invalid or the
    // node is missing.
    std::optional<NodeHead> node_for(const std::u16string& form, const std::u16string& control);
    // The chosen variant of `form` itself, for the form-level getters.
    std::optional<NodeHead> form_node(const std::u16string& form);

    // Raw table reads on a node; nothing when the property is missing.
    std::optional<int32_t> integer(const NodeHead& node, const std::u16string& name) const;
    std::optional<POINT> point(const NodeHead& node, const std::u16string& name) const;
    std::optional<std::u16string> string(const NodeHead& node, const std::u16string& name) const;
    std::optional<SkinColor> color(const NodeHead& node, const std::u16string& name) const;
    std::optional<Picture> picture(const NodeHead& node, const std::u16string& name) const;
    std::optional<FontRef> font(const NodeHead& node, const std::u16string& name) const;

  private:
    void read_blob();
    void load_lists();
    // Selects the best variant of `form` for the device and the work area.
    // `required`: a miss is fatal (form-level getters, auto-controls).
    std::optional<NodeHead> select_form(const std::u16string& form, bool required);
    [[noreturn]] void report_invalid() const;

    std::u16string skin_path_;
    SIZE full_screen_;
    SIZE work_area_;
    std::vector<uint8_t> bytes_;
    SkinBlob blob_;
    bool valid_ = false;
    int scale_ = 1;
    std::vector<Picture> pictures_;
    std::vector<FontRef> fonts_;

    std::u16string form_name_;
    std::optional<NodeHead> form_;
    std::u16string control_name_;
    std::optional<NodeHead> control_;
    std::u16string kind_name_;
    std::optional<NodeHead> kind_;
    std::u16string choice_log_;
};

}  // namespace tess::skin
