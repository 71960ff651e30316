// `xmlskin [NAME]`: the keyboard skin as the input method reads it
// ("good_skin.xml" in the resource folder unless NAME is given), on the
// device's screen: whether it loaded, its sheet, fonts, kinds, key rows,
// arrow records and extra layout.
#include "platform/device/Utf.h"
#include "resources/skin/MySkin.h"
#include "tools/tessarine/FailureReason.h"
#include "tools/tessarine/Subcommand.h"

namespace {

void write_record(tess::tool::JsonWriter& json, const tess::SkinKeyRecord& record) {
    json.begin_array();
    for (const int32_t v : record.values()) {
        json.number(v);
    }
    json.end_array();
}

void write_strings(tess::tool::JsonWriter& json, const std::vector<std::u16string>& texts) {
    json.begin_array();
    for (const std::u16string& t : texts) {
        json.string(t);
    }
    json.end_array();
}

int run_xmlskin(tess::tool::Invocation& call) {
    if (call.arg_count() > 1) {
        return call.usage_error("takes at most one skin name");
    }
    const std::u16string name = call.arg_count() == 1 ? call.arg16(0) : u"good_skin.xml";
    tess::MySkin skin;
    tess::LogCapture capture;
    skin.Init(name);

    tess::tool::JsonWriter json;
    json.begin_object();
    json.key("valid").boolean(skin.valid);
    if (!skin.valid) {
        json.key("reason").string(
            tess::tool::failure_reason(capture, u"the skin did not load and logged nothing"));
    }
    json.key("sheet").string(skin.sheet_name);
    json.key("font")
        .begin_array()
        .string(skin.font_name)
        .number(skin.keyboard_font_size)
        .number(skin.lens_font_size)
        .end_array();
    json.key("kinds");
    write_strings(json, skin.kind_names);
    json.key("rows").begin_array();
    for (const auto& row : skin.key_rows) {
        json.begin_array();
        for (const tess::SkinKeyRecord& record : row) {
            write_record(json, record);
        }
        json.end_array();
    }
    json.end_array();
    json.key("arrows").begin_object();
    for (const auto& [kind, record] : skin.arrow_records) {
        json.key(tess::platform::to_utf8(kind));
        write_record(json, record);
    }
    json.end_object();
    json.key("extra").begin_object();
    json.key("rows");
    write_strings(json, skin.extra_layout.rows);
    json.key("shifted");
    write_strings(json, skin.extra_layout.shifted_rows);
    json.end_object();
    json.end_object();
    return call.print(json);
}

const tess::tool::SubcommandRegistration xmlskin_command{"xmlskin", "[NAME]", run_xmlskin};

}  // namespace
