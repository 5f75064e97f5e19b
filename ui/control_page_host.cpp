#include "ui/control_page_host.h"

#include "ui/control_page.h"
#include "ui/destruction_watch.h"

#include <algorithm>

ControlPageHost::ControlPageHost(Container* parent, const String& name, int naming_mode, Properties* properties)
    : ControlFormTemplate(parent, name, naming_mode, properties)
{}

ControlPageHost::~ControlPageHost()
{
    // The pages belong to whoever made them and may outlive the panel they
    // live in.
    const std::vector<ControlPage*> pages = std::move(pages_);
    pages_.clear();
    for (ControlPage* page : pages)
        page->on_host_destroyed();
}

void ControlPageHost::notify_pages_changed() {}

void ControlPageHost::add_page(ControlPage* page)
{
    pages_.push_back(page);
    reapply_rect();
    if (pages_.size() == 1) {
        page->set_visible(true);
        page->set_focus();
    } else {
        page->set_visible(false);
    }
    notify_pages_changed();
}

void ControlPageHost::remove_page(ControlPage* page)
{
    const auto found = std::find(pages_.begin(), pages_.end(), page);
    if (found == pages_.end())
        return;
    pages_.erase(found);
    if (!pages_.empty() && visible_page_index() < 0)
        show_page(pages_.back());
    // As when adding: a header that still counted the page would read past
    // the pages left.
    reapply_rect();
    notify_pages_changed();
    invalidate();
}

int ControlPageHost::visible_page_index() const
{
    // The own flag: a hidden host still knows which page it shows.
    for (std::size_t i = 0; i < pages_.size(); ++i) {
        if (pages_[i]->own_visible())
            return static_cast<int>(i);
    }
    return -1;
}

void ControlPageHost::show_page(ControlPage* page)
{
    if (std::find(pages_.begin(), pages_.end(), page) == pages_.end())
        return;
    // A shown page hides the others itself; while the host is hidden no
    // page becomes visible and that is done here. Showing it notifies, and
    // a listener may destroy the page.
    const DestructionWatch watch(*page);
    page->set_visible(true);
    if (watch.destroyed() || page->is_visible())
        return;
    const std::vector<ControlPage*> pages = pages_;
    for (ControlPage* other : pages) {
        if (other != page)
            other->set_visible(false);
    }
    notify_pages_changed();
}

void ControlPageHost::show_next_page()
{
    const int shown = visible_page_index();
    if (shown < 0 || shown + 1 >= page_count())
        return;
    show_and_focus(pages_[static_cast<std::size_t>(shown + 1)]);
}

void ControlPageHost::show_previous_page()
{
    const int shown = visible_page_index();
    if (shown == 0 || pages_.empty())
        return;
    show_and_focus(shown < 0 ? pages_.back() : pages_[static_cast<std::size_t>(shown - 1)]);
}

void ControlPageHost::show_and_focus(ControlPage* page)
{
    const DestructionWatch watch(*page);
    show_page(page);
    if (!watch.destroyed())
        page->set_focus();
}

void ControlPageHost::place_pages(Point position, Point size)
{
    const std::vector<ControlPage*> pages = pages_;
    for (ControlPage* page : pages)
        page->set_rect(position, size);
}
