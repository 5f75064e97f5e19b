// String to and from the automation types the COM objects take and give.
#pragma once

#include "runtime/text_types.h"

#include "platform/ole/automation.h"

// A BSTR made from a String, freed with the object.
class BstrText {
public:
    explicit BstrText(const String& text);
    ~BstrText();
    BstrText(const BstrText&) = delete;
    BstrText& operator=(const BstrText&) = delete;

    BSTR get() const { return text_; }
    // A VT_BSTR variant that borrows the text (never cleared by its user).
    VARIANT as_variant() const;

private:
    BSTR text_;
};

// Takes the BSTR over and frees it.
String string_from_bstr(BSTR text);
// The text form of a value: a string as it is, empty and null as the
// empty text, numbers and booleans converted (VariantChangeType); false
// for a value without a text form. The value is left as it was.
bool text_of_variant(const VARIANT& value, String& text);
