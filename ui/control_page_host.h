// A form template that shows one of its pages at a time. The pages are
// children of the host's panel and register themselves; the host does not
// own them. When the host goes first, its pages are cut loose and can
// still be destroyed safely.
//
// UI thread only.
#pragma once

#include "ui/control_form_template.h"

#include <vector>

class ControlPage;

class ControlPageHost : public ControlFormTemplate {
public:
    ControlPageHost(Container* parent, const String& name, int naming_mode, Properties* properties = nullptr);
    ~ControlPageHost() override;

    // What shows of the pages changed: a page was added, removed or shown.
    virtual void notify_pages_changed();

    // The first page shows and takes the focus; later ones start hidden.
    void add_page(ControlPage* page);
    // When the page removed was the one shown, the last remaining page
    // shows.
    void remove_page(ControlPage* page);
    // No wrap-around at either end.
    void show_next_page();
    void show_previous_page();
    // Shows the page, which must be one of the host's, and hides the
    // others.
    void show_page(ControlPage* page);
    void place_pages(Point position, Point size);

    const std::vector<ControlPage*>& pages() const { return pages_; }
    int page_count() const { return static_cast<int>(pages_.size()); }
    // The index of the first page shown, or -1 when none is.
    int visible_page_index() const;

private:
    void show_and_focus(ControlPage* page);

    std::vector<ControlPage*> pages_; // not owned
};
