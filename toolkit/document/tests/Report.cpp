/*
 * Writes a fixed report into a document through the same kinds of calls an editor would make: page
 * setup, formatting, insertions at the end and a picture pasted at the selection.
 * reportParagraphs() is both the source of the text written and the list that a test can compare
 * the saved file with. writeReport() depends on the order of its steps, since each insertion goes
 * after what is already there and the picture needs its own empty paragraph first.
 */
#include "Report.h"

namespace tk::doc::test {

// Readers compare these strings exactly, so leading spaces, double spaces and spelling are part of
// the expected result. The entries at 2 and 3 must stay empty: writeReport() makes them from
// paragraph marks alone and never inserts their text.
std::vector<std::wstring> reportParagraphs()
{
    return {
        L"РАСЧЁТ",
        L"нагрузки на кронштейны опор подвески силового агрегата автобуса модели: ТоРВ-4170",
        L"",
        L"",
        L"     Исходные данные в системе SI:",
        L"Опора перед:,  Опора зад:",
        L"Высоты опор в свободном состоянии: -опоры передней: 0,0000 -опоры задней:0,0000",
        L"     Жёсткость опор:",
        L"-передних нормальная: 0,0000 N/m; -задних нормальная: 0,0000 N/m",
        L"-передних касательнальная: 0,0000 N/m; -задних касательнальная: 0,0000 N/m",
        L"",
        L"      Результаты расчёта:",
        L"Ужатие и длины опор:",
        L"Перед право:",
        L"Величина сжатия передней правой опоры нормальное=0,0000",
        L"Высота передней правой опоры нормальное=0,0000",
        L"Величина сжатия передней правой опоры тангенциальное=0,0000",
        L"Высота передней правой опоры тангенциальноое=0,0000",
        L"Перед лево:",
        L"Величина сжатия передней левой опоры нормальное=0,0000",
        L"Высота передней левой опоры  нормальное=0,0000",
        L"Величина сжатия передней левой опоры тангенциальные=0,0000",
        L"Высота передней левой опоры тангенциальное=0,0000",
        L"Зад право:",
        L"Величина сжатия задней правой опоры нормальное=0,0000",
        L"Высота задней правой опоры нормальное=0,0000",
        L"Величина сжатия задней правой опоры тангенциальное=0,0000",
        L"Высота задней правой опоры тангенциальное=0,0000",
        L"Зад лево:",
        L"Величина сжатия задней левой опоры нормальное=0,0000",
        L"Высота задней левой опоры нормальное=0,0000",
        L"Величина сжатия задней левой опоры тангенциальное=0,0000",
        L"Высота задней левой опоры тангенциальное=0,0000",
        L"Расчитал:  (engineer) ;   Дата: 12.12.2026",
    };
}

void writeReport(Document& document, const Picture& picture)
{
    const std::vector<std::wstring> paragraphs = reportParagraphs();
    PageSetup& page = document.pageSetup();
    page.setOrientation(Orientation::Landscape);
    page.setTopMargin(45);
    page.setBottomMargin(20);
    page.setLeftMargin(50);
    page.setRightMargin(10);
    ParagraphFormat format = document.selection().paragraphFormat();
    format.setAlignment(Alignment::Center);
    Font font = document.content().font();
    font.setSize(10);
    font.setBold(true);
    font.setUnderline(Underline::None);
    font.setName(L"Arial");

    // "\r" ends a paragraph. insertAfter() on the content puts text before the document's own
    // closing mark, so the next insertion begins a new paragraph.
    document.content().insertAfter(paragraphs[0] + L"\r");
    document.content().insertAfter(paragraphs[1] + L"\r");
    // end - 1 is the position just before the closing mark. Another "\r" there leaves paragraph 2
    // empty and opens paragraph 3 for the picture.
    const std::size_t end = document.content().end();
    document.range(end - 1, end - 1).insertAfter(L"\r");
    // The end is read again because the insertion above has moved it.
    document.range(document.content().end() - 1, document.content().end() - 1).select();
    format.setAlignment(Alignment::Left);
    document.selection().pastePicture(picture);
    // Closes the picture's paragraph; without it the text of paragraph 4 would run on beside the
    // picture.
    document.content().insertAfter(L"\r");
    // Paragraphs 0 to 3 are already in place, so the loop starts at 4. It stops before the last
    // one, which the closing mark ends; a further "\r" would add an empty paragraph.
    for (std::size_t i = 4; i + 1 < paragraphs.size(); ++i)
        document.content().insertAfter(paragraphs[i] + L"\r");
    document.content().insertAfter(paragraphs.back());
}

} // namespace tk::doc::test
