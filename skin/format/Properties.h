// The skin handle a program holds for one skin file: the property store and
// the translation table of the interface language. Forms and controls ask it
// typed questions (form, control, property name, default) and get the skin's
// value or their default. An empty form name asks the kind named by the
// control name instead.
#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "skin/format/PropertiesImpl.h"
#include "skin/format/StringTable.h"

namespace tess::skin {

// What a form registers to be told that the texts changed.
class PropertiesListener {
  public:
    virtual ~PropertiesListener() = default;
    virtual void reload_properties() = 0;
};

class Properties {
  public:
    Properties(const std::u16string& skin_path, SIZE full_screen, SIZE work_area);

    // Reads a language file into a new table; on success it replaces the old
    // one and every registered listener reloads. False leaves the old table.
    bool load_strings(const std::u16string& path);
    void add_listener(PropertiesListener* listener);
    void remove_listener(PropertiesListener* listener);

    SkinColor get_color(const std::u16string& form, const std::u16string& control,
                        const std::u16string& name, SkinColor fallback);
    std::u16string get_string(const std::u16string& form, const std::u16string& control,
                              const std::u16string& name, const std::u16string& fallback);
    int get_length(const std::u16string& form, const std::u16string& control,
                   const std::u16string& name, int fallback);
    int get_count(const std::u16string& form, const std::u16string& control,
                  const std::u16string& name, int fallback);
    POINT get_point(const std::u16string& form, const std::u16string& control,
                    const std::u16string& name, POINT fallback);
    HCURSOR get_cursor(const std::u16string& form, const std::u16string& control,
                       const std::u16string& name, HCURSOR fallback);
    Picture get_picture(const std::u16string& form, const std::u16string& control,
                        const std::u16string& name, const Picture& fallback);
    FontRef get_font(const std::u16string& form, const std::u16string& control,
                     const std::u16string& name, const FontRef& fallback);

    int get_form_count(const std::u16string& form, const std::u16string& name, int fallback);
    POINT get_form_point(const std::u16string& form, const std::u16string& name, POINT fallback);
    Picture get_form_picture(const std::u16string& form, const std::u16string& name,
                             const Picture& fallback);
    int auto_control_count(const std::u16string& form);
    // (control name, class name) of entry i; empty names when i is out of range.
    std::pair<std::u16string, std::u16string> auto_control_at(const std::u16string& form, int i);

    PropertiesImpl& impl() { return *impl_; }
    const StringTable& strings() const { return *strings_; }

  private:
    std::unique_ptr<PropertiesImpl> impl_;
    std::unique_ptr<StringTable> strings_;
    std::vector<PropertiesListener*> listeners_;
};

// The system cursor named by a skin text ("ARROW", "HAND", ...), or null.
HCURSOR cursor_by_name(const std::u16string& name);
// The name of a cursor that cursor_by_name gives, or empty.
std::u16string cursor_name(HCURSOR cursor);

}  // namespace tess::skin
