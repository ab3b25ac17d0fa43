#pragma once
// The base of the controls that show a data source: it holds the link to the source
// (published as DataSource), lets go of a source that is destroyed first, and hands every
// event of the source's query to dataEvent().

#include "toolkit/data/DataLink.h"
#include "toolkit/gui/CustomControl.h"

namespace tk::data {

class DataBoundControl : public CustomControl {
public:
    explicit DataBoundControl(Component* owner = nullptr);

    static const ClassInfo& staticClassInfo();
    const ClassInfo& classInfo() const override { return staticClassInfo(); }

    DataSource* dataSource() const { return m_link.dataSource(); }
    void setDataSource(DataSource* source);
    // The data source's query; null when there is none.
    Query* query() const { return m_link.query(); }
    // There is a query and it is open.
    bool active() const { return m_link.active(); }

    void notification(Component* component, Operation operation) override;

protected:
    // Asks whether to delete the current record of the query shown. The question's message
    // loop runs handlers that may delete this control or the query: answers yes only where
    // both are still there.
    bool confirmDeleteOf(const Query& shown);
    // The field index for FieldChanged, -1 otherwise. ActiveChanged also comes when the
    // control is linked to another data source or its source goes away.
    virtual void dataEvent(DataEvent event, int fieldIndex) = 0;

private:
    DataLink m_link;
};

} // namespace tk::data
