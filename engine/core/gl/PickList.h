#pragma once
// The objects found under a pick rectangle, one record per hit with its depth range. Every
// pick list keeps the order of one sort type that all of them share: creating a list sets
// it for all (the picking code creates the list it fills, so its order is the one in force).

#include "engine/core/objects/PersistentObjectList.h"
#include "toolkit/base/Persistent.h"

#include <cstdint>
#include <vector>

namespace engine {

class UpdatableComponent;

enum class PickSortType {
    Default,  // the order in which GL reported the hits
    Name,     // by the objects' names, ignoring case
    MinDepth, // nearest first by the hits' nearest depth
    MaxDepth, // by the hits' farthest depth
};

// One picked object: the names drawn below it, and the nearest and farthest window depth of
// what was hit, from 0 (near plane) to 1 (far plane).
class PickRecord : public tk::Persistent {
public:
    UpdatableComponent* object { nullptr };
    std::vector<std::int32_t> subObjects;
    float zMin { 0 };
    float zMax { 0 };
};

class PickList : public PersistentObjectList {
public:
    explicit PickList(PickSortType sortType);
    ~PickList() override;

    // The sort type of the most recently created pick list.
    static PickSortType sortType();

    // While one lives, added hits are only appended; the list is sorted once as it ends.
    class Filling {
    public:
        explicit Filling(PickList& list) : m_list(list) { ++m_list.m_filling; }
        ~Filling();
        Filling(const Filling&) = delete;
        Filling& operator=(const Filling&) = delete;

    private:
        PickList& m_list;
    };

    // Appends a record, then sorts the list by the shared sort type (unless a filling runs).
    void addHit(UpdatableComponent* object, std::vector<std::int32_t> subObjects, float zMin, float zMax);
    // Deletes the records.
    void clear() override;
    // The first record of the object; -1 for null or when it was not hit.
    int findObject(const UpdatableComponent* object) const;

    // Throw tk::ListError for an index outside the list.
    const PickRecord& record(int index) const;
    UpdatableComponent* hit(int index) const { return record(index).object; }
    float nearDepth(int index) const { return record(index).zMin; }
    float farDepth(int index) const { return record(index).zMax; }
    const std::vector<std::int32_t>& subObjects(int index) const { return record(index).subObjects; }

private:
    void sortRecords();

    int m_filling { 0 };
};

} // namespace engine
