/*
 * Keeps the grid's columns in step with the fields of its query for as long as they are the
 * default ones. followFields compares names and rebuilds through restoreDefaults only on a
 * difference; columnAdded ends the default state, unless m_building shows that the rebuild itself
 * is adding.
 */
#include "toolkit/data/controls/GridColumns.h"

#include "toolkit/data/Query.h"
#include "toolkit/data/controls/DataGrid.h"

namespace tk::data {

namespace {

bool showsFieldsOf(const GridColumns& columns, Query& query)
{
    if (columns.count() != query.fieldCount())
        return false;
    for (int i = 0; i < columns.count(); ++i) {
        // Order counts too: columns A, B do not match fields B, A and are rebuilt.
        if (columns.column(i)->fieldName() != query.field(i).name())
            return false;
    }
    return true;
}

} // namespace

GridColumns::GridColumns(DataGrid& grid) : Collection(factoryOf<Column>(), &grid), m_grid(grid)
{
    setPropertyName("Columns");
}

Column* GridColumns::column(int index) const
{
    return itemAs<Column>(index);
}

Column* GridColumns::addColumn()
{
    return static_cast<Column*>(add());
}

void GridColumns::columnAdded()
{
    if (!m_building)
        m_default = false;
}

void GridColumns::restoreDefaults(Query& query)
{
    // Raised before the first column is added; otherwise columnAdded would take the default
    // columns for ones added by code.
    m_building = true;
    beginUpdate();
    clear();
    for (int i = 0; i < query.fieldCount(); ++i)
        addColumn()->setFieldName(query.field(i).name());
    m_default = true;
    m_building = false;
    endUpdate();
}

void GridColumns::followFields(Query* query)
{
    // A closed query keeps its columns, for when it opens again.
    if (!m_default || query == nullptr || !query->isOpen() || showsFieldsOf(*this, *query))
        return;
    restoreDefaults(*query);
}

void GridColumns::update(CollectionItem*)
{
    m_grid.columnsChanged();
}

} // namespace tk::data
