#pragma once
// The main-menu item that writes the calculation report: a document with the model, a
// picture of the 3D view, the mounts and the compression and height of each, saved under
// the name the user chooses and opened in the system's program for it.

#include "app/MountLoadResults.h"

namespace app {

class MainWindow;
struct MountReportTexts;
struct ReportFields;

class ReportAction {
public:
    explicit ReportAction(MainWindow& window) : m_window(window) {}

    void publishHandlers();

    void write();

private:
    ReportFields fields() const;
    // The texts of the four compression and height fields of one mount.
    MountReportTexts mountTexts(MountResult MountLoadResults::*mount) const;

    MainWindow& m_window;
};

} // namespace app
