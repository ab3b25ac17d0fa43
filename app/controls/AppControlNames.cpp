/*
 * Builds one constant table at the first call and shares it by reference: MessageDialog picks its
 * type's entry, MessageForm walks the buttons and NumericEdit takes the names of its ValueType
 * values.
 */
#include "app/controls/AppControlNames.h"

#include "toolkit/gui/Form.h"

namespace app {

const AppControlNames& appControlNames()
{
    // Position is the key: OK, third in the button list, answers to bit 2 of a button set, so
    // entries must keep the order of MessageDialog's enumerators.
    static const AppControlNames names {
        .valueType = { "vtInteger", "vtFloat" },
        .dialogTypes = {
            { L"Warning", 32515 },
            { L"Error", 32513 },
            { L"Information", 32516 },
            { L"Confirm", 32514 },
            { L"", 0 },
        },
        .dialogButtons = {
            { "Yes", L"&Yes", tk::modal::Yes },
            { "No", L"&No", tk::modal::No },
            { "OK", L"OK", tk::modal::Ok },
            { "Cancel", L"Cancel", tk::modal::Cancel },
            { "Abort", L"&Abort", tk::modal::Abort },
            { "Retry", L"&Retry", tk::modal::Retry },
            { "Ignore", L"&Ignore", tk::modal::Ignore },
            { "All", L"&All", 12 },
            { "NoToAll", L"N&oToAll", 13 },
            { "YesToAll", L"&YesToAll", 14 },
            { "Help", L"&Help", 0 },
            { "Close", L"Close", 8 },
        },
    };
    return names;
}

} // namespace app
