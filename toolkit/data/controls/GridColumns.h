#pragma once
// The columns of a data-bound grid. Until a layout or code adds columns, the grid makes
// default ones, one per field of its query, each time the query opens with other fields;
// a query closed and opened again with the same fields keeps them with what was set on
// them (width, visibility, title), so a hidden key column stays hidden. Added columns stay
// as they are.

#include "toolkit/base/Collection.h"
#include "toolkit/data/controls/Column.h"

namespace tk::data {

class Query;

class GridColumns : public Collection {
public:
    explicit GridColumns(DataGrid& grid);

    DataGrid& grid() const { return m_grid; }
    Column* column(int index) const;
    Column* addColumn();
    // Whether the columns are the grid's default ones.
    bool isDefault() const { return m_default; }
    // Makes default columns for the query's fields unless they are its fields already.
    void followFields(Query* query);

protected:
    void update(CollectionItem* item) override;

private:
    friend class Column;
    // Default columns, one per field of the open query.
    void restoreDefaults(Query& query);
    // A column was made by code or a layout rather than from a field.
    void columnAdded();

    DataGrid& m_grid;
    bool m_default { true };
    bool m_building { false };
};

} // namespace tk::data
