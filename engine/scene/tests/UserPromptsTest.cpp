// The questions to the user, answered by a helper thread that finds the dialog of this
// process, reads what it shows and presses a button.
#include "engine/scene/UserPrompts.h"

#include "TestFolder.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>

#include <windows.h>

#include <dlgs.h>

using namespace engine;

namespace {

std::wstring textOf(HWND window)
{
    // The zeroed buffer makes a failed call, or a null window, yield an empty string. Text beyond
    // 511 characters is cut.
    wchar_t buffer[512] {};
    GetWindowTextW(window, buffer, 512);
    return buffer;
}

// Waits (generously) for a dialog box of this process to appear and hands it to `answer`.
class DialogAnswerer {
public:
    explicit DialogAnswerer(std::function<void(HWND)> answer)
        : m_thread([this, answer = std::move(answer)] {
            // 6000 tries with 10 ms between them wait about a minute. The answer runs at most
            // once, for the first dialog found, and if none appears the thread ends by itself so
            // that the join can return.
            for (int attempt = 0; attempt < 6000; ++attempt) {
                if (HWND dialog = findDialog()) {
                    answer(dialog);
                    return;
                }
                Sleep(10);
            }
        })
    {
    }
    // Joining here means that the locals the answer writes by reference are complete once the
    // answerer's block ends. The tests therefore read them only after that block.
    ~DialogAnswerer() { m_thread.join(); }

private:
    static HWND findDialog()
    {
        struct Search {
            DWORD process;
            HWND found;
        } search { GetCurrentProcessId(), nullptr };
        // Windows of other processes and hidden ones are passed over. #32770 is the system's
        // window class for dialog boxes. Returning FALSE ends the enumeration at the first match;
        // without a match `found` stays null.
        EnumWindows(
            [](HWND window, LPARAM parameter) -> BOOL {
                auto& s = *reinterpret_cast<Search*>(parameter);
                DWORD process = 0;
                GetWindowThreadProcessId(window, &process);
                wchar_t className[16] {};
                GetClassNameW(window, className, 16);
                if (process == s.process && IsWindowVisible(window) && std::wstring(className) == L"#32770") {
                    s.found = window;
                    return FALSE;
                }
                return TRUE;
            },
            reinterpret_cast<LPARAM>(&search));
        return search.found;
    }

    std::thread m_thread;
};

HWND fileNameField(HWND dialog)
{
    // The file name is typed into a combo box in some forms of the dialog and into a plain edit
    // field in others, so the second is the fallback.
    HWND combo = GetDlgItem(dialog, cmb13);
    return combo ? combo : GetDlgItem(dialog, edt1);
}

} // namespace

TEST(UserPrompts, ConfirmYesNoAnswersTheButtonPressed)
{
    for (const int button : { IDYES, IDNO }) {
        std::wstring shown;
        bool answer = false;
        {
            // The answerer must exist before the question is asked, because the call blocks this
            // thread until the dialog is closed.
            DialogAnswerer answerer([&](HWND dialog) {
                shown = textOf(GetDlgItem(dialog, 0xFFFF));
                // The press is posted, not sent, so the helper thread does not wait while the
                // dialog handles it and closes.
                PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED), 0);
            });
            answer = confirmYesNo(L"Overwrite the picture?");
        }
        EXPECT_EQ(shown, L"Overwrite the picture?");
        EXPECT_EQ(answer, button == IDYES);
    }
}

TEST(UserPrompts, PictureFileNameOffersThePictureFormats)
{
    const std::wstring chosen = (testsupport::testFolder() / "scene.bmp").wstring();
    std::wstring title, startName, firstFilter;
    std::wstring fileName = L"start.png";
    bool accepted = false;
    {
        DialogAnswerer answerer([&](HWND dialog) {
            // What the dialog shows at the start is read first, since the name field is
            // overwritten before OK is pressed.
            title = textOf(dialog);
            startName = textOf(fileNameField(dialog));
            wchar_t filter[256] {};
            // Entry 0 of the file type list is the first filter offered. The text is copied into
            // the local buffer, which works because the dialog belongs to this process.
            SendMessageW(GetDlgItem(dialog, cmb1), CB_GETLBTEXT, 0, reinterpret_cast<LPARAM>(filter));
            firstFilter = filter;
            SetWindowTextW(fileNameField(dialog), chosen.c_str());
            PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        });
        accepted = askPictureFileName(fileName, L"Save the scene");
    }
    EXPECT_TRUE(accepted);
    EXPECT_EQ(fileName, chosen);
    EXPECT_EQ(title, L"Save the scene");
    EXPECT_EQ(startName, L"start.png");
    EXPECT_EQ(firstFilter, L"All pictures (*.bmp;*.jpg;*.jpeg;*.png)");
}

TEST(UserPrompts, CancelledPictureFileNameKeepsTheName)
{
    std::wstring fileName = L"start.png";
    // It starts as true, so the false expected below can only come from the call.
    bool accepted = true;
    {
        DialogAnswerer answerer([](HWND dialog) { PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0); });
        accepted = askPictureFileName(fileName, L"");
    }
    EXPECT_FALSE(accepted);
    EXPECT_EQ(fileName, L"start.png");
}
