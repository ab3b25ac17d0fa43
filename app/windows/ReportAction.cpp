#include "app/windows/ReportAction.h"

#include "app/FileNames.h"
#include "app/ReportContent.h"
#include "app/ReportWriter.h"
#include "app/windows/MainWindow.h"
#include "app/windows/SceneControl.h"

#include "toolkit/base/FormatSettings.h"
#include "toolkit/base/Unicode.h"
#include "toolkit/data/Date.h"
#include "toolkit/document/ClipboardPicture.h"
#include "toolkit/document/Document.h"
#include "toolkit/document/ShellOpen.h"
#include "toolkit/gui/ComboBox.h"
#include "toolkit/gui/Dialogs.h"

namespace app {

namespace {

std::wstring today()
{
    const tk::FormatSettings& settings = tk::userFormatSettings();
    return tk::toWide(tk::data::Date::today().format(settings.shortDateFormat, settings.dateSeparator));
}

} // namespace

void ReportAction::publishHandlers()
{
    m_window.publishHandler("Word1Click", tk::NotifyEvent::Function([this](tk::Persistent*) { write(); }));
}

void ReportAction::write()
{
    MainWindow& w = m_window;
    const auto chosen = w.chooseFile(w.part<tk::SaveDialog>("SaveDialogWord"));
    if (!chosen)
        return;
    tk::doc::Document document;
    // The view as shown goes to the clipboard, as a picture pasted into the report would.
    w.scene().copySnapshotToClipboard();
    writeReport(document, reportParagraphs(fields()), tk::doc::clipboardPicture());
    const std::string fileName = tk::fromWide(reportFileName(*chosen));
    document.saveAs(fileName);
    tk::doc::openWithAssociatedProgram(fileName);
}

ReportFields ReportAction::fields() const
{
    const MainWindow& w = m_window;
    return {
        .model = w.part<tk::ComboBox>("ComboBoxМодели").text(),
        .frontMountCaption = w.text("LabelОпораП"),
        .rearMountCaption = w.text("LabelОпораЗ"),
        .frontFreeLength = w.text("NELперед"),
        .rearFreeLength = w.text("NELзад"),
        .frontNormalStiffness = w.text("NEСпn"),
        .rearNormalStiffness = w.text("NEСзn"),
        .frontTangentialStiffness = w.text("NEСпt"),
        .rearTangentialStiffness = w.text("NEСзt"),
        .frontRight = mountTexts("пп"),
        .frontLeft = mountTexts("пл"),
        .rearRight = mountTexts("зп"),
        .rearLeft = mountTexts("зл"),
        .userName = w.userName(),
        .date = today(),
    };
}

MountReportTexts ReportAction::mountTexts(std::string_view mount) const
{
    const MainWindow& w = m_window;
    const std::string m(mount);
    return { w.text("NELсж" + m + "n"), w.text("NEL" + m + "n"), w.text("NELсж" + m + "t"), w.text("NEL" + m + "t") };
}

} // namespace app
