#include "TestSkin.h"

#include "skin/graphics/SkinData.h"
#include "skin/graphics/SkinMessages.h"
#include "toolkit/base/Exception.h"
#include "toolkit/gui/Form.h"
#include "toolkit/gui/Messages.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace skin {
namespace {

// A skin message as a form heard it.
struct Heard {
    std::string form;
    unsigned message;
    bool operator==(const Heard&) const = default;
    friend void PrintTo(const Heard& heard, std::ostream* out) { *out << heard.form << ':' << std::hex << heard.message; }
};

// A form that notes every skin message of the expected store.
class ListeningForm : public tk::Form {
public:
    ListeningForm(std::string name, std::vector<Heard>& log, const SkinData*& store)
        : m_name(std::move(name)), m_log(log), m_store(store)
    {
    }

protected:
    void wndProc(tk::Message& message) override
    {
        if (message.msg >= msg::BeforeChangeSkinData && message.msg <= msg::AfterChangeSkinData) {
            EXPECT_EQ(message.wParam, reinterpret_cast<WPARAM>(m_store));
            EXPECT_EQ(message.lParam, static_cast<LPARAM>(msg::StoreBroadcastTag));
            m_log.push_back({ m_name, message.msg });
        }
        tk::Form::wndProc(message);
    }

private:
    std::string m_name;
    std::vector<Heard>& m_log;
    const SkinData*& m_store;
};

// A layered border window of a skinned form, which broadcasts pass by.
class LayerWindowForm : public ListeningForm {
public:
    using ListeningForm::ListeningForm;

protected:
    void createParams(tk::CreateParams& params) override
    {
        ListeningForm::createParams(params);
        params.className = L"TbsFormLayerWindow";
    }
};

struct Forms {
    std::vector<Heard> log;
    const SkinData* store = nullptr;
    ListeningForm first { "first", log, store };
    LayerWindowForm layer { "layer", log, store };
    ListeningForm second { "second", log, store };
};

// Each message in turn to the forms in the order given: the first message goes out while the
// old skin is in the store, the two others once the new one is.
std::vector<Heard> inTurn(const std::vector<std::string>& before, const std::vector<std::string>& after)
{
    std::vector<Heard> heard;
    for (unsigned message : { msg::BeforeChangeSkinData, msg::ChangeSkinData, msg::AfterChangeSkinData })
        for (const std::string& form : message == msg::BeforeChangeSkinData ? before : after)
            heard.push_back({ form, message });
    return heard;
}

std::vector<Heard> inTurn(const std::vector<std::string>& order)
{
    return inTurn(order, order);
}

void makeSkin(tk::MemIniFile& ini, skintest::MemorySkinFiles& files, int layerPictureIndex)
{
    skintest::makeTestSkin(ini, files);
    ini.writeInteger("LAYERFRAME", "pictureindex", layerPictureIndex);
}

TEST(SkinDataWindowsTest, FormsHearInCreationOrderAndLayerWindowsNothing)
{
    Forms forms;
    SkinData store;
    forms.store = &store;
    tk::MemIniFile ini;
    skintest::MemorySkinFiles files;
    makeSkin(ini, files, -1);
    ASSERT_TRUE(store.loadFromIni(ini, "", files));
    EXPECT_EQ(forms.log, inTurn({ "first", "second" }));
}

TEST(SkinDataWindowsTest, WithALayeredFrameTheLastCreatedHearsFirst)
{
    Forms forms;
    SkinData store;
    forms.store = &store;
    tk::MemIniFile ini;
    skintest::MemorySkinFiles files;
    makeSkin(ini, files, 0);
    ASSERT_TRUE(store.loadFromIni(ini, "", files));
    EXPECT_EQ(forms.log, inTurn({ "first", "second" }, { "second", "first" }));

    // Without layered borders the frame does not turn the order round.
    forms.log.clear();
    store.setShowLayeredBorders(false);
    store.clearSkin();
    EXPECT_EQ(forms.log, inTurn({ "first", "second" }));
}

TEST(SkinDataWindowsTest, TheOwnerFormWithoutLayeredBordersHearsFirstAndOnce)
{
    Forms forms;
    // The form owns the store and frees it.
    auto* store = new SkinData(&forms.second);
    forms.store = store;
    store->setShowLayeredBorders(false);
    tk::MemIniFile ini;
    skintest::MemorySkinFiles files;
    makeSkin(ini, files, 0);
    ASSERT_TRUE(store->loadFromIni(ini, "", files));
    EXPECT_EQ(forms.log, inTurn({ "second", "first" }));

    // With layered borders the owner hears in its turn.
    forms.log.clear();
    store->setShowLayeredBorders(true);
    makeSkin(ini, files, -1);
    ASSERT_TRUE(store->loadFromIni(ini, "", files));
    EXPECT_EQ(forms.log, inTurn({ "second", "first" }, { "first", "second" }));
}

TEST(SkinDataWindowsTest, AFailingLoadStillTellsEveryFormBeforeTheErrorGoesOn)
{
    Forms forms;
    auto* store = new SkinData(&forms.first);
    forms.store = store;
    store->setShowLayeredBorders(false);
    tk::MemIniFile ini;
    skintest::MemorySkinFiles files;
    makeSkin(ini, files, -1);
    files.files.erase(skintest::testSkinPictureNames[1]);
    bool emptyAfterAll = false;
    try {
        store->loadFromIni(ini, "", files);
        ADD_FAILURE() << "the load did not raise";
    } catch (const tk::Exception&) {
        // The forms have heard the whole protocol by the time the error arrives.
        emptyAfterAll = store->empty() && !store->changeSkinDataProcess();
        EXPECT_EQ(forms.log, inTurn({ "first", "second" }));
    }
    EXPECT_TRUE(emptyAfterAll);
}

} // namespace
} // namespace skin
