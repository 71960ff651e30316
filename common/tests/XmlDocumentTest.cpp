/*
 * Pins down what parse() accepts and what the resulting tree shows. The tests parse bytes into a
 * document, walk from root() with child(), children() and next_sibling(), and compare names, text
 * and attributes. Absence is part of the contract: a lookup on a null node gives another null
 * node, and refused input leaves no root but an error text.
 */
#include "common/xml/XmlDocument.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace tess::xml {
namespace {

// The span borrows the caller's characters, which must outlive its use. The length comes from the
// view, so zero bytes held in a std::string are passed on too.
std::span<const std::uint8_t> bytes_of(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

std::vector<std::u16string> names_of(const std::vector<XmlNode>& nodes) {
    std::vector<std::u16string> out;
    for (const XmlNode& n : nodes) {
        out.push_back(n.name());
    }
    return out;
}

TEST(XmlDocument, NodesComeInDocumentOrderNamedAsThePlatformNamesThem) {
    XmlDocument doc;
    ASSERT_TRUE(
        doc.parse(bytes_of("<?xml version=\"1.0\"?>\n<!-- top -->\n"
                           "<!DOCTYPE skin>\n"
                           "<skin ImageFile=\"sheet\">\n"
                           "  <a/><!-- c --><?target data?>text<![CDATA[x]]><b/>\n"
                           "</skin>")));
    EXPECT_EQ(names_of(doc.root().children()),
              (std::vector<std::u16string>{u"xml", u"#comment", u"skin", u"skin"}));
    // The document type is also called "skin" and comes first, so child() finds that one and the
    // element is its next sibling.
    const XmlNode skin = doc.root().child(u"skin").next_sibling();
    EXPECT_TRUE(skin.is_element());
    // The line breaks and indentation around the children produce no #text nodes; only the real
    // text does.
    EXPECT_EQ(names_of(skin.children()),
              (std::vector<std::u16string>{u"a", u"#comment", u"target", u"#text",
                                           u"#cdata-section", u"b"}));
    EXPECT_EQ(skin.attribute(u"ImageFile"), u"sheet");
}

TEST(XmlDocument, TextIsTheTrimmedCharacterDataOfTheSubtree) {
    XmlDocument doc;
    ASSERT_TRUE(
        doc.parse(bytes_of("<r><k>  A </k><k/><k>a<i>b</i><![CDATA[<c>]]></k>"
                           "<k>&lt;&#x416;&#x1F600;</k><!-- note --></r>")));
    const std::vector<XmlNode> k = doc.root().child(u"r").children();
    // Four elements and the comment, which counts as a child as well.
    ASSERT_EQ(k.size(), 5u);
    EXPECT_EQ(k[0].text(), u"A");
    EXPECT_EQ(k[1].text(), u"");
    // The pieces are joined in document order, through the nested element and the CDATA section,
    // whose markup characters stay literal.
    EXPECT_EQ(k[2].text(), u"ab<c>");
    EXPECT_EQ(k[3].text(), u"<\u0416\U0001F600");
    EXPECT_EQ(k[4].text(), u"note");
    // A null node has no text at all, unlike the empty element above, which gives an empty string.
    EXPECT_EQ(XmlNode().text(), std::nullopt);
}

TEST(XmlDocument, AttributesAreExactAndOnlyOnElements) {
    XmlDocument doc;
    ASSERT_TRUE(doc.parse(bytes_of("<r k_n=\"1 2\" empty=\"\"><!-- k_n=\"3\" --></r>")));
    const XmlNode r = doc.root().child(u"r");
    EXPECT_EQ(r.attribute(u"k_n"), u"1 2");
    // An attribute that is present but empty differs from a missing one, and the lookup below
    // shows that case matters in names.
    EXPECT_EQ(r.attribute(u"empty"), u"");
    EXPECT_EQ(r.attribute(u"K_N"), std::nullopt);
    EXPECT_EQ(r.first_child().attribute(u"k_n"), std::nullopt);
}

TEST(XmlDocument, NullNodesChainSafely) {
    XmlDocument doc;
    EXPECT_FALSE(doc.root());
    const XmlNode missing = doc.root().child(u"skin").child(u"button_skins");
    EXPECT_FALSE(missing);
    EXPECT_EQ(missing.name(), u"");
    EXPECT_TRUE(missing.children().empty());
    EXPECT_EQ(missing.attribute(u"font_name"), std::nullopt);
}

TEST(XmlDocument, Utf16InputWithByteOrderMark) {
    const std::u16string text = u"\uFEFF<r a=\"\u00E9\">\u0436</r>";
    std::vector<std::uint8_t> bytes;
    // Low byte first, so the leading U+FEFF becomes FF FE, the little-endian mark.
    for (const char16_t c : text) {
        bytes.push_back(static_cast<std::uint8_t>(c & 0xFF));
        bytes.push_back(static_cast<std::uint8_t>(c >> 8));
    }
    XmlDocument doc;
    ASSERT_TRUE(doc.parse(bytes));
    EXPECT_EQ(doc.root().child(u"r").attribute(u"a"), u"\u00E9");
    EXPECT_EQ(doc.root().child(u"r").text(), u"\u0436");
}

TEST(XmlDocument, EntitiesAreNeverFetchedOrExpanded) {
    XmlDocument doc;
    ASSERT_TRUE(
        doc.parse(bytes_of("<!DOCTYPE r [<!ENTITY x SYSTEM \"file:///etc/hostname\">"
                           "<!ENTITY y \"expanded\">]><r a=\"&y;\">&x;&y;</r>")));
    // The document type is a node named "r" too, and comes first.
    const XmlNode r = doc.root().child(u"r").next_sibling();
    // References to declared entities stay in the text as written, the internal one as well as the
    // external one.
    EXPECT_EQ(r.text(), u"&x;&y;");
    EXPECT_EQ(r.attribute(u"a"), u"&y;");
}

TEST(XmlDocument, MalformedInputFailsCleanly) {
    std::string nested;
    for (int i = 0; i < 10000; ++i) {
        nested += "<n>";
    }
    struct Case {
        const char* what;
        std::string text;
    };
    const std::vector<Case> cases = {
        {"empty", ""},
        {"not xml", "this is not xml"},
        {"binary", std::string("\x89PNG\r\n\x1a\n\0\0", 10)},
        {"cut short", "<skin><button_skins font_name=\"Ta"},
        {"unclosed", "<skin><a></skin>"},
        {"deeply nested and unclosed", nested},
        {"two document elements", "<a/><b/>"},
        {"text outside", "<a/>tail"},
        {"only a comment", "<!-- nothing -->"},
        {"attribute twice", "<a x=\"1\" x=\"2\"/>"},
        {"doctype after element", "<a/><!DOCTYPE a>"},
    };
    for (const Case& c : cases) {
        XmlDocument doc;
        EXPECT_FALSE(doc.parse(bytes_of(c.text))) << c.what;
        // A failed parse must not expose the part of the tree that was read before the error.
        EXPECT_FALSE(doc.root()) << c.what;
        EXPECT_FALSE(doc.error().empty()) << c.what;
    }
}

TEST(XmlDocument, DeepNestingParsesAndWalksWithoutRecursion) {
    std::string text;
    for (int i = 0; i < 100000; ++i) {
        text += "<n>";
    }
    text += "x";
    for (int i = 0; i < 100000; ++i) {
        text += "</n>";
    }
    XmlDocument doc;
    ASSERT_TRUE(doc.parse(bytes_of(text)));
    // text() has to get through 100000 levels to reach the "x". One stack frame per level could
    // exhaust the stack, and the same holds for freeing the tree.
    EXPECT_EQ(doc.root().text(), u"x");
}

TEST(XmlDocument, OversizedInputIsRefused) {
    std::string text = "<a>";
    // One byte over the limit. The text is also unclosed, so the error message is what proves that
    // the size was the reason.
    text.resize(XmlDocument::kMaxBytes + 1, 'x');
    XmlDocument doc;
    EXPECT_FALSE(doc.parse(bytes_of(text)));
    EXPECT_EQ(doc.error(), "document too large");
}

TEST(XmlDocument, ParsingAgainReplacesTheContent) {
    XmlDocument doc;
    ASSERT_TRUE(doc.parse(bytes_of("<a/>")));
    ASSERT_TRUE(doc.parse(bytes_of("<b/>")));
    EXPECT_EQ(names_of(doc.root().children()), (std::vector<std::u16string>{u"b"}));
    // A failed parse drops the earlier content too: <b/> is not kept.
    EXPECT_FALSE(doc.parse(bytes_of("<c")));
    EXPECT_FALSE(doc.root());
}

}  // namespace
}  // namespace tess::xml
