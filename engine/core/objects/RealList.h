#pragma once
// The arithmetic shared by the lists of floats and doubles (weights, distances, keys).

#include "engine/core/objects/TypedList.h"
#include "toolkit/base/Exception.h"

#include <cmath>
#include <span>
#include <string>
#include <type_traits>

namespace engine {

template <typename Real>
class RealList : public TypedList<Real> {
    static_assert(std::is_floating_point_v<Real>);

public:
    // Appends base, base + delta, ... (`count` items), each the previous plus delta.
    void addSerie(Real base, Real delta, int count)
    {
        if (count < 1)
            return;
        this->adjustCapacityToAtLeast(this->count() + count);
        Real value = base;
        for (int i = 0; i < count; ++i) {
            this->add(value);
            value += delta;
        }
    }

    void offset(Real delta)
    {
        apply([delta](Real item) { return item + delta; });
    }
    // Adds item by item; lists of different counts throw tk::Exception and change nothing.
    void offset(const RealList& deltas)
    {
        if (deltas.count() != this->count())
            throw tk::Exception(std::string(std::is_same_v<Real, float> ? "SingleList" : "DoubleList")
                + " count do not match");
        Real* items = this->list();
        for (int i = 0; i < this->count(); ++i)
            items[i] += deltas.get(i);
        this->changed();
    }
    void scale(Real factor)
    {
        apply([factor](Real item) { return item * factor; });
    }
    void sqr()
    {
        apply([](Real item) { return item * item; });
    }
    void sqrt()
    {
        apply([](Real item) { return std::sqrt(item); });
    }

    // Accumulated in the item type; 0 for an empty list.
    Real sum() const
    {
        Real total = 0;
        for (int i = 0; i < this->count(); ++i)
            total += this->get(i);
        return total;
    }
    // 0 for an empty list. A NaN minimum or maximum gives way to the next item.
    Real min() const
    {
        return extreme([](Real item, Real current) { return !(current <= item); });
    }
    Real max() const
    {
        return extreme([](Real item, Real current) { return !(current >= item); });
    }

protected:
    RealList() = default;

private:
    template <typename Function>
    void apply(Function function)
    {
        Real* items = this->list();
        for (int i = 0; i < this->count(); ++i)
            items[i] = function(items[i]);
        this->changed();
    }

    template <typename Replaces>
    Real extreme(Replaces replaces) const
    {
        if (this->count() == 0)
            return 0;
        Real result = this->get(0);
        for (int i = 1; i < this->count(); ++i)
            if (replaces(this->get(i), result))
                result = this->get(i);
        return result;
    }
};

} // namespace engine
