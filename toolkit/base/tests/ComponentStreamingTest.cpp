/*
 * Checks that component trees survive the trip through the binary and text stream forms, and that
 * bad input ends in a toolkit exception. makeTree builds a form with widely varied values,
 * binaryOf stores a tree, and expectSameTree compares two trees by value and by name. readError
 * turns a failed text read into its message, so that error cases can be listed as a table. The
 * later tests cut, damage or overload the input and watch which exceptions come out.
 */
#include "TestComponents.h"

#include "toolkit/base/Exception.h"
#include "toolkit/base/MemoryStream.h"
#include "toolkit/base/ObjectText.h"
#include "toolkit/base/Reader.h"
#include "toolkit/base/Writer.h"

#include <gtest/gtest.h>

#include <memory>

using namespace tk;
using namespace tk::test;

namespace {

class ComponentStreaming : public ::testing::Test {
protected:
    // Streams hold class names, so the classes must be registered before a reader can create
    // objects from them. This runs before each test, which means registering again has to be
    // harmless.
    void SetUp() override { registerTestClasses(); }
};

// A form with a widget that sets every kind of property away from its default, a child
// widget (parent: the first) and a plain widget that keeps every default.
std::unique_ptr<TestForm> makeTree()
{
    // The widgets are created with the form as owner, which deletes them, so the raw pointers
    // below need no cleanup.
    auto form = std::make_unique<TestForm>();
    form->setName("Form1");
    auto* main = new TestWidget(form.get());
    main->setName("Main");
    main->setVisible(false);
    // By the ranges in writeInteger, -70000 is below the 16-bit minimum of -32768 and needs Int32,
    // while 2 to the 40th needs Int64.
    main->setWidth(-70000);
    main->setBig(std::int64_t { 1 } << 40);
    // None of these three fractions has a finite binary form. They are later compared for exact
    // equality, so the text form must carry enough digits to restore each precision bit for bit.
    main->setRatio(0.1f);
    main->setScale(1.0 / 3.0);
    main->setPrecise(2.0L / 3.0L);
    // The scaled value stands for -12345.6789, which uses all four decimals and a sign.
    main->setPrice(Currency { -123456789 });
    // The fraction .75 is 18:00, so both the day and the time have to survive.
    main->setWhen(DateTime { 45000.75 });
    // ASCII, Cyrillic, a quote, a line break and a long tail that needs continuation lines.
    main->setCaption("Mount '\xD0\x90' loads\r\n" + std::string(150, 'x'));
    main->setShape(Shape::Triangle);
    // Font is a nested object, so its properties travel under dotted names. This name mixes one
    // Cyrillic letter with ASCII: 6 bytes in UTF-8 against 10 in UTF-16.
    main->font()->setName("\xD0\x90rial");
    main->font()->setSize(12);
    main->font()->setStyle({ FontStyle::Bold, FontStyle::Underline });
    for (const char* caption : { "first", "second" }) {
        auto* item = static_cast<TestItem*>(main->items()->add());
        item->setCaption(caption);
        // The first item gets 1.5 and the second -2.25, so swapped items would show up in the
        // comparison.
        item->setWeight(caption[0] == 'f' ? 1.5 : -2.25);
    }
    // The list holds three strings: one plain, one with a space and one that is not ASCII.
    main->lines()->setCommaText("one,\"two words\",\xD0\xA2\xD1\x80\xD0\xB8");
    main->setData({ 0, 1, 2, 0xFE, 0xFF });
    main->setNotes("note");
    // The handler's name is what the comparison looks at. The function bound here does nothing, so
    // a click counted after reading must come from the handler found on the new form.
    main->onClick.bind("WidgetClick", [](Persistent*) {});

    auto* child = new TestWidget(form.get());
    child->setName("Child");
    // The form owns Child, but its parent is Main. Owner and parent differ here, which tests that
    // nesting follows the parent.
    child->setParentComponent(main);
    child->setWidth(5);
    child->setBuddy(main);

    auto* plain = new TestWidget(form.get());
    plain->setName("Plain");
    // This reference points from a top-level widget to one nested under another.
    plain->setBuddy(child);
    return form;
}

// Compares two widgets and, recursively, their children. Handlers and buddies are compared by
// name, because the objects themselves differ between the trees; a missing buddy counts as an
// empty name. The ASSERT checks on the counts leave the function before a loop could index past
// the shorter side.
void expectSameWidget(const TestWidget& a, const TestWidget& b)
{
    EXPECT_EQ(a.name(), b.name());
    EXPECT_EQ(a.visible(), b.visible());
    EXPECT_EQ(a.width(), b.width());
    EXPECT_EQ(a.big(), b.big());
    EXPECT_EQ(a.ratio(), b.ratio());
    EXPECT_EQ(a.scale(), b.scale());
    EXPECT_EQ(a.precise(), b.precise());
    EXPECT_EQ(a.price(), b.price());
    EXPECT_EQ(a.when(), b.when());
    EXPECT_EQ(a.caption(), b.caption());
    EXPECT_EQ(a.shape(), b.shape());
    EXPECT_EQ(a.font()->name(), b.font()->name());
    EXPECT_EQ(a.font()->size(), b.font()->size());
    EXPECT_EQ(a.font()->style(), b.font()->style());
    ASSERT_EQ(a.items()->count(), b.items()->count());
    for (int i = 0; i < a.items()->count(); ++i) {
        EXPECT_EQ(a.items()->itemAs<TestItem>(i)->caption(), b.items()->itemAs<TestItem>(i)->caption());
        EXPECT_EQ(a.items()->itemAs<TestItem>(i)->weight(), b.items()->itemAs<TestItem>(i)->weight());
    }
    EXPECT_TRUE(a.lines()->equals(*b.lines()));
    EXPECT_EQ(a.data(), b.data());
    EXPECT_EQ(a.notes(), b.notes());
    EXPECT_EQ(a.onClick.handlerName(), b.onClick.handlerName());
    EXPECT_EQ(a.buddy() ? a.buddy()->name() : "", b.buddy() ? b.buddy()->name() : "");
    ASSERT_EQ(a.children().size(), b.children().size());
    for (size_t i = 0; i < a.children().size(); ++i)
        expectSameWidget(*a.children()[i], *b.children()[i]);
}

// Pairs the owned components by index, so both trees must list them in the same order. Widgets
// with a parent are skipped here because expectSameWidget reaches them through that parent.
void expectSameTree(const TestForm& a, const TestForm& b)
{
    EXPECT_EQ(a.name(), b.name());
    ASSERT_EQ(a.componentCount(), b.componentCount());
    for (int i = 0; i < a.componentCount(); ++i) {
        const auto* left = dynamic_cast<const TestWidget*>(a.component(i));
        const auto* right = dynamic_cast<const TestWidget*>(b.component(i));
        ASSERT_TRUE(left && right);
        if (!left->parentComponent())
            expectSameWidget(*left, *right);
    }
}

std::string binaryOf(Component& root)
{
    MemoryStream binary;
    Writer(binary).writeRootComponent(root);
    return binary.dataString();
}

// Returns the message of the toolkit exception, or a fixed text when reading succeeds, so an
// unexpected success shows up as a mismatch. Each call reads into a new form, which keeps names
// from one case from clashing with the next.
std::string readError(const std::string& text)
{
    try {
        TestForm form;
        componentFromText(text, &form);
    } catch (const Exception& e) {
        return e.what();
    }
    return "no error";
}

} // namespace

TEST_F(ComponentStreaming, BinaryToTextToBinaryToFreshTreeKeepsEverything)
{
    const auto original = makeTree();
    MemoryStream binary(binaryOf(*original));
    MemoryStream text;
    objectBinaryToText(binary, text);
    // Writing leaves the position at the end, so each stream is set back to the start before it is
    // read.
    text.setPosition(0);
    MemoryStream binaryAgain;
    objectTextToBinary(text, binaryAgain);
    binaryAgain.setPosition(0);

    TestForm fresh;
    Reader(binaryAgain).readRootComponent(&fresh);
    expectSameTree(*original, fresh);

    auto* main = dynamic_cast<TestWidget*>(fresh.findComponent("Main"));
    auto* child = dynamic_cast<TestWidget*>(fresh.findComponent("Child"));
    ASSERT_TRUE(main && child);
    // The references must lead to objects of the new tree. Comparing names alone would not notice
    // a pointer to the wrong object.
    EXPECT_EQ(child->parentComponent(), main);
    EXPECT_EQ(child->buddy(), main);
    // The widget must be told once that loading is over, and must no longer be in the Loading
    // state.
    EXPECT_EQ(main->loadedCount(), 1);
    EXPECT_FALSE(main->hasState(ComponentState::Loading));
    // Firing the event shows that the stored name was bound to the form's own handler, which
    // counts the click.
    main->onClick(main);
    EXPECT_EQ(fresh.clicks(), 1);

    // Text and binary each come back byte for byte through the other form.
    MemoryStream textAgain;
    binaryAgain.setPosition(0);
    objectBinaryToText(binaryAgain, textAgain);
    EXPECT_EQ(textAgain.dataString(), text.dataString());
}

TEST_F(ComponentStreaming, TextFormLooksAsStored)
{
    TestForm form;
    form.setName("Form1");
    auto* widget = new TestWidget(&form);
    widget->setName("W");
    widget->setCaption("\xD0\x90'b");
    widget->setRatio(0.5f);
    widget->setPrice(Currency { 15000 });
    widget->font()->setStyle({ FontStyle::Bold, FontStyle::Italic });
    widget->lines()->add("x");
    widget->setData({ 0xAB });
    const std::string text = componentToText(form);
    // The price is 15000 / 10000 = 1.5 with the suffix c, and s marks a single. The caption's
    // first letter is U+0410, decimal 1040, followed by a quoted part in which the quote is
    // doubled. Width appears although it was never set here, so a new widget's width of 0 does not
    // count as its default.
    EXPECT_EQ(text,
        "object Form1: TTestForm\r\n"
        "  object W: TTestWidget\r\n"
        "    Width = 0\r\n"
        "    Ratio = 0.5s\r\n"
        "    Price = 1.5c\r\n"
        "    Caption = #1040'''b'\r\n"
        "    Font.Style = [fsBold, fsItalic]\r\n"
        "    Lines.Strings = (\r\n"
        "      'x')\r\n"
        "    Data = {\r\n"
        "      AB}\r\n"
        "  end\r\n"
        "end\r\n");
    // Default values are not stored, so reading the text gives the same widget.
    TestForm copy;
    componentFromText(text, &copy);
    EXPECT_EQ(componentToText(copy), text);
}

TEST_F(ComponentStreaming, ReadsANewRootOfTheStoredClassFromEitherForm)
{
    // With a null root the reader creates an object of the class named in the stream. The caller
    // owns the result, hence the unique_ptr.
    std::unique_ptr<Component> root(componentFromText("object F: TTestForm\r\n  Tag = 7\r\nend", nullptr));
    ASSERT_TRUE(dynamic_cast<TestForm*>(root.get()));
    EXPECT_EQ(root->name(), "F");
    EXPECT_EQ(root->tag(), 7);

    MemoryStream binary(binaryOf(*root));
    std::unique_ptr<Component> copy(readComponentStream(binary, nullptr));
    ASSERT_TRUE(dynamic_cast<TestForm*>(copy.get()));
    EXPECT_EQ(copy->tag(), 7);
}

TEST_F(ComponentStreaming, AReferenceToAComponentWithoutNameIsStoredAsNone)
{
    TestForm form;
    form.setName("Form1");
    auto* main = new TestWidget(&form);
    main->setName("Main");
    // This widget has no owner and no name. It lives until the end of the test, so the reference
    // is still valid during both writes.
    TestWidget unnamed(nullptr);
    main->setBuddy(&unnamed);
    // No name could find the buddy again: the stored forms stay readable.
    std::unique_ptr<Component> fromText(componentFromText(componentToText(form), nullptr));
    auto* readMain = dynamic_cast<TestWidget*>(fromText->findComponent("Main"));
    ASSERT_NE(readMain, nullptr);
    EXPECT_EQ(readMain->buddy(), nullptr);
    MemoryStream binary(binaryOf(form));
    std::unique_ptr<Component> fromBinary(readComponentStream(binary, nullptr));
    EXPECT_EQ(dynamic_cast<TestWidget&>(*fromBinary->findComponent("Main")).buddy(), nullptr);
}

TEST_F(ComponentStreaming, BadTextGivesClearErrors)
{
    // The message is compared in full. Syntax errors begin with the line, counted from 1; errors
    // from setting a value name the component and property instead, as in W.Shape.
    struct Case {
        std::string text;
        std::string message;
    };
    const Case cases[] = {
        { "object A: TTestForm\r\n  object B: TNoSuchClass\r\n  end\r\nend", "Class TNoSuchClass not found" },
        { "objekt A: TTestForm end", "Line 1: 'object' expected" },
        { "object A: TTestForm\r\n  Tag = )\r\nend", "Line 2: Invalid value at ')'" },
        { "object A: TTestForm\r\n  Tag = ", "Line 2: Value expected" },
        { "object A: TTestForm\r\n  Tag 5\r\nend", "Line 2: '=' expected" },
        { "object A: TTestForm\r\n  Caption = 'open\r\nend", "Line 2: Unterminated string" },
        { "object A: TTestForm\r\n  Data = {ABC}\r\nend", "Line 2: Invalid binary value" },
        { "object A: TTestForm\r\n  Tag = 12abc\r\nend", "Line 2: Invalid number 12a" },
        { "object A: TTestForm\r\n  Tag = 1\r\n", "Line 3: Property name expected" },
        { "object A: TTestForm\r\nend\r\nend", "Line 3: Text after the final 'end'" },
        { "object A: TTestForm\r\n  Nope = 1\r\nend", "Error reading A.Nope: Property Nope does not exist" },
        { "object A: TTestForm\r\n  object W: TTestWidget\r\n    Shape = shHexagon\r\n  end\r\nend",
            "Error reading W.Shape: Invalid property value shHexagon" },
        { "object A: TTestForm\r\n  object W: TTestWidget\r\n    Width = 'wide'\r\n  end\r\nend",
            "Error reading W.Width: Invalid property value" },
        { "object A: TTestForm\r\n  object W: TTestWidget\r\n    OnClick = Missing\r\n  end\r\nend",
            "Error reading W.OnClick: Event handler Missing not found" },
        { "object A: TTestForm\r\n  object W: TTestWidget\r\n    Font = 3\r\n  end\r\nend",
            "Error reading W.Font: Invalid property value" },
        { "object A: TTestForm\r\n  object W: TTestWidget\r\n  end\r\n  object W: TTestWidget\r\n  end\r\nend",
            "Error reading W: A component named W already exists" },
    };
    // The input is printed on failure, as it is the only thing that tells the cases apart.
    for (const auto& test : cases)
        EXPECT_EQ(readError(test.text), test.message) << test.text;
}

TEST_F(ComponentStreaming, TruncatedOrDamagedBinaryThrowsAtEveryByte)
{
    const auto original = makeTree();
    const std::string bytes = binaryOf(*original);
    // Every proper prefix must fail, from the empty stream to the one that lacks only the last
    // byte. The full length is left out because it is valid.
    for (size_t length = 0; length < bytes.size(); ++length) {
        MemoryStream truncated(std::string_view(bytes).substr(0, length));
        // A ReadError must contain the stream's name, so a user can tell which input was bad.
        truncated.setName("layout.bin");
        TestForm form;
        try {
            Reader(truncated).readRootComponent(&form);
            ADD_FAILURE() << "no error at length " << length;
        } catch (const ReadError& e) {
            // ReadError is caught before the more general Exception, or its message would never be
            // checked. Other toolkit exceptions are accepted as they are.
            EXPECT_NE(std::string(e.what()).find("(layout.bin)"), std::string::npos) << e.what();
        } catch (const Exception&) {
        }
    }
    // Starts after the four signature bytes and replaces every seventh byte, one per round. A
    // changed byte may still give a readable stream, so success is allowed; an exception from
    // outside the toolkit would fail the test.
    for (size_t position = 4; position < bytes.size(); position += 7) {
        std::string damaged = bytes;
        damaged[position] = static_cast<char>(0xEE);
        MemoryStream stream(damaged);
        TestForm form;
        try {
            Reader(stream).readRootComponent(&form);
        } catch (const Exception&) {
        }
    }
}

TEST_F(ComponentStreaming, HostileNestingAndLengthsAreRefused)
{
    // Each parenthesis opens another list, so the parser must refuse by depth before the recursion
    // uses up the stack.
    std::string deep = "object A: TTestForm\r\n  Tag = " + std::string(100000, '(') + "\r\nend";
    EXPECT_NE(readError(deep).find("Nesting too deep"), std::string::npos);

    // A string that claims 4 GB in a tiny stream.
    std::string bytes = "TPF0\x09TTestForm\x01" "A\x07" "Caption\x0C\xFF\xFF\xFF\xFF" "abc";
    // The bytes above spell length-prefixed names, then 0x0C, the LString type, with a length of
    // 4294967295 before three bytes of text. Some literals are split because a letter such as A or
    // C would otherwise be read as part of the hex escape.
    MemoryStream stream(bytes);
    TestForm form;
    EXPECT_THROW(Reader(stream).readRootComponent(&form), ReadError);

    // Byte 1 is the List type, so this value opens 100000 lists inside each other, this time
    // against the binary-to-text conversion.
    std::string nested = "TPF0\x09TTestForm\x01" "A\x03Tag" + std::string(100000, '\x01');
    MemoryStream nestedStream(nested);
    MemoryStream text;
    EXPECT_THROW(objectBinaryToText(nestedStream, text), ReadError);
}
