/*
 * Fills a caption and a text control, then closes on a click of another control and keeps its id.
 */
#include "ui/form_text.h"

FormText::FormText(Form* parent, Properties* properties, const String& caption, const String& text,
                   const String& form_name)
    : Form(parent, properties, form_name, nullptr), menu_main_(this, u"MenuMain", naming_by_form),
      caption_(this, u"btnCaption", naming_by_form), text_(this, u"frmText", naming_by_form)
{
    caption_.set_text(caption);
    text_.set_text(text);
}

FormText::~FormText() = default;

void FormText::on_click(Control* sender, ArgumentWord)
{
    if (sender == nullptr || sender == &caption_)
        return;
    // Stored before close(), so the result is set by the time closing starts.
    result_ = sender->id();
    close();
}
