/*
 * Connects a control to a data source through a link whose callback forwards events to the derived
 * class's dataEvent(). Free notifications keep the link from holding a source that has been
 * destroyed.
 */
#include "toolkit/data/controls/DataBoundControl.h"

#include "toolkit/base/ClassInfo.h"
#include "toolkit/base/ComponentWatch.h"
#include "toolkit/base/Properties.h"
#include "toolkit/gui/Dialogs.h"

namespace tk::data {

const ClassInfo& DataBoundControl::staticClassInfo()
{
    static const ClassInfo info("TDataBoundControl", &CustomControl::staticClassInfo(),
        {
            componentProperty<DataBoundControl>("DataSource", &DataBoundControl::dataSource,
                &DataBoundControl::setDataSource),
        });
    return info;
}

DataBoundControl::DataBoundControl(Component* owner)
    : CustomControl(owner)
    , m_link([this](DataEvent event, int fieldIndex) { dataEvent(event, fieldIndex); })
{
}

void DataBoundControl::setDataSource(DataSource* source)
{
    if (source == dataSource())
        return;
    // The old source is read from the link, so it must be released before the link switches.
    if (DataSource* previous = dataSource())
        previous->removeFreeNotification(this);
    if (source != nullptr)
        source->freeNotification(this);
    m_link.setDataSource(source);
}

void DataBoundControl::notification(Component* component, Operation operation)
{
    CustomControl::notification(component, operation);
    // Uses sourceDestroyed() instead of setDataSource(nullptr), which would call back into the
    // source being removed.
    if (operation == Operation::Remove && component != nullptr && component == dataSource())
        m_link.sourceDestroyed();
}

bool DataBoundControl::confirmDeleteOf(const Query& shown)
{
    const ComponentWatch<DataBoundControl> alive(this);
    // The order matters: after the question, query() may be read only once alive shows that this
    // control still exists.
    return confirm(L"Delete record?") && alive && query() == &shown;
}

} // namespace tk::data
