// An XML document parsed from memory, the stand-in for the platform's
// document object model. The parser is pugixml; this class adds the checks
// the platform's loader makes and pugixml leaves out (one document element,
// no character data outside it, no attribute twice on one element), so a
// document loads here exactly when it would load on the device.
//
// Nothing outside the given bytes is ever read: a document type declaration
// is kept as a node named after the document type, but its subset is never
// processed, external entities and DTDs are never fetched, and only the five
// predefined entities and character references are expanded. Input larger
// than `kMaxBytes` is refused, so a hostile file cannot make the parser hold
// unbounded memory; nesting depth costs no stack, since neither the parser
// nor this class recurses.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "common/xml/XmlNode.h"

namespace pugi {
class xml_document;
}

namespace tess::xml {

class XmlDocument {
  public:
    // Far beyond any skin or settings document; the parser needs a few times
    // the input size in memory.
    static constexpr std::size_t kMaxBytes = 4u << 20;

    XmlDocument();
    ~XmlDocument();
    XmlDocument(const XmlDocument&) = delete;
    XmlDocument& operator=(const XmlDocument&) = delete;

    // Parses `bytes` (UTF-8, or UTF-16/32 recognised by their byte-order mark
    // or first characters), replacing any earlier content. False when the
    // input is not a well-formed document; the document is then empty and
    // `error` says why.
    bool parse(std::span<const std::uint8_t> bytes);

    // The document node: its children are the top-level nodes (the
    // declaration as a processing instruction "xml", comments, the document
    // type, the document element). Null while nothing is loaded.
    XmlNode root() const;

    const std::string& error() const { return error_; }
    // Byte offset into the input where parsing stopped, for messages.
    std::size_t error_offset() const { return error_offset_; }

  private:
    bool fail(std::string what, std::size_t offset);
    bool check_structure();

    std::unique_ptr<pugi::xml_document> doc_;
    bool loaded_ = false;
    std::string error_;
    std::size_t error_offset_ = 0;
};

}  // namespace tess::xml
