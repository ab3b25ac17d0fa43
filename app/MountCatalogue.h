#pragma once
// The catalogue of mounts (table Tab_Opory) as the mount page shows it: one list from which
// the front mount is picked and one for the rear mount, each over its own query. The current
// record of each list is the selected mount of that side.
//
// Values are bound as parameters, never pasted into SQL, so a designation with a quote is
// stored and found as typed.

#include "app/SelectedMounts.h"

#include "toolkit/data/Date.h"
#include "toolkit/data/Query.h"

#include <string>

namespace app {

// A mount as the entry group holds it: the texts of its fields (numbers as the fields show
// them, with the user's decimal separator) and who enters it.
struct NewMount {
    std::string designation;
    std::string height;
    std::string radialStiffness;
    std::string axialStiffness;
    std::string userFullName;
    std::string userName;
    tk::data::Date date;
};

class MountCatalogue : public SelectedMounts {
public:
    static constexpr const char* allMountsSql = "SELECT * FROM Tab_Opory";

    MountCatalogue(tk::data::Query& frontList, tk::data::Query& rearList);

    // Opens both lists on all mounts.
    void open();

    // Narrows the front list to the mounts with this designation (compared as the database
    // compares text) and answers whether there is one.
    bool narrowFrontListTo(const std::string& designation);
    // Lists all mounts in the front list again.
    void restoreFrontList();
    // Inserts the mount through the front list, whose new record becomes current. A value a
    // column cannot take throws; the insert is then cancelled and nothing is stored.
    void add(const NewMount& mount);
    // Deletes the current record of the front list.
    void removeSelectedFrontMount();
    // Reads the rear list again so that it shows what the front list changed.
    void reopenRearList();

    // The lengths ("Длина(m)") of the current records, read afresh.
    double frontMountLength() const override;
    double rearMountLength() const override;
    // A field of the selected front or rear mount, as text.
    std::string frontMountText(std::string_view column) const;
    std::string rearMountText(std::string_view column) const;

private:
    tk::data::Query& m_frontList;
    tk::data::Query& m_rearList;
};

// Column names of the catalogue.
namespace mountColumn {
inline constexpr const char* designation = "Обозначение";
inline constexpr const char* length = "Длина(m)";
inline constexpr const char* radialStiffness = "ЖёсткостьR(N/m)";
inline constexpr const char* axialStiffness = "Жёсткостьt(N/m)";
inline constexpr const char* userFullName = "ФИО";
inline constexpr const char* userName = "Пользователь";
inline constexpr const char* date = "Дата";
} // namespace mountColumn

// Writes the fields of the query's new or edited record with `write`, then posts; any
// failure cancels the record and passes on, so the query is left browsing as before.
template <typename WriteFields>
void postRecord(tk::data::Query& query, WriteFields&& write)
{
    try {
        write();
        query.post();
    } catch (...) {
        query.cancel();
        throw;
    }
}

} // namespace app
