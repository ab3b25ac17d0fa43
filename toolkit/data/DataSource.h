#pragma once
// Connects a query to the controls that show it. Every change of the query (opened or
// closed, records changed, another current record, a new state, a field written) reaches
// each subscribed listener; a query may have several data sources. A data source is a
// component, so that controls in a stored layout refer to it by name.

#include "toolkit/base/Component.h"

#include <functional>
#include <map>
#include <memory>

namespace tk::data {

class Query;

enum class DataEvent {
    ActiveChanged,  // the query opened or closed
    DataSetChanged, // records were posted, inserted, deleted, cancelled or re-read
    RecordMoved,    // another record became current
    StateChanged,   // browse, edit or insert began
    FieldChanged,   // a field of the current record was written
    UpdateData,     // a post is about to run: controls write their pending edits now
};

class DataSource : public Component {
public:
    // The field index for FieldChanged, -1 otherwise.
    using Listener = std::function<void(DataEvent event, int fieldIndex)>;

    explicit DataSource(Component* owner = nullptr);
    ~DataSource() override;

    static const ClassInfo& staticClassInfo();
    const ClassInfo& classInfo() const override { return staticClassInfo(); }

    Query* query() const { return m_query; }
    void setQuery(Query* query);

    // Returns the id that unsubscribe() takes. Listeners may unsubscribe while notified.
    int subscribe(Listener listener);
    void unsubscribe(int id);

    void notify(DataEvent event, int fieldIndex = -1);

private:
    friend class Query;
    void detach() { m_query = nullptr; }

    Query* m_query { nullptr };
    std::map<int, Listener> m_listeners;
    int m_nextId { 1 };
    // Turns false as the data source is destroyed, for a notification whose listener deletes it.
    std::shared_ptr<bool> m_alive { std::make_shared<bool>(true) };
};

} // namespace tk::data
