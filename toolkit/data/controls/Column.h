#pragma once
// One column of a data-bound grid: the field it shows (by name), its title, width,
// alignment, whether it is shown and whether the grid may edit it. The title caption and
// the alignment follow the field until they are set.

#include "toolkit/base/Collection.h"

#include <optional>
#include <string>

namespace tk::data {

class Column;
class DataGrid;
class Field;

enum class ColumnAlignment { Left, Right, Center };

class ColumnTitle : public Persistent {
public:
    explicit ColumnTitle(Column& column) : m_column(column) {}

    static const ClassInfo& staticClassInfo();
    const ClassInfo& classInfo() const override { return staticClassInfo(); }
    Persistent* owner() const override;

    // The caption set, or else the field name.
    std::wstring caption() const;
    bool hasCaption() const { return m_caption.has_value(); }
    void setCaption(const std::wstring& caption);
    ColumnAlignment alignment() const { return m_alignment; }
    void setAlignment(ColumnAlignment alignment);

private:
    friend class Column;
    Column& m_column;
    std::optional<std::wstring> m_caption;
    ColumnAlignment m_alignment { ColumnAlignment::Left };
};

class Column : public CollectionItem {
public:
    static constexpr int defaultWidth = 64;

    explicit Column(Collection* collection);

    static const ClassInfo& staticClassInfo();
    const ClassInfo& classInfo() const override { return staticClassInfo(); }
    std::string displayName() const override { return m_fieldName.empty() ? className() : m_fieldName; }

    // The grid whose columns hold this one; null for a column of no grid.
    DataGrid* grid() const;
    // The field of the grid's open query that this column shows; null when there is none.
    Field* field() const;

    const std::string& fieldName() const { return m_fieldName; }
    void setFieldName(const std::string& name);
    ColumnTitle& title() { return m_title; }
    const ColumnTitle& title() const { return m_title; }
    int width() const { return m_width; }
    void setWidth(int width);
    bool visible() const { return m_visible; }
    void setVisible(bool visible);
    bool readOnly() const { return m_readOnly; }
    void setReadOnly(bool readOnly);
    // The alignment set, or else right for numbers and left for the rest.
    ColumnAlignment alignment() const;
    bool hasAlignment() const { return m_alignment.has_value(); }
    void setAlignment(ColumnAlignment alignment);

    void assign(const Persistent& source) override;

private:
    friend class ColumnTitle;
    void titleChanged() { changed(false); }

    std::string m_fieldName;
    ColumnTitle m_title { *this };
    int m_width { defaultWidth };
    bool m_visible { true };
    bool m_readOnly { false };
    std::optional<ColumnAlignment> m_alignment;
};

} // namespace tk::data
