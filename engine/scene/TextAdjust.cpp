/*
 * Holds a text's horizontal and vertical adjustment as two published properties and reports
 * changes through onChange. The setters skip equal values, while assign copies both fields and
 * reports once; all of them notify through changed().
 */
#include "engine/scene/TextAdjust.h"

#include "toolkit/base/ClassInfo.h"
#include "toolkit/base/Properties.h"

namespace engine {

const tk::ClassInfo& TextAdjust::staticClassInfo()
{
    using C = TextAdjust;
    // The names stand in the order of the TextHorzAdjust enumerators; keep both lists in step.
    static const tk::EnumNames horzNames { "haLeft", "haCenter", "haRight", "haAligned", "haCentrically", "haFitIn" };
    static const tk::EnumNames vertNames { "vaTop", "vaCenter", "vaBottom", "vaBaseLine" };
    static const tk::ClassInfo info("TGLTextAdjust", &tk::Persistent::staticClassInfo(),
        {
            tk::enumProperty<C>("Horz", &C::horz, &C::setHorz, horzNames)
                .defaultValue(static_cast<int>(TextHorzAdjust::Left)),
            tk::enumProperty<C>("Vert", &C::vert, &C::setVert, vertNames)
                .defaultValue(static_cast<int>(TextVertAdjust::BaseLine)),
        });
    return info;
}

void TextAdjust::setHorz(TextHorzAdjust value)
{
    if (value == m_horz)
        return;
    m_horz = value;
    changed();
}

void TextAdjust::setVert(TextVertAdjust value)
{
    if (value == m_vert)
        return;
    m_vert = value;
    changed();
}

void TextAdjust::assign(const tk::Persistent& source)
{
    // Any other class goes to the base assign, without a notification from here.
    const auto* other = dynamic_cast<const TextAdjust*>(&source);
    if (!other) {
        tk::Persistent::assign(source);
        return;
    }
    m_horz = other->m_horz;
    m_vert = other->m_vert;
    changed();
}

void TextAdjust::changed()
{
    // Calling an empty std::function throws, so an unset handler is skipped.
    if (onChange)
        onChange();
}

} // namespace engine
