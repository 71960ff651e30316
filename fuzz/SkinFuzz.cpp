// Fuzzes the binary skin reader: header, trees, tables, the name list and
// the auto-control records of any blob stay inside the blob, and so do the
// property store's typed reads (with the picture and font lists the blob
// names) on every node of the blob.
#include <fstream>

#include "TestDevice.h"
#include "fuzz/GuardedInput.h"
#include "skin/format/Properties.h"
#include "skin/format/SkinBlob.h"

using tess::skin::PropertyType;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const tess::fuzz::GuardedInput input(data, size);
    tess::skin::SkinBlob blob({input.data(), input.size()});
    blob.valid_header();
    blob.name_list();
    blob.resolutions();
    blob.device_letters();
    static const char16_t* const kNames[] = {u"Main", u"Size", u"Text", u"btnOk", u""};
    for (const auto& form : blob.preorder(blob.form_root())) {
        blob.text(form.name);
        blob.name_starts_with(form.name, u"Main");
        for (uint32_t i = 0; i < blob.auto_control_count(form) && i < 8; ++i) {
            blob.auto_control_at(form, i);
        }
        for (const char16_t* name : kNames) {
            blob.find_node(blob.control_root(form), name);
        }
        for (const auto& control : blob.preorder(blob.control_root(form))) {
            for (auto type : {PropertyType::Integer, PropertyType::Point, PropertyType::String,
                              PropertyType::Picture, PropertyType::Color, PropertyType::Font}) {
                for (const char16_t* name : kNames) {
                    if (auto entry = blob.find_entry(control, type, name);
                        entry && type == PropertyType::String) {
                        blob.text(blob.u16(*entry + 2).value_or(0));
                    }
                }
            }
        }
    }
    for (const char16_t* name : kNames) {
        blob.find_node(blob.kind_root(), name);
        blob.find_node(blob.form_root(), name);
    }

    // The store reads its own copy from a file of the device.
    static tess::device::TestDevice device;
    {
        std::ofstream out(device.root() / "fuzz.skin", std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    tess::skin::Properties props(u"/fuzz.skin", SIZE{240, 320}, SIZE{0, 0});
    tess::skin::PropertiesImpl& impl = props.impl();
    if (impl.valid()) {
        const tess::skin::SkinBlob& own = impl.blob();
        std::vector<tess::skin::NodeHead> nodes = own.preorder(own.kind_root());
        for (const auto& form : own.preorder(own.form_root())) {
            nodes.push_back(form);
            for (const auto& control : own.preorder(own.control_root(form))) {
                nodes.push_back(control);
            }
        }
        for (const auto& node : nodes) {
            for (const char16_t* name : kNames) {
                std::u16string n(name);
                impl.integer(node, n);
                impl.point(node, n);
                impl.string(node, n);
                impl.color(node, n);
                impl.picture(node, n);
                impl.font(node, n);
            }
        }
    }
    return 0;
}
