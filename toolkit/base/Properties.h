/*
 * Turns accessors or a member pointer of a class into PropertyInfo objects that compare, write and
 * read one published value. The factory functions near the end deduce the value type, wrap the
 * accessors in lambdas and return a builder, which can adjust the new property before it converts
 * to the shared pointer for the table. A property's isStored() tells whether the value differs
 * from the ancestor or default, write() fetches it with the getter, and read() hands the parsed
 * value to the setter. Tables of names or identifiers are held by reference, so they must outlive
 * the properties made from them.
 */
#pragma once
// Helpers that declare published properties in a class's ClassInfo table, one line each:
//
//   property<Button>("Width", &Button::width, &Button::setWidth).defaultValue(75),
//   enumProperty<Button>("Align", &Button::align, &Button::setAlign, alignNames),
//   setProperty<Button>("Anchors", &Button::anchors, &Button::setAnchors, anchorNames),
//   identIntegerProperty<Font>("Charset", &Font::charset, &Font::setCharset, charsetIdents),
//   objectProperty<Button>("Font", &Button::font),
//   componentProperty<Button>("PopupMenu", &Button::popupMenu, &Button::setPopupMenu),
//   eventProperty<Button>("OnClick", &Button::onClick),
//
// Getters take a const object, setters a value; members or lambdas both work. Without a
// default, strings are stored when not empty, floats when not zero, and the rest always.

#include "toolkit/base/Collection.h"
#include "toolkit/base/Component.h"
#include "toolkit/base/Event.h"
#include "toolkit/base/Exception.h"
#include "toolkit/base/FlagSet.h"
#include "toolkit/base/PropertyInfo.h"
#include "toolkit/base/Reader.h"
#include "toolkit/base/StringUtils.h"
#include "toolkit/base/Writer.h"

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace tk {

// The stored names of an enumeration's values, indexed by the values (or by set bits).
using EnumNames = std::vector<std::string>;

// The primary template is only declared, so property() on a value type without a specialization
// fails to compile. To support another type, add a specialization with its kind, its reading and
// writing, and the default used when a declaration names none.
template <typename T>
struct PropertyTraits;

template <>
struct PropertyTraits<bool> {
    static constexpr PropertyKind kind = PropertyKind::Boolean;
    static bool read(Reader& r) { return r.readBoolean(); }
    static void write(Writer& w, bool v) { w.writeBoolean(v); }
    static std::optional<bool> implicitDefault() { return std::nullopt; }
};

template <>
struct PropertyTraits<int> {
    static constexpr PropertyKind kind = PropertyKind::Integer;
    static int read(Reader& r) { return r.readInteger(); }
    static void write(Writer& w, int v) { w.writeInteger(v); }
    // No implicit default means that even 0 is stored, unless defaultValue(0) is declared or the
    // ancestor also has 0.
    static std::optional<int> implicitDefault() { return std::nullopt; }
};

template <>
struct PropertyTraits<std::int64_t> {
    static constexpr PropertyKind kind = PropertyKind::Int64;
    static std::int64_t read(Reader& r) { return r.readInt64(); }
    static void write(Writer& w, std::int64_t v) { w.writeInteger(v); }
    static std::optional<std::int64_t> implicitDefault() { return std::nullopt; }
};

template <>
struct PropertyTraits<float> {
    static constexpr PropertyKind kind = PropertyKind::Single;
    // The floating types all read through readFloat() and convert the result to their own type, so
    // a stored number need not have the member's precision. Writing differs: float has its own
    // writeSingle().
    static float read(Reader& r) { return static_cast<float>(r.readFloat()); }
    static void write(Writer& w, float v) { w.writeSingle(v); }
    static std::optional<float> implicitDefault() { return 0.0f; }
};

template <>
struct PropertyTraits<double> {
    static constexpr PropertyKind kind = PropertyKind::Double;
    static double read(Reader& r) { return static_cast<double>(r.readFloat()); }
    static void write(Writer& w, double v) { w.writeFloat(v); }
    static std::optional<double> implicitDefault() { return 0.0; }
};

template <>
struct PropertyTraits<long double> {
    static constexpr PropertyKind kind = PropertyKind::Extended;
    static long double read(Reader& r) { return r.readFloat(); }
    static void write(Writer& w, long double v) { w.writeFloat(v); }
    static std::optional<long double> implicitDefault() { return 0.0L; }
};

template <>
struct PropertyTraits<Currency> {
    static constexpr PropertyKind kind = PropertyKind::Currency;
    static Currency read(Reader& r) { return r.readCurrency(); }
    static void write(Writer& w, Currency v) { w.writeCurrency(v); }
    // A value equal to a default-constructed Currency is left out of the stream when there is no
    // ancestor and no declared default.
    static std::optional<Currency> implicitDefault() { return Currency {}; }
};

template <>
struct PropertyTraits<DateTime> {
    static constexpr PropertyKind kind = PropertyKind::Date;
    static DateTime read(Reader& r) { return r.readDate(); }
    static void write(Writer& w, DateTime v) { w.writeDate(v); }
    static std::optional<DateTime> implicitDefault() { return DateTime {}; }
};

template <>
struct PropertyTraits<std::string> {
    static constexpr PropertyKind kind = PropertyKind::String;
    static std::string read(Reader& r) { return r.readString(); }
    static void write(Writer& w, const std::string& v) { w.writeString(v); }
    static std::optional<std::string> implicitDefault() { return std::string(); }
};

// The part every typed property shares: the owning class, the "stored" predicate.
template <typename C>
class ClassProperty : public PropertyInfo {
public:
    using PropertyInfo::PropertyInfo;
    void setStored(std::function<bool(const C&)> stored) { m_stored = std::move(stored); }

protected:
    // The casts in self() are unchecked: the caller must pass an instance of C or of a class
    // derived from it, which holds when the property is looked up in that object's own class
    // table.
    static const C& self(const Persistent& instance) { return static_cast<const C&>(instance); }
    static C& self(Persistent& instance) { return static_cast<C&>(instance); }
    // Without a predicate the property counts as stored, and the value comparison alone decides.
    bool storedFlag(const Persistent& instance) const { return !m_stored || m_stored(self(instance)); }
    // Unlike self(), this cast is checked, since the ancestor may be null or of a class that lacks
    // this property. Both cases give null, and the callers then fall back to their rule for no
    // ancestor.
    static const C* ancestorOf(const Persistent* ancestor) { return dynamic_cast<const C*>(ancestor); }

private:
    std::function<bool(const C&)> m_stored;
};

// A property whose value compares with ==, with an optional default.
template <typename C, typename T>
class ComparableProperty : public ClassProperty<C> {
public:
    using Getter = std::function<T(const C&)>;
    using Setter = std::function<void(C&, T)>;

    // The fallback is the default until setDefault() replaces it; nullopt means that there is
    // none.
    ComparableProperty(std::string name, PropertyKind kind, Getter getter, Setter setter, std::optional<T> fallback)
        : ClassProperty<C>(std::move(name), kind)
        , m_getter(std::move(getter))
        , m_setter(std::move(setter))
        , m_default(std::move(fallback))
    {
    }

    void setDefault(T value) { m_default = std::move(value); }

    // The order of the tests matters. The predicate can veto storing, then an ancestor takes
    // precedence over the default, and only without an ancestor does the default count. With a
    // default of 75 and a width of 75, nothing is stored for a plain object; if the ancestor has
    // 100, the 75 is stored, because leaving it out would mean "same as the ancestor".
    bool isStored(const Persistent& instance, const Persistent* ancestor) const override
    {
        if (!this->storedFlag(instance))
            return false;
        const T value = get(instance);
        if (const C* other = this->ancestorOf(ancestor))
            return !(m_getter(*other) == value);
        // Written with == alone, so T needs no other comparison. A NaN equals nothing, itself
        // included, and is therefore stored.
        return !m_default || !(*m_default == value);
    }

protected:
    T get(const Persistent& instance) const { return m_getter(this->self(instance)); }
    void set(Persistent& instance, T value) const { m_setter(this->self(instance), std::move(value)); }

private:
    Getter m_getter;
    Setter m_setter;
    std::optional<T> m_default;
};

// Takes the kind, the stream format and the starting default from PropertyTraits, so that a new
// plain type needs a traits specialization and no class of its own.
template <typename C, typename T>
class ValueProperty : public ComparableProperty<C, T> {
public:
    ValueProperty(std::string name, typename ComparableProperty<C, T>::Getter getter,
        typename ComparableProperty<C, T>::Setter setter)
        : ComparableProperty<C, T>(std::move(name), PropertyTraits<T>::kind, std::move(getter), std::move(setter),
            PropertyTraits<T>::implicitDefault())
    {
    }
    void read(Reader& reader, Persistent& instance) const override { this->set(instance, PropertyTraits<T>::read(reader)); }
    void write(Writer& writer, const Persistent& instance) const override
    {
        PropertyTraits<T>::write(writer, this->get(instance));
    }
};

// Finds a stored name in a table, case-insensitively; -1 when absent.
int enumIndex(const EnumNames& names, std::string_view name);

// Handles the value as an int index into the table of names; enumProperty() converts to and from
// the real enumeration. This works only while the table lists the names in the order of the
// values, starting at 0 without gaps.
template <typename C>
class EnumProperty : public ComparableProperty<C, int> {
public:
    EnumProperty(std::string name, typename ComparableProperty<C, int>::Getter getter,
        typename ComparableProperty<C, int>::Setter setter, const EnumNames& names)
        : ComparableProperty<C, int>(std::move(name), PropertyKind::Enum, std::move(getter), std::move(setter), std::nullopt)
        , m_names(names)
    {
    }
    void read(Reader& reader, Persistent& instance) const override
    {
        const std::string ident = reader.readIdent();
        const int index = enumIndex(m_names, ident);
        // The setter must not see -1, so an unknown name has to leave through error() before the
        // call below.
        if (index < 0)
            reader.error("Invalid property value " + ident);
        this->set(instance, index);
    }
    void write(Writer& writer, const Persistent& instance) const override
    {
        const int index = this->get(instance);
        // Guards the table access: with 5 names, the values 0 to 4 are written and 5 throws. The
        // exception names the property, as the bad value has no name to show.
        if (index < 0 || index >= static_cast<int>(m_names.size()))
            throw WriteError("Invalid property value of " + this->name());
        writer.writeIdent(m_names[static_cast<size_t>(index)]);
    }

private:
    const EnumNames& m_names;
};

// The stored identifiers of chosen values of an integer property; other values are
// stored as numbers.
struct IntegerIdent {
    int value;
    std::string ident;
};
using IntegerIdents = std::vector<IntegerIdent>;

// Look-ups in such a table (identifiers case-insensitively); nullopt when absent.
std::optional<std::string_view> integerToIdent(const IntegerIdents& idents, int value);
std::optional<int> identToInteger(const IntegerIdents& idents, std::string_view ident);

// An integer written as its identifier when it has one, else as a number; reading takes
// either, and rejects an unknown identifier or a number outside the allowed range.
template <typename C>
class IdentIntegerProperty : public ComparableProperty<C, int> {
public:
    using ToIdent = std::function<std::optional<std::string_view>(int)>;
    using FromIdent = std::function<std::optional<int>(std::string_view)>;

    IdentIntegerProperty(std::string name, typename ComparableProperty<C, int>::Getter getter,
        typename ComparableProperty<C, int>::Setter setter, ToIdent toIdent, FromIdent fromIdent)
        : ComparableProperty<C, int>(std::move(name), PropertyKind::Integer, std::move(getter), std::move(setter), std::nullopt)
        , m_toIdent(std::move(toIdent))
        , m_fromIdent(std::move(fromIdent))
    {
    }
    // Both bounds are inclusive and concern only plain numbers in read(); identifiers and the
    // values passed to write() are not tested against them. Until this is called, the whole int
    // range is allowed.
    void setRange(int minimum, int maximum)
    {
        m_minimum = minimum;
        m_maximum = maximum;
    }
    void read(Reader& reader, Persistent& instance) const override
    {
        // nextValue() tells the form without consuming it, so the matching read call still finds
        // the value. Anything but an identifier is left to readInteger().
        if (reader.nextValue() != ValueType::Ident) {
            const int value = reader.readInteger();
            if (value < m_minimum || value > m_maximum)
                reader.error("Invalid property value " + std::to_string(value));
            this->set(instance, value);
            return;
        }
        const std::string ident = reader.readIdent();
        // Here the mapping function is the sole judge of what is valid: with range(0, 10), an
        // identifier that stands for 200 is still accepted.
        const std::optional<int> value = m_fromIdent(ident);
        if (!value)
            reader.error("Invalid property value " + ident);
        this->set(instance, *value);
    }
    void write(Writer& writer, const Persistent& instance) const override
    {
        const int value = this->get(instance);
        // The identifier is a view, so the mapping must return text that lives on at least until
        // writeIdent() has used it, such as an entry of a lasting table.
        if (const auto ident = m_toIdent(value))
            writer.writeIdent(*ident);
        else
            writer.writeInteger(value);
    }

private:
    ToIdent m_toIdent;
    FromIdent m_fromIdent;
    int m_minimum { std::numeric_limits<int>::min() };
    int m_maximum { std::numeric_limits<int>::max() };
};

// Keeps the set as a 64-bit mask in which bit i stands for names[i]. The order of the names thus
// has to follow the enumeration's values, and the property can carry at most 64 members.
template <typename C>
class SetProperty : public ComparableProperty<C, std::uint64_t> {
public:
    SetProperty(std::string name, typename ComparableProperty<C, std::uint64_t>::Getter getter,
        typename ComparableProperty<C, std::uint64_t>::Setter setter, const EnumNames& names)
        : ComparableProperty<C, std::uint64_t>(std::move(name), PropertyKind::Set, std::move(getter), std::move(setter), std::nullopt)
        , m_names(names)
    {
    }
    // Hides the inherited setDefault(), so that defaultValue() on the builder takes a FlagSet,
    // which is turned into the mask that isStored() compares.
    template <typename E>
    void setDefault(FlagSet<E> value)
    {
        ComparableProperty<C, std::uint64_t>::setDefault(value.bits());
    }
    void read(Reader& reader, Persistent& instance) const override
    {
        // The mask starts empty, so the stream's set replaces the old one rather than adding to
        // it. With names a, b and c, the set [a, c] gives bits 0 and 2, which is 5; a repeated
        // name changes nothing.
        std::uint64_t mask = 0;
        for (const std::string& ident : reader.readSet()) {
            const int index = enumIndex(m_names, ident);
            // A shift by 64 or more is undefined, hence the upper limit even for a name that is in
            // the table.
            if (index < 0 || index >= 64)
                reader.error("Invalid property value " + ident);
            mask |= std::uint64_t { 1 } << index;
        }
        this->set(instance, mask);
    }
    void write(Writer& writer, const Persistent& instance) const override
    {
        const std::uint64_t mask = this->get(instance);
        std::vector<std::string> members;
        // Members come out in table order, whatever order they were read in. The 1 being shifted
        // must be 64 bits wide, or bits from 32 up could not be tested.
        for (size_t bit = 0; bit < m_names.size() && bit < 64; ++bit)
            if (mask & (std::uint64_t { 1 } << bit))
                members.push_back(m_names[bit]);
        writer.writeSet(members);
    }

private:
    const EnumNames& m_names;
};

// An owned sub-object: a collection is stored as the property's value, anything else
// as its own properties under "Name.Property".
template <typename C>
class ObjectProperty : public ClassProperty<C> {
public:
    // There is a getter but no setter: reading fills the existing sub-object in place and never
    // replaces it.
    ObjectProperty(std::string name, std::function<Persistent*(const C&)> getter)
        : ClassProperty<C>(std::move(name), PropertyKind::Object)
        , m_getter(std::move(getter))
    {
    }
    Persistent* object(const Persistent& instance) const override { return m_getter(this->self(instance)); }
    void read(Reader& reader, Persistent& instance) const override
    {
        // Only a collection can be read as a single value. The cast also gives null for a missing
        // object, so that case ends in the same error.
        auto* collection = dynamic_cast<Collection*>(object(instance));
        if (!collection)
            reader.error("Invalid property value");
        reader.readCollection(*collection);
    }
    void write(Writer& writer, const Persistent& instance) const override
    {
        if (const auto* collection = dynamic_cast<const Collection*>(object(instance)))
            writer.writeCollection(*collection);
    }
    // A sub-object that is no collection reports true as long as the predicate agrees, because
    // this class does not compare its properties. A collection is compared with the ancestor's
    // when there is one; without it, being non-empty is enough.
    bool isStored(const Persistent& instance, const Persistent* ancestor) const override
    {
        if (!this->storedFlag(instance))
            return false;
        const auto* collection = dynamic_cast<const Collection*>(object(instance));
        if (!collection)
            return true;
        const C* other = this->ancestorOf(ancestor);
        const auto* previous = other ? dynamic_cast<const Collection*>(m_getter(*other)) : nullptr;
        // An emptied collection still has to be stored when the ancestor's has items, which is why
        // the count is used only when there is nothing to compare with.
        return previous ? !collection->equals(*previous) : collection->count() > 0;
    }

private:
    std::function<Persistent*(const C&)> m_getter;
};

// The stored name of a referenced component: its name, or "Owner.Name" when it lives
// under another root.
std::string componentReferenceName(const Component* component, const Component* root);

template <typename C, typename T>
class ComponentProperty : public ClassProperty<C> {
public:
    ComponentProperty(std::string name, std::function<T*(const C&)> getter, std::function<void(C&, T*)> setter)
        : ClassProperty<C>(std::move(name), PropertyKind::Component)
        , m_getter(std::move(getter))
        , m_setter(std::move(setter))
    {
    }
    void read(Reader& reader, Persistent& instance) const override
    {
        C& target = this->self(instance);
        if (reader.nextValue() == ValueType::Nil) {
            // Consumes the nil mark; left in place, it would be taken for the start of whatever is
            // read next.
            reader.readValue();
            m_setter(target, nullptr);
            return;
        }
        // The name is handed over with a callback, and the setter runs only when the callback
        // receives the component. The callback refers to this property and to the target object,
        // so both must still exist then. A component that is not a T becomes null through the
        // cast, and the setter is called with that null.
        reader.addReference([this, &target](Component* found) { m_setter(target, dynamic_cast<T*>(found)); }, reader.readIdent());
    }
    void write(Writer& writer, const Persistent& instance) const override
    {
        const T* value = m_getter(this->self(instance));
        // A component without name could not be found again: it counts as none.
        if (value && !value->name().empty())
            writer.writeIdent(componentReferenceName(value, writer.root()));
        else
            writer.writeValue(ValueType::Nil);
    }
    // Compares names instead of pointers, since the ancestor's references normally lead to its own
    // set of components: two different objects called PopupMenu1 count as the same reference.
    bool isStored(const Persistent& instance, const Persistent* ancestor) const override
    {
        if (!this->storedFlag(instance))
            return false;
        const T* value = m_getter(this->self(instance));
        if (const C* other = this->ancestorOf(ancestor)) {
            const T* previous = m_getter(*other);
            // No component and an unnamed one both give an empty name, in line with write(), which
            // stores nil for either. If the ancestor refers to PopupMenu1 and this object to
            // nothing, the names differ and the nil is stored.
            return (value ? value->name() : "") != (previous ? previous->name() : "");
        }
        return value != nullptr && !value->name().empty();
    }

private:
    std::function<T*(const C&)> m_getter;
    std::function<void(C&, T*)> m_setter;
};

// Works on the event member directly through a pointer to member, because reading has to bind or
// clear the event in place. The stream holds just the name of the handler; the function itself is
// looked up while reading.
template <typename C, typename E>
class EventProperty : public ClassProperty<C> {
public:
    EventProperty(std::string name, E C::*member)
        : ClassProperty<C>(std::move(name), PropertyKind::Event)
        , m_member(member)
    {
    }
    void read(Reader& reader, Persistent& instance) const override
    {
        E& event = this->self(instance).*m_member;
        // A stored nil unbinds the event, which lets a stream remove a handler that was set
        // before.
        if (reader.nextValue() == ValueType::Nil) {
            reader.readValue();
            event.clear();
            return;
        }
        const std::string handler = reader.readIdent();
        using Function = typename E::Function;
        // The pointer form of any_cast gives null on a type mismatch instead of throwing, so the
        // error can name the handler. The held type must be exactly the event's Function; a merely
        // convertible callable does not match.
        const auto* function = std::any_cast<Function>(&reader.findHandler(handler));
        if (!function)
            reader.error("Event handler " + handler + " does not fit the event");
        // Binding the name along with the function is what allows write() and isStored() to work
        // later, as both look only at the name.
        event.bind(handler, *function);
    }
    void write(Writer& writer, const Persistent& instance) const override
    {
        writer.writeIdent((this->self(instance).*m_member).handlerName());
    }
    void assignCall(Persistent& instance, std::function<void()> call) const override
    {
        using Function = typename E::Function;
        // The generic lambda accepts whatever arguments the event passes and drops them, so one
        // call without parameters fits events with different signatures.
        this->self(instance).*m_member = Function([call = std::move(call)](auto&&...) { call(); });
    }
    bool isStored(const Persistent& instance, const Persistent* ancestor) const override
    {
        const std::string& handler = (this->self(instance).*m_member).handlerName();
        if (const C* other = this->ancestorOf(ancestor))
            return handler != (other->*m_member).handlerName();
        return this->storedFlag(instance) && !handler.empty();
    }

private:
    E C::*m_member;
};

// Chains the optional parts of a declaration and converts to the table's entry type.
template <typename P, typename C>
class PropertyBuilder {
public:
    explicit PropertyBuilder(std::shared_ptr<P> property) : m_property(std::move(property)) {}

    // V is deduced from the argument and converted by the property's setDefault(), so a string
    // property can be given a literal. As with range(), the body is compiled only when used:
    // calling it for a property without such a setter is a compile error.
    template <typename V>
    PropertyBuilder& defaultValue(V value)
    {
        m_property->setDefault(std::move(value));
        return *this;
    }
    // Bounds the numbers a stream may give (integers with identifiers).
    PropertyBuilder& range(int minimum, int maximum)
    {
        m_property->setRange(minimum, maximum);
        return *this;
    }
    PropertyBuilder& stored(std::function<bool(const C&)> stored)
    {
        m_property->setStored(std::move(stored));
        return *this;
    }
    // Lets a declaration stand directly in a table of shared PropertyInfo pointers. The property
    // is shared, not copied, so changes made through a builder kept afterwards would show in the
    // table too.
    operator std::shared_ptr<const PropertyInfo>() const { return m_property; }

private:
    std::shared_ptr<P> m_property;
};

template <typename C, typename G, typename S>
auto property(std::string name, G getter, S setter)
{
    using T = std::decay_t<std::invoke_result_t<G, const C&>>;
    // T is the getter's result without reference and const, so a getter returning const
    // std::string& uses the traits of std::string. std::invoke is what makes member functions,
    // data members and lambdas interchangeable here.
    auto property = std::make_shared<ValueProperty<C, T>>(
        std::move(name), [getter](const C& c) { return std::invoke(getter, c); },
        [setter](C& c, T value) { std::invoke(setter, c, std::move(value)); });
    return PropertyBuilder<ValueProperty<C, T>, C>(std::move(property));
}

template <typename C, typename G, typename S>
auto enumProperty(std::string name, G getter, S setter, const EnumNames& names)
{
    using E = std::decay_t<std::invoke_result_t<G, const C&>>;
    // The casts between E and int are confined to these two lambdas, which allows scoped
    // enumerations and keeps EnumProperty independent of the enumeration's type.
    auto property = std::make_shared<EnumProperty<C>>(
        std::move(name), [getter](const C& c) { return static_cast<int>(std::invoke(getter, c)); },
        [setter](C& c, int value) { std::invoke(setter, c, static_cast<E>(value)); }, names);
    return PropertyBuilder<EnumProperty<C>, C>(std::move(property));
}

// `toIdent` and `fromIdent` map values to stored identifiers and back.
template <typename C, typename G, typename S>
auto identIntegerProperty(std::string name, G getter, S setter, typename IdentIntegerProperty<C>::ToIdent toIdent,
    typename IdentIntegerProperty<C>::FromIdent fromIdent)
{
    auto property = std::make_shared<IdentIntegerProperty<C>>(
        std::move(name), [getter](const C& c) { return static_cast<int>(std::invoke(getter, c)); },
        [setter](C& c, int value) { std::invoke(setter, c, value); }, std::move(toIdent), std::move(fromIdent));
    return PropertyBuilder<IdentIntegerProperty<C>, C>(std::move(property));
}

template <typename C, typename G, typename S>
auto identIntegerProperty(std::string name, G getter, S setter, const IntegerIdents& idents)
{
    // Passing two functions selects the overload above. The lambdas keep a reference to the table,
    // and the views they return point into its strings, so the table must stay alive and
    // unchanged; a temporary must not be passed.
    return identIntegerProperty<C>(
        std::move(name), getter, setter, [&idents](int value) { return integerToIdent(idents, value); },
        [&idents](std::string_view ident) { return identToInteger(idents, ident); });
}

// Detects FlagSet types at compile time, for the check in setProperty().
template <typename T>
struct IsFlagSet : std::false_type { };
template <typename E>
struct IsFlagSet<FlagSet<E>> : std::true_type { };

// The getter returns, and the setter takes, a FlagSet whose value i is stored as names[i].
template <typename C, typename G, typename S>
auto setProperty(std::string name, G getter, S setter, const EnumNames& names)
{
    using T = std::decay_t<std::invoke_result_t<G, const C&>>;
    // Gives a readable message for a wrong getter type, ahead of the errors that bits() and
    // fromBits() would cause.
    static_assert(IsFlagSet<T>::value, "a set property's value is a FlagSet");
    auto property = std::make_shared<SetProperty<C>>(
        std::move(name), [getter](const C& c) { return std::invoke(getter, c).bits(); },
        [setter](C& c, std::uint64_t value) { std::invoke(setter, c, T::fromBits(value)); }, names);
    return PropertyBuilder<SetProperty<C>, C>(std::move(property));
}

template <typename C, typename G>
auto objectProperty(std::string name, G getter)
{
    auto property = std::make_shared<ObjectProperty<C>>(std::move(name), [getter](const C& c) -> Persistent* {
        // The inner cast accepts getters that return a const or a non-const pointer, and the outer
        // one drops the const because reading must change the sub-object. The object pointed to
        // must therefore not itself be defined const.
        return const_cast<Persistent*>(static_cast<const Persistent*>(std::invoke(getter, c)));
    });
    return PropertyBuilder<ObjectProperty<C>, C>(std::move(property));
}

template <typename C, typename G, typename S>
auto componentProperty(std::string name, G getter, S setter)
{
    using T = std::remove_pointer_t<std::decay_t<std::invoke_result_t<G, const C&>>>;
    // T is the class the getter's pointer leads to, and it is also the type that a component found
    // while reading is checked against before it reaches the setter.
    auto property = std::make_shared<ComponentProperty<C, T>>(
        std::move(name), [getter](const C& c) -> T* { return std::invoke(getter, c); },
        [setter](C& c, T* value) { std::invoke(setter, c, value); });
    return PropertyBuilder<ComponentProperty<C, T>, C>(std::move(property));
}

template <typename C, typename E>
auto eventProperty(std::string name, E C::*member)
{
    return PropertyBuilder<EventProperty<C, E>, C>(std::make_shared<EventProperty<C, E>>(std::move(name), member));
}

} // namespace tk
