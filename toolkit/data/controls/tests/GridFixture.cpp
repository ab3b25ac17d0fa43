/*
 * Builds the form, controls and sample data the grid and navigator tests run on, and feeds the
 * windows input through the thread's message queue. Each input helper posts its messages and then
 * pumps the queue, so their effects can be checked on return. Message boxes block the test inside
 * their own loop, so a timer set beforehand finds and answers them; the timer and its callbacks
 * share the two file-level variables below.
 */
#include "GridFixture.h"

#include "toolkit/data/controls/DataControlClasses.h"

#include <utility>

namespace tk::data::test {

namespace {

// The button to press in the next box, or 0 when no answer is waiting. It lives at file level
// because the Windows callbacks receive no fixture.
int pendingAnswer = 0;
// A query that goes as the box shows, before it is answered.
Query* queryToDelete = nullptr;

// Returns TRUE to go on to the thread's next window and FALSE to stop once a box is answered.
// #32770 is the system's window class for dialogs, message boxes included.
BOOL CALLBACK answerDialog(HWND window, LPARAM)
{
    wchar_t className[16] {};
    GetClassNameW(window, className, 16);
    if (std::wstring(className) != L"#32770" || !IsWindowVisible(window))
        return TRUE;
    // Happens while the box is still open, before its answer is posted. With no query waiting this
    // deletes null, which does nothing.
    delete std::exchange(queryToDelete, nullptr);
    // The same command the box receives when the user clicks that button.
    PostMessageW(window, WM_COMMAND, MAKEWPARAM(pendingAnswer, BN_CLICKED), 0);
    pendingAnswer = 0;
    return FALSE;
}

// Fires repeatedly until a box has been found, since it may not be up yet at the first tick; a
// cleared pendingAnswer ends the timer.
void CALLBACK answerTimer(HWND, UINT, UINT_PTR timer, DWORD)
{
    EnumThreadWindows(GetCurrentThreadId(), answerDialog, 0);
    if (pendingAnswer == 0)
        KillTimer(nullptr, timer);
}

} // namespace

void GridFixture::setModifiers(bool ctrl, bool shift)
{
    BYTE state[256] {};
    // Reads the current table first so that keys other than Ctrl and Shift keep their state; the
    // 0x80 bit marks a key as down.
    GetKeyboardState(state);
    state[VK_CONTROL] = ctrl ? 0x80 : 0;
    state[VK_SHIFT] = shift ? 0x80 : 0;
    SetKeyboardState(state);
}

GridFixture::GridFixture()
{
    registerDataControlClasses();
    // The comma becomes the decimal separator, which is why the tests expect 0,095 for the 0.095
    // inserted below.
    connect(connection, database, ',');
    connection.execute("INSERT INTO Tab_Opory (Обозначение, \"Длина(m)\", \"ЖёсткостьR(N/m)\", \"Жёсткостьt(N/m)\", "
                       "ФИО, Пользователь, Дата) VALUES "
                       "('418270-3304021', 0.095, 1200000, 450000, 'Иванов', 'ivanov', '2024-03-14'), "
                       "('317053-3304021', 0.08, 900000, 300000, 'Иванов', 'ivanov', '2024-03-15'), "
                       "('5790-2004010', 0.1, 1000000, 400000, 'Петров', 'petrov', '2024-04-01'), "
                       "('4790-2004010', 0.12, 1100000, 420000, 'Петров', 'petrov', '2024-04-02')");
    query.setSql("SELECT * FROM Tab_Opory");

    form.setBounds(0, 0, 900, 400);
    source = new DataSource(&form);
    source->setName("DataSourceOpory");
    source->setQuery(&query);
    grid = new DataGrid(&form);
    grid->setName("Grid");
    grid->setParent(&form);
    grid->setBounds(0, 0, 880, 250);
    grid->setDataSource(source);
    navigator = new DataNavigator(&form);
    navigator->setName("Navigator");
    navigator->setParent(&form);
    navigator->setBounds(10, 260, 600, 33);
    navigator->setDataSource(source);
    form.show();
    // Opened after the controls are bound and shown, so the grid gets its rows through the data
    // source's notifications.
    query.open();
    tk::test::pumpFor(20);
}

GridFixture::~GridFixture()
{
    // The keyboard state belongs to the thread and outlives the fixture, so a key left down would
    // leak into the next test.
    setModifiers(false, false);
}

void GridFixture::applyMountLayout()
{
    // Widths for columns 1 to 7: the first, 180, goes to column 1, because the hidden key column 0
    // gets none.
    const int widths[] = { 180, 160, 100, 160, 150, 120, 100 };
    grid->columns().column(0)->setVisible(false);
    for (int i = 0; i < 7; ++i)
        grid->columns().column(i + 1)->setWidth(widths[i]);
}

std::vector<std::string> GridFixture::storedColumn(const std::string& column)
{
    Query reader(connection);
    // The name is quoted because columns such as Длина(m) contain brackets. Ordering by the key
    // keeps the insertion order, so index 0 is the first record.
    reader.setSql("SELECT \"" + column + "\" FROM Tab_Opory ORDER BY Код");
    reader.open();
    std::vector<std::string> values;
    for (; !reader.eof(); reader.next())
        values.push_back(reader.field(0).asText());
    return values;
}

void GridFixture::press(HWND window, WORD key, bool ctrl, bool shift)
{
    // The modifiers must stay down until the queue is pumped, because the key is handled there and
    // not when it is posted.
    setModifiers(ctrl, shift);
    PostMessageW(window, WM_KEYDOWN, key, 1);
    PostMessageW(window, WM_KEYUP, key, 0xC0000001);
    tk::test::pumpFor(10);
    setModifiers(false, false);
}

void GridFixture::type(HWND window, const std::wstring& text)
{
    for (const wchar_t character : text)
        PostMessageW(window, WM_CHAR, character, 1);
    tk::test::pumpFor(10);
}

void GridFixture::click(HWND window, int x, int y)
{
    PostMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
    PostMessageW(window, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
    tk::test::pumpFor(10);
}

void GridFixture::answerNextMessageBox(int answer)
{
    pendingAnswer = answer;
    // Without a window the timer's ticks go to the callback through whichever loop runs on this
    // thread, the message box's included.
    SetTimer(nullptr, 0, 50, answerTimer);
}

void GridFixture::showOwnQueryDeletedAtNextMessageBox(int answer)
{
    queryToDelete = new Query(connection);
    queryToDelete->setSql(query.sql());
    queryToDelete->open();
    source->setQuery(queryToDelete);
    // Lets the controls take up the new query before the test acts on it.
    tk::test::pumpFor(20);
    answerNextMessageBox(answer);
}

COLORREF GridFixture::gridPixel(int x, int y)
{
    const int width = grid->clientWidth();
    const int height = grid->clientHeight();
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    // Made from the screen's context, as a bitmap compatible with a new memory context would be
    // monochrome.
    HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
    HGDIOBJ old = SelectObject(dc, bitmap);
    grid->paintTo(dc, 0, 0);
    const COLORREF pixel = GetPixel(dc, x, y);
    // The bitmap has to be selected out of the context before it can be deleted.
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
    return pixel;
}

} // namespace tk::data::test
