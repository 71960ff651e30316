/*
 * Runs an editable text field whose state is text_ plus two character indices, anchor_ and caret_,
 * with the selection lying between them. Keys, typed text and clipboard actions change the text
 * through replace_selection, while callers assign it through set_text; both pass the result to the
 * implementation object and report it to the container. That object, made anew when the properties
 * are read, tells through draws_itself whether the field handles keys, stylus and text painting
 * here. Painting also rebuilds boundaries_ and settles scroll_, which index_at needs to turn a
 * pointer position into an index.
 */
#include "skin/controls/edit/ControlEdit.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "common/fonts/TextDrawing.h"
#include "common/images/DrawPicture.h"
#include "common/images/ScreenDC.h"
#include "common/log/Log.h"
#include "platform/device/Utf.h"
#include "skin/controls/button/ClickRecord.h"
#include "skin/controls/edit/ControlEditImpl.h"
#include "skin/controls/edit/ControlEditNativeImpl.h"
#include "skin/format/DeviceClass.h"
#include "skin/controls/edit/EditClipboard.h"
#include "skin/controls/edit/EditText.h"
#include "skin/controls/menu/PopupMenu.h"
#include "skin/controls/menu/SoftKeyContent.h"
#include "skin/forms/FormBase.h"
#include "skin/forms/FormImpl.h"
#include "skin/forms/KeyCodes.h"
#include "skin/forms/WindowMap.h"

namespace tess::skin {

namespace {

// What a skin gives "PasswordChar" when it leaves it alone: any other
// value asks for a skin-chosen password character, which fields do not
// take from the skin.
constexpr const char16_t* kPasswordGuard = u"Hren";

COLORREF colour_of(const SkinColor& colour) {
    return RGB(colour.c[0], colour.c[1], colour.c[2]);
}

int text_width(const FontRef& font, const std::u16string& text) {
    return text.empty() ? 0 : measureText(font, text).cx;
}

}  // namespace

ControlEdit::ControlEdit(FormBase& container, const std::u16string& name, ConfigMode mode)
    : Control(container, name, mode) {
    // Set before read_properties, which hands text_ to the implementation object it makes.
    // Assigning the member directly also keeps the container from being told of a text change
    // during construction.
    text_ = translate(get_string(u"Text", u""));
    set_gestures(true);
    read_properties();
    Control::set_rect(position(), size());
    if (impl_->draws_itself()) {
        start_timer(kBlinkSeconds);
    }
}

ControlEdit::~ControlEdit() = default;

// Each fallback has to be read before the property that names it. A skin that gives just the
// Normal picture gets it for the highlighted, disabled, read-only and focused looks too, since
// Readonly falls back to Disabled and Disabled to Normal; the selection picture alone stays empty.
void ControlEdit::read_properties() {
    border_min_ = get_point(u"BorderMin", POINT{0, 0});
    border_max_ = get_point(u"BorderMax", border_min_);
    reject_string_property(u"InputMode");
    caret_width_ = 1;
    normal_ = get_picture(u"Normal", Picture());
    highlighted_ = get_picture(u"Highlighted", normal_);
    disabled_ = get_picture(u"Disabled", normal_);
    readonly_ = get_picture(u"Readonly", disabled_);
    selection_ = get_picture(u"Selection", Picture());
    highlighted_focused_ = get_picture(u"HighlightedFocused", highlighted_);
    normal_focused_ = get_picture(u"NormalFocused", normal_);
    font_normal_ = get_font(u"Normal", FontRef());
    font_disabled_ = get_font(u"Disabled", font_normal_);
    font_readonly_ = get_font(u"Readonly", font_disabled_);
    color_normal_ = get_color(u"Normal", SkinColor{});
    color_disabled_ = get_color(u"Disabled", color_normal_);
    color_readonly_ = get_color(u"Readonly", color_disabled_);
    color_selection_ = get_color(u"Selection", color_normal_);
    color_selection_focused_ = get_color(u"SelectionFocused", color_selection_);
    reject_count_property(u"Readonly");
    if (get_string(u"PasswordChar", kPasswordGuard) != kPasswordGuard) {
        MessageBoxW(nullptr, u"PasswordChar", u"Unsupported", MB_OK);
    }
    // The old object is destroyed before its successor is constructed, so the two never exist
    // together. Until the new one is stored impl_ is null, which set_rect and hit_test allow for.
    impl_.reset();
    if (is_smartphone()) {
        impl_ = std::make_unique<ControlEditNativeImpl>(*this);
    } else {
        impl_ = std::make_unique<ControlEditImpl>();
    }
    // A fresh implementation object knows nothing of the field, so its place, mode, text and
    // visibility are handed over here. A later set_read_only or set_input_mode changes just the
    // field's member until the properties are read again.
    impl_->set_rect(position(), size());
    impl_->set_input_mode(input_mode_);
    impl_->set_read_only(read_only_);
    impl_->set_text(text_);
    impl_->set_visible(is_visible());
}

void ControlEdit::reload_properties() {
    Control::reload_properties();
    read_properties();
    repaint();
}

bool ControlEdit::caret_visible() const {
    return !selecting_ && blink_counter_ < blink_period_ / 2 && has_focus();
}

void ControlEdit::set_text(const std::u16string& text) {
    if (text == text_) {
        return;
    }
    // An end of the selection that stood at the end of the old text follows the end of the new
    // one; otherwise it keeps its index. With "abc" replaced by "abcdef", a caret at 3 moves to 6
    // and one at 1 stays at 1. The old length must be taken before text_ is overwritten.
    int end = static_cast<int>(text_.size());
    bool anchor_at_end = anchor_ == end;
    bool caret_at_end = caret_ == end;
    text_ = text;
    impl_->set_text(text_);
    int new_end = static_cast<int>(text_.size());
    // Comes after the assignment because set_selection clamps against the current text_, so a kept
    // index beyond a shorter text is pulled back to its end.
    set_selection(anchor_at_end ? new_end : anchor_, caret_at_end ? new_end : caret_);
    text_changed();
}

// The text is not sent back to impl_, as it came from the platform's side. The indices are only
// lowered to fit: with a caret at 5, a text of 3 characters puts it at 3, while a longer text
// leaves it at 5.
void ControlEdit::take_native_text(const std::u16string& text) {
    text_ = text;
    int length = static_cast<int>(text_.size());
    anchor_ = std::min(anchor_, length);
    caret_ = std::min(caret_, length);
    text_changed();
}

// Keeps both indices within 0 and the text's length, which the substr calls elsewhere depend on: a
// start beyond the end would throw. An unchanged selection returns early, without a repaint or a
// call to impl_. The anchor may lie on either side of the caret.
void ControlEdit::set_selection(int anchor, int caret) {
    int length = static_cast<int>(text_.size());
    anchor = std::clamp(anchor, 0, length);
    caret = std::clamp(caret, 0, length);
    if (anchor == anchor_ && caret == caret_) {
        return;
    }
    anchor_ = anchor;
    caret_ = caret;
    impl_->set_selection(anchor_, caret_);
    repaint();
}

// Undoes the offsets that paint_text applies. With the field at x 10, a border of 4 and a scroll
// of -50, a point at x 34 gives 34 + 50 - 4 - 10 = 70 pixels into the text. The boundaries are
// those of the last paint, so a text changed since then is measured by its earlier widths.
int ControlEdit::index_at(POINT point) const {
    int d = point.x - scroll_ - border_min_.x - position().x;
    return index_at_offset(d, boundaries_, text_.size());
}

void ControlEdit::text_changed() {
    container().on_text_changed(this, EventArg());
    repaint();
}

void ControlEdit::delete_selection() {
    replace_selection(u"");
}

// Cuts out the range between the two indices, whichever is lower, and puts both after the inserted
// text. In "hello" with anchor 1 and caret 4, inserting "XY" gives "hXYo" and both become 3.
// Read-only is not tested here, so callers must do that first.
void ControlEdit::replace_selection(const std::u16string& inserted) {
    int low = std::min(anchor_, caret_);
    int high = std::max(anchor_, caret_);
    std::u16string changed = text_.substr(0, static_cast<size_t>(low)) + inserted +
                             text_.substr(static_cast<size_t>(high));
    anchor_ = caret_ = low + static_cast<int>(inserted.size());
    // Replacing a range by the same characters is not reported as a change and does not repaint,
    // so callers that moved the caret repaint themselves. The indices are already updated when the
    // container is told, so its handler sees text and caret in agreement.
    if (changed != text_) {
        text_ = std::move(changed);
        impl_->set_text(text_);
        text_changed();
    }
    impl_->set_selection(anchor_, caret_);
}

void ControlEdit::copy() {
    int low = std::min(anchor_, caret_);
    int high = std::max(anchor_, caret_);
    copy_to_clipboard(owner_window(),
                      text_.substr(static_cast<size_t>(low), static_cast<size_t>(high - low)));
}

void ControlEdit::paste() {
    // An empty optional leaves the text and the selection as they were.
    if (auto text = paste_from_clipboard(owner_window())) {
        replace_selection(*text);
    }
}

HWND ControlEdit::owner_window() const {
    TopForm* top = container().top_form();
    return top != nullptr ? top->window() : nullptr;
}

void ControlEdit::request_input_panel(bool up) const {
    HWND window = owner_window();
    // With no top form or no window found, the cast gets a null pointer and gives null, so the
    // request is dropped quietly.
    if (auto* form =
            dynamic_cast<FormImpl*>(window != nullptr ? WindowMap::find(window) : nullptr)) {
        form->request_input_panel(up);
    }
}

bool ControlEdit::consumes_activation() const {
    return impl_->focus();
}

void ControlEdit::on_focus_gained() {
    // A field that cannot be edited takes the focus without asking for the input panel. Losing the
    // focus withdraws the panel without this test, as the state may have changed in between.
    if (is_enabled() && !read_only_) {
        request_input_panel(true);
    }
    repaint();
    impl_->on_focus_gained();
}

void ControlEdit::on_focus_lost() {
    // Returning the count to 0 makes the caret start in its visible half when the focus comes
    // back.
    if (blink_counter_ != 0) {
        blink_counter_ = 0;
        repaint();
    }
    request_input_panel(false);
    repaint();
    impl_->on_focus_lost();
}

void ControlEdit::on_visible_changed(bool shown) {
    impl_->set_visible(shown);
}

void ControlEdit::set_rect(POINT position, SIZE size) {
    // Guards against a call arriving while read_properties has dropped the old object and not yet
    // stored the new one.
    if (impl_ != nullptr) {
        impl_->set_rect(position, size);
    }
    Control::set_rect(position, size);
}

void ControlEdit::reset_blink() {
    blink_counter_ = 0;
    repaint();
}

// Restarts the blink after the move, so the caret is seen at its new place at once, even if it was
// in its hidden half.
void ControlEdit::move_caret(int position, bool keep_anchor) {
    set_selection(keep_anchor ? anchor_ : position, position);
    reset_blink();
}

bool ControlEdit::on_key_down(int code) {
    // Keys are refused while the stylus is down, so they cannot shift the anchor that the drag is
    // extending from.
    if (!impl_->draws_itself() || selecting_) {
        return false;
    }
    bool ctrl = key_state(key::kControl);
    bool shift = key_state(key::kShift);
    // A field with a password character does not give its text to the clipboard: copy and cut keys
    // are still consumed but do nothing.
    bool may_copy = password_char_ == 0;
    int length = static_cast<int>(text_.size());
    switch (code) {
        case key::kA + ('C' - 'A'):
            if (!ctrl) {
                return false;
            }
            if (may_copy) {
                copy();
            }
            return true;
        case key::kInsert:
            if (ctrl) {
                if (may_copy) {
                    copy();
                }
                return true;
            }
            if (shift) {
                if (!read_only_) {
                    paste();
                }
                return true;
            }
            return false;
        case key::kA + ('V' - 'A'):
            if (!ctrl) {
                return false;
            }
            if (!read_only_) {
                paste();
            }
            return true;
        case key::kA + ('X' - 'A'):
            if (!ctrl) {
                return false;
            }
            if (!read_only_ && may_copy) {
                copy();
                delete_selection();
            }
            return true;
        case key::kDelete:
            if (read_only_) {
                return true;
            }
            // Shift+Delete is a cut, the counterpart of Ctrl+Insert for copy and Shift+Insert for
            // paste.
            if (shift) {
                if (may_copy) {
                    copy();
                    delete_selection();
                }
                return true;
            }
            // With nothing selected, the caret steps over the next character to make a selection
            // of one. In "abc" with both indices at 1, the caret goes to 2 and deletion leaves
            // "ac" with both back at 1. At the end of the text nothing is selected and nothing is
            // removed.
            if (anchor_ == caret_ && caret_ < length) {
                caret_ += 1;
            }
            delete_selection();
            repaint();
            return true;
        case key::kLeft: {
            int p = ctrl ? word_left(text_, caret_) : std::max(caret_ - 1, 0);
            move_caret(p, shift && caret_ != 0);
            return true;
        }
        case key::kRight: {
            int p = ctrl ? word_right(text_, caret_) : std::min(caret_ + 1, length);
            move_caret(p, shift);
            return true;
        }
        case key::kBack:
            if (read_only_) {
                return true;
            }
            if (caret_ <= anchor_ && caret_ > 0) {
                caret_ -= 1;
            }
            delete_selection();
            repaint();
            return true;
        case key::kHome:
            move_caret(0, shift);
            return true;
        case key::kEnd:
            move_caret(length, shift);
            return true;
        case key::kApps:
            open_clipboard_menu(caret_point());
            return true;
        default:
            return false;
    }
}

bool ControlEdit::on_text(const std::u16string& text) {
    get_log().write(u"on_text ").write(text).write(u"\n");
    if (!impl_->draws_itself() || read_only_) {
        return false;
    }
    // Text arriving during a stylus drag is consumed without being inserted, since it would move
    // the indices under the drag.
    if (selecting_) {
        return true;
    }
    // An empty string clears the whole field, not just the selection.
    if (text.empty()) {
        set_text(u"");
        return true;
    }
    replace_selection(text);
    reset_blink();
    return true;
}

void ControlEdit::on_left_down(POINT point, bool double_click) {
    if (!impl_->draws_itself()) {
        return;
    }
    selecting_ = true;
    int index = index_at(point);
    // Remembered so that on_left_up can tell a drag from a tap. Without it, lifting the stylus
    // after a double tap would move the caret to the tapped character and cut the word selection
    // short.
    press_point_ = point;
    if (double_click) {
        auto [anchor, caret] = word_at(text_, index);
        set_selection(anchor, caret);
    } else {
        set_selection(index, index);
    }
    repaint();
}

void ControlEdit::on_pointer_moved(POINT point) {
    if (selecting_) {
        set_selection(anchor_, index_at(point));
        repaint();
    }
}

void ControlEdit::on_left_up(POINT point) {
    if (selecting_) {
        selecting_ = false;
        if (point.x != press_point_.x || point.y != press_point_.y) {
            set_selection(anchor_, index_at(point));
        }
    }
    // The click is reported even when no selection was under way, so fields that do not draw
    // themselves report it too. selecting_ is cleared beforehand, so a handler finds the drag
    // finished.
    ClickRecord record{0, point.x, point.y};
    container().on_click(this, EventArg(record));
    repaint();
    blink_counter_ = 0;
}

void ControlEdit::on_right_up(POINT point) {
    if (impl_->draws_itself()) {
        open_clipboard_menu(point);
    }
}

POINT ControlEdit::caret_point() const {
    // Measures the displayed text afresh instead of reading boundaries_, so it works before the
    // first paint and matches the mask in a password field.
    std::u16string before = displayed().substr(0, static_cast<size_t>(caret_));
    int x = position().x + border_min_.x + scroll_ + text_width(state_font(), before);
    int y = position().y + border_min_.y + (size().cy - border_min_.y - border_max_.y) / 2;
    return POINT{x, y};
}

void ControlEdit::open_clipboard_menu(POINT point) {
    HWND window = owner_window();
    if (window == nullptr) {
        return;
    }
    bool selection = anchor_ != caret_;
    bool may_copy = password_char_ == 0;
    int length = static_cast<int>(text_.size());
    bool all_selected = std::min(anchor_, caret_) == 0 && std::max(anchor_, caret_) == length;
    Translate translate = [this](const std::u16string& key) { return this->translate(key); };
    struct Entry {
        const char16_t* key;
        const char16_t* fallback;
        bool enabled;
    };
    // These flags carry the read-only and password rules for the menu; the branches that run the
    // choice do not test them again. Cut and Copy need a selection and no password character,
    // while Delete works in a password field as well.
    const Entry entries[] = {
        {u"menuCut", u"Cut", selection && !read_only_ && may_copy},
        {u"menuCopy", u"Copy", selection && may_copy},
        {u"menuPaste", u"Paste", !read_only_},
        {u"menuDelete", u"Delete", selection && !read_only_},
        {u"menuSelectAll", u"Select All", length != 0 && !all_selected},
    };
    MenuItem root(u"", u"");
    for (const Entry& e : entries) {
        MenuItem item(e.key, text_or(translate, e.key, e.fallback));
        item.enabled = e.enabled;
        // The view makes this a comparison of characters; comparing the two pointers would depend
        // on where the literals are stored.
        item.separator_after = std::u16string_view(e.key) == u"menuDelete";
        root.children.add(std::move(item));
    }
    root.assign_owners(this);
    POINT screen = point;
    // The menu takes screen coordinates, while the point is relative to the form's window.
    ClientToScreen(window, &screen);
    MenuChoice choice = popup_menu_at_screen(window, root, screen, PopupAlignment{0, 0});
    if (choice.name == u"menuCut") {
        copy();
        delete_selection();
    } else if (choice.name == u"menuCopy") {
        copy();
    } else if (choice.name == u"menuPaste") {
        paste();
    } else if (choice.name == u"menuDelete") {
        delete_selection();
    } else if (choice.name == u"menuSelectAll") {
        set_selection(0, length);
    }
}

void ControlEdit::on_timer(int) {
    // The period test also protects the remainder below from a division by zero.
    if (!has_focus() || blink_period_ <= 0) {
        return;
    }
    bool before = caret_visible();
    blink_counter_ = (blink_counter_ + 1) % blink_period_;
    // Repaints only when the caret appears or disappears, so with a period of 10 just two ticks in
    // ten cause drawing.
    if (caret_visible() != before) {
        repaint();
    }
}

// Read-only takes precedence over disabled, in the same order as state_picture, so that font,
// colour and picture agree.
ControlEdit::Look ControlEdit::look() const {
    if (read_only_) {
        return Look::Readonly;
    }
    return is_enabled() ? Look::Normal : Look::Disabled;
}

// Hit testing leaves the focus out, so the area that answers to the stylus does not change shape
// when the field gains or loses it.
const Picture& ControlEdit::state_picture(bool for_hit_test) const {
    if (read_only_) {
        return readonly_;
    }
    if (!is_enabled()) {
        return disabled_;
    }
    if (pointer_over()) {
        return for_hit_test || !has_focus() ? highlighted_ : highlighted_focused_;
    }
    return for_hit_test || !has_focus() ? normal_ : normal_focused_;
}

// The mask has one character for each unit of text_, so anchor_, caret_ and the boundaries index
// both strings alike.
std::u16string ControlEdit::displayed() const {
    return password_char_ != 0 ? std::u16string(text_.size(), password_char_) : text_;
}

void ControlEdit::paint(ClipCanvas& canvas, POINT clip_origin, SIZE clip_size) {
    drawPicture(state_picture(false), canvas, position(), size());
    if (impl_->draws_itself()) {
        paint_text(canvas);
    }
    Control::paint(canvas, clip_origin, clip_size);
}

const FontRef& ControlEdit::state_font() const {
    switch (look()) {
        case Look::Readonly:
            return font_readonly_;
        case Look::Disabled:
            return font_disabled_;
        default:
            return font_normal_;
    }
}

void ControlEdit::paint_text(ClipCanvas& canvas) {
    Look state = look();
    const FontRef& font = state_font();
    const SkinColor& colour = state == Look::Readonly   ? color_readonly_
                              : state == Look::Disabled ? color_disabled_
                                                        : color_normal_;
    std::u16string shown = displayed();
    // Entry i holds the width of the first i + 1 characters, measured as a whole prefix and not
    // summed from single characters. Rebuilt before the early return below, so index_at has
    // current values even if the box has no room to draw.
    boundaries_.clear();
    for (size_t i = 0; i < shown.size(); ++i) {
        boundaries_.push_back(text_width(font, shown.substr(0, i + 1)));
    }
    auto width_before = [&](int index) {
        return index <= 0 ? 0
                          : boundaries_[static_cast<size_t>(
                                std::min<int>(index, static_cast<int>(shown.size())) - 1)];
    };
    int x0 = position().x + border_min_.x;
    int y0 = position().y + border_min_.y;
    int w = size().cx - border_min_.x - border_max_.x;
    int h = size().cy - border_min_.y - border_max_.y;
    // Holds back the caret's width, so a caret after the last character still falls inside the
    // clipped box.
    int room = w - caret_width_;
    int whole = width_before(static_cast<int>(shown.size()));
    // scroll_ is 0 or negative. With room 100, a caret at the end of a text 150 wide brings it to
    // -50. If the text then shrinks to 120, -50 + 120 leaves a gap, so it becomes -20; at 40 wide
    // it would be 60 and is capped to 0.
    if (scroll_ + whole < room) {
        scroll_ = room - whole;
    }
    scroll_ = std::min(scroll_, 0);
    // Shifts by just enough to bring the caret to the nearer edge: a negative c lands on 0, one
    // beyond room lands on room.
    int c = scroll_ + width_before(caret_);
    if (c < 0) {
        scroll_ -= c;
    } else if (c > room) {
        scroll_ += room - c;
    }
    if (w <= 0 || h <= 0) {
        return;
    }
    bool caret_shown = caret_visible();
    int extra = caret_shown ? caret_width_ : 0;
    // Where boundary i lies on the screen: characters after the caret move
    // right by the caret's width while it shows.
    auto x_of = [&](int index) {
        return x0 + scroll_ + width_before(index) + (index >= caret_ ? extra : 0);
    };
    int low = std::min(anchor_, caret_);
    int high = std::max(anchor_, caret_);
    canvas.pushClip(POINT{x0, y0}, SIZE{w, h});
    int sel_left = x0 + scroll_ + width_before(low);
    int sel_right = x0 + scroll_ + width_before(high);
    // The caret stands inside the run at either end of the selection, so
    // the selection grows by its width on the right either way.
    sel_right += extra;
    // This also draws the caret. With nothing selected and the caret showing, both edges start
    // equal and sel_right has grown by caret_width_, so the selection picture is drawn as a strip
    // one pixel wide; when the caret is hidden the width is 0 and nothing is drawn.
    if (sel_right > sel_left) {
        drawPicture(selection_, canvas, POINT{sel_left, y0}, SIZE{sel_right - sel_left, h});
    }
    bool focused = has_focus();
    COLORREF normal = colour_of(colour);
    COLORREF selected = colour_of(focused ? color_selection_focused_ : color_selection_);
    struct Run {
        int from, to;
        COLORREF colour;
    } runs[] = {
        {0, low, normal}, {low, high, selected}, {high, static_cast<int>(shown.size()), normal}};
    // Empty runs are skipped. With anchor 1 and caret 3 in "hello" the runs are "h", "el" and
    // "lo"; without a selection the middle one vanishes.
    for (const Run& run : runs) {
        if (run.to <= run.from) {
            continue;
        }
        std::u16string part =
            shown.substr(static_cast<size_t>(run.from), static_cast<size_t>(run.to - run.from));
        int left = x_of(run.from);
        // A run that holds the caret splits around it.
        if (extra != 0 && run.from < caret_ && caret_ < run.to) {
            int split = caret_ - run.from;
            drawText(font, canvas, run.colour, part.substr(0, static_cast<size_t>(split)),
                     POINT{left, y0},
                     SIZE{text_width(font, part.substr(0, static_cast<size_t>(split))) + 1, h}, 0,
                     1);
            std::u16string rest = part.substr(static_cast<size_t>(split));
            drawText(font, canvas, run.colour, rest, POINT{x_of(caret_), y0},
                     SIZE{text_width(font, rest) + 1, h}, 0, 1);
            continue;
        }
        drawText(font, canvas, run.colour, part, POINT{left, y0},
                 SIZE{text_width(font, part) + 1, h}, 0, 1);
    }
    canvas.popClip();
}

// A point inside the rectangle counts only where the current state's picture is not transparent,
// so a field whose picture has no bitmap is never hit.
bool ControlEdit::hit_test(POINT point) const {
    if (impl_ == nullptr || !Control::hit_test(point)) {
        return false;
    }
    const Picture& picture = state_picture(true);
    if (!picture.has_bitmap()) {
        return false;
    }
    RECT rect{position().x, position().y, position().x + size().cx, position().y + size().cy};
    ScreenDC reference;
    return !isTransparent(picture, reference.get(), rect, point);
}

void ControlEdit::describe(nlohmann::ordered_json& out, bool) const {
    // Gives the text as shown, so a password field yields its mask characters and their count.
    out["text"] = platform::to_utf8(displayed());
    out["selection"] = {anchor_, caret_};
    out["read_only"] = read_only_;
}

}  // namespace tess::skin
