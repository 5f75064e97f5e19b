/*
 * Tests the XML document and node holders, from parsing and saving to tree edits, visits and
 * failure results. Tests on real documents use a fixture that joins a COM apartment first, since
 * no document can be created without one. Files go through a temporary device root, so a path such
 * as \doc.xml lands in a folder of the test's own. libxml2 serves as an independent reader of the
 * produced markup, and a loopback server shows whether parsing opened a connection. The holder
 * tests replace the real node with a stub that fails and counts references.
 */
#include "runtime/com_init.h"
#include "runtime/xml_document.h"
#include "runtime/xml_node.h"

#include "platform/base/codepage.h"
#include "platform/testing/loopback_server.h"
#include "platform/testing/temp_device_root.h"

#include <gtest/gtest.h>
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using platform::testing::LoopbackServer;
using platform::testing::TempDeviceRoot;

std::string narrow(const String& text) { return platform::utf8_from_utf16(text); }
String wide(const std::string& text) { return platform::utf16_from_utf8(text); }

class XmlTest : public testing::Test {
protected:
    // A fixture member is destroyed after the test body's locals, so documents and nodes are
    // released while the thread is still in the apartment.
    ComInit apartment;
};

// Records what a visit reports; stops at the child numbered `stop_at`.
class RecordingVisitor : public XmlVisitor {
public:
    std::vector<std::string> seen;
    // Counting starts at 1, so the default -1 matches no child and the visit runs to its end.
    int stop_at = -1;
    int children = 0;

    bool on_child(XmlNode&, const String& name) override
    {
        seen.push_back("child " + narrow(name));
        // The child that stops the visit is itself recorded and counted: with stop_at 2, seen gets
        // two children and children ends at 2.
        return ++children != stop_at;
    }
    void on_attribute(XmlNode& node, const String& name, const String& value) override
    {
        seen.push_back("attribute " + narrow(node.name()) + " " + narrow(name) + "=" + narrow(value));
    }
};

TEST_F(XmlTest, LoadTextSkipsALeadingDeclarationWhateverEncodingItNames)
{
    struct Case {
        const char16_t* text;
        const char* root;
        const char* typed_value;
    };
    const Case cases[] = {
        {u"<a/>", "a", ""},
        {u"<?xml version=\"1.0\"?><b>x</b>", "b", "x"},
        // The text is UTF-16 already: the named encoding does not apply.
        {u"<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<c>\u00e9\u4e2d</c>", "c", "\u00e9\u4e2d"},
        {u"<?xml version=\"1.0\" encoding=\"UTF-16\"?><d/>", "d", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(narrow(c.text));
        const XmlDocument document = XmlDocument::load_text(c.text);
        ASSERT_FALSE(document.is_null());
        const XmlNode root = document.find_child(wide(c.root));
        ASSERT_FALSE(root.is_null());
        String value;
        // An element without text still succeeds and gives an empty string, which is different
        // from the failure of a null node.
        ASSERT_TRUE(root.typed_value(value));
        EXPECT_EQ(narrow(value), c.typed_value);
    }
}

TEST_F(XmlTest, TextThatIsNotWellFormedGivesAnEmptyDocument)
{
    // In order: nothing at all, an unclosed element, mismatched tags, text with no element, a
    // declaration alone, and two top-level elements.
    for (const char16_t* text : {u"", u"<a>", u"<a></b>", u"plain", u"<?xml version=\"1.0\"?>", u"<a/><b/>"}) {
        SCOPED_TRACE(narrow(text));
        EXPECT_TRUE(XmlDocument::load_text(text).is_null());
    }
}

TEST_F(XmlTest, FindChildMatchesTheExactName)
{
    const XmlDocument document = XmlDocument::load_text(u"<r><Item/><item id=\"2\"/></r>");
    const XmlNode root = document.find_child(u"r");
    String id;
    // Item comes first and has no id, so a search that ignored case would stop there and this
    // lookup would fail.
    EXPECT_TRUE(root.find_child(u"item").get_attribute(u"id", id));
    EXPECT_EQ(id, u"2");
    EXPECT_TRUE(root.find_child(u"ITEM").is_null());
    EXPECT_TRUE(root.find_child(u"").is_null());
}

TEST_F(XmlTest, RemoveDetachesTheNodeAndFailsWithoutAParent)
{
    const XmlDocument document = XmlDocument::load_text(u"<r><a/></r>");
    const XmlNode root = document.find_child(u"r");
    // Only the link to the parent is cut. The holder keeps the element and its child alive, which
    // lets the test put it back below.
    EXPECT_TRUE(root.remove());
    EXPECT_EQ(document.child_count(), 0);
    EXPECT_TRUE(root.parent().is_null());
    // With no parent left there is nothing to be removed from, and the same holds for a document.
    EXPECT_FALSE(root.remove());
    EXPECT_FALSE(document.remove());
    // The detached element is whole and can be put back.
    EXPECT_EQ(root.xml(), u"<r><a/></r>");
    EXPECT_FALSE(document.append_child(root).is_null());
    // A document's markup ends each top-level node with a newline, while the same element printed
    // by itself has none.
    EXPECT_EQ(document.xml(), u"<r><a/></r>\n");
}

TEST_F(XmlTest, VisitReportsAttributesThenChildrenAndStopsWhenTheVisitorSaysSo)
{
    const XmlDocument document = XmlDocument::load_text(u"<r x=\"1\" y=\"two\">t<a/><!--c--><b/></r>");
    const XmlNode root = document.find_child(u"r");

    RecordingVisitor all;
    // Attributes come first in document order, then the children. Text and comments are children
    // too, reported under the names #text and #comment.
    EXPECT_TRUE(root.visit(all));
    EXPECT_EQ(all.seen, (std::vector<std::string>{"attribute r x=1", "attribute r y=two", "child #text", "child a",
                                                  "child #comment", "child b"}));

    RecordingVisitor stopping;
    stopping.stop_at = 2;
    // The visitor refuses at its second child, the element a, so the comment and b are not
    // reported and the visit returns false.
    EXPECT_FALSE(root.visit(stopping));
    EXPECT_EQ(stopping.children, 2);

    // One level deep: the visitor descends itself.
    struct Descending : XmlVisitor {
        std::vector<std::string> names;
        bool on_child(XmlNode& child, const String& name) override
        {
            names.push_back(narrow(name));
            // Returning the inner visit's result carries a stop at any depth up through all the
            // outer visits.
            return child.visit(*this);
        }
        void on_attribute(XmlNode&, const String&, const String&) override {}
    } descending;
    EXPECT_TRUE(XmlDocument::load_text(u"<a><b><c/></b></a>").visit(descending));
    EXPECT_EQ(descending.names, (std::vector<std::string>{"a", "b", "c"}));
}

TEST_F(XmlTest, BuiltDocumentSavesLoadsAndReadsBackTheSame)
{
    TempDeviceRoot root;
    root.make_folder("My Documents");
    XmlDocument document = XmlDocument::create();
    ASSERT_FALSE(document.is_null());
    const XmlNode settings = document.append_element(u"settings");
    ASSERT_FALSE(settings.is_null());
    // Holds what a writer must escape or encode: markup characters, both quotes, a newline, a tab,
    // a non-ASCII letter and a surrogate pair. In an attribute, a raw newline or tab would be read
    // back as a space, so they must be written as character references.
    const String awkward = u"a<b & \"c\" 'd'\n\tend \u00e9 \U0001F600";
    settings.set_attribute(u"name", awkward);
    settings.set_attribute(u"version", u"2");
    const XmlNode entry = settings.append_element(u"entry");
    EXPECT_TRUE(entry.append_text(awkward));
    // The sequence ]]> may not stand unescaped in text, so this checks that the writer handles its
    // last character as well.
    EXPECT_TRUE(entry.append_text(u"]]> more"));
    EXPECT_EQ(entry.child_count(), 2) << "adjacent texts stay two nodes";

    ASSERT_TRUE(document.save(u"\\My Documents\\settings.xml"));
    const std::string file = root.read_file("My Documents/settings.xml");
    // Searching backwards from position 0 can match only at the very start, so this is a
    // starts-with test.
    EXPECT_EQ(file.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n", 0), 0u) << file;

    const XmlDocument loaded = XmlDocument::load(u"\\My Documents\\settings.xml");
    ASSERT_FALSE(loaded.is_null());
    // Markup is compared and not the node count, because two adjacent texts look the same as a
    // single one once written.
    EXPECT_EQ(loaded.xml(), document.xml());
    String name;
    ASSERT_TRUE(loaded.find_child(u"settings").get_attribute(u"name", name));
    EXPECT_EQ(name, awkward);
    String text;
    ASSERT_TRUE(loaded.find_child(u"settings").find_child(u"entry").typed_value(text));
    EXPECT_EQ(text, awkward + u"]]> more");

    // libxml2 reads our file and our markup the same way.
    for (const std::string& bytes : {file, narrow(document.xml())}) {
        xmlDocPtr oracle =
            xmlReadMemory(bytes.data(), static_cast<int>(bytes.size()), nullptr, "UTF-8", XML_PARSE_NONET);
        ASSERT_NE(oracle, nullptr) << bytes;
        xmlNodePtr element = xmlDocGetRootElement(oracle);
        EXPECT_STREQ(reinterpret_cast<const char*>(element->name), "settings");
        // xmlGetProp and xmlNodeGetContent return allocated copies, which the caller must release
        // with xmlFree.
        xmlChar* value = xmlGetProp(element, reinterpret_cast<const xmlChar*>("name"));
        EXPECT_EQ(wide(reinterpret_cast<const char*>(value)), awkward);
        xmlFree(value);
        // The first child is the entry element only because the writer adds no indentation.
        // Whitespace after the opening tag would become a text node in its place.
        xmlChar* content = xmlNodeGetContent(element->children);
        EXPECT_EQ(wide(reinterpret_cast<const char*>(content)), awkward + u"]]> more");
        xmlFree(content);
        xmlFreeDoc(oracle);
    }
}

TEST_F(XmlTest, OurMarkupRules)
{
    const XmlDocument document = XmlDocument::load_text(u"<!--first--><r b=\"1\" a=\"2\"><x>1</x>2<y>3</y></r>");
    const XmlNode r = document.find_child(u"r");
    // No declaration; each top-level node on a line of its own.
    EXPECT_EQ(document.xml(), u"<!--first-->\n<r b=\"1\" a=\"2\"><x>1</x>2<y>3</y></r>\n");
    // Typed values: the text of the node and its descendants.
    String value;
    // Text is gathered in document order across levels: 1 from x, 2 from r itself and 3 from y.
    EXPECT_TRUE(r.typed_value(value));
    EXPECT_EQ(value, u"123");
    // Attributes in document order; a changed one keeps its place, a new one comes last.
    r.set_attribute(u"a", u"20");
    r.set_attribute(u"c", u"3");
    EXPECT_EQ(r.attribute_names(), (std::vector<String>{u"b", u"a", u"c"}));
    EXPECT_EQ(r.xml(), u"<r b=\"1\" a=\"20\" c=\"3\"><x>1</x>2<y>3</y></r>");
    // Names and texts that XML cannot carry change nothing.
    r.set_attribute(u"1bad", u"v");
    r.set_attribute(u"ok", u"bell\u0007");
    EXPECT_EQ(r.attribute_names().size(), 3u);
    EXPECT_TRUE(r.append_element(u"no space").is_null());
    EXPECT_FALSE(r.append_text(u"\u0001"));
    EXPECT_EQ(r.child_count(), 3);
}

TEST_F(XmlTest, TreeOperations)
{
    const XmlDocument document = XmlDocument::load_text(u"<r><a/><c/></r>");
    const XmlNode r = document.find_child(u"r");
    const XmlNode c = r.find_child(u"c");
    // Taken from a clone of the document, so it has the right shape but another owner. The
    // insertion below is refused for that reason.
    const XmlNode b = document.clone().find_child(u"r").find_child(u"a"); // of another document
    EXPECT_TRUE(c.insert_before(b).is_null());

    const XmlNode made = r.append_element(u"b");
    // The node already sits at the end of r. Inserting it elsewhere moves it, so r goes from a, c,
    // b to a, b, c and still has three children.
    EXPECT_FALSE(c.insert_before(made).is_null()); // moves it before c
    EXPECT_EQ(r.xml(), u"<r><a/><b/><c/></r>");
    EXPECT_EQ(r.child_count(), 3);
    EXPECT_EQ(r.child(1).name(), u"b");
    // Indexes run from 0 to child_count() - 1. Either side of that range gives a null node.
    EXPECT_TRUE(r.child(3).is_null());
    EXPECT_TRUE(r.child(-1).is_null());

    // A deep clone is independent of its original.
    const XmlNode copy = r.clone();
    // The attribute is set on the copy alone. If the two shared their children, k would also turn
    // up in the markup of r.
    copy.find_child(u"a").set_attribute(u"k", u"v");
    EXPECT_EQ(copy.xml(), u"<r><a k=\"v\"/><b/><c/></r>");
    EXPECT_EQ(r.xml(), u"<r><a/><b/><c/></r>");
    EXPECT_TRUE(copy.parent().is_null());

    // A node cannot go inside itself, and a document has one element.
    EXPECT_TRUE(r.find_child(u"a").append_child(r).is_null());
    EXPECT_TRUE(document.append_child(copy).is_null());
    EXPECT_TRUE(document.append_element(u"second").is_null());
    // The three refused insertions must leave the tree exactly as it was.
    EXPECT_EQ(document.xml(), u"<r><a/><b/><c/></r>\n");

    String missing = u"kept";
    EXPECT_FALSE(r.get_attribute(u"none", missing));
    // A failed lookup leaves the output string untouched, so callers can fill in a default
    // beforehand.
    EXPECT_EQ(missing, u"kept");
    EXPECT_TRUE(document.attribute_names().empty());
}

TEST_F(XmlTest, ANodeOutlivesItsDocumentHolder)
{
    XmlNode inner;
    XmlNode detached;
    {
        XmlDocument document = XmlDocument::load_text(u"<r><a x=\"1\">t</a><b/></r>");
        inner = document.find_child(u"r").find_child(u"a");
        detached = document.find_child(u"r").find_child(u"b");
        EXPECT_TRUE(detached.remove());
    }
    EXPECT_EQ(inner.xml(), u"<a x=\"1\">t</a>");
    // From a up to r, then to the document. The holder went out of scope, but the remaining nodes
    // keep the underlying document alive.
    EXPECT_EQ(inner.parent().parent().name(), u"#document");
    EXPECT_EQ(detached.xml(), u"<b/>");
    // The tree can still be changed after its document holder is gone, and the change shows
    // through the parent.
    EXPECT_FALSE(inner.append_element(u"c").is_null());
    EXPECT_EQ(inner.parent().xml(), u"<r><a x=\"1\">t<c/></a></r>");
}

TEST_F(XmlTest, EntitiesNamingFilesAndNetworkAddressesAreNeverRead)
{
    TempDeviceRoot root;
    const std::string secret_path = root.write_file("secret.txt", "SECRET").string();
    // Would answer any request with recognisable text. The connection count at the end is the
    // stronger check, since it also covers a fetch whose result was thrown away.
    LoopbackServer server([](LoopbackServer&, int connection, const std::string&) {
        LoopbackServer::send_all(connection, LoopbackServer::response(200, "OK", "", "REMOTE"));
    });
    // Names outside resources in each way used here: an external document type, a general entity
    // for a file, one for an address, and a parameter entity that is referenced at once. The
    // entity inner is defined in place, as a contrast.
    const std::string document_text = "<?xml version=\"1.0\"?>\n"
                                      "<!DOCTYPE r SYSTEM \"" +
                                      server.url("/dtd") +
                                      "\" [\n"
                                      "<!ENTITY file SYSTEM \"file://" +
                                      secret_path +
                                      "\">\n"
                                      "<!ENTITY net SYSTEM \"" +
                                      server.url("/entity") +
                                      "\">\n"
                                      "<!ENTITY % parameter SYSTEM \"" +
                                      server.url("/parameter") +
                                      "\">\n"
                                      "%parameter;\n"
                                      "<!ENTITY inner \"in\">\n"
                                      "]>\n"
                                      "<r>&file;&net;&inner;</r>";
    root.write_file("doc.xml", document_text);

    // The same text is taken through both ways of loading, from a string and from a file.
    for (const XmlDocument& document : {XmlDocument::load_text(wide(document_text)), XmlDocument::load(u"\\doc.xml")}) {
        ASSERT_FALSE(document.is_null());
        // The document type comes first, named after the document element.
        ASSERT_EQ(document.child_count(), 2);
        // Child 0 is the document type, so the element is at 1.
        const XmlNode r = document.child(1);
        String value;
        EXPECT_TRUE(r.typed_value(value));
        // Only the internal entity adds text. The two external references add nothing, yet they
        // don't make the document fail.
        EXPECT_EQ(value, u"in");
        EXPECT_EQ(narrow(document.xml()).find("SECRET"), std::string::npos);
        EXPECT_EQ(narrow(value).find("SECRET"), std::string::npos);
        EXPECT_EQ(narrow(value).find("REMOTE"), std::string::npos);
    }
    EXPECT_EQ(server.connections(), 0);
}

TEST_F(XmlTest, EntityExpansionStaysWithinLimits)
{
    // e0 is two letters, and each later entity is ten references to the one before: e1 stands for
    // 10 copies, e2 for 100, and e12 for 10^12. The source text itself stays short, so only a
    // limit on expansion can refuse it.
    String text = u"<!DOCTYPE r [<!ENTITY e0 \"ha\">";
    for (int i = 1; i <= 12; ++i) {
        const String previous = u"&e" + wide(std::to_string(i - 1)) + u";";
        String value;
        for (int k = 0; k < 10; ++k)
            value += previous;
        text += u"<!ENTITY e" + wide(std::to_string(i)) + u" \"" + value + u"\">";
    }
    text += u"]><r>&e12;</r>";
    // 10^12 characters: refused, not expanded.
    EXPECT_TRUE(XmlDocument::load_text(text).is_null());
}

TEST_F(XmlTest, FilesThatCannotBeReadOrParsedGiveEmptyDocuments)
{
    TempDeviceRoot root;
    root.write_file("broken.xml", "<a><b></a>");
    EXPECT_TRUE(XmlDocument::load(u"\\missing.xml").is_null());
    EXPECT_TRUE(XmlDocument::load(u"\\broken.xml").is_null());
    // save reports a folder that doesn't exist by returning false.
    EXPECT_FALSE(XmlDocument::create().save(u"\\no folder\\x.xml"));
    // A file's own encoding counts.
    root.write_file("latin.xml", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a>\xe9</a>");
    String value;
    EXPECT_TRUE(XmlDocument::load(u"\\latin.xml").find_child(u"a").typed_value(value));
    // 0xE9 on its own is not valid UTF-8, so this result shows that a file's declaration is
    // followed. In load_text the named encoding is ignored.
    EXPECT_EQ(value, u"\u00e9");
}

// A node of another implementation whose every call fails, counting the
// references it is given.
class FailingNode final : public IXMLDOMNode {
public:
    // The two counters are separate and nothing is deleted at zero, so a test can keep the node on
    // the stack and read them after its holders are gone.
    int add_refs = 0;
    int releases = 0;
    // Left at VT_EMPTY, it makes the typed value fail like the other calls. With another type set,
    // that single call succeeds.
    VARIANT typed{};

    HRESULT QueryInterface(REFIID, void** out) override
    {
        *out = nullptr;
        // The output is cleared along with the error, as COM requires of a failed QueryInterface.
        return E_NOINTERFACE;
    }
    ULONG AddRef() override { return static_cast<ULONG>(++add_refs); }
    ULONG Release() override { return static_cast<ULONG>(++releases); }
    HRESULT get_nodeName(BSTR*) override { return E_FAIL; }
    HRESULT get_nodeValue(VARIANT*) override { return E_FAIL; }
    HRESULT get_nodeType(DOMNodeType*) override { return E_FAIL; }
    HRESULT get_parentNode(IXMLDOMNode**) override { return E_FAIL; }
    HRESULT get_childNodes(IXMLDOMNodeList**) override { return E_FAIL; }
    HRESULT get_firstChild(IXMLDOMNode**) override { return E_FAIL; }
    HRESULT get_nextSibling(IXMLDOMNode**) override { return E_FAIL; }
    HRESULT get_attributes(IXMLDOMNamedNodeMap**) override { return E_FAIL; }
    HRESULT insertBefore(IXMLDOMNode*, VARIANT, IXMLDOMNode**) override { return E_FAIL; }
    HRESULT removeChild(IXMLDOMNode*, IXMLDOMNode**) override { return E_FAIL; }
    HRESULT appendChild(IXMLDOMNode*, IXMLDOMNode**) override { return E_FAIL; }
    HRESULT get_ownerDocument(IXMLDOMDocument**) override { return E_FAIL; }
    HRESULT cloneNode(VARIANT_BOOL, IXMLDOMNode**) override { return E_FAIL; }
    HRESULT get_nodeTypedValue(VARIANT* value) override
    {
        if (typed.vt == VT_EMPTY)
            return E_FAIL;
        *value = typed;
        return S_OK;
    }
    HRESULT get_xml(BSTR*) override { return E_FAIL; }
};

TEST(XmlNodeHolder, ACopyTakesOneReferenceAndEachHolderReleasesOnce)
{
    FailingNode node;
    {
        XmlNode first(&node); // takes over the creator's reference
        // The copy calls AddRef once. The move below hands that reference on without touching the
        // counts.
        XmlNode second = first;
        EXPECT_EQ(node.add_refs, 1);
        XmlNode moved = std::move(second);
        EXPECT_TRUE(second.is_null());
        EXPECT_EQ(node.add_refs, 1);
        EXPECT_EQ(node.releases, 0);
    }
    // Three holders were destroyed but one had been moved from, so two references were released,
    // by first and by moved.
    EXPECT_EQ(node.releases, 2);

    XmlNode assigned(&node);
    // Assigning an empty holder releases the old node immediately, before assigned goes out of
    // scope.
    assigned = XmlNode();
    EXPECT_EQ(node.releases, 3);
}

TEST(XmlNodeHolder, EveryFailureGivesTheEmptyResult)
{
    FailingNode failing;
    // The holder takes over a reference without adding one, so this supplies the one it will
    // release.
    failing.AddRef();
    const XmlNode node(&failing);
    const XmlNode empty;
    RecordingVisitor visitor;
    // A node whose calls fail and a holder with no node must look the same to the caller.
    for (const XmlNode* n : {&node, &empty}) {
        String value = u"kept";
        EXPECT_EQ(n->xml(), u"");
        EXPECT_EQ(n->name(), u"");
        EXPECT_FALSE(n->typed_value(value));
        EXPECT_TRUE(n->clone().is_null());
        EXPECT_TRUE(n->parent().is_null());
        EXPECT_TRUE(n->insert_before(node).is_null());
        EXPECT_TRUE(n->append_child(node).is_null());
        EXPECT_FALSE(n->remove());
        EXPECT_TRUE(n->find_child(u"a").is_null());
        EXPECT_TRUE(n->append_element(u"a").is_null());
        EXPECT_FALSE(n->append_text(u"a"));
        // There is no return value to check; the call just has to do nothing.
        n->set_attribute(u"a", u"b");
        EXPECT_FALSE(n->get_attribute(u"a", value));
        EXPECT_TRUE(n->attribute_names().empty());
        EXPECT_EQ(n->child_count(), 0);
        EXPECT_TRUE(n->child(0).is_null());
        EXPECT_FALSE(n->visit(visitor));
        // Both typed_value and get_attribute failed with this string as their output, and neither
        // may have changed it.
        EXPECT_EQ(value, u"kept");
    }
    // The visitor is shared by both rounds, so this covers the failing node and the empty one.
    EXPECT_TRUE(visitor.seen.empty());
}

TEST(XmlNodeHolder, ATypedValueThatIsNotAStringIsGivenInItsTextForm)
{
    struct Case {
        VARTYPE type;
        // Fills the union member that matches the type. The loop sets vt first and then calls
        // this.
        std::function<void(VARIANT&)> fill;
        bool ok;
        const char16_t* text;
    };
    const Case cases[] = {
        {VT_I4, [](VARIANT& v) { v.lVal = -42; }, true, u"-42"},
        {VT_R8, [](VARIANT& v) { v.dblVal = 2.5; }, true, u"2.5"},
        {VT_BOOL, [](VARIANT& v) { v.boolVal = VARIANT_TRUE; }, true, u"True"},
        {VT_NULL, [](VARIANT&) {}, true, u""},
        {VT_UNKNOWN, [](VARIANT& v) { v.punkVal = nullptr; }, false, u"kept"},
    };
    for (const Case& c : cases) {
        FailingNode failing;
        failing.typed.vt = c.type;
        c.fill(failing.typed);
        failing.AddRef();
        const XmlNode node(&failing);
        String value = u"kept";
        // VT_NULL counts as success with an empty text. VT_UNKNOWN with a null pointer has no text
        // form, so the call fails and value stays as it was.
        EXPECT_EQ(node.typed_value(value), c.ok) << c.type;
        EXPECT_EQ(value, c.text) << c.type;
    }
}

// A plain TEST without the fixture, so no ComInit is alive on this thread. Creation gives a null
// document and doesn't join an apartment itself.
TEST(XmlWithoutApartment, NothingIsMade) { EXPECT_TRUE(XmlDocument::create().is_null()); }

} // namespace
