// One node of a parsed XML document, seen the way the platform's document
// object model shows it: every node has a name ("#comment" for a comment,
// the target for a processing instruction, "#text" and "#cdata-section" for
// character data, the element name otherwise), elements have attributes, and
// every node has a text. Children come in document order.
//
// A node is a small handle into its document and is valid only while the
// document lives. The null node is safe to use: it has no name, no
// attributes, no children and no siblings, so lookups can be chained without
// checks, as in `doc.root().child(u"skin").child(u"button_skins")`.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pugi {
struct xml_node_struct;
}

namespace tess::xml {

class XmlNode {
  public:
    XmlNode() = default;
    explicit XmlNode(pugi::xml_node_struct* node) : node_(node) {}

    explicit operator bool() const { return node_ != nullptr; }
    bool is_element() const;

    // The node name as the platform's object model reports it.
    std::u16string name() const;

    XmlNode first_child() const;
    XmlNode next_sibling() const;
    // The first child whose name equals `name` exactly (case-sensitive), or
    // the null node.
    XmlNode child(std::u16string_view name) const;
    // Every child in document order.
    std::vector<XmlNode> children() const;

    // The value of the attribute `name`, or nothing when the node has no
    // such attribute (nodes other than elements have none).
    std::optional<std::u16string> attribute(std::u16string_view name) const;

    // The text of the node: for an element (or the document) the character
    // data of all its descendants in document order, for any other node its
    // own content; white space at both ends is dropped. Nothing for the null
    // node.
    std::optional<std::u16string> text() const;

    bool operator==(const XmlNode& other) const = default;

  private:
    pugi::xml_node_struct* node_ = nullptr;
};

}  // namespace tess::xml
