#pragma once
// What the calculation report holds, as data: its paragraphs in order, each with its
// alignment, one of them the picture of the 3D view, and the look of the whole document.
// The texts are those the window's fields show, so the report reads as the window does.

#include <string>
#include <vector>

namespace app {

// The shown texts of a mount's four compression and height fields.
struct MountReportTexts {
    std::wstring normalCompression;
    std::wstring normalHeight;
    std::wstring tangentialCompression;
    std::wstring tangentialHeight;
};

struct ReportFields {
    std::wstring model;                  // the text of the saved-model list
    std::wstring frontMountCaption;      // "Опора перед: " and the front mount's designation
    std::wstring rearMountCaption;       // "Опора зад: " and the rear mount's designation
    std::wstring frontFreeLength;
    std::wstring rearFreeLength;
    std::wstring frontNormalStiffness;
    std::wstring rearNormalStiffness;
    std::wstring frontTangentialStiffness;
    std::wstring rearTangentialStiffness;
    MountReportTexts frontRight;
    MountReportTexts frontLeft;
    MountReportTexts rearRight;
    MountReportTexts rearLeft;
    std::wstring userName;               // the Windows user name
    std::wstring date;                   // today, in the user's short date format
};

enum class ReportAlignment { Centred, Left };

struct ReportParagraph {
    std::wstring text;
    ReportAlignment alignment { ReportAlignment::Left };
    // The paragraph that holds the picture of the 3D view; its text is empty.
    bool isPicture { false };

    bool operator==(const ReportParagraph&) const = default;
};

// The look of the whole report: one font on a landscape page (sizes in points).
struct ReportStyle {
    static constexpr const wchar_t* fontName = L"Arial";
    static constexpr double fontSize = 10;
    static constexpr bool bold = true;
    static constexpr bool underlined = false;
    static constexpr bool landscape = true;
    static constexpr double topMargin = 45;
    static constexpr double bottomMargin = 20;
    static constexpr double leftMargin = 50;
    static constexpr double rightMargin = 10;
};

// The report's paragraphs in order; the last one ends the document.
std::vector<ReportParagraph> reportParagraphs(const ReportFields& fields);

} // namespace app
