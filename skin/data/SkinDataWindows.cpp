#include "skin/data/SkinData.h"

#include "skin/data/SkinNames.h"
#include "skin/graphics/SkinMessages.h"
#include "toolkit/gui/Application.h"
#include "toolkit/base/ComponentWatch.h"
#include "toolkit/gui/Form.h"

#include <windows.h>

#include <algorithm>
#include <iterator>
#include <string_view>
#include <vector>

namespace skin {

namespace {

bool isFormLayerWindow(HWND window)
{
    wchar_t className[64] {};
    const int length = GetClassNameW(window, className, static_cast<int>(std::size(className)));
    return std::wstring_view(className, length > 0 ? length : 0) == names::formLayerWindowClass;
}

} // namespace

// The application's forms, in creation order, stand for the screen's list of forms. An owner
// form without layered borders hears first; the layered border windows hear nothing; with a
// layered frame in use the others hear from the last created to the first.
void SkinData::broadcast(unsigned message)
{
    const WPARAM store = reinterpret_cast<WPARAM>(this);
    // A form's handlers may delete the store: the forms after it hear nothing of a store gone.
    const tk::ComponentWatch<SkinData> alive(this);
    tk::Form* served = nullptr;
    if (auto* ownerForm = dynamic_cast<tk::Form*>(owner()); ownerForm && !m_showLayeredBorders) {
        SendMessageW(ownerForm->handle(), message, store, msg::StoreBroadcastTag);
        served = ownerForm;
    }
    if (!alive)
        return;
    // A form without a window has it made here, and the handlers that runs may delete forms or
    // this store: the forms are watched, and the store's end ends the broadcast.
    std::vector<HWND> windows;
    const tk::ComponentWatchList<tk::Form> forms(tk::application().forms(),
        [served](const tk::Form* form) { return form != served; });
    for (size_t i = 0; i < forms.size() && alive; ++i) {
        tk::Form* form = forms[i];
        if (!form)
            continue;
        HWND window = form->handle();
        if (window && !isFormLayerWindow(window))
            windows.push_back(window);
    }
    if (!alive)
        return;
    const bool lastFirst = m_showLayeredBorders && layerFrame.pictureIndex != -1;
    if (lastFirst)
        std::reverse(windows.begin(), windows.end());
    for (HWND window : windows)
        if (alive)
            SendMessageW(window, message, store, msg::StoreBroadcastTag);
}

} // namespace skin
