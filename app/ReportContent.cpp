/*
 * Turns the texts of a calculation into the ordered paragraphs of a report. Nothing is calculated
 * or formatted here: the values arrive as finished strings and are joined to fixed Russian
 * wording. A fixed opening block comes first, then one block for each mount in the order front
 * right, front left, rear right, rear left, and a closing line with user and date. The order of
 * the list is the order of the report.
 */
#include "app/ReportContent.h"

namespace app {

namespace {

// The lines of one mount under its heading; the wording is that of the fields' hints.
struct MountReportLabels {
    // The labels are filled by position, and all five have the same type, so a swapped pair still
    // compiles and puts the wrong wording before a value.
    const wchar_t* heading;
    const wchar_t* normalCompression;
    const wchar_t* normalHeight;
    const wchar_t* tangentialCompression;
    const wchar_t* tangentialHeight;
};

// Adds five paragraphs: the heading, then compression and height for the normal and the tangential
// direction. They keep the defaults of ReportParagraph, left-aligned and no picture.
void appendMount(std::vector<ReportParagraph>& paragraphs, const MountReportLabels& labels, const MountReportTexts& texts)
{
    paragraphs.push_back({ labels.heading });
    // Each label brings its own "=", so the value follows it directly with nothing added between.
    paragraphs.push_back({ labels.normalCompression + texts.normalCompression });
    paragraphs.push_back({ labels.normalHeight + texts.normalHeight });
    paragraphs.push_back({ labels.tangentialCompression + texts.tangentialCompression });
    paragraphs.push_back({ labels.tangentialHeight + texts.tangentialHeight });
}

} // namespace

std::vector<ReportParagraph> reportParagraphs(const ReportFields& f)
{
    // These are 13 paragraphs; four mounts of five and the closing line bring the report to 34.
    // The fourth is the picture: its alignment is spelled out only because the picture flag comes
    // after it in the aggregate.
    std::vector<ReportParagraph> paragraphs {
        { L"РАСЧЁТ", ReportAlignment::Centred },
        { L"нагрузки на кронштейны опор подвески силового агрегата автобуса модели: " + f.model, ReportAlignment::Centred },
        { L"", ReportAlignment::Centred },
        { L"", ReportAlignment::Left, true },
        { L"     Исходные данные в системе SI:" },
        { f.frontMountCaption + L",  " + f.rearMountCaption },
        { L"Высоты опор в свободном состоянии: -опоры передней: " + f.frontFreeLength + L" -опоры задней:" + f.rearFreeLength },
        { L"     Жёсткость опор:" },
        { L"-передних нормальная: " + f.frontNormalStiffness + L" N/m; -задних нормальная: " + f.rearNormalStiffness + L" N/m" },
        { L"-передних касательнальная: " + f.frontTangentialStiffness + L" N/m; -задних касательнальная: "
          + f.rearTangentialStiffness + L" N/m" },
        { L"" },
        { L"      Результаты расчёта:" },
        { L"Ужатие и длины опор:" },
    };
    appendMount(paragraphs,
                { L"Перед право:", L"Величина сжатия передней правой опоры нормальное=",
                  L"Высота передней правой опоры нормальное=", L"Величина сжатия передней правой опоры тангенциальное=",
                  L"Высота передней правой опоры тангенциальноое=" },
                f.frontRight);
    appendMount(paragraphs,
                { L"Перед лево:", L"Величина сжатия передней левой опоры нормальное=",
                  L"Высота передней левой опоры  нормальное=", L"Величина сжатия передней левой опоры тангенциальные=",
                  L"Высота передней левой опоры тангенциальное=" },
                f.frontLeft);
    appendMount(paragraphs,
                { L"Зад право:", L"Величина сжатия задней правой опоры нормальное=", L"Высота задней правой опоры нормальное=",
                  L"Величина сжатия задней правой опоры тангенциальное=", L"Высота задней правой опоры тангенциальное=" },
                f.rearRight);
    appendMount(paragraphs,
                { L"Зад лево:", L"Величина сжатия задней левой опоры нормальное=", L"Высота задней левой опоры нормальное=",
                  L"Величина сжатия задней левой опоры тангенциальное=", L"Высота задней левой опоры тангенциальное=" },
                f.rearLeft);
    // The closing line stays last, since no paragraph break is written after the final element.
    paragraphs.push_back({ L"Расчитал:  (" + f.userName + L") " + L";   Дата: " + f.date });
    return paragraphs;
}

} // namespace app
