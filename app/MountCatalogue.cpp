/*
 * Keeps two queries over the same table so that each side has its own current record. Additions
 * and deletions go through the front query only, and the rear list is read again with
 * reopenRearList() to pick them up. The constructor sets the SQL without opening, so open() must
 * precede any read.
 */
#include "app/MountCatalogue.h"

namespace app {

namespace {

double selectedLength(tk::data::Query& list)
{
    return list.fieldByName(mountColumn::length).asNumber();
}

} // namespace

MountCatalogue::MountCatalogue(tk::data::Query& frontList, tk::data::Query& rearList)
    : m_frontList(frontList)
    , m_rearList(rearList)
{
    m_frontList.setSql(allMountsSql);
    m_rearList.setSql(allMountsSql);
}

void MountCatalogue::open()
{
    m_frontList.open();
    m_rearList.open();
}

bool MountCatalogue::narrowFrontListTo(const std::string& designation)
{
    // The query is closed before its SQL is replaced. The front list stays narrowed until
    // restoreFrontList() puts the full SELECT back.
    m_frontList.close();
    m_frontList.setSql("SELECT * FROM Tab_Opory WHERE Обозначение = ?", { designation });
    m_frontList.open();
    return !m_frontList.isEmpty();
}

void MountCatalogue::restoreFrontList()
{
    m_frontList.close();
    m_frontList.setSql(allMountsSql);
    m_frontList.open();
}

void MountCatalogue::add(const NewMount& mount)
{
    // Inserting comes before postRecord(), whose cancel is meant for a record already begun; if
    // the insert itself throws, that cancel is not run.
    m_frontList.insert();
    postRecord(m_frontList, [&] {
        m_frontList.fieldByName(mountColumn::designation).setAsText(mount.designation);
        // The entry's height is stored in the length column, which frontMountLength() and
        // rearMountLength() later read as a number.
        m_frontList.fieldByName(mountColumn::length).setAsText(mount.height);
        m_frontList.fieldByName(mountColumn::radialStiffness).setAsText(mount.radialStiffness);
        m_frontList.fieldByName(mountColumn::axialStiffness).setAsText(mount.axialStiffness);
        m_frontList.fieldByName(mountColumn::userFullName).setAsText(mount.userFullName);
        m_frontList.fieldByName(mountColumn::userName).setAsText(mount.userName);
        m_frontList.fieldByName(mountColumn::date).setAsDate(mount.date);
    });
}

void MountCatalogue::removeSelectedFrontMount()
{
    m_frontList.remove();
}

void MountCatalogue::reopenRearList()
{
    // Closing and opening runs the unchanged SQL again, so the rear list still covers all mounts
    // even while the front list is narrowed.
    m_rearList.close();
    m_rearList.open();
}

double MountCatalogue::frontMountLength() const
{
    return selectedLength(m_frontList);
}

double MountCatalogue::rearMountLength() const
{
    return selectedLength(m_rearList);
}

std::string MountCatalogue::frontMountText(std::string_view column) const
{
    return m_frontList.fieldByName(column).asText();
}

std::string MountCatalogue::rearMountText(std::string_view column) const
{
    return m_rearList.fieldByName(column).asText();
}

} // namespace app
