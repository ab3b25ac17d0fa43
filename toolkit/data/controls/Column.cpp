/*
 * Implements a grid column and its title as published, storable objects. Setters compare first and
 * report a change only when the value differs; title setters pass theirs through the owning
 * column, which is the one that belongs to a collection. An unset caption or alignment is worked
 * out on each read from the field name or the field's kind. The column finds its field through its
 * grid and the grid's query, so one outside a grid has no field.
 */
#include "toolkit/data/controls/Column.h"

#include "toolkit/base/ClassInfo.h"
#include "toolkit/base/Properties.h"
#include "toolkit/base/Unicode.h"
#include "toolkit/data/Query.h"
#include "toolkit/data/controls/DataControlNames.h"
#include "toolkit/data/controls/DataGrid.h"
#include "toolkit/data/controls/GridColumns.h"

namespace tk::data {

const ClassInfo& ColumnTitle::staticClassInfo()
{
    static const ClassInfo info("TColumnTitle", &Persistent::staticClassInfo(),
        {
            property<ColumnTitle>(
                "Caption", [](const ColumnTitle& t) { return fromWide(t.caption()); },
                [](ColumnTitle& t, const std::string& caption) { t.setCaption(toWide(caption)); })
                .stored(&ColumnTitle::hasCaption),
            enumProperty<ColumnTitle>("Alignment", &ColumnTitle::alignment, &ColumnTitle::setAlignment,
                dataControlNames().alignment)
                .defaultValue(0),
        });
    return info;
}

Persistent* ColumnTitle::owner() const
{
    return &m_column;
}

std::wstring ColumnTitle::caption() const
{
    return m_caption ? *m_caption : toWide(m_column.fieldName());
}

void ColumnTitle::setCaption(const std::wstring& caption)
{
    // An unset caption differs from every string, even the field name. With field "City", setting
    // "City" stores it, and the title then stays "City" when the field name changes.
    if (m_caption == caption)
        return;
    m_caption = caption;
    m_column.titleChanged();
}

void ColumnTitle::setAlignment(ColumnAlignment alignment)
{
    if (alignment == m_alignment)
        return;
    m_alignment = alignment;
    m_column.titleChanged();
}

const ClassInfo& Column::staticClassInfo()
{
    // Alignment is stored by hasAlignment() rather than by a default value, because its getter
    // also returns derived values. The factory makes a column that belongs to no collection.
    static const ClassInfo info("TColumn", &CollectionItem::staticClassInfo(),
        {
            property<Column>("FieldName", &Column::fieldName, &Column::setFieldName),
            objectProperty<Column>("Title", [](const Column& c) { return &c.title(); }),
            property<Column>("Width", &Column::width, &Column::setWidth).defaultValue(defaultWidth),
            property<Column>("Visible", &Column::visible, &Column::setVisible).defaultValue(true),
            property<Column>("ReadOnly", &Column::readOnly, &Column::setReadOnly).defaultValue(false),
            enumProperty<Column>("Alignment", &Column::alignment, &Column::setAlignment, dataControlNames().alignment)
                .stored(&Column::hasAlignment),
        },
        [](Component*) -> Persistent* { return new Column(nullptr); });
    return info;
}

Column::Column(Collection* collection) : CollectionItem(collection)
{
    // The cast fails for null and for other collections, so only a grid's column list is told.
    if (auto* columns = dynamic_cast<GridColumns*>(collection))
        columns->columnAdded();
}

DataGrid* Column::grid() const
{
    auto* columns = dynamic_cast<GridColumns*>(collection());
    return columns != nullptr ? &columns->grid() : nullptr;
}

// Looks the field up by name on each call and keeps no pointer, so the result follows a query that
// is closed, reopened or replaced.
Field* Column::field() const
{
    const DataGrid* owner = grid();
    Query* query = owner != nullptr ? owner->query() : nullptr;
    if (query == nullptr || !query->isOpen() || m_fieldName.empty())
        return nullptr;
    return query->findField(m_fieldName);
}

void Column::setFieldName(const std::string& name)
{
    if (name == m_fieldName)
        return;
    m_fieldName = name;
    changed(false);
}

void Column::setWidth(int width)
{
    // Clamped before the comparison, so -5 on a column of width 0 counts as no change.
    width = std::max(width, 0);
    if (width == m_width)
        return;
    m_width = width;
    changed(false);
}

void Column::setVisible(bool visible)
{
    if (visible == m_visible)
        return;
    m_visible = visible;
    changed(false);
}

void Column::setReadOnly(bool readOnly)
{
    if (readOnly == m_readOnly)
        return;
    m_readOnly = readOnly;
    changed(false);
}

ColumnAlignment Column::alignment() const
{
    if (m_alignment)
        return *m_alignment;
    // Without an open query the kind is unknown, so even a numeric column reads as left until its
    // field is found.
    const Field* shown = field();
    const bool number = shown != nullptr && (shown->kind() == FieldKind::Integer || shown->kind() == FieldKind::Number);
    return number ? ColumnAlignment::Right : ColumnAlignment::Left;
}

void Column::setAlignment(ColumnAlignment alignment)
{
    if (m_alignment == alignment)
        return;
    m_alignment = alignment;
    changed(false);
}

void Column::assign(const Persistent& source)
{
    const auto* other = dynamic_cast<const Column*>(&source);
    if (other == nullptr) {
        CollectionItem::assign(source);
        return;
    }
    // Members are copied directly, not through the setters, so the whole assignment reports one
    // change. The optionals are copied as they are, so an unset caption or alignment stays unset
    // and follows this column's own field.
    m_fieldName = other->m_fieldName;
    m_title.m_caption = other->m_title.m_caption;
    m_title.m_alignment = other->m_title.m_alignment;
    m_width = other->m_width;
    m_visible = other->m_visible;
    m_readOnly = other->m_readOnly;
    m_alignment = other->m_alignment;
    changed(false);
}

} // namespace tk::data
