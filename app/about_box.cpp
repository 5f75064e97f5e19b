#include "app/about_box.h"

#include "ui/form.h"
#include "ui/form_product.h"
#include "ui/form_window.h"

#include "skin/application.h"
#include "skin/properties.h"

#include "platform/framework/resource_loaders.h"
#include "platform/framework/win_app.h"
#include "platform/framework/wnd.h"
#include "platform/user/input.h"

namespace {

bool g_skinFormOpen = false;

// The skin form of the hidden parent: its window never shows.
const char16_t kOwnerFormName[] = u"AboutOwner";
const char16_t kAboutFormName[] = u"About";
const char16_t kAboutTitle[] = u"Pelmora  v 1.11";

} // namespace

bool IsSkinFormClosed() { return !g_skinFormOpen; }

void ShowAboutBox()
{
    if (g_skinFormOpen)
        return;
    g_skinFormOpen = true;

    // Declared in the order they are needed, so they go in the reverse one:
    // everything the hidden parent refers to outlives it.
    Application application(AfxGetInstanceHandle(), u"Wendle");
    Properties properties;
    properties.set_skin(u"%app_path%/skin/dialogs.skin", u"English", get_screen_size());
    properties.load_language(u"%app_path%/english.lng");
    {
        CWnd* mainWindow = AfxGetMainWnd();
        FormWindow* ownerWindow = FormWindow::create_owned(mainWindow != nullptr ? mainWindow->m_hWnd : nullptr, false);
        Form owner(nullptr, ownerWindow, &properties, kOwnerFormName, nullptr);
        {
            FormProduct about(&owner, &properties, kAboutFormName, kAboutTitle);
            SetForegroundWindow(about.hwnd());
            about.do_modal();
            g_skinFormOpen = false;
        }
    }
}
