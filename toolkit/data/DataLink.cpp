/*
 * Keeps one listener subscribed to at most one data source, moving the subscription when the
 * source changes and ending it on destruction.
 */
#include "toolkit/data/DataLink.h"

#include "toolkit/data/Query.h"

namespace tk::data {

DataLink::DataLink(DataSource::Listener listener) : m_listener(std::move(listener)) {}

DataLink::~DataLink()
{
    if (m_source != nullptr)
        m_source->unsubscribe(m_subscription);
}

void DataLink::setDataSource(DataSource* source)
{
    if (source == m_source)
        return;
    if (m_source != nullptr)
        m_source->unsubscribe(m_subscription);
    m_source = source;
    // The source gets a copy, as m_listener is still needed for the direct calls here and for
    // later sources.
    if (m_source != nullptr)
        m_subscription = m_source->subscribe(m_listener);
    m_listener(DataEvent::ActiveChanged, -1);
}

void DataLink::sourceDestroyed()
{
    m_source = nullptr;
    m_listener(DataEvent::ActiveChanged, -1);
}

Query* DataLink::query() const
{
    return m_source != nullptr ? m_source->query() : nullptr;
}

bool DataLink::active() const
{
    const Query* current = query();
    return current != nullptr && current->isOpen();
}

} // namespace tk::data
