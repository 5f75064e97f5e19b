/*
 * Implements a page that registers with its host on construction and leaves it on destruction.
 * Becoming visible drives the switch: the page hides its siblings, then has the host announce the
 * change. Either side may die first, so host_ is tested before use after construction.
 */
#include "ui/control_page.h"

#include "ui/control_page_host.h"
#include "ui/destruction_watch.h"
#include "ui/key_code.h"

ControlPage::ControlPage(ControlPageHost* host, const String& name, int naming_mode, Properties* properties)
    : ControlFormTemplate(&host->get_panel_container(), name, naming_mode, properties), host_(host)
{
    // Read before add_page, which notifies the host and may have the caption looked at.
    caption_ = read_caption();
    host_->add_page(this);
}

ControlPage::~ControlPage()
{
    if (host_ != nullptr)
        host_->remove_page(this);
}

void ControlPage::on_host_destroyed()
{
    // Cleared first, so nothing that follows, the page's destructor included, calls back into the
    // dying host.
    host_ = nullptr;
    leave_parent();
}

String ControlPage::read_caption() const { return get_string(u"Text", caption_); }

void ControlPage::refresh_skin()
{
    ControlFormTemplate::refresh_skin();
    caption_ = read_caption();
}

void ControlPage::set_caption(const String& caption)
{
    if (caption == caption_)
        return;
    caption_ = caption;
    if (host_ != nullptr)
        host_->invalidate();
}

void ControlPage::on_visible_changed(bool now_visible)
{
    ControlFormTemplate::on_visible_changed(now_visible);
    if (!now_visible || host_ == nullptr)
        return;
    const std::vector<ControlPage*> pages = host_->pages(); // hiding may run handlers
    for (ControlPage* other : pages) {
        // Hiding re-enters this method on the other page, which returns early because it is not
        // visible.
        if (other != this)
            other->set_visible(false);
    }
    // The notification reaches the host's listeners, which may destroy
    // this page.
    const DestructionWatch watch(*this);
    host_->notify_pages_changed();
    if (!watch.destroyed())
        invalidate();
}

bool ControlPage::on_key_down(int key, int flags)
{
    if (ControlFormTemplate::on_key_down(key, flags))
        return true;
    if (host_ == nullptr)
        return false;
    if (key == key_left) {
        host_->show_previous_page();
        // The key counts as handled even when there is no earlier page to turn to.
        return true;
    }
    if (key == key_right) {
        host_->show_next_page();
        return true;
    }
    return false;
}

bool ControlPage::on_key_up(int key, int flags)
{
    if (ControlFormTemplate::on_key_up(key, flags))
        return true;
    // The releases of the keys that turned the page.
    return host_ != nullptr && (key == key_left || key == key_right);
}
