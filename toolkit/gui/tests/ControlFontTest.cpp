/*
 * Tests how a control's font is loaded from a layout, written back and inherited from the form.
 * The character set tests build a small text layout around a single font line, load it into a form
 * and look at the label or at the error. The last test covers a label that follows its form's font
 * and is interrupted by an exception.
 */
#include "toolkit/base/Exception.h"
#include "toolkit/base/MemoryStream.h"
#include "toolkit/base/ObjectText.h"
#include "toolkit/gui/ControlFont.h"
#include "toolkit/gui/Form.h"
#include "toolkit/gui/Label.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace tk;

// A form whose label's font carries the given property line.
std::string layoutWithFontLine(const std::string& line)
{
    return "object CharsetForm: TForm\n"
           "  object Title: TLabel\n"
           "    " + line + "\n"
           "  end\n"
           "end\n";
}

// Loads the layout into the given form, which owns the label, so the reference is good only while
// that form lives. A missing label throws instead of returning null.
Label& loadTitle(Form& form, const std::string& line)
{
    MemoryStream stream(layoutWithFontLine(line));
    // The name turns up in read errors, which a test below looks for.
    stream.setName("charset layout");
    form.loadLayout(stream);
    auto* title = dynamic_cast<Label*>(form.findComponent("Title"));
    if (!title)
        throw Exception("the layout made no Title label");
    return *title;
}

// The match must end where the line does, so "Font.Charset = 100" is not found in "Font.Charset =
// 1000". Just the first occurrence is examined.
bool hasLine(const std::string& text, const std::string& line)
{
    const size_t at = text.find(line);
    if (at == std::string::npos)
        return false;
    const size_t end = at + line.size();
    return end == text.size() || text[end] == '\r' || text[end] == '\n';
}

TEST(ControlFont, CharsetLoadsIdentifiersAndNumbersAndWritesTheIdentifierWhenOneMatches)
{
    struct Case {
        std::string line;
        int charset;
        std::string written; // empty: the default, which is not written
    };
    // Identifiers load in either letter case and are written in capitals. The number 161 comes
    // back as its identifier, while 100 has none and stays a number.
    const Case cases[] = {
        { "Font.Charset = RUSSIAN_CHARSET", 204, "Font.Charset = RUSSIAN_CHARSET" },
        { "Font.Charset = ANSI_CHARSET", 0, "Font.Charset = ANSI_CHARSET" },
        { "Font.Charset = oem_charset", 255, "Font.Charset = OEM_CHARSET" },
        { "Font.Charset = MAC_CHARSET", 77, "Font.Charset = MAC_CHARSET" },
        { "Font.Charset = 161", 161, "Font.Charset = GREEK_CHARSET" },
        { "Font.Charset = 100", 100, "Font.Charset = 100" },
        { "Font.Charset = DEFAULT_CHARSET", 1, "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        Form form;
        Label& title = loadTitle(form, c.line);
        EXPECT_EQ(title.font().charset(), c.charset);

        const std::string text = componentToText(form);
        // The search is for the bare property name, so the default must not be written in any
        // form.
        if (c.written.empty())
            EXPECT_EQ(text.find("Font.Charset"), std::string::npos) << text;
        else
            EXPECT_TRUE(hasLine(text, c.written)) << text;

        // The written form (binary, then text) loads back to the same character set.
        Form reloaded;
        MemoryStream stream(text);
        reloaded.loadLayout(stream);
        auto* copy = dynamic_cast<Label*>(reloaded.findComponent("Title"));
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->font().charset(), c.charset);
    }
}

TEST(ControlFont, UnknownCharsetIdentifierOrOutOfRangeNumberFailsNamingTheProperty)
{
    // The numbers lie just outside the range of a byte, 0 to 255; clRed is an identifier, but one
    // for a colour.
    for (const std::string value : { "KLINGON_CHARSET", "256", "-1", "clRed" }) {
        SCOPED_TRACE(value);
        Form form;
        try {
            loadTitle(form, "Font.Charset = " + value);
            FAIL() << "the layout must not load";
        } catch (const ReadError& error) {
            const std::string message = error.what();
            // The message has to give the full path of the property, the offending value and the
            // name of the stream.
            EXPECT_NE(message.find("Title.Font.Charset"), std::string::npos) << message;
            EXPECT_NE(message.find(value), std::string::npos) << message;
            EXPECT_NE(message.find("charset layout"), std::string::npos) << message;
        }
    }
}

// A label follows its form's new font, and the size that gives it runs its OnResize, which
// fails: the font the program gives the label afterwards is the label's own, which the form's
// next font leaves alone and a layout keeps.
TEST(ControlFont, AFontSetAfterAFollowThatFailedIsTheControlsOwn)
{
    Form form;
    auto* label = new Label(&form);
    label->setParent(&form);
    // With automatic sizing a new font height changes the label's size, which is what sets off
    // onResize.
    label->setAutoSize(true);
    label->setCaption(L"Заголовок");
    bool failing = true;
    label->onResize = [&](Persistent*) {
        if (failing)
            throw Exception("resize failed");
    };
    // The exception leaves the label's handler, passes through the form's font change and arrives
    // here, cutting the follow short.
    EXPECT_THROW(form.font().setHeight(-30), Exception);
    failing = false;

    label->font().setName(L"Courier New");
    // Changing the label's own font must end the following even after that failure; otherwise
    // Arial would replace Courier New below.
    EXPECT_FALSE(label->parentFont());
    form.font().setName(L"Arial");
    EXPECT_EQ(label->font().name(), L"Courier New");
}

} // namespace
