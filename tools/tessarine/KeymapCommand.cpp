// `keymap`: every key of the keyboard skin with its rectangle on the screen,
// the panel placed as the input method places it (centred, directly above
// the bottom bar), so that scripts can tap keys by row and column, and the
// label it shows when the keyboard starts: the first layout's character on
// a character key, the layout's short caption on the layout key, nothing
// on the other function keys (they show pictures only).
#include "common/fonts/ScreenScale.h"
#include "input_method/KeyLookup.h"
#include "input_method/PanelPlace.h"
#include "platform/device/Device.h"
#include "resources/layouts/LayoutChoice.h"
#include "resources/layouts/MyLayout.h"
#include "resources/skin/KeyKinds.h"
#include "resources/skin/MySkin.h"
#include "tools/tessarine/Subcommand.h"

namespace {

std::u16string start_label(const tess::MyLayout& layout, const std::u16string& kind, size_t row,
                           size_t column) {
    if (kind == tess::key_kind::kLayout) {
        return layout.short_caption;
    }
    const std::u16string* line = row < layout.rows.size() ? &layout.rows[row] : nullptr;
    const tess::input_method::KeyChar c = tess::input_method::keyCharOfLine(
        line, static_cast<int32_t>(row), static_cast<int32_t>(column));
    if (c.is_function || c.ch == tess::input_method::KeyChar::kNoChar) {
        return {};
    }
    return std::u16string(1, c.ch);
}

int run_keymap(tess::tool::Invocation& call) {
    if (call.arg_count() != 0) {
        return call.usage_error("takes no arguments");
    }
    tess::MySkin skin;
    if (!skin.Init(u"good_skin.xml")) {
        return call.fail("Failed to read skin xml");
    }
    const auto& screen = tess::device::Device::settings();
    tess::MyLayout layout;
    layout.Init(tess::choose_first_layout());
    const tess::SkinPoint size = skin.keyboard_size();
    const RECT panel =
        tess::input_method::panelRect({screen.screen_width, screen.screen_height},
                                      tess::scale_factor_of(screen.dpi), {size.x, size.y});
    const int64_t left = panel.left;
    const int64_t top = panel.top;

    tess::json::Json keys = tess::json::Json::array();
    for (std::size_t r = 0; r < skin.key_rows.size(); ++r) {
        const auto& row = skin.key_rows[r];
        for (std::size_t c = 0; c < row.size(); ++c) {
            const tess::SkinKeyRecord& key = row[c];
            const std::size_t kind = static_cast<std::size_t>(key.type);
            const std::u16string kind_name =
                kind < skin.kind_names.size() ? skin.kind_names[kind] : std::u16string();
            keys.push_back({{"row", r},
                            {"column", c},
                            {"kind", tess::json::text(kind_name)},
                            {"label", tess::json::text(start_label(layout, kind_name, r, c))},
                            {"x", left + key.keyboard_rect.x},
                            {"y", top + key.keyboard_rect.y},
                            {"w", key.keyboard_rect.width},
                            {"h", key.keyboard_rect.height}});
        }
    }
    return call.print({{"keys", std::move(keys)}});
}

const tess::tool::SubcommandRegistration keymap_command{"keymap", "", run_keymap};

}  // namespace
