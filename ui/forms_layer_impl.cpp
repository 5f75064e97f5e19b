/*
 * Answers the skin library's questions about the work area, the platform and the live forms by
 * forwarding each one to Form or to the platform check, through a single adapter object.
 */
#include "ui/forms_layer_impl.h"

#include "ui/form.h"

#include "skin/forms_layer.h"
#include "skin/platform_kind.h"

namespace {

class FormsLayerImpl final : public FormsLayer {
public:
    Point workarea_size() override
    {
        Point origin;
        Point size;
        Form::get_workarea(origin, size, false);
        return size;
    }
    // The leading :: picks the free function; without it the method would call itself without end.
    bool is_smartphone() override { return ::is_smartphone(); }
    int live_form_count() override { return static_cast<int>(Form::forms().size()); }
    const Properties* form_properties(int index) override { return form(index)->properties(); }
    void refresh_form_skin(int index) override { form(index)->refresh_skin(); }

private:
    // The cast turns a negative index into a huge one, so at() rejects it like an index past the
    // end.
    static Form* form(int index) { return Form::forms().at(static_cast<std::size_t>(index)); }
};

} // namespace

void install_forms_layer()
{
    // Static, so the pointer handed to install stays valid after this function returns.
    static FormsLayerImpl layer;
    static bool installed = false;
    if (!installed) {
        installed = true;
        FormsLayer::install(&layer);
    }
}
