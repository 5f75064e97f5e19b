/*
 * Holds the pointer to the installed forms layer and a default that answers while that pointer is
 * null. install takes no ownership: it only swaps the pointer, and the previous value it returns,
 * null for the default, can be passed back to restore it.
 */
#include "skin/forms_layer.h"

#include "skin/platform_kind.h"

#include "platform/user/screen_layout.h"

namespace {

// A handheld without forms: the screen between the shell's bars, and the
// platform's own kind.
class DefaultFormsLayer : public FormsLayer {
public:
    Point workarea_size() override
    {
        const RECT& work = platform::user::screen_layout().workArea;
        return {work.right - work.left, work.bottom - work.top};
    }
    // The :: reaches the platform's function; without it the method would call itself.
    bool is_smartphone() override { return ::is_smartphone(); }
    int live_form_count() override { return 0; }
    const Properties* form_properties(int) override { return nullptr; }
    void refresh_form_skin(int) override {}
};

DefaultFormsLayer default_layer;
FormsLayer* installed = nullptr;

} // namespace

FormsLayer& FormsLayer::current() { return installed ? *installed : default_layer; }

FormsLayer* FormsLayer::install(FormsLayer* layer)
{
    FormsLayer* previous = installed;
    installed = layer;
    return previous;
}
