/*
 * Declares the pieces of a tree to stream: a form as the root, widgets below it, and in each
 * widget a font, a collection of items and a list of lines. Simple values pass through getter and
 * setter pairs, owned objects through a getter alone, and raw data and notes through
 * defineProperties(). References between widgets are plain pointers that the setters and
 * notification() keep valid.
 */
#pragma once
// A small component family with a published property of every kind, for the streaming
// tests and the fuzz targets.

#include "toolkit/base/Collection.h"
#include "toolkit/base/Component.h"
#include "toolkit/base/Event.h"
#include "toolkit/base/FlagSet.h"
#include "toolkit/base/StringList.h"
#include "toolkit/base/ValueType.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tk::test {

// The order must match shapeNames in the source file, where names stand by position.
enum class Shape { Circle, Square, Triangle };

// styleNames lists its names in this same order; a new style needs an entry in both.
enum class FontStyle { Bold, Italic, Underline };
using FontStyles = FlagSet<FontStyle>;

class TestFont : public Persistent {
public:
    static const ClassInfo& staticClassInfo();
    // Gives the table of the object's real class when called through a base pointer. A subclass
    // without its own override would be described as its parent class.
    const ClassInfo& classInfo() const override { return staticClassInfo(); }

    std::string name() const { return m_name; }
    void setName(std::string name) { m_name = std::move(name); }
    int size() const { return m_size; }
    void setSize(int size) { m_size = size; }
    FontStyles style() const { return m_style; }
    void setStyle(FontStyles style) { m_style = style; }

private:
    std::string m_name { "Tahoma" };
    int m_size { 8 };
    FontStyles m_style;
};

class TestItem : public CollectionItem {
public:
    using CollectionItem::CollectionItem;
    static const ClassInfo& staticClassInfo();
    const ClassInfo& classInfo() const override { return staticClassInfo(); }

    std::string caption() const { return m_caption; }
    void setCaption(std::string caption) { m_caption = std::move(caption); }
    double weight() const { return m_weight; }
    void setWeight(double weight) { m_weight = weight; }

private:
    std::string m_caption;
    double m_weight { 0 };
};

class TestWidget : public Component {
public:
    explicit TestWidget(Component* owner);
    ~TestWidget() override;

    static const ClassInfo& staticClassInfo();
    const ClassInfo& classInfo() const override { return staticClassInfo(); }

    bool visible() const { return m_visible; }
    void setVisible(bool visible) { m_visible = visible; }
    int width() const { return m_width; }
    void setWidth(int width) { m_width = width; }
    std::int64_t big() const { return m_big; }
    void setBig(std::int64_t big) { m_big = big; }
    float ratio() const { return m_ratio; }
    void setRatio(float ratio) { m_ratio = ratio; }
    double scale() const { return m_scale; }
    void setScale(double scale) { m_scale = scale; }
    long double precise() const { return m_precise; }
    void setPrecise(long double precise) { m_precise = precise; }
    Currency price() const { return m_price; }
    void setPrice(Currency price) { m_price = price; }
    DateTime when() const { return m_when; }
    void setWhen(DateTime when) { m_when = when; }
    std::string caption() const { return m_caption; }
    void setCaption(std::string caption) { m_caption = std::move(caption); }
    Shape shape() const { return m_shape; }
    void setShape(Shape shape) { m_shape = shape; }
    // The widget owns the font, the items and the lines and hands out pointers for editing in
    // place, so callers must not delete them. There are no setters: each pointer stays the same
    // for the widget's whole life.
    TestFont* font() const { return &m_font; }
    Collection* items() const { return &m_items; }
    StringList* lines() const { return &m_lines; }
    TestWidget* buddy() const { return m_buddy; }
    // Null clears the link. The buddy is not owned, and the pointer goes back to null when the
    // buddy is removed.
    void setBuddy(TestWidget* buddy);
    const std::vector<unsigned char>& data() const { return m_data; }
    void setData(std::vector<unsigned char> data) { m_data = std::move(data); }
    const std::string& notes() const { return m_notes; }
    void setNotes(std::string notes) { m_notes = std::move(notes); }

    // Public because the class table refers to the member itself and not to accessors.
    NotifyEvent onClick;

    Component* parentComponent() const override { return m_parent; }
    void setParentComponent(Component* parent) override;
    void getChildren(const std::function<void(Component*)>& proc, Component* root) override;
    const std::vector<TestWidget*>& children() const { return m_children; }
    void notification(Component* component, Operation operation) override;
    void loaded() override;
    int loadedCount() const { return m_loadedCount; }
    void defineProperties(Filer& filer) override;

private:
    bool m_visible { true };
    int m_width { 0 };
    std::int64_t m_big { 0 };
    float m_ratio { 0 };
    double m_scale { 0 };
    long double m_precise { 0 };
    Currency m_price;
    DateTime m_when;
    std::string m_caption;
    Shape m_shape { Shape::Circle };
    // Mutable, like the two members after it, so that the const getters can return non-const
    // pointers.
    mutable TestFont m_font;
    mutable Collection m_items;
    mutable StringList m_lines;
    TestWidget* m_buddy { nullptr };
    std::vector<unsigned char> m_data;
    std::string m_notes;
    // Kept in step with the parent's m_children: a widget is in that list exactly while this
    // pointer names its parent.
    TestWidget* m_parent { nullptr };
    // Owned, as the destructor deletes these widgets. They stand in the order of attachment, which
    // is also the order getChildren() reports.
    std::vector<TestWidget*> m_children;
    // Goes up by one per call of loaded(), so a widget notified twice shows 2.
    int m_loadedCount { 0 };
};

// The root: it offers the handlers "WidgetClick" and "OtherClick".
class TestForm : public Component {
public:
    // With no owner by default, a form can live on the stack, as the form written by the resource
    // header test does.
    explicit TestForm(Component* owner = nullptr);
    static const ClassInfo& staticClassInfo();
    const ClassInfo& classInfo() const override { return staticClassInfo(); }

    int clicks() const { return m_clicks; }

private:
    int m_clicks { 0 };
};

// Registers the classes above once.
void registerTestClasses();

} // namespace tk::test
