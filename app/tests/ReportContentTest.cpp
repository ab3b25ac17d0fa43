/*
 * Checks the report's paragraphs as reportParagraphs builds them from the field texts: their
 * wording, order, alignment and the place of the picture. One test fills the fields with distinct
 * texts and compares the whole list, the other leaves most fields empty and looks at the few lines
 * where that shows.
 */
#include "app/ReportContent.h"

#include <gtest/gtest.h>

namespace app {
namespace {

// The four mounts have different texts, so a value printed under the wrong mount or label fails
// the comparison. Each mount lists normal compression, normal height, tangential compression and
// tangential height. The heights are the free length less the compression, as in 0,1250 - 0,0011 =
// 0,1239.
ReportFields sampleFields()
{
    ReportFields f;
    f.model = L"ЛУМ-5";
    f.frontMountCaption = L"Опора перед: 418270-3304021";
    f.rearMountCaption = L"Опора зад: 317053-3304021";
    f.frontFreeLength = L"0,1250";
    f.rearFreeLength = L"0,1050";
    f.frontNormalStiffness = L"1200000,0";
    f.rearNormalStiffness = L"1000000,0";
    f.frontTangentialStiffness = L"800000,0";
    f.rearTangentialStiffness = L"600000,0";
    f.frontRight = { L"0,0011", L"0,1239", L"0,0012", L"0,1238" };
    f.frontLeft = { L"0,0021", L"0,1229", L"0,0022", L"0,1228" };
    f.rearRight = { L"0,0031", L"0,1019", L"0,0032", L"0,1018" };
    f.rearLeft = { L"0,0041", L"0,1009", L"0,0042", L"0,1008" };
    f.userName = L"Инженер";
    f.date = L"12.12.2026";
    return f;
}

TEST(ReportContent, HoldsTheParagraphsInOrderWithTheFieldsTexts)
{
    // The texts are compared character by character, so their spacing, punctuation and spelling
    // are part of the check, and a change of wording in the report must be made here too.
    const std::vector<std::wstring> expected {
        L"РАСЧЁТ",
        L"нагрузки на кронштейны опор подвески силового агрегата автобуса модели: ЛУМ-5",
        L"",
        L"",
        L"     Исходные данные в системе SI:",
        L"Опора перед: 418270-3304021,  Опора зад: 317053-3304021",
        L"Высоты опор в свободном состоянии: -опоры передней: 0,1250 -опоры задней:0,1050",
        L"     Жёсткость опор:",
        L"-передних нормальная: 1200000,0 N/m; -задних нормальная: 1000000,0 N/m",
        L"-передних касательнальная: 800000,0 N/m; -задних касательнальная: 600000,0 N/m",
        L"",
        L"      Результаты расчёта:",
        L"Ужатие и длины опор:",
        L"Перед право:",
        L"Величина сжатия передней правой опоры нормальное=0,0011",
        L"Высота передней правой опоры нормальное=0,1239",
        L"Величина сжатия передней правой опоры тангенциальное=0,0012",
        L"Высота передней правой опоры тангенциальноое=0,1238",
        L"Перед лево:",
        L"Величина сжатия передней левой опоры нормальное=0,0021",
        L"Высота передней левой опоры  нормальное=0,1229",
        L"Величина сжатия передней левой опоры тангенциальные=0,0022",
        L"Высота передней левой опоры тангенциальное=0,1228",
        L"Зад право:",
        L"Величина сжатия задней правой опоры нормальное=0,0031",
        L"Высота задней правой опоры нормальное=0,1019",
        L"Величина сжатия задней правой опоры тангенциальное=0,0032",
        L"Высота задней правой опоры тангенциальное=0,1018",
        L"Зад лево:",
        L"Величина сжатия задней левой опоры нормальное=0,0041",
        L"Высота задней левой опоры нормальное=0,1009",
        L"Величина сжатия задней левой опоры тангенциальное=0,0042",
        L"Высота задней левой опоры тангенциальное=0,1008",
        L"Расчитал:  (Инженер) ;   Дата: 12.12.2026",
    };
    const std::vector<ReportParagraph> paragraphs = reportParagraphs(sampleFields());
    // Stops the test on a different count, since the loop below would otherwise index past the end
    // of a shorter list.
    ASSERT_EQ(paragraphs.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(paragraphs[i].text, expected[i]) << "paragraph " << i + 1;
        // The first three paragraphs are centred, the picture and everything after it is left
        // aligned. Messages count from 1, so index 3, the picture with its empty text, is reported
        // as paragraph 4.
        EXPECT_EQ(paragraphs[i].alignment, i < 3 ? ReportAlignment::Centred : ReportAlignment::Left) << "paragraph " << i + 1;
        EXPECT_EQ(paragraphs[i].isPicture, i == 3) << "paragraph " << i + 1;
    }
}

// The indexes used here are positions in the full list of the test above: 1 is the model line, 5
// the mount captions and 14 the first compression.
TEST(ReportContent, BeforeAnyCalculationShowsTheStartTextsAndBareCaptions)
{
    ReportFields f;
    f.frontMountCaption = L"Опора перед:";
    f.rearMountCaption = L"Опора зад:";
    f.frontRight = { L"0,0000", L"0,0000", L"0,0000", L"0,0000" };
    const std::vector<ReportParagraph> paragraphs = reportParagraphs(f);
    // With an empty model the line keeps its colon and the space after it.
    EXPECT_EQ(paragraphs[1].text, L"нагрузки на кронштейны опор подвески силового агрегата автобуса модели: ")
        << "no model picked";
    EXPECT_EQ(paragraphs[5].text, L"Опора перед:,  Опора зад:");
    EXPECT_EQ(paragraphs[14].text, L"Величина сжатия передней правой опоры нормальное=0,0000");
}

} // namespace
} // namespace app
