/*
 * Fills an owner's five texts from one fixed-layout registry record. The constructor reads the
 * record, stops if it is missing or short, then walks a table that ties each member to its byte
 * range and has field_text decode that range.
 */
#include "runtime/owner.h"

#include "runtime/byte_buffer.h"
#include "runtime/log.h"
#include "runtime/registry_path.h"

namespace {

// Fields of UTF-16LE text, each ended by a NUL unit within its room.
struct OwnerField {
    String Owner::*field;
    const char16_t* label;
    int offset; // bytes
    int room;   // bytes
};

constexpr OwnerField owner_fields[] = {
    {&Owner::name, u"Name: ", 0, 72},          {&Owner::company, u"Company: ", 72, 72},
    {&Owner::address, u"Address: ", 144, 372}, {&Owner::telephone, u"Telephone: ", 516, 48},
    {&Owner::email, u"Email: ", 564, 76},
};

// The end of the last field, 564 + 76. The constructor's length check against it is what keeps
// field_text's unchecked indexing inside the record.
constexpr int owner_record_size = 640;

String field_text(const ByteBuffer& record, int offset, int room)
{
    String text;
    // Both bytes of a unit must lie in the field, so a 72-byte field with no NUL gives 36 units
    // and never runs into the next one.
    for (int at = offset; at + 1 < offset + room; at += 2) {
        const auto unit = static_cast<char16_t>(record[at] | (record[at + 1] << 8));
        if (unit == u'\0')
            break;
        text.push_back(unit);
    }
    return text;
}

} // namespace

Owner::Owner()
{
    ByteBuffer record;
    if (!registry_read_binary(u"HKEY_CURRENT_USER\\ControlPanel\\Owner", u"Owner", record)) {
        get_log() << u"Owner::Owner() Read failed\n";
        return;
    }
    if (record.length() < owner_record_size) {
        get_log() << u"Owner::Owner() Size too small " << record.length() << u"\n";
        return;
    }
    get_log() << u"Owner::Owner()\n";
    for (const OwnerField& field : owner_fields) {
        String& text = this->*field.field;
        text = field_text(record, field.offset, field.room);
        get_log() << field.label << static_cast<int>(text.size()) << u" characters\n";
    }
}
