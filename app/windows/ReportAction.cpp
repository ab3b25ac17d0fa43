/*
 * Writes the report on the current calculation and opens it. `write` asks for a file name, takes a
 * picture of the 3D view by way of the clipboard, and hands it to the report writer with the texts
 * gathered by `fields`. Those texts are read from the controls, so the report repeats what the
 * window shows and calculates nothing anew.
 */
#include "app/windows/ReportAction.h"

#include "app/FileNames.h"
#include "app/ReportContent.h"
#include "app/ReportWriter.h"
#include "app/windows/ClipboardPicture.h"
#include "app/windows/MainWindow.h"
#include "app/windows/MainWindowParts.h"
#include "app/windows/SceneControl.h"
#include "skin/controls/SkinNumericEdit.h"

#include "toolkit/base/FormatSettings.h"
#include "toolkit/base/Unicode.h"
#include "toolkit/data/Date.h"
#include "toolkit/document/Document.h"
#include "toolkit/document/ShellOpen.h"
#include "toolkit/gui/ComboBox.h"
#include "toolkit/gui/Dialogs.h"

namespace app {

namespace {

// Follows the user's own short date pattern and separator, so the same day can read differently on
// another machine.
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
    const auto chosen = w.chooseFile(w.parts().reportDialog);
    // Leaves before anything is touched, so a cancelled dialog does not cost the user the
    // clipboard's contents.
    if (!chosen)
        return;
    tk::doc::Document document;
    // The view as shown goes to the clipboard, as a picture pasted into the report would.
    w.scene().copySnapshotToClipboard();
    // The snapshot must already be on the clipboard, since clipboardPicture() supplies the picture
    // used here.
    writeReport(document, reportParagraphs(fields()), clipboardPicture());
    const std::string fileName = tk::fromWide(reportFileName(*chosen));
    // Saved first under the same name, because the associated program opens the file and not this
    // document in memory.
    document.saveAs(fileName);
    tk::doc::openWithAssociatedProgram(fileName);
}

ReportFields ReportAction::fields() const
{
    const MainWindow& w = m_window;
    const MainWindowParts& parts = w.parts();
    // Never filled: its members only tell `fieldOf` which control to read.
    MountLoadInputs in;
    const auto shown = [&](const double& input) { return parts.fieldOf(in, input).text(); };
    return {
        .model = parts.models.text(),
        .frontMountCaption = parts.frontMountCaption.text(),
        .rearMountCaption = parts.rearMountCaption.text(),
        .frontFreeLength = shown(in.frontFreeLength),
        .rearFreeLength = shown(in.rearFreeLength),
        .frontNormalStiffness = shown(in.stiffnesses.frontNormal),
        .rearNormalStiffness = shown(in.stiffnesses.rearNormal),
        .frontTangentialStiffness = shown(in.stiffnesses.frontTangential),
        .rearTangentialStiffness = shown(in.stiffnesses.rearTangential),
        .frontRight = mountTexts(&MountLoadResults::frontRight),
        .frontLeft = mountTexts(&MountLoadResults::frontLeft),
        .rearRight = mountTexts(&MountLoadResults::rearRight),
        .rearLeft = mountTexts(&MountLoadResults::rearLeft),
        .userName = w.userName(),
        .date = today(),
    };
}

// The pointer to member chooses the mount, so one body serves all four. With
// &MountLoadResults::frontRight, `m` is the frontRight part of the local `results`, and each of
// its members leads to the field that shows it.
MountReportTexts ReportAction::mountTexts(MountResult MountLoadResults::*mount) const
{
    const MainWindowParts& parts = m_window.parts();
    MountLoadResults results;
    // Must be a reference: the members of a copy would lie outside `results`, where `fieldOf`
    // expects them.
    const MountResult& m = results.*mount;
    const auto shown = [&](const double& result) { return parts.fieldOf(results, result).text(); };
    return { shown(m.normalCompression), shown(m.normalHeight), shown(m.tangentialCompression), shown(m.tangentialHeight) };
}

} // namespace app
