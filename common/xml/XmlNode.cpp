// Node access over pugixml. pugixml keeps its strings in UTF-8; they are
// turned into UTF-16 here, at the one place where the system's text meets
// the parser's, with pugixml's own UTF-8 decoder doing the hard part.
#include "common/xml/XmlNode.h"

#include <pugixml.hpp>

namespace tess::xml {
namespace {

static_assert(sizeof(wchar_t) == 4, "pugixml's wide strings are taken as UTF-32");

// Goes through UTF-32, since one character outside the basic plane needs two UTF-16 units. The
// reserve counts characters, so such text may still grow the string.
std::u16string to_utf16(const char* utf8) {
    const std::wstring wide = pugi::as_wide(utf8);
    std::u16string out;
    out.reserve(wide.size());
    for (const wchar_t w : wide) {
        const auto c = static_cast<char32_t>(w);
        if (c < 0x10000) {
            out.push_back(static_cast<char16_t>(c));
        } else if (c <= 0x10FFFF) {
            // Surrogate pair: U+1F600 less 0x10000 is 0xF600, whose upper bits give 0xD83D and
            // whose low ten bits give 0xDE00.
            out.push_back(static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF)));
        } else {
            // Values past 0x10FFFF have no surrogate form, so each becomes one replacement
            // character.
            out.push_back(u'\uFFFD');
        }
    }
    return out;
}

bool is_xml_space(char16_t c) {
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n';
}

// The end is cut first and bounds the second loop, so a string of nothing but white space comes
// out empty. Other spaces, such as the no-break space, stay.
std::u16string trimmed(std::u16string s) {
    std::size_t end = s.size();
    while (end > 0 && is_xml_space(s[end - 1])) {
        --end;
    }
    std::size_t begin = 0;
    while (begin < end && is_xml_space(s[begin])) {
        ++begin;
    }
    return s.substr(begin, end - begin);
}

// The document type's name is the first token of the declaration's content,
// which pugixml keeps whole ("skin SYSTEM 'skin.dtd' [ ... ]").
std::u16string doctype_name(const char* value) {
    std::u16string all = to_utf16(value);
    std::size_t begin = 0;
    while (begin < all.size() && is_xml_space(all[begin])) {
        ++begin;
    }
    std::size_t end = begin;
    // The bracket ends the name too, as the internal subset may follow without a space:
    // "skin[...]" gives "skin".
    while (end < all.size() && !is_xml_space(all[end]) && all[end] != u'[') {
        ++end;
    }
    return all.substr(begin, end - begin);
}

}  // namespace

bool XmlNode::is_element() const {
    return pugi::xml_node(node_).type() == pugi::node_element;
}

std::u16string XmlNode::name() const {
    const pugi::xml_node node(node_);
    switch (node.type()) {
        case pugi::node_null:
            return {};
        case pugi::node_document:
            return u"#document";
        case pugi::node_pcdata:
            return u"#text";
        case pugi::node_cdata:
            return u"#cdata-section";
        case pugi::node_comment:
            return u"#comment";
        case pugi::node_doctype:
            return doctype_name(node.value());
        case pugi::node_element:
        case pugi::node_pi:
        case pugi::node_declaration:
            // The declaration is the processing instruction "xml".
            return to_utf16(node.name());
    }
    return {};
}

XmlNode XmlNode::first_child() const {
    return XmlNode(pugi::xml_node(node_).first_child().internal_object());
}

XmlNode XmlNode::next_sibling() const {
    return XmlNode(pugi::xml_node(node_).next_sibling().internal_object());
}

// Compares the names that `name` reports, so "#comment" or "#text" finds such a node as well as an
// element name finds an element.
XmlNode XmlNode::child(std::u16string_view wanted) const {
    for (XmlNode c = first_child(); c; c = c.next_sibling()) {
        if (c.name() == wanted) {
            return c;
        }
    }
    return {};
}

std::vector<XmlNode> XmlNode::children() const {
    std::vector<XmlNode> out;
    for (XmlNode c = first_child(); c; c = c.next_sibling()) {
        out.push_back(c);
    }
    return out;
}

std::optional<std::u16string> XmlNode::attribute(std::u16string_view wanted) const {
    const pugi::xml_node node(node_);
    if (node.type() != pugi::node_element) {
        return std::nullopt;
    }
    for (pugi::xml_attribute a = node.first_attribute(); a; a = a.next_attribute()) {
        if (to_utf16(a.name()) == wanted) {
            // An attribute that is present but empty gives an empty string, which callers can tell
            // from the missing one's nullopt.
            return to_utf16(a.value());
        }
    }
    return std::nullopt;
}

std::optional<std::u16string> XmlNode::text() const {
    const pugi::xml_node node(node_);
    switch (node.type()) {
        case pugi::node_null:
            return std::nullopt;
        case pugi::node_element:
        case pugi::node_document:
            break;
        case pugi::node_declaration:
            // pugixml holds the declaration's version and encoding as attributes and not as a
            // value, so there is a text here, but an empty one.
            return std::u16string();
        default:
            return trimmed(to_utf16(node.value()));
    }
    // Walk the subtree without recursion: a document may nest very deeply.
    std::u16string all;
    pugi::xml_node cur = node.first_child();
    while (cur && cur != node) {
        if (cur.type() == pugi::node_pcdata || cur.type() == pugi::node_cdata) {
            // Comments and processing instructions below the element add nothing. Pieces are
            // joined untrimmed, so the space between words of neighbouring nodes survives: "<a>x
            // <b>y</b></a>" gives "x y".
            all += to_utf16(cur.value());
        }
        if (cur.first_child()) {
            cur = cur.first_child();
            continue;
        }
        // Climbs to the nearest ancestor with a sibling still to visit. The test against the start
        // node comes first: without it the walk would go on into the siblings of the start node
        // and collect text from outside it.
        while (cur != node && !cur.next_sibling()) {
            cur = cur.parent();
        }
        if (cur != node) {
            cur = cur.next_sibling();
        }
    }
    return trimmed(std::move(all));
}

}  // namespace tess::xml
