/*
 * Answers the typed questions of forms and controls by joining the property store with the
 * translation table. A getter first asks the store for a node, then reads one raw value from it,
 * and hands back the caller's default when either step gives nothing. Some values are finished
 * here: texts are translated, lengths scaled and cursor names turned into handles. A form, control
 * or kind the skin lacks ends the process inside the store, so defaults cover missing properties,
 * not misspelt names. Loading a language swaps the table first and then notifies the listeners.
 */
#include "skin/format/Properties.h"

#include <algorithm>

#include "common/text_files/KeyValueFile.h"

namespace tess::skin {

namespace {

struct CursorName {
    const char16_t* name;
    LPCWSTR id;
};

const CursorName kCursors[] = {
    {u"ARROW", IDC_ARROW},     {u"HAND", IDC_HAND},
    {u"IBEAM", IDC_IBEAM},     {u"SIZENESW", IDC_SIZENESW},
    {u"SIZENS", IDC_SIZENS},   {u"SIZENWSE", IDC_SIZENWSE},
    {u"SIZEWE", IDC_SIZEWE},   {u"WAIT", IDC_WAIT},
    {u"SIZEALL", IDC_SIZEALL}, {u"NO", IDC_NO},
    {u"HELP", IDC_HELP},       {u"APPSTARTING", IDC_APPSTARTING},
};

}  // namespace

// The match is exact and case-sensitive: "HAND" finds a cursor, "hand" gives null. The handles are
// shared system cursors, so the caller must not destroy them.
HCURSOR cursor_by_name(const std::u16string& name) {
    for (const CursorName& c : kCursors) {
        if (name == c.name) {
            return LoadCursorW(nullptr, c.id);
        }
    }
    return nullptr;
}

// Loads each system cursor again and compares handles, which works because Windows returns the
// same shared handle for repeated loads. The null test keeps a failed load from matching a null
// argument.
std::u16string cursor_name(HCURSOR cursor) {
    for (const CursorName& c : kCursors) {
        if (cursor != nullptr && LoadCursorW(nullptr, c.id) == cursor) {
            return c.name;
        }
    }
    return {};
}

// The table is created here so that strings_ is never null and get_string works before a language
// is loaded.
Properties::Properties(const std::u16string& skin_path, SIZE full_screen, SIZE work_area)
    : impl_(std::make_unique<PropertiesImpl>(skin_path, full_screen, work_area)),
      strings_(std::make_unique<StringTable>()) {}

bool Properties::load_strings(const std::u16string& path) {
    KeyValueFile file;
    if (!file.load(path)) {
        return false;
    }
    // The old table is destroyed by this assignment, so a reference taken earlier from strings()
    // must not be used afterwards. Listeners run later and see the new texts.
    strings_ = std::make_unique<StringTable>(std::move(file.table));
    // A listener may unregister itself while reloading.
    std::vector<PropertiesListener*> listeners = listeners_;
    for (PropertiesListener* listener : listeners) {
        // The loop walks a copy but checks the live list, so a listener removed by an earlier one,
        // and perhaps already destroyed, is not called. One added during the loop waits for the
        // next load.
        if (std::find(listeners_.begin(), listeners_.end(), listener) != listeners_.end()) {
            listener->reload_properties();
        }
    }
    return true;
}

// The pointer is not owned: a listener must be removed before it is destroyed. Adding it twice
// makes it reload twice.
void Properties::add_listener(PropertiesListener* listener) {
    listeners_.push_back(listener);
}

// Drops every copy of the pointer, so one call undoes repeated adds; an unknown pointer changes
// nothing.
void Properties::remove_listener(PropertiesListener* listener) {
    listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), listener), listeners_.end());
}

SkinColor Properties::get_color(const std::u16string& form, const std::u16string& control,
                                const std::u16string& name, SkinColor fallback) {
    auto node = impl_->node_for(form, control);
    return node ? impl_->color(*node, name).value_or(fallback) : fallback;
}

std::u16string Properties::get_string(const std::u16string& form, const std::u16string& control,
                                      const std::u16string& name, const std::u16string& fallback) {
    auto node = impl_->node_for(form, control);
    auto text = node ? impl_->string(*node, name) : std::nullopt;
    // Only the skin's own text is translated; the default comes back as the caller wrote it.
    return text ? strings_->translate(*text) : fallback;
}

int Properties::get_length(const std::u16string& form, const std::u16string& control,
                           const std::u16string& name, int fallback) {
    auto node = impl_->node_for(form, control);
    auto value = node ? impl_->integer(*node, name) : std::nullopt;
    // The stored number is multiplied by the skin's scale but the default is not: at scale 2 a
    // stored 10 gives 20, while a default of 10 stays 10.
    return value ? *value * impl_->scale() : fallback;
}

// Reads the same integer table as get_length but leaves the number unscaled, for values that are
// not pixels.
int Properties::get_count(const std::u16string& form, const std::u16string& control,
                          const std::u16string& name, int fallback) {
    auto node = impl_->node_for(form, control);
    return node ? impl_->integer(*node, name).value_or(fallback) : fallback;
}

POINT Properties::get_point(const std::u16string& form, const std::u16string& control,
                            const std::u16string& name, POINT fallback) {
    auto node = impl_->node_for(form, control);
    // The store has already scaled the point, so it must not be multiplied again here; the default
    // stays unscaled.
    return node ? impl_->point(*node, name).value_or(fallback) : fallback;
}

HCURSOR Properties::get_cursor(const std::u16string& form, const std::u16string& control,
                               const std::u16string& name, HCURSOR fallback) {
    auto node = impl_->node_for(form, control);
    auto text = node ? impl_->string(*node, name) : std::nullopt;
    HCURSOR cursor = text ? cursor_by_name(*text) : nullptr;
    // A cursor name that is not in kCursors ends in the default too, just like a missing property.
    return cursor ? cursor : fallback;
}

Picture Properties::get_picture(const std::u16string& form, const std::u16string& control,
                                const std::u16string& name, const Picture& fallback) {
    auto node = impl_->node_for(form, control);
    auto picture = node ? impl_->picture(*node, name) : std::nullopt;
    return picture ? *picture : fallback;
}

FontRef Properties::get_font(const std::u16string& form, const std::u16string& control,
                             const std::u16string& name, const FontRef& fallback) {
    auto node = impl_->node_for(form, control);
    auto font = node ? impl_->font(*node, name) : std::nullopt;
    return font ? *font : fallback;
}

// Form-level getters read the chosen variant itself. A form without a fitting variant is fatal
// here; an empty form name gives the default.
int Properties::get_form_count(const std::u16string& form, const std::u16string& name,
                               int fallback) {
    auto node = impl_->form_node(form);
    return node ? impl_->integer(*node, name).value_or(fallback) : fallback;
}

POINT Properties::get_form_point(const std::u16string& form, const std::u16string& name,
                                 POINT fallback) {
    auto node = impl_->form_node(form);
    return node ? impl_->point(*node, name).value_or(fallback) : fallback;
}

Picture Properties::get_form_picture(const std::u16string& form, const std::u16string& name,
                                     const Picture& fallback) {
    auto node = impl_->form_node(form);
    auto picture = node ? impl_->picture(*node, name) : std::nullopt;
    return picture ? *picture : fallback;
}

int Properties::auto_control_count(const std::u16string& form) {
    auto node = impl_->form_node(form);
    return node ? static_cast<int>(impl_->blob().auto_control_count(*node)) : 0;
}

std::pair<std::u16string, std::u16string> Properties::auto_control_at(const std::u16string& form,
                                                                      int i) {
    auto node = impl_->form_node(form);
    // The form is looked up before the index is judged, so a missing form is fatal even when the
    // index is negative.
    if (!node || i < 0) {
        return {};
    }
    return impl_->blob()
        .auto_control_at(*node, static_cast<uint32_t>(i))
        .value_or(std::pair<std::u16string, std::u16string>{});
}

}  // namespace tess::skin
