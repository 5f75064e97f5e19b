// Modal dialogs from templates.
#include "platform/framework/dialog.h"

#include "platform/framework/resources.h"
#include "platform/framework/win_app.h"
#include "platform/gdi/gdi.h"
#include "platform/user/plain_style.h"

namespace {

// Runs a dialog template as a modal window. DoModal builds the window and its controls, sends
// WM_INITDIALOG and pumps messages until m_ended is set. PreTranslateMessage turns Enter and
// Escape into WM_COMMAND; OnCommand routes those and button clicks to OnOK or OnCancel, and these
// call EndDialog. EndDialog only records the result and sets the flag, so the window lives on
// until DoModal destroys it after the loop. Values cross between members and controls through
// UpdateData and the derived class's DoDataExchange.
platform::framework::DialogObserver* g_observer = nullptr;

LPCTSTR dialog_class()
{
    static HBRUSH white = CreateSolidBrush(platform::user::plain::kWindow);
    return AfxRegisterWndClass(0, nullptr, white, nullptr);
}

bool takes_focus(HWND control)
{
    const auto style = static_cast<DWORD>(::GetWindowLongW(control, GWL_STYLE));
    return (style & WS_TABSTOP) && (style & WS_VISIBLE) && !(style & WS_DISABLED);
}

} // namespace

namespace platform::framework {

// Returns the previous observer so that the caller can put it back; the pointer is not owned, and
// null removes the observer.
DialogObserver* set_dialog_observer(DialogObserver* observer)
{
    DialogObserver* previous = g_observer;
    g_observer = observer;
    return previous;
}

} // namespace platform::framework

CDialog::CDialog() = default;
CDialog::CDialog(UINT templateId, CWnd* parent) : m_nIDTemplate(templateId), m_pParentWnd(parent) {}
CDialog::~CDialog() = default;

bool CDialog::create_from_template()
{
    const auto& dialogs = platform::framework::resources().dialogs;
    auto found = dialogs.find(m_nIDTemplate);
    if (found == dialogs.end()) {
        SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
        return false;
    }
    const platform::framework::DialogTemplate& layout = found->second;
    // DoModal makes the same choice to decide which window to disable, so the two must stay in
    // step.
    CWnd* owner = m_pParentWnd != nullptr ? m_pParentWnd : AfxGetMainWnd();
    const RECT& r = layout.rect;
    if (!CreateEx(0, dialog_class(), layout.caption.c_str(), WS_POPUP | layout.style, r.left, r.top, r.right - r.left,
                  r.bottom - r.top, owner != nullptr ? owner->m_hWnd : nullptr, nullptr))
        return false;
    HFONT font = platform::user::plain::ui_font();
    for (const platform::framework::DialogControlTemplate& control : layout.controls) {
        const RECT& c = control.rect;
        HWND window = ::CreateWindowExW(control.exStyle, control.className.c_str(), control.text.c_str(), control.style,
                                        c.left, c.top, c.right - c.left, c.bottom - c.top, m_hWnd,
                                        reinterpret_cast<HMENU>(static_cast<INT_PTR>(control.id)), nullptr, nullptr);
        // A control that cannot be made is left out; the dialog still opens, and a later data
        // exchange for its id fails.
        if (window == nullptr)
            continue;
        ::SendMessageW(window, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        const UINT add = control.className == WC_COMBOBOX ? CB_ADDSTRING : LB_ADDSTRING;
        for (const std::u16string& item : control.items)
            ::SendMessageW(window, add, 0, reinterpret_cast<LPARAM>(item.c_str()));
    }
    return true;
}

INT_PTR CDialog::DoModal()
{
    if (m_hWnd != nullptr)
        return -1;
    m_ended = false;
    m_nModalResult = -1;
    // Reset for each run, so a SetDefID made before DoModal has no effect; call it from
    // OnInitDialog or later.
    m_defaultId = IDOK;
    CWnd* owner = m_pParentWnd != nullptr ? m_pParentWnd : AfxGetMainWnd();
    HWND ownerWindow = owner != nullptr ? owner->m_hWnd : nullptr;
    if (!create_from_template())
        return -1;
    // An owner that was disabled already, for instance by an outer dialog, must not be enabled
    // when this one ends.
    const bool ownerWasEnabled = ownerWindow != nullptr && ::IsWindowEnabled(ownerWindow);
    if (ownerWasEnabled)
        ::EnableWindow(ownerWindow, FALSE);
    // OnInitDialog returns FALSE when it has set the focus itself, so the answer is inverted.
    const BOOL focusSet = !static_cast<BOOL>(SendMessage(WM_INITDIALOG, 0, 0));
    // OnInitDialog may already have called EndDialog; this block and the modal loop are then
    // skipped.
    if (m_hWnd != nullptr && !m_ended) {
        ShowWindow(SW_SHOW);
        ::SetActiveWindow(m_hWnd);
        if (!focusSet || ::GetFocus() == nullptr || !::IsChild(m_hWnd, ::GetFocus()))
            move_focus(true);
        UpdateWindow();
    }
    m_inModalLoop = true;
    if (m_hWnd != nullptr && !m_ended && g_observer != nullptr)
        g_observer->dialog_shown(*this, m_nIDTemplate);
    while (m_hWnd != nullptr && !m_ended) {
        if (!AfxPumpMessage()) { // the program is ending
            // A result that EndDialog gave during this last message is kept.
            if (!m_ended)
                m_nModalResult = IDCANCEL;
            break;
        }
    }
    m_inModalLoop = false;
    // The owner is enabled before the dialog is destroyed; a disabled owner could not take the
    // activation, and another window might come to the front.
    if (ownerWasEnabled && ::IsWindow(ownerWindow))
        ::EnableWindow(ownerWindow, TRUE);
    if (m_hWnd != nullptr)
        DestroyWindow();
    if (ownerWindow != nullptr && ::IsWindow(ownerWindow))
        ::SetActiveWindow(ownerWindow);
    return m_nModalResult;
}

void CDialog::EndDialog(int result)
{
    m_nModalResult = result;
    m_ended = true;
}

BOOL CDialog::OnInitDialog()
{
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

void CDialog::DoDataExchange(CDataExchange*) {}

BOOL CDialog::UpdateData(BOOL saveAndValidate)
{
    CDataExchange exchange(this, saveAndValidate);
    DoDataExchange(&exchange);
    return exchange.m_bFailed ? FALSE : TRUE;
}

void CDialog::move_focus(bool forward) const
{
    std::vector<HWND> order;
    for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child != nullptr; child = ::GetWindow(child, GW_HWNDNEXT))
        order.insert(order.begin(), child);
    if (order.empty())
        return;
    HWND focus = ::GetFocus();
    // order.size() stands for no focus on a direct child: the search then starts at the first
    // control, or at the last when going backward.
    std::size_t at = order.size();
    for (std::size_t i = 0; i < order.size(); ++i)
        if (order[i] == focus)
            at = i;
    // Tries each control once and the current one last. Backward with 3 controls from index 0,
    // step 1 gives (0 + 3 - 1) % 3 = 2, step 2 gives 1 and step 3 gives 0.
    for (std::size_t step = 1; step <= order.size(); ++step) {
        std::size_t i = 0;
        if (at == order.size())
            i = forward ? step - 1 : order.size() - step;
        else
            i = forward ? (at + step) % order.size() : (at + order.size() - step % order.size()) % order.size();
        if (takes_focus(order[i])) {
            ::SetFocus(order[i]);
            return;
        }
    }
}

void CDialog::NextDlgCtrl() const { move_focus(true); }
void CDialog::PrevDlgCtrl() const { move_focus(false); }

void CDialog::GotoDlgCtrl(CWnd* control)
{
    if (control != nullptr)
        ::SetFocus(control->m_hWnd);
}

void CDialog::SetDefID(UINT id) { m_defaultId = id; }
DWORD CDialog::GetDefID() const { return MAKELONG(m_defaultId, DC_HASDEFID); }

BOOL CDialog::PreTranslateMessage(MSG* message)
{
    if (message->message != WM_KEYDOWN || m_hWnd == nullptr ||
        (message->hwnd != m_hWnd && !::IsChild(m_hWnd, message->hwnd)))
        return FALSE;
    const LRESULT wants = message->hwnd != m_hWnd ? ::SendMessageW(message->hwnd, WM_GETDLGCODE, 0, 0) : 0;
    switch (message->wParam) {
    case VK_RETURN: {
        if (wants & DLGC_WANTALLKEYS)
            return FALSE; // a multi-line edit box takes Enter
        HWND button = ::GetDlgItem(m_hWnd, static_cast<int>(m_defaultId));
        if (button != nullptr && !::IsWindowEnabled(button))
            return TRUE;
        SendMessage(WM_COMMAND, MAKEWPARAM(m_defaultId, BN_CLICKED), reinterpret_cast<LPARAM>(button));
        return TRUE;
    }
    case VK_ESCAPE: SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0); return TRUE;
    // GetKeyState is negative while the key is down, so Shift+Tab moves backward.
    case VK_TAB: move_focus(::GetKeyState(VK_SHIFT) >= 0); return TRUE;
    default: return FALSE;
    }
}

BOOL CDialog::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // The message map comes first, so a handler for IDOK or IDCANCEL there takes the place of OnOK
    // or OnCancel.
    if (CWnd::OnCommand(wParam, lParam))
        return TRUE;
    const UINT code = HIWORD(wParam);
    if (code != BN_CLICKED)
        return FALSE;
    switch (LOWORD(wParam)) {
    case IDOK: OnOK(); return TRUE;
    case IDCANCEL: OnCancel(); return TRUE;
    default: return FALSE;
    }
}

LRESULT CDialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG: return OnInitDialog();
    // Closing counts as Cancel; the default handling would destroy the window with no result set.
    case WM_CLOSE: OnCancel(); return 0;
    case DM_GETDEFID: return GetDefID();
    case DM_SETDEFID: SetDefID(static_cast<UINT>(wParam)); return TRUE;
    default: return CWnd::WindowProc(message, wParam, lParam);
    }
}
