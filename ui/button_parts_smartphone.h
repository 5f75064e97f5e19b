// The window parts of the smartphone variant and of the menu bar's
// soft-button mode: soft keys, which put their button into a soft key's
// menu as a menu provider of the form, and the smartphone's caption and
// close parts.
#pragma once

#include <functional>

#include "ui/button_parts_pocket.h"
#include "ui/menu_provider.h"

// A soft key: while its button shows, its item (the button's id and text,
// enabled as the button is, aimed at the button) is in the form's menu.
class ControlButtonSoftKeySmartphone : public ControlButtonImpl, public MenuProvider {
public:
    ControlButtonSoftKeySmartphone(ControlButtonBase* button, const String& tag, bool drawn, bool focusable);
    ~ControlButtonSoftKeySmartphone() override;

    void on_visible_changed(bool visible) override;
    void on_enabled_changed(bool enabled) override;

    void fill(MenuItem& item) override;
    bool is_popup() override { return false; }
    String get_tag() override { return tag_; }
    // Above every other provider, in the buttons' z-order.
    int get_priority() override;

    virtual void on_item_changed();

private:
    void list(bool listed);

    String tag_;
    bool listed_ = false;
};

// A soft key whose button is not drawn.
class ControlButtonSoftKeyOnlySmartphone : public ControlButtonSoftKeySmartphone {
public:
    ControlButtonSoftKeyOnlySmartphone(ControlButtonBase* button, const String& tag);
};

// The OK soft key, and the Done button behind it.
class ControlButtonOkSmartphone : public ControlButtonSoftKeySmartphone {
public:
    explicit ControlButtonOkSmartphone(ControlButtonBase* button);

private:
    DoneButtonHook done_button_;
};

class ControlButtonCloseSmartphone : public ControlButtonSoftKeySmartphone {
public:
    explicit ControlButtonCloseSmartphone(ControlButtonBase* button);
    void on_click(const ButtonClick& click) override;
};

// Writes the button's text into the form window's title and tells the
// shell's tray to show it.
class ControlButtonCaptionSmartphone : public ControlButtonImpl {
public:
    explicit ControlButtonCaptionSmartphone(ControlButtonBase* button);
    void on_text_changed() override;
};

// A soft key whose item carries the check mark of its button's check
// state, which the button's kind knows and hands over as `is_checked`.
class ControlButtonCheckSoftKeySmartphone : public ControlButtonSoftKeySmartphone {
public:
    ControlButtonCheckSoftKeySmartphone(ControlButtonBase* button, std::function<bool()> is_checked);
    void fill(MenuItem& item) override;
    void on_state_changed() override;

private:
    std::function<bool()> is_checked_;
};
