#pragma once
// A published colour: stored as its name (clRed, clBtnFace) when it has one, else as a
// number.

#include "toolkit/base/Exception.h"
#include "toolkit/base/Properties.h"
#include "toolkit/graphics/Color.h"

#include <string>

namespace tk {

template <typename C>
class ColorProperty : public ComparableProperty<C, Color> {
public:
    using Base = ComparableProperty<C, Color>;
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
        const auto color = identToColor(ident);
        if (!color)
            reader.error("Invalid property value " + ident);
        this->set(instance, *color);
    }
    void write(Writer& writer, const Persistent& instance) const override
    {
        const Color color = this->get(instance);
        if (const auto ident = colorToIdent(color))
            writer.writeIdent(*ident);
        else
            writer.writeInteger(color);
    }
};

template <typename C, typename G, typename S>
auto colorProperty(std::string name, G getter, S setter)
{
    auto property = std::make_shared<ColorProperty<C>>(
        std::move(name), [getter](const C& c) { return static_cast<Color>(std::invoke(getter, c)); },
        [setter](C& c, Color value) { std::invoke(setter, c, value); });
    return PropertyBuilder<ColorProperty<C>, C>(std::move(property));
}

} // namespace tk
