#pragma once
// A published colour: stored as its name (clRed, clBtnFace) when it has one, else as a
// number.

#include "toolkit/base/Exception.h"
#include "toolkit/base/Properties.h"

#include <optional>
#include <string>
#include <string_view>

namespace tk {

std::optional<std::int32_t> colorFromIdent(std::string_view ident);
std::optional<std::string> colorIdent(std::int32_t color);

template <typename C>
class ColorProperty : public ComparableProperty<C, std::int32_t> {
public:
    using Base = ComparableProperty<C, std::int32_t>;
    ColorProperty(std::string name, typename Base::Getter getter, typename Base::Setter setter)
        : Base(std::move(name), PropertyKind::Integer, std::move(getter), std::move(setter), std::nullopt)
    {
    }
    void read(Reader& reader, Persistent& instance) const override
    {
        if (reader.nextValue() != ValueType::Ident) {
            this->set(instance, reader.readInteger());
            return;
        }
        const std::string ident = reader.readIdent();
        const auto color = colorFromIdent(ident);
        if (!color)
            reader.error("Invalid property value " + ident);
        this->set(instance, *color);
    }
    void write(Writer& writer, const Persistent& instance) const override
    {
        const std::int32_t color = this->get(instance);
        if (const auto ident = colorIdent(color))
            writer.writeIdent(*ident);
        else
            writer.writeInteger(color);
    }
};

template <typename C, typename G, typename S>
auto colorProperty(std::string name, G getter, S setter)
{
    auto property = std::make_shared<ColorProperty<C>>(
        std::move(name), [getter](const C& c) { return static_cast<std::int32_t>(std::invoke(getter, c)); },
        [setter](C& c, std::int32_t value) { std::invoke(setter, c, value); });
    return PropertyBuilder<ColorProperty<C>, C>(std::move(property));
}

} // namespace tk
