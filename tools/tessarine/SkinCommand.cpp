// `skin PATH [options]`: a binary skin as the settings program sees it, on
// a Properties handle built for this device's screen (and a work area of
// (0, 0), that is worked out from the screen, unless --workarea WxH).
//
//   skin PATH                                      the summary
//   skin PATH --form F --control C --get TYPE NAME  a control's (or, with
//                                                   --form "", a kind's) property
//   skin PATH --form F --form-get TYPE NAME         a form-level property
//   skin PATH --form F --auto-controls              the automatic controls
//
// --default JSON gives the getter's default in the form values print in;
// --strings LNGPATH loads a language file first. TYPE is count, length,
// point, string, color, cursor, picture or font.
#include <windows.h>

#include <algorithm>
#include <optional>

#include "common/fonts/FontRef.h"
#include "common/images/Picture.h"
#include "skin/format/Properties.h"
#include "tools/tessarine/FailureReason.h"
#include "tools/tessarine/JsonValue.h"
#include "tools/tessarine/SkinScreen.h"
#include "tools/tessarine/Subcommand.h"

namespace {

using tess::json::Json;
using tess::tool::Invocation;
using tess::tool::JsonValue;
using tess::tool::parse_size;
namespace skin = tess::skin;

// What parse_args gathers for run_skin. The optionals keep an option that was not given apart from
// one given as an empty string: --form "" is a request for a kind, while no --form at all leads to
// the summary. An empty type means that no property was asked for.
struct SkinArgs {
    std::u16string path;
    std::optional<SIZE> work_area;
    std::optional<std::u16string> strings;
    std::optional<std::u16string> form;
    std::optional<std::u16string> control;
    bool form_level = false;
    bool auto_controls = false;
    std::string type;
    std::u16string name;
    std::optional<JsonValue> fallback;
};

// Reads the arguments; an error message, or empty.
std::string parse_args(Invocation& call, SkinArgs& a) {
    const auto& args = call.args();
    if (args.empty()) {
        return "wants a PATH";
    }
    a.path = call.arg16(0);
    for (size_t i = 1; i < args.size(); ++i) {
        const std::string& opt = args[i];
        // True when count more arguments follow option i. An option short of its values fails its
        // own branch and ends in the last one: with four arguments, --get at index 2 needs 2 + 2 <
        // 4 and is answered as incomplete.
        auto value = [&](size_t count) { return i + count < args.size(); };
        if (opt == "--workarea" && value(1)) {
            a.work_area = parse_size(args[++i]);
            if (!a.work_area) {
                return "--workarea wants WxH";
            }
        } else if (opt == "--strings" && value(1)) {
            a.strings = call.arg16(++i);
        } else if (opt == "--form" && value(1)) {
            a.form = call.arg16(++i);
        } else if (opt == "--control" && value(1)) {
            a.control = call.arg16(++i);
        } else if ((opt == "--get" || opt == "--form-get") && value(2)) {
            // The three fields are rewritten together, so when --get and --form-get are both given
            // the last one decides.
            a.form_level = opt == "--form-get";
            a.type = args[++i];
            a.name = call.arg16(++i);
        } else if (opt == "--auto-controls") {
            a.auto_controls = true;
        } else if (opt == "--default" && value(1)) {
            a.fallback = tess::tool::parse_json(args[++i]);
            if (!a.fallback) {
                return "--default wants a JSON value";
            }
        } else {
            return "unknown or incomplete option " + opt;
        }
    }
    // The checks from here on run after the loop because they compare options with each other,
    // which may come in any order.
    static const char* const kTypes[] = {"count", "length", "point",   "string",
                                         "color", "cursor", "picture", "font"};
    if (!a.type.empty() &&
        std::find(std::begin(kTypes), std::end(kTypes), a.type) == std::end(kTypes)) {
        return "unknown TYPE " + a.type;
    }
    // Only the presence of --form is tested, not its text, so that --form "" still passes.
    if (!a.type.empty() && !a.form) {
        return "--get and --form-get want --form";
    }
    if (!a.type.empty() && !a.form_level && !a.control) {
        return "--get wants --control";
    }
    // run_skin has form-level getters for these three types only. Its branches for the other types
    // do not look at form_level and would ask for a control's property instead.
    if (a.form_level && a.type != "count" && a.type != "point" && a.type != "picture") {
        return "--form-get takes count, point or picture";
    }
    if (a.auto_controls && !a.form) {
        return "--auto-controls wants --form";
    }
    return {};
}

// The number in v, or fallback when v is null or holds another type. This lets callers pass the
// result of member() straight in without testing it.
int number_of(const JsonValue* v, int fallback = 0) {
    return v && v->type == JsonValue::Type::Number ? static_cast<int>(v->number) : fallback;
}

// Turns --default into a picture, reading the same members picture_of prints, so a printed value
// can be given back as a default. Without an object the picture stays as constructed; members that
// are missing leave their part untouched.
tess::Picture picture_default(const std::optional<JsonValue>& v, skin::Properties& p,
                              const std::u16string& path) {
    tess::Picture picture;
    if (!v || v->type != JsonValue::Type::Object) {
        return picture;
    }
    // The image has to come first: it assigns a whole new Picture, which would discard points or a
    // stretch set earlier.
    if (const JsonValue* image = v->member("image"); image && !image->is_null()) {
        picture = tess::Picture(path, image->string, false, p.impl().scale());
    }
    // Eight numbers, x before y for each of the four points; a list of another length is ignored.
    // For [0,0,10,0,10,5,0,5], at(2) reads elements 2 and 3 and gives p2 = (10, 0), and at(4)
    // gives p3 = (10, 5).
    if (const JsonValue* points = v->member("points"); points && points->array.size() == 8) {
        auto at = [&](int i) {
            return POINT{number_of(&points->array[i]), number_of(&points->array[i + 1])};
        };
        picture.set_p1(at(0));
        picture.set_p2(at(2));
        picture.set_p3(at(4));
        picture.set_p4(at(6));
    }
    if (const JsonValue* stretch = v->member("stretch")) {
        picture.set_stretch(stretch->boolean);
    }
    return picture;
}

// Turns --default into a font from the members font_of prints. A missing size becomes 0, a missing
// scale 1 and a missing flag 0, so {"size":12,"bold":true} is a plain bold font of size 12 and
// scale 1.
tess::FontRef font_default(const std::optional<JsonValue>& v) {
    if (!v || v->type != JsonValue::Type::Object) {
        return tess::FontRef();
    }
    tess::FontDesc desc;
    desc.size = number_of(v->member("size"));
    desc.scale = number_of(v->member("scale"), 1);
    auto flag = [&](const char* name) {
        const JsonValue* f = v->member(name);
        return static_cast<uint8_t>(f && f->boolean ? 1 : 0);
    };
    desc.bold = flag("bold");
    desc.italic = flag("italic");
    desc.underline = flag("underline");
    if (const JsonValue* face = v->member("face")) {
        desc.face = face->string;
    }
    return tess::FontRef(desc);
}

// Describes a picture by name, though the picture itself only carries its image. The name is found
// by looking the image up in the skin's own pictures and taking the entry of names at the same
// index, so names has to be in the order of that list.
Json picture_of(const tess::Picture& picture, skin::Properties& p,
                const std::vector<std::u16string>& names) {
    const auto& list = p.impl().pictures();
    std::optional<size_t> index;
    // A picture without an image skips the search, as it could otherwise match an entry that has
    // no image either. The first match wins.
    for (size_t i = 0; i < list.size() && picture.image(); ++i) {
        if (list[i].image() == picture.image()) {
            index = i;
            break;
        }
    }
    Json points = Json::array();
    for (POINT pt : {picture.p1(), picture.p2(), picture.p3(), picture.p4()}) {
        points.push_back(pt.x);
        points.push_back(pt.y);
    }
    // The image is null when it is not one of the skin's pictures, or when names is shorter than
    // the picture list.
    return {{"image", index && *index < names.size() ? tess::json::text(names[*index]) : Json()},
            {"points", std::move(points)},
            {"stretch", picture.stretch()}};
}

Json font_of(const tess::FontRef& font) {
    const tess::FontDesc* d = font.desc();
    // Declared outside the if because d may point to it until the return. A font without a
    // description thus prints the values of a fresh FontDesc.
    tess::FontDesc none;
    if (d == nullptr) {
        d = &none;
    }
    return {{"size", d->size},
            {"scale", d->scale},
            {"bold", d->bold != 0},
            {"italic", d->italic != 0},
            {"underline", d->underline != 0},
            {"face", tess::json::text(d->face)}};
}

// Builds the answer for a skin as a whole. The lists are present even when the skin did not load;
// they are then empty, and reason says why.
Json summary_of(skin::Properties& p, const std::u16string& reason) {
    const skin::PropertiesImpl& impl = p.impl();
    const skin::SkinBlob& blob = impl.blob();
    // Collects the names under one root of the blob. The tree is walked only for a valid skin, and
    // a name that cannot be read is listed as an empty string.
    auto sorted_names = [&](uint32_t root) {
        std::vector<std::u16string> names;
        if (impl.valid()) {
            for (const auto& node : blob.preorder(root)) {
                names.push_back(blob.text(node.name).value_or(u""));
            }
        }
        // The walk yields the names in tree order; sorting makes the output independent of how the
        // tree is laid out.
        std::sort(names.begin(), names.end());
        return names;
    };
    Json out = {{"valid", impl.valid()}};
    if (!impl.valid()) {
        out["reason"] = tess::json::text(reason);
    }
    out["scale"] = impl.scale();
    out["forms"] = tess::json::texts(sorted_names(blob.form_root()));
    out["kinds"] = tess::json::texts(sorted_names(blob.kind_root()));
    // Pictures and fonts keep the order of the name list, unlike forms and kinds, so a position
    // here is the index picture_of looks up.
    auto lists = impl.valid() ? blob.name_list() : std::nullopt;
    out["pictures"] = tess::json::texts(lists ? lists->pictures : std::vector<std::u16string>{});
    out["fonts"] = tess::json::texts(lists ? lists->fonts : std::vector<std::u16string>{});
    return out;
}

int run_skin(Invocation& call) {
    SkinArgs a;
    if (std::string error = parse_args(call, a); !error.empty()) {
        return call.usage_error(error);
    }
    // Has to exist before the Properties are constructed, since loading the skin is what logs the
    // reason for a failure. The reason is taken before load_strings, which may add lines about
    // another file.
    tess::LogCapture capture;
    skin::Properties p(a.path, tess::tool::screen_size(), a.work_area.value_or(SIZE{0, 0}));
    const std::u16string reason =
        tess::tool::failure_reason(capture, u"the skin did not load and logged nothing");
    if (a.strings) {
        p.load_strings(*a.strings);
    }
    // --form alone also gives the summary. Past this point a form is set, along with either a type
    // or --auto-controls.
    if (!a.form || (a.type.empty() && !a.auto_controls)) {
        return call.print(summary_of(p, reason));
    }
    const std::u16string& form = *a.form;
    // Comes before the getters, so --auto-controls wins when a property is asked for as well.
    if (a.auto_controls) {
        Json autos = Json::array();
        int count = p.auto_control_count(form);
        for (int i = 0; i < count; ++i) {
            auto [name, cls] = p.auto_control_at(form, i);
            autos.push_back({tess::json::text(name), tess::json::text(cls)});
        }
        return call.print({{"auto", std::move(autos)}});
    }
    // The empty text stands in only for --form-get, whose getters take no control; parse_args has
    // made sure that --get comes with one.
    const std::u16string control = a.control.value_or(u"");
    const std::optional<JsonValue>& d = a.fallback;
    // An invalid skin has no name list to read, so picture_names stays empty and picture_of prints
    // a null image.
    auto names = p.impl().valid() ? p.impl().blob().name_list() : std::nullopt;
    std::vector<std::u16string> picture_names =
        names ? names->pictures : std::vector<std::u16string>{};
    Json value;
    if (a.type == "count" || a.type == "length") {
        int fallback = d ? number_of(&*d) : 0;
        int v = a.form_level        ? p.get_form_count(form, a.name, fallback)
                : a.type == "count" ? p.get_count(form, control, a.name, fallback)
                                    : p.get_length(form, control, a.name, fallback);
        value = v;
    } else if (a.type == "point") {
        POINT fallback{0, 0};
        // Anything but a list of two leaves the default at (0, 0).
        if (d && d->array.size() == 2) {
            fallback = POINT{number_of(&d->array[0]), number_of(&d->array[1])};
        }
        POINT v = a.form_level ? p.get_form_point(form, a.name, fallback)
                               : p.get_point(form, control, a.name, fallback);
        value = {v.x, v.y};
    } else if (a.type == "string") {
        std::u16string fallback = d && d->type == JsonValue::Type::String ? d->string : u"";
        value = tess::json::text(p.get_string(form, control, a.name, fallback));
    } else if (a.type == "color") {
        skin::SkinColor fallback;
        // Each entry is cut to its low eight bits, so 300 becomes 44. A list of another length
        // leaves the default color as constructed.
        if (d && d->array.size() == 4) {
            for (size_t i = 0; i < 4; ++i) {
                fallback.c[i] = static_cast<uint8_t>(number_of(&d->array[i]));
            }
        }
        skin::SkinColor v = p.get_color(form, control, a.name, fallback);
        value = Json::array();
        for (uint8_t c : v.c) {
            value.push_back(c);
        }
    } else if (a.type == "cursor") {
        HCURSOR fallback =
            d && d->type == JsonValue::Type::String ? skin::cursor_by_name(d->string) : nullptr;
        HCURSOR v = p.get_cursor(form, control, a.name, fallback);
        std::u16string name = skin::cursor_name(v);
        // A cursor without a known name leaves value as the empty Json it was created as.
        if (!name.empty()) {
            value = tess::json::text(name);
        }
    } else if (a.type == "picture") {
        tess::Picture fallback = picture_default(d, p, a.path);
        tess::Picture v = a.form_level ? p.get_form_picture(form, a.name, fallback)
                                       : p.get_picture(form, control, a.name, fallback);
        value = picture_of(v, p, picture_names);
    } else {
        // Only font is left here, as parse_args turned away unknown types.
        value = font_of(p.get_font(form, control, a.name, font_default(d)));
    }
    return call.print({{"value", std::move(value)}});
}

// Registered without a Writes argument, so it counts as one that only looks, and run_tool reports
// device files that change during the run.
const tess::tool::SubcommandRegistration skin_command{
    "skin",
    "PATH [--workarea WxH] [--strings LNGPATH] [--form F [--control C] "
    "(--get|--form-get) TYPE NAME [--default JSON] | --form F --auto-controls]",
    run_skin};

}  // namespace
