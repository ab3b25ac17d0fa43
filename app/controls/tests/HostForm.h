#pragma once
// A form loaded from a small stored layout that holds every placeholder control, with the
// handlers the layout binds counting their calls, and helpers that drive the controls as
// a user would.

#include "app/controls/AppClasses.h"
#include "app/controls/MessageDialog.h"
#include "toolkit/base/FormatSettings.h"
#include "toolkit/base/MemoryStream.h"
#include "toolkit/gui/Application.h"
#include "toolkit/gui/CustomEdit.h"
#include "toolkit/gui/Form.h"
#include "toolkit/gui/tests/GuiTestSupport.h"

#include <stdexcept>
#include <string>

namespace apptest {

constexpr const char* Layout = R"(object HostForm: TForm
  Caption = 'Host'
  ClientWidth = 480
  ClientHeight = 320
  object OtherEdit: TEdit
    Left = 10
    Top = 70
  end
  object RedSlider: TbsSkinSlider
    Left = 10
    Top = 100
    Width = 218
    Height = 25
    MaxValue = 255
    OnChange = SliderChange
  end
  object Messages: TbsSkinMessage
    DefaultFont.Height = -16
    DefaultFont.Color = clBlue
    DefaultFont.Style = [fsBold]
    DefaultButtonFont.Height = -16
    DefaultButtonFont.Color = clBlue
    DefaultButtonFont.Style = [fsBold]
  end
end
)";

class HostForm : public tk::Form {
public:
    HostForm()
    {
        app::registerAppClasses();
        publishHandler("FieldChange", tk::NotifyEvent::Function([this](tk::Persistent* sender) { changes.push_back(sender); }));
        publishHandler("FieldClick", tk::NotifyEvent::Function([this](tk::Persistent*) { ++clicks; }));
        publishHandler("SliderChange", tk::NotifyEvent::Function([this](tk::Persistent*) { ++sliderChanges; }));
        tk::MemoryStream stream(Layout);
        stream.setName("host layout");
        loadLayout(stream);
        show();
    }

    template <typename T>
    T& get(const char* name)
    {
        auto* found = dynamic_cast<T*>(findComponent(name));
        if (!found)
            throw std::runtime_error(std::string("no component ") + name);
        return *found;
    }

    std::vector<tk::Persistent*> changes;
    int clicks { 0 };
    int sliderChanges { 0 };
};

// The user's decimal separator, as the controls read and write numbers.
inline std::wstring sep() { return std::wstring(1, static_cast<wchar_t>(tk::userFormatSettings().decimalSeparator)); }

// Replaces the text of an edit by typing: select all, then one character message each.
inline void type(tk::CustomEdit& edit, const std::wstring& text)
{
    edit.setFocus();
    SendMessageW(edit.handle(), EM_SETSEL, 0, -1);
    SendMessageW(edit.handle(), WM_CHAR, VK_BACK, 0);
    for (wchar_t c : text)
        SendMessageW(edit.handle(), WM_CHAR, c, 0);
}

} // namespace apptest
