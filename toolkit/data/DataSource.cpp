#include "toolkit/data/DataSource.h"

#include "toolkit/base/ClassInfo.h"
#include "toolkit/data/Query.h"

#include <vector>

namespace tk::data {

const ClassInfo& DataSource::staticClassInfo()
{
    static const ClassInfo info("TDataSource", &Component::staticClassInfo(), {},
                                [](Component* owner) { return new DataSource(owner); });
    return info;
}

DataSource::DataSource(Component* owner) : Component(owner) {}

DataSource::~DataSource()
{
    *m_alive = false;
    // Listeners are not told: they may be gone before their data source.
    if (m_query != nullptr)
        m_query->removeDataSource(this);
}

void DataSource::setQuery(Query* query)
{
    if (m_query == query)
        return;
    if (m_query != nullptr)
        m_query->removeDataSource(this);
    m_query = query;
    if (m_query != nullptr)
        m_query->addDataSource(this);
    notify(DataEvent::ActiveChanged);
}

int DataSource::subscribe(Listener listener)
{
    const int id = m_nextId++;
    m_listeners.emplace(id, std::move(listener));
    return id;
}

void DataSource::unsubscribe(int id)
{
    m_listeners.erase(id);
}

void DataSource::notify(DataEvent event, int fieldIndex)
{
    // A listener may delete the data source, or give it another query (or none), of which the
    // others have heard already: they then hear nothing more of this event.
    const std::shared_ptr<const bool> alive = m_alive;
    const Query* const shown = m_query;
    std::vector<int> ids;
    for (const auto& entry : m_listeners)
        ids.push_back(entry.first);
    for (const int id : ids) {
        if (!*alive || m_query != shown)
            return;
        const auto listener = m_listeners.find(id);
        if (listener != m_listeners.end()) {
            // A copy: the listener may unsubscribe itself while it runs.
            const Listener call = listener->second;
            call(event, fieldIndex);
        }
    }
}

} // namespace tk::data
