/*
 * Takes over part of the message handling of an MDI form's client window. While the subclass is in
 * place, answer() gives the window no frame, paints its background and, on a size change, refits
 * the children and checks the scroll bars. Children report through reportMdiChildMoved(), which
 * messages the main form, whose handleChildMoved() passes the news to the bars. The subclass must
 * be in place before the frame is recomputed, since that recomputation is what removes the frame.
 */
#include "skin/forms/mdi/MdiClient.h"

#include "skin/forms/mdi/ClientBackground.h"
#include "skin/forms/controller/FormController.h"
#include "skin/forms/controller/WindowSubclass.h"
#include "skin/graphics/SkinMessages.h"
#include "toolkit/gui/Application.h"
#include "toolkit/base/ComponentWatch.h"
#include "toolkit/gui/Form.h"

namespace skin {

namespace {

// The window computes its frame again (and with it its client area).
void recomputeFrame(HWND window)
{
    SetWindowPos(window, nullptr, 0, 0, 0, 0, SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

tk::Size clientAreaSize(HWND window)
{
    RECT client {};
    GetClientRect(window, &client);
    return { client.right, client.bottom };
}

} // namespace

MdiClient::MdiClient(FormController& controller)
    : m_controller(controller)
    , m_scrollBars(controller)
{
}

MdiClient::~MdiClient()
{
    release();
}

HWND MdiClient::clientWindow() const
{
    const tk::Form* form = m_controller.form();
    return form && form->formStyle() == tk::FormStyle::MdiForm ? form->clientHandle() : nullptr;
}

bool MdiClient::subclassed() const
{
    // Comparing with the form's present client window makes a subclass left on an earlier one
    // count as none, so subclass() replaces it.
    return m_subclass && m_subclass->window() && m_subclass->window() == clientWindow();
}

void MdiClient::subclass()
{
    HWND client = clientWindow();
    if (!client || subclassed())
        return;
    m_subclass.reset();
    m_subclass = std::make_unique<WindowSubclass>(client,
        [this](UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) { return answer(msg, wParam, lParam, result); });
    m_scrollBars.create();
    // SWP_FRAMECHANGED sends WM_NCCALCSIZE, which answer() now handles; before the subclass
    // existed the old frame would have stayed.
    recomputeFrame(client);
}

void MdiClient::release()
{
    if (!m_subclass)
        return;
    // The window is read before the reset drops the wrapper, and its frame is recomputed
    // afterwards, when answer() no longer replies to WM_NCCALCSIZE.
    HWND client = m_subclass->window();
    m_subclass.reset();
    if (client && IsWindow(client))
        recomputeFrame(client);
}

void MdiClient::skinApplied()
{
    m_scrollBars.setSkinData(m_controller.skinData());
    if (HWND client = clientWindow()) {
        RedrawWindow(client, nullptr, nullptr, RDW_ERASE | RDW_INVALIDATE);
        m_controller.resizeMdiChildren();
    }
}

bool MdiClient::answer(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    switch (msg) {
    case WM_SIZE: {
        result = m_subclass->callPrevious(msg, wParam, lParam);
        // The children's handlers may delete the controller (and this part with it) or the
        // client window.
        const tk::ComponentWatch<FormController> alive(&m_controller);
        m_controller.resizeMdiChildren();
        // The order of the tests matters: m_subclass is a member of this part, so it may be read
        // only once the controller is known to live.
        if (!alive || !m_subclass || !m_subclass->window())
            return true;
        if (mdiBackgroundFollowsSize(m_controller))
            RedrawWindow(m_subclass->window(), nullptr, nullptr, RDW_ERASE | RDW_INVALIDATE);
        m_scrollBars.check(true);
        return true;
    }
    case WM_ERASEBKGND:
        paintMdiClientBackground(m_controller, reinterpret_cast<HDC>(wParam), clientAreaSize(m_subclass->window()));
        result = 1;
        return true;
    case WM_NCCALCSIZE:
    case WM_NCPAINT:
        // No frame: the client area is the whole window, and nothing is drawn around it.
        result = 0;
        return true;
    case WM_NCACTIVATE:
        // A nonzero result lets the activation change proceed, while skipping the default
        // procedure keeps it from drawing a frame.
        result = 1;
        return true;
    default:
        return false;
    }
}

bool MdiClient::handleChildMoved(tk::Message& message)
{
    const tk::Form* form = m_controller.form();
    if (!form || form->formStyle() != tk::FormStyle::MdiForm)
        return false;
    m_scrollBars.childMoved(reinterpret_cast<HWND>(message.wParam));
    message.result = 0;
    return true;
}

bool reportMdiChildMoved(FormController& controller, tk::Message& message)
{
    tk::Form* form = controller.form();
    tk::Form* mainForm = tk::application().mainForm();
    if (!form || form->formStyle() != tk::FormStyle::MdiChild || !mainForm || mainForm == form
        || !mainForm->handleAllocated() || !form->handleAllocated())
        return false;
    HWND main = mainForm->handle();
    if (message.msg == WM_SHOWWINDOW && message.wParam) {
        // The child becomes visible only after this message: the main form counts it then.
        PostMessageW(main, msg::MdiChildMoved, 0, 0);
        return false;
    }
    // A showing child has returned above, so WM_SHOWWINDOW here means hiding. The window still
    // counts as visible at this point, so its handle is sent along for the bars to leave it out.
    const bool leaving = message.msg == WM_DESTROY || message.msg == WM_SHOWWINDOW;
    SendMessageW(main, msg::MdiChildMoved, leaving ? reinterpret_cast<WPARAM>(form->handle()) : 0, 0);
    return false;
}

} // namespace skin
