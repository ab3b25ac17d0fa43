/*
 * Turns a skin's object descriptions into frame objects and gives their buttons hint texts.
 * createSkinObject chooses the class by the description's dynamic type; updateObjectHints then
 * runs over the finished objects and picks each hint by the button's command. Texts come from the
 * string resources, with built-in English words as the fallback.
 */
#include "skin/forms/objects/FrameObjects.h"

#include "skin/data/ObjectData.h"
#include "skin/data/ResourceStrings.h"
#include "skin/forms/objects/AnimateObject.h"
#include "skin/forms/objects/CaptionButton.h"
#include "skin/forms/objects/CaptionObject.h"

#include <string_view>

namespace skin {

namespace {

struct HintText {
    std::string_view key;
    std::string_view english;
};

// Both views point to string literals, so the result may be kept. Default gives two empty views,
// and updateObjectHints handles that command before asking.
HintText hintText(StdCommand command)
{
    switch (command) {
    case StdCommand::Close:
        return { "CLOSEBUTTON_HINT", "Close" };
    case StdCommand::Maximize:
        return { "MAXBUTTON_HINT", "Maximize" };
    case StdCommand::Minimize:
        return { "MINBUTTON_HINT", "Minimize" };
    case StdCommand::SysMenu:
        return { "MENUBUTTON_HINT", "System menu" };
    case StdCommand::RollUp:
        return { "ROLLUPBUTTON_HINT", "Roll Up" };
    case StdCommand::MinimizeToTray:
        return { "TRAYBUTTON_HINT", "Minimize to Tray" };
    case StdCommand::Default:
        break;
    }
    return {};
}

std::string text(const ResourceStrings* strings, HintText hint)
{
    // An empty resource text counts as missing, as do absent resources.
    std::string found = strings ? strings->resStr(hint.key) : std::string();
    return found.empty() ? std::string(hint.english) : found;
}

} // namespace

std::unique_ptr<SkinObject> createSkinObject(ObjectHost& host, const ObjectData* data)
{
    if (!data)
        return nullptr;
    // Tested before the plain button, so a description that is both becomes a CaptionButton.
    if (const auto* button = dynamic_cast<const StdButtonObjectData*>(data)) {
        // The main menu bar's buttons are the bar's own.
        if (dynamic_cast<const MainMenuBarButtonObjectData*>(data))
            return nullptr;
        return std::make_unique<CaptionButton>(host, *button);
    }
    if (dynamic_cast<const ButtonObjectData*>(data))
        return std::make_unique<SkinButtonObject>(host, data);
    if (const auto* caption = dynamic_cast<const CaptionObjectData*>(data))
        return std::make_unique<CaptionObject>(host, *caption);
    if (const auto* animation = dynamic_cast<const AnimateObjectData*>(data))
        return std::make_unique<AnimateObject>(host, *animation);
    if (dynamic_cast<const UserObjectData*>(data))
        return std::make_unique<UserObject>(host, data);
    return nullptr;
}

void updateObjectHints(const std::vector<SkinObject*>& objects, const ResourceStrings* strings)
{
    const std::string restore = text(strings, { "RESTORE_HINT", "Restore" });
    // The own hint is handed back unchanged for Default, which lets setHints be called alike for
    // both kinds of button.
    const auto hintOf = [&](StdCommand command, const std::string& own) {
        return command == StdCommand::Default ? own : text(strings, hintText(command));
    };
    // Objects of other classes, and null entries, fail both casts and are passed over.
    for (SkinObject* object : objects) {
        if (auto* button = dynamic_cast<CaptionButton*>(object))
            button->setHints(hintOf(button->command(), button->hint()), restore);
        else if (auto* animation = dynamic_cast<AnimateObject*>(object))
            animation->setHints(hintOf(animation->command(), animation->hint()), restore);
    }
}

} // namespace skin
