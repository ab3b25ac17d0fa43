/*
 * Collects pick hits as heap records that the list owns, and keeps them in the order of one sort
 * type shared by the whole program. A hit added on its own sorts the list at once, while hits
 * added under a Filling wait until the last such guard ends.
 */
#include "engine/core/gl/PickList.h"

#include "engine/core/objects/QuickSort.h"
#include "engine/core/objects/UpdatableComponent.h"
#include "toolkit/base/Exception.h"
#include "toolkit/base/StringUtils.h"

namespace engine {

namespace {

PickSortType sharedSortType = PickSortType::Default;

const std::string& nameOf(const PickRecord& record)
{
    // Static, so that the returned reference stays valid for records without an object, which
    // compare as an empty name.
    static const std::string none;
    return record.object ? record.object->name() : none;
}

int compareRecords(const PickRecord& a, const PickRecord& b)
{
    switch (sharedSortType) {
    case PickSortType::Name:
        return tk::compareText(nameOf(a), nameOf(b));
    case PickSortType::MinDepth:
        // The sign of the difference decides: 0.2 against 0.5 gives -0.3, so the nearer hit comes
        // first.
        return compareValues(a.zMin - b.zMin, 0.0f);
    case PickSortType::MaxDepth:
        return compareValues(a.zMax - b.zMax, 0.0f);
    case PickSortType::Default:
        break;
    }
    return 0;
}

} // namespace

PickList::PickList(PickSortType sortType)
{
    sharedSortType = sortType;
    setGrowthDelta(64);
}

PickList::~PickList()
{
    clear();
}

PickSortType PickList::sortType()
{
    return sharedSortType;
}

void PickList::addHit(UpdatableComponent* object, std::vector<std::int32_t> subObjects, float zMin, float zMax)
{
    auto* record = new PickRecord;
    record->object = object;
    record->subObjects = std::move(subObjects);
    record->zMin = zMin;
    record->zMax = zMax;
    add(record);
    if (m_filling == 0)
        sortRecords();
}

void PickList::sortRecords()
{
    // The default order is the order of arrival, so no sort runs.
    if (sharedSortType != PickSortType::Default)
        sort([](tk::Persistent* a, tk::Persistent* b) {
            return compareRecords(static_cast<const PickRecord&>(*a), static_cast<const PickRecord&>(*b));
        });
}

PickList::Filling::~Filling()
{
    // Guards may nest; only the last to end sorts.
    if (--m_list.m_filling == 0)
        m_list.sortRecords();
}

void PickList::clear()
{
    for (int i = 0; i < count(); ++i)
        delete item(i);
    PersistentObjectList::clear();
}

int PickList::findObject(const UpdatableComponent* object) const
{
    // Without this test, null would match a record that has no object.
    if (!object)
        return -1;
    for (int i = 0; i < count(); ++i)
        if (static_cast<const PickRecord*>(item(i))->object == object)
            return i;
    return -1;
}

const PickRecord& PickList::record(int index) const
{
    if (index < 0 || index >= count())
        throw tk::listIndexError(index);
    return *static_cast<const PickRecord*>(item(index));
}

} // namespace engine
