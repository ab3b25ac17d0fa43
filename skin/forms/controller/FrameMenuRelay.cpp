#include "skin/forms/controller/FrameMenuRelay.h"

#include "skin/controls/SkinMenusSeam.h"
#include "skin/forms/controller/FormController.h"
#include "skin/forms/controller/FrameObjectHost.h"
#include "skin/graphics/SkinMessages.h"
#include "toolkit/base/ComponentWatch.h"

namespace skin {

FrameMenuRelay::FrameMenuRelay(FormController& controller)
    : m_controller(controller)
{
}

void FrameMenuRelay::keyMenu()
{
    SkinMenus& menus = skinMenus();
    tk::Form& form = *m_controller.form();
    if (menus.inMainMenu(form)) {
        menus.exitMainMenu(form);
        return;
    }
    // The open menu's close handlers, OnMainMenuEnter and the application's code that hides
    // the ribbon's menu may delete the form with the controller (or the ribbon and its link
    // here): each step asks again.
    const tk::ComponentWatch<FormController> alive(&m_controller);
    menus.closeSkinMenu(form);
    if (!alive)
        return;
    menus.enterMainMenu(form);
    if (!alive || !m_controller.ribbon().present())
        return;
    m_controller.ribbon().hideApplicationMenu();
    if (alive)
        m_controller.ribbon().focus();
}

bool FrameMenuRelay::handleKeyMessage(tk::Message& message)
{
    if (message.msg == msg::CloseSkinMenu) {
        // The menu's close handlers may delete the form with the controller.
        const tk::ComponentWatch<FormController> alive(&m_controller);
        skinMenus().closeSkinMenu(*m_controller.form());
        if (alive)
            m_controller.callOldWindowProc(message);
        return true;
    }
    if (message.msg != WM_SYSCOMMAND || (message.wParam & 0xFFF0) != SC_KEYMENU)
        return false;
    keyMenu();
    message.result = 0;
    return true;
}

bool FrameMenuRelay::handleFrameMessage(tk::Message& message)
{
    switch (message.msg) {
    case WM_NCRBUTTONDOWN:
        if (message.wParam != HTCAPTION)
            return false;
        if (!m_controller.callOldWindowProc(message))
            return true;
        m_controller.objects().dropCapture();
        if (m_controller.form() && !m_controller.disableSystemMenu()) {
            POINT cursor {};
            GetCursorPos(&cursor);
            skinMenus().popupSystemMenu(*m_controller.form(), { cursor.x, cursor.y });
        }
        return true;
    case WM_NCRBUTTONUP:
        if (message.wParam != HTCAPTION)
            return false;
        // The system would open its own menu here.
        m_controller.objects().dropCapture();
        message.result = 0;
        return true;
    case WM_CONTEXTMENU:
        // A right click on the caption opened the skinned system menu already.
        return SendMessageW(m_controller.form()->handle(), WM_NCHITTEST, 0, message.lParam) == HTCAPTION;
    default:
        return false;
    }
}

} // namespace skin
