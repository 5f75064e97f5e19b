// One page of a page set: a form template with a caption, living in its
// host's panel and registered with the host, which shows one page at a
// time. Showing a page hides the host's other pages; Left and Right that
// the page's own controls leave alone turn to the previous and next page.
//
// UI thread only.
#pragma once

#include "ui/control_form_template.h"

class ControlPageHost;

class ControlPage : public ControlFormTemplate {
public:
    ControlPage(ControlPageHost* host, const String& name, int naming_mode, Properties* properties = nullptr);
    ~ControlPage() override;

    void on_visible_changed(bool now_visible) override;
    bool on_key_down(int key, int flags) override;
    bool on_key_up(int key, int flags) override;
    void refresh_skin() override;

    const String& get_caption() const { return caption_; }
    // The host repaints its captions when the text changes.
    void set_caption(const String& caption);
    // Null once the host is gone.
    ControlPageHost* host() const { return host_; }

    // The host is being destroyed while the page lives on: the page leaves
    // it for good.
    void on_host_destroyed();

private:
    String read_caption() const;

    ControlPageHost* host_;
    String caption_;
};
