/*
 * Describes the test classes to the streaming code and keeps the links between widgets consistent.
 * Each staticClassInfo() builds its property table on the first call and chains it to the base
 * class's table. Widgets are linked in two ways: a parent owns its children and deletes them,
 * whereas a buddy is only watched through free notifications.
 */
#include "TestComponents.h"

#include "toolkit/base/ClassInfo.h"
#include "toolkit/base/ClassRegistry.h"
#include "toolkit/base/Properties.h"
#include "toolkit/base/Stream.h"

#include <algorithm>

namespace tk::test {

namespace {

// The names follow the enumerator order in the header, so the 0 given as the default of Shape
// means shCircle.
const EnumNames shapeNames { "shCircle", "shSquare", "shTriangle" };
const EnumNames styleNames { "fsBold", "fsItalic", "fsUnderline" };

} // namespace

const ClassInfo& TestFont::staticClassInfo()
{
    // The defaults repeat the member initialisers of the class (Tahoma, 8, no styles), so change
    // both together.
    static const ClassInfo info("TTestFont", &Persistent::staticClassInfo(),
        {
            property<TestFont>("Name", &TestFont::name, &TestFont::setName).defaultValue(std::string("Tahoma")),
            property<TestFont>("Size", &TestFont::size, &TestFont::setSize).defaultValue(8),
            setProperty<TestFont>("Style", &TestFont::style, &TestFont::setStyle, styleNames).defaultValue(FontStyles {}),
        });
    return info;
}

const ClassInfo& TestItem::staticClassInfo()
{
    static const ClassInfo info("TTestItem", &CollectionItem::staticClassInfo(),
        {
            property<TestItem>("Caption", &TestItem::caption, &TestItem::setCaption),
            property<TestItem>("Weight", &TestItem::weight, &TestItem::setWeight),
        });
    return info;
}

TestWidget::TestWidget(Component* owner)
    : Component(owner)
    , m_items(Collection::factoryOf<TestItem>(), this)
{
}

// Each deleted child erases itself from this list in its own destructor, which is what makes the
// loop advance and end. The last step is that same removal seen from the child's side, so the
// parent keeps no pointer to a dead widget.
TestWidget::~TestWidget()
{
    // Children go with their parent, as controls do.
    while (!m_children.empty())
        delete m_children.back();
    if (m_parent)
        std::erase(m_parent->m_children, this);
}

const ClassInfo& TestWidget::staticClassInfo()
{
    static const ClassInfo info("TTestWidget", &Component::staticClassInfo(),
        {
            property<TestWidget>("Visible", &TestWidget::visible, &TestWidget::setVisible).defaultValue(true),
            property<TestWidget>("Width", &TestWidget::width, &TestWidget::setWidth),
            property<TestWidget>("Big", &TestWidget::big, &TestWidget::setBig).defaultValue(std::int64_t { 0 }),
            property<TestWidget>("Ratio", &TestWidget::ratio, &TestWidget::setRatio),
            property<TestWidget>("Scale", &TestWidget::scale, &TestWidget::setScale),
            property<TestWidget>("Precise", &TestWidget::precise, &TestWidget::setPrecise),
            property<TestWidget>("Price", &TestWidget::price, &TestWidget::setPrice),
            property<TestWidget>("When", &TestWidget::when, &TestWidget::setWhen),
            property<TestWidget>("Caption", &TestWidget::caption, &TestWidget::setCaption),
            enumProperty<TestWidget>("Shape", &TestWidget::shape, &TestWidget::setShape, shapeNames).defaultValue(0),
            objectProperty<TestWidget>("Font", &TestWidget::font),
            objectProperty<TestWidget>("Items", &TestWidget::items),
            objectProperty<TestWidget>("Lines", &TestWidget::lines),
            componentProperty<TestWidget>("Buddy", &TestWidget::buddy, &TestWidget::setBuddy),
            eventProperty<TestWidget>("OnClick", &TestWidget::onClick),
        },
        [](Component* owner) { return new TestWidget(owner); });
    return info;
}

void TestWidget::setBuddy(TestWidget* buddy)
{
    if (buddy == m_buddy)
        return;
    // Moves the watch from the old buddy to the new one, so that notification() hears when the
    // widget behind m_buddy goes away and can clear the pointer before it dangles.
    if (m_buddy)
        m_buddy->removeFreeNotification(this);
    m_buddy = buddy;
    if (m_buddy)
        m_buddy->freeNotification(this);
}

void TestWidget::notification(Component* component, Operation operation)
{
    Component::notification(component, operation);
    if (operation == Operation::Remove && component == m_buddy)
        m_buddy = nullptr;
}

void TestWidget::setParentComponent(Component* parent)
{
    if (m_parent)
        std::erase(m_parent->m_children, this);
    // A parent that is not a TestWidget, such as the form, becomes null here, so a widget placed
    // directly on the form reports no parent. Setting the same parent again moves the widget to
    // the end of its children.
    m_parent = dynamic_cast<TestWidget*>(parent);
    if (m_parent)
        m_parent->m_children.push_back(this);
}

void TestWidget::getChildren(const std::function<void(Component*)>& proc, Component*)
{
    // The callback must not add or remove children, as that would invalidate the iterators of this
    // loop.
    for (TestWidget* child : m_children)
        proc(child);
}

void TestWidget::loaded()
{
    Component::loaded();
    ++m_loadedCount;
}

void TestWidget::defineProperties(Filer& filer)
{
    Component::defineProperties(filer);
    // Data and Notes are absent from the class table and stream through these callbacks instead.
    // The last argument is false when there is nothing to store. The vector is resized before the
    // read because readBuffer() fills memory that must already exist.
    filer.defineBinaryProperty(
        "Data",
        [this](Stream& stream) {
            m_data.resize(static_cast<size_t>(stream.size()));
            stream.readBuffer(m_data.data(), m_data.size());
        },
        [this](Stream& stream) { stream.writeBuffer(m_data.data(), m_data.size()); }, !m_data.empty());
    filer.defineProperty(
        "Notes", [this](Reader& reader) { m_notes = reader.readString(); },
        [this](Writer& writer) { writer.writeString(m_notes); }, !m_notes.empty());
}

TestForm::TestForm(Component* owner)
    : Component(owner)
{
    // The different steps let clicks() tell the handlers apart: two calls of WidgetClick and one
    // of OtherClick make 102. Both lambdas hold a pointer to the form, so they must not be called
    // after it is gone.
    publishHandler("WidgetClick", NotifyEvent::Function([this](Persistent*) { ++m_clicks; }));
    publishHandler("OtherClick", NotifyEvent::Function([this](Persistent*) { m_clicks += 100; }));
}

const ClassInfo& TestForm::staticClassInfo()
{
    static const ClassInfo info("TTestForm", &Component::staticClassInfo(), {},
        [](Component* owner) { return new TestForm(owner); });
    return info;
}

void registerTestClasses()
{
    // TestFont and TestItem are left out: a widget holds its font itself and gives its collection
    // the factory for items.
    registerClasses({ &TestForm::staticClassInfo(), &TestWidget::staticClassInfo() });
}

} // namespace tk::test
