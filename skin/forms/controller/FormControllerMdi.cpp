// The controller's MDI operations, carried out by its MDI children part.

#include "skin/forms/controller/FormController.h"

#include "skin/forms/mdi/MdiTabsBar.h"

namespace skin {

// These methods keep no state and check nothing themselves: m_mdiChildren holds the tab bar and
// tile mode and does the work. It must exist before any of them runs, even when only the
// MDITabsBar or TileMode property is read.
MdiTabsBar* FormController::mdiTabsBar() const { return m_mdiChildren->tabsBar(); }

void FormController::setMdiTabsBar(MdiTabsBar* bar) { m_mdiChildren->setTabsBar(bar); }

TileMode FormController::tileMode() const { return m_mdiChildren->tileMode(); }

void FormController::setTileMode(TileMode mode) { m_mdiChildren->setTileMode(mode); }

void FormController::tile() { m_mdiChildren->tile(); }

void FormController::cascade() { m_mdiChildren->cascade(); }

void FormController::minimizeAll() { m_mdiChildren->minimizeAll(); }

void FormController::maximizeAll() { m_mdiChildren->maximizeAll(); }

void FormController::closeAll() { m_mdiChildren->closeAll(); }

void FormController::restoreAll() { m_mdiChildren->restoreAll(); }

// The msg::MdiRestoreAllExcept message goes to the same part through the message table, without
// passing here.
void FormController::restoreAllExcept(HWND form) { m_mdiChildren->restoreAllExcept(form); }

} // namespace skin
