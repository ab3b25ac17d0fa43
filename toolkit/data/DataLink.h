#pragma once
// A control's connection to a data source: it subscribes to the source's events, passes
// them to the control and unsubscribes when the control or the link goes away. A control
// that hears that its data source is being destroyed calls sourceDestroyed(), which drops
// the source without touching it.

#include "toolkit/data/DataSource.h"

#include <functional>

namespace tk::data {

class DataLink {
public:
    explicit DataLink(DataSource::Listener listener);
    ~DataLink();
    DataLink(const DataLink&) = delete;
    DataLink& operator=(const DataLink&) = delete;

    DataSource* dataSource() const { return m_source; }
    // Tells the listener ActiveChanged, as the link now shows another query (or none).
    void setDataSource(DataSource* source);
    void sourceDestroyed();

    // The query behind the data source; null when there is none.
    Query* query() const;
    // There is a query and it is open.
    bool active() const;

private:
    DataSource::Listener m_listener;
    DataSource* m_source { nullptr };
    int m_subscription { 0 };
};

} // namespace tk::data
