// `xmlskin [NAME]`: the keyboard skin as the input method reads it
// ("good_skin.xml" in the resource folder unless NAME is given), on the
// device's screen: whether it loaded, its sheet, fonts, kinds, key rows,
// arrow records and the extra layout's pages ("extra2" is null for a skin
// with one page).
#include "platform/device/Utf.h"
#include "resources/skin/MySkin.h"
#include "tools/tessarine/FailureReason.h"
#include "tools/tessarine/Subcommand.h"

namespace {

using tess::json::Json;

// One page of the extra mode: {"rows":[S...],"shifted":[S...]}.
Json extra_page(const tess::MyLayout& page) {
    return {{"rows", tess::json::texts(page.rows)},
            {"shifted", tess::json::texts(page.shifted_rows)}};
}

int run_xmlskin(tess::tool::Invocation& call) {
    if (call.arg_count() > 1) {
        return call.usage_error("takes at most one skin name");
    }
    const std::u16string name = call.arg_count() == 1 ? call.arg16(0) : u"good_skin.xml";
    tess::MySkin skin;
    tess::LogCapture capture;
    skin.Init(name);

    Json answer = {{"valid", skin.valid}};
    if (!skin.valid) {
        answer["reason"] = tess::json::text(
            tess::tool::failure_reason(capture, u"the skin did not load and logged nothing"));
    }
    answer["sheet"] = tess::json::text(skin.sheet_name);
    answer["font"] = {tess::json::text(skin.font_name), skin.keyboard_font_size,
                      skin.lens_font_size};
    answer["kinds"] = tess::json::texts(skin.kind_names);
    Json rows = Json::array();
    for (const auto& row : skin.key_rows) {
        Json records = Json::array();
        for (const tess::SkinKeyRecord& record : row) {
            records.push_back(record.values());
        }
        rows.push_back(std::move(records));
    }
    answer["rows"] = std::move(rows);
    Json arrows = Json::object();
    for (const auto& [kind, record] : skin.arrow_records) {
        arrows[tess::platform::to_utf8(kind)] = record.values();
    }
    answer["arrows"] = std::move(arrows);
    answer["extra"] = extra_page(skin.extra_layout);
    answer["extra2"] = skin.extra_layout2 ? extra_page(*skin.extra_layout2) : Json(nullptr);
    return call.print(answer);
}

const tess::tool::SubcommandRegistration xmlskin_command{"xmlskin", "[NAME]", run_xmlskin};

}  // namespace
