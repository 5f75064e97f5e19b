/*
 * Checks strings, variants, object creation and the XML document through their COM-style
 * interfaces. The code holds raw interface pointers and strings, so each test releases what it was
 * given, and reference counts are compared with zero to show that nothing else still holds on.
 * Objects are created only while an Apartment is alive, except where the refusal without one is
 * the point. Outputs are often preset to a non-null value so that a call has to clear them itself.
 */
#include "platform/dom/xml_dom.h"
#include "platform/ole/automation.h"
#include "platform/ole/com_object.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Ties the start and end of COM to a scope, so that the end also comes when an ASSERT leaves the
// test early. Declare it before creating any object.
struct Apartment {
    Apartment() { CoInitializeEx(nullptr, COINIT_MULTITHREADED); }
    ~Apartment() { CoUninitialize(); }
};

TEST(Bstr, KeepsItsLengthAndEmbeddedZeros)
{
    EXPECT_EQ(SysAllocString(nullptr), nullptr);
    EXPECT_EQ(SysStringLen(nullptr), 0u);
    // The text is three characters with a zero in the middle. A length taken by searching for the
    // terminator would be 1, so the allocation must be given the 3.
    const char16_t text[] = u"a\0b";
    BSTR copy = SysAllocStringLen(text, 3);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(SysStringLen(copy), 3u);
    EXPECT_EQ(std::u16string(copy, 3), std::u16string(text, 3));
    // A terminator follows the counted characters and is not part of the length.
    EXPECT_EQ(copy[3], 0);
    SysFreeString(copy);
    // An empty string is a real allocation, distinct from null although both report length 0, and
    // it must be freed as well.
    BSTR empty = SysAllocString(u"");
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(SysStringLen(empty), 0u);
    SysFreeString(empty);
    SysFreeString(nullptr);
}

TEST(Variant, ChangesToTextAndOwnsWhatItHolds)
{
    struct Case {
        VARIANT value;
        HRESULT result;
        const char16_t* text;
    };
    // Sets the type before the filler stores the matching member. The filler must write the member
    // that belongs to the type, since nothing checks that the two agree.
    auto make = [](VARTYPE type, auto fill) {
        VARIANT v;
        VariantInit(&v);
        v.vt = type;
        fill(v);
        return v;
    };
    // The lowest 32-bit value is written as a subtraction because 2147483648 does not fit an int.
    // It and the highest unsigned value would come out wrong if the conversion mixed up
    // signedness.
    const Case cases[] = {
        {make(VT_EMPTY, [](VARIANT&) {}), S_OK, u""},
        {make(VT_I4, [](VARIANT& v) { v.lVal = -2147483647 - 1; }), S_OK, u"-2147483648"},
        {make(VT_UI4, [](VARIANT& v) { v.ulVal = 4294967295u; }), S_OK, u"4294967295"},
        {make(VT_I2, [](VARIANT& v) { v.iVal = -7; }), S_OK, u"-7"},
        {make(VT_R8, [](VARIANT& v) { v.dblVal = 0.1; }), S_OK, u"0.1"},
        {make(VT_R8, [](VARIANT& v) { v.dblVal = 1e300; }), S_OK, u"1e+300"},
        {make(VT_BOOL, [](VARIANT& v) { v.boolVal = VARIANT_FALSE; }), S_OK, u"False"},
        {make(VT_NULL, [](VARIANT&) {}), DISP_E_TYPEMISMATCH, nullptr},
        {make(VT_UNKNOWN, [](VARIANT& v) { v.punkVal = nullptr; }), DISP_E_TYPEMISMATCH, nullptr},
    };
    for (const Case& c : cases) {
        VARIANT text;
        VariantInit(&text);
        EXPECT_EQ(VariantChangeType(&text, &c.value, 0, VT_BSTR), c.result) << c.value.vt;
        // A null expected text marks a conversion that must fail, and then the destination has to
        // stay empty.
        if (c.text != nullptr) {
            ASSERT_EQ(text.vt, VT_BSTR);
            EXPECT_EQ(std::u16string(text.bstrVal, SysStringLen(text.bstrVal)), c.text);
        } else {
            EXPECT_EQ(text.vt, VT_EMPTY);
        }
        VariantClear(&text);
    }

    VARIANT a;
    VariantInit(&a);
    a.vt = VT_BSTR;
    a.bstrVal = SysAllocString(u"x");
    VARIANT b;
    VariantInit(&b);
    ASSERT_EQ(VariantCopy(&b, &a), S_OK);
    // Different pointers show that the copy has a string of its own. Both variants are therefore
    // cleared, and neither clear frees the other's text.
    EXPECT_NE(b.bstrVal, a.bstrVal);
    // In place: the string replaces itself.
    ASSERT_EQ(VariantChangeType(&a, &a, 0, VT_BSTR), S_OK);
    VariantClear(&a);
    VariantClear(&b);
    EXPECT_EQ(b.vt, VT_EMPTY);
}

TEST(CoCreateInstance, NeedsAnApartmentAndAKnownClass)
{
    void* out = reinterpret_cast<void*>(1);
    // This must come before the Apartment below. It also relies on earlier tests having balanced
    // their initialisation on this thread.
    EXPECT_EQ(CoCreateInstance(CLSID_DOMDocument, nullptr, CLSCTX_ALL, IID_IXMLDOMDocument, &out), CO_E_NOTINITIALIZED);
    EXPECT_EQ(out, nullptr);
    Apartment apartment;
    // An interface id stands in the place of a class id here, which gives a well-formed id that no
    // class is registered under.
    EXPECT_EQ(CoCreateInstance(IID_IXMLDOMNode, nullptr, CLSCTX_ALL, IID_IUnknown, &out), REGDB_E_CLASSNOTREG);
    IUnknown* outer = nullptr;
    ASSERT_EQ(CoCreateInstance(CLSID_DOMDocument, nullptr, CLSCTX_ALL, IID_IUnknown, reinterpret_cast<void**>(&outer)),
              S_OK);
    EXPECT_EQ(CoCreateInstance(CLSID_DOMDocument, outer, CLSCTX_ALL, IID_IUnknown, &out), CLASS_E_NOAGGREGATION);
    // Zero means this was the only reference, so the refused aggregation just above did not keep
    // one on the outer object.
    EXPECT_EQ(outer->Release(), 0u);
}

TEST(DomDocument, OffersTheInterfacesOfEachKindOfNode)
{
    Apartment apartment;
    IXMLDOMDocument* document = nullptr;
    ASSERT_EQ(CoCreateInstance(CLSID_DOMDocument, nullptr, CLSCTX_ALL, IID_IXMLDOMDocument,
                               reinterpret_cast<void**>(&document)),
              S_OK);
    BSTR text = SysAllocString(u"<r a=\"1\">t</r>");
    VARIANT_BOOL done = VARIANT_FALSE;
    ASSERT_EQ(document->loadXML(text, &done), S_OK);
    SysFreeString(text);
    EXPECT_EQ(done, VARIANT_TRUE);

    IXMLDOMNode* root = nullptr;
    ASSERT_EQ(document->get_firstChild(&root), S_OK);
    IXMLDOMNode* content = nullptr;
    ASSERT_EQ(root->get_firstChild(&content), S_OK);
    void* out = nullptr;
    // A successful query adds a reference, which is released at once. Otherwise the counts at the
    // end of the test would not reach zero.
    EXPECT_EQ(root->QueryInterface(IID_IXMLDOMElement, &out), S_OK);
    static_cast<IXMLDOMElement*>(out)->Release();
    EXPECT_EQ(root->QueryInterface(IID_IXMLDOMText, &out), E_NOINTERFACE);
    // The pointer still held the address from the query before, so null shows that a failed query
    // clears its output.
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(content->QueryInterface(IID_IXMLDOMText, &out), S_OK);
    static_cast<IXMLDOMText*>(out)->Release();
    EXPECT_EQ(content->QueryInterface(IID_IXMLDOMDocument, &out), E_NOINTERFACE);

    // Nothing to give is S_FALSE with null.
    IXMLDOMNode* none = reinterpret_cast<IXMLDOMNode*>(1);
    EXPECT_EQ(content->get_firstChild(&none), S_FALSE);
    EXPECT_EQ(none, nullptr);
    EXPECT_EQ(root->get_nextSibling(&none), S_FALSE);
    IXMLDOMNamedNodeMap* attributes = nullptr;
    EXPECT_EQ(content->get_attributes(&attributes), S_FALSE);
    ASSERT_EQ(root->get_attributes(&attributes), S_OK);
    BSTR missing = SysAllocString(u"b");
    EXPECT_EQ(attributes->getNamedItem(missing, &none), S_FALSE);
    SysFreeString(missing);
    // The element has one attribute, at index 0, so index 1 is just past the end. Running out of
    // items is S_FALSE and not an error.
    EXPECT_EQ(attributes->get_item(1, &none), S_FALSE);
    IXMLDOMNode* attribute = nullptr;
    // The map keeps a position of its own: the first call hands out the only attribute, the next
    // finds nothing.
    ASSERT_EQ(attributes->nextNode(&attribute), S_OK);
    EXPECT_EQ(attributes->nextNode(&none), S_FALSE);
    // In the DOM an attribute belongs to an element but is not its child, so it has no parent
    // node.
    EXPECT_EQ(attribute->get_parentNode(&none), S_FALSE);
    VARIANT value;
    // An element has no value of its own and gives VT_NULL. That owns nothing, so the variant can
    // be reused below without being cleared, unlike the string it holds after that.
    ASSERT_EQ(root->get_nodeValue(&value), S_OK);
    EXPECT_EQ(value.vt, VT_NULL);
    ASSERT_EQ(attribute->get_nodeValue(&value), S_OK);
    EXPECT_EQ(value.vt, VT_BSTR);
    VariantClear(&value);

    // A failed load leaves an empty tree behind, not the one before.
    BSTR broken = SysAllocString(u"<r>");
    EXPECT_EQ(document->loadXML(broken, &done), S_FALSE);
    SysFreeString(broken);
    EXPECT_EQ(done, VARIANT_FALSE);
    EXPECT_EQ(document->get_firstChild(&none), S_FALSE);
    // What was handed out before still works on the old tree.
    BSTR name = nullptr;
    ASSERT_EQ(attribute->get_nodeName(&name), S_OK);
    EXPECT_EQ(std::u16string(name, SysStringLen(name)), u"a");
    SysFreeString(name);

    // Each object was handed out with one reference, so the release made here must be the last.
    // The document goes after them, showing that these nodes do not keep it referenced once they
    // are gone.
    for (IUnknown* object : std::initializer_list<IUnknown*>{attribute, attributes, content, root})
        EXPECT_EQ(object->Release(), 0u);
    EXPECT_EQ(document->Release(), 0u);
}

} // namespace
