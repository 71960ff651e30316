// Parsing with pugixml, then the structural checks the platform's loader
// makes and pugixml, built to read fragments too, does not.
#include "common/xml/XmlDocument.h"

#include <string_view>
#include <unordered_set>

#include <pugixml.hpp>

namespace tess::xml {
namespace {

// Comments, processing instructions, the declaration and the document type
// are nodes of the platform's model, so they are kept. White space between
// elements is not: the platform's loader drops it by default. Parsing as a
// fragment keeps character data outside the document element, which pugixml
// would otherwise drop silently, so that it can be refused.
constexpr unsigned kParseOptions = pugi::parse_default | pugi::parse_comments | pugi::parse_pi |
                                   pugi::parse_declaration | pugi::parse_doctype |
                                   pugi::parse_fragment;

bool has_duplicate_attribute(const pugi::xml_node& element) {
    std::unordered_set<std::string_view> seen;
    for (pugi::xml_attribute a = element.first_attribute(); a; a = a.next_attribute()) {
        if (!seen.insert(a.name()).second) {
            return true;
        }
    }
    return false;
}

}  // namespace

XmlDocument::XmlDocument() : doc_(std::make_unique<pugi::xml_document>()) {}

XmlDocument::~XmlDocument() = default;

bool XmlDocument::fail(std::string what, std::size_t offset) {
    doc_->reset();
    loaded_ = false;
    error_ = std::move(what);
    error_offset_ = offset;
    return false;
}

bool XmlDocument::parse(std::span<const std::uint8_t> bytes) {
    doc_->reset();
    loaded_ = false;
    error_.clear();
    error_offset_ = 0;
    if (bytes.size() > kMaxBytes) {
        return fail("document too large", kMaxBytes);
    }
    const pugi::xml_parse_result result =
        doc_->load_buffer(bytes.data(), bytes.size(), kParseOptions, pugi::encoding_auto);
    if (!result) {
        return fail(result.description(), static_cast<std::size_t>(result.offset));
    }
    if (!check_structure()) {
        return false;
    }
    loaded_ = true;
    return true;
}

bool XmlDocument::check_structure() {
    int elements = 0;
    for (pugi::xml_node top = doc_->first_child(); top; top = top.next_sibling()) {
        switch (top.type()) {
            case pugi::node_element:
                ++elements;
                break;
            case pugi::node_pcdata:
            case pugi::node_cdata:
                return fail("character data outside the document element", 0);
            case pugi::node_doctype:
                if (elements > 0) {
                    return fail("document type after the document element", 0);
                }
                break;
            default:
                break;
        }
    }
    if (elements != 1) {
        return fail(elements == 0 ? "no document element" : "more than one document element", 0);
    }
    // Every element, walked without recursion.
    for (pugi::xml_node cur = doc_->first_child(); cur;) {
        if (cur.type() == pugi::node_element && has_duplicate_attribute(cur)) {
            return fail("attribute given twice", 0);
        }
        if (cur.first_child()) {
            cur = cur.first_child();
            continue;
        }
        while (cur && !cur.next_sibling()) {
            cur = cur.parent();
        }
        if (cur) {
            cur = cur.next_sibling();
        }
    }
    return true;
}

XmlNode XmlDocument::root() const {
    return loaded_ ? XmlNode(doc_->internal_object()) : XmlNode();
}

}  // namespace tess::xml
