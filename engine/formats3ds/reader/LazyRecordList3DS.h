#pragma once
// A list of records extracted from a 3DS database one by one, the first time each is asked
// for, and kept until the list is cleared. Records stay where they are while the list
// holds them, so pointers to them stay valid.

#include "toolkit/base/Exception.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

template <class Record>
class LazyRecordList3DS {
public:
    using Counter = std::function<int()>;
    using Extractor = std::function<Record(int index)>;

    LazyRecordList3DS(Counter countRecords, Extractor extract)
        : m_countRecords(std::move(countRecords)), m_extract(std::move(extract))
    {
    }

    // An empty list is sized to the number of records each time it is asked.
    int count()
    {
        if (m_entries.empty())
            m_entries.resize(static_cast<std::size_t>(std::max(0, m_countRecords())));
        return static_cast<int>(m_entries.size());
    }

    // Null when there are no records; an index outside them raises the list index error. A
    // failed extraction leaves the entry to be extracted again on the next call.
    Record* at(int index)
    {
        if (count() == 0)
            return nullptr;
        if (index < 0 || index >= count())
            throw tk::listIndexError(index);
        std::unique_ptr<Record>& entry = m_entries[static_cast<std::size_t>(index)];
        if (!entry)
            entry = std::make_unique<Record>(m_extract(index));
        return entry.get();
    }

    void clear() { m_entries.clear(); }

private:
    Counter m_countRecords;
    Extractor m_extract;
    std::vector<std::unique_ptr<Record>> m_entries;
};

} // namespace engine
