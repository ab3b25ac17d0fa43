#pragma once
// The skin data store: one loaded skin in memory (its pictures, the geometry of the skinned
// form frame, three window descriptions, the skin colours and the object and control
// descriptions) that skinned elements look their sections up in by name. Every load and
// clear tells the application's forms before, during and after the change (SkinMessages.h).
// A skin is an ini file with its pictures as BMP files beside it (SkinFiles).

#include "skin/data/ControlData.h"
#include "skin/data/IniValues.h"
#include "skin/data/ObjectData.h"
#include "skin/graphics/Bitmap.h"
#include "toolkit/base/Component.h"
#include "toolkit/base/Event.h"
#include "toolkit/base/FlagSet.h"
#include "toolkit/base/IniFile.h"
#include "toolkit/base/Rect.h"
#include "toolkit/graphics/SystemColorSource.h"

#include <functional>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <vector>

namespace tk {
class Bitmap;
class StringList;
}

namespace skin {

class CompressedSkinList;
class CompressedStoredSkin;
class ResourceStrings;
struct SkinBlobContent;

// The groups of system colours a store can serve: the highlight and highlight-text colours,
// the window and window-text colours.
enum class SystemColorHook { HighLight, Window };
using SystemColorHooks = tk::FlagSet<SystemColorHook>;

// Reads and writes the pictures of a skin; the paths are the folder of the ini file followed
// by a picture's name. The default works on files; tests and the fuzz target use memory.
class SkinFiles {
public:
    virtual ~SkinFiles() = default;
    // Throws the toolkit's file or bitmap error when the picture cannot be read.
    virtual void readPicture(const std::string& path, tk::Bitmap& bitmap) const;
    virtual void writePicture(const std::string& path, const tk::Bitmap& bitmap);
};

// The geometry of the skinned form frame (section FORMINFO).
struct FormFrame {
    tk::Point leftTopPoint {};
    tk::Point rightTopPoint {};
    tk::Point leftBottomPoint {};
    tk::Point rightBottomPoint {};
    tk::Rect clientRect {};
    int bgPictureIndex = -1;
    int mdiBgPictureIndex = -1;
    bool leftStretch = false;
    bool rightStretch = false;
    bool topStretch = false;
    bool bottomStretch = false;
    bool stretchEffect = false;
    StretchType stretchType = StretchType::Full;
    bool mdiBgStretchEffect = false;
    StretchType mdiBgStretchType = StretchType::Full;
    tk::Rect maskRectArea {};
    tk::Point hitTestLeftTopPoint {};
    tk::Point hitTestRightTopPoint {};
    tk::Point hitTestLeftBottomPoint {};
    tk::Point hitTestRightBottomPoint {};
    tk::Rect buttonsRect {};
    tk::Rect captionRect {};
    int buttonsOffset = 0;
    bool buttonsInLeft = false;
    bool mainMenuPopupUp = false;
    int borderWidth = 0;
    int formMinWidth = 0;
    int formMinHeight = 0;
    bool mdiTabsTransparent = false;
    bool mainMenuBarTransparent = false;
    bool autoRenderingInactiveImage = false;
    InactiveEffect inactiveEffect = InactiveEffect::Brightness;
    bool operator==(const FormFrame&) const = default;
};

// The identification of a skin (section VERSION).
struct SkinVersion {
    std::string skinName;
    std::string skinAuthor;
    std::string authorEmail;
    std::string authorUrl;
    std::string skinComments;
    bool operator==(const SkinVersion&) const = default;
};

// While it serves the system colours (changeSystemColors), a loaded store answers the window
// and highlight colours of its chosen groups with its skin colours, through the toolkit's
// system colour source; an empty store answers none.
class SkinData : public tk::Component, private tk::SystemColorSource {
public:
    explicit SkinData(tk::Component* owner = nullptr);
    ~SkinData() override;
    // Deleting a store tells the forms while it is whole, then destroys and frees it. What they
    // run may delete the store again: that deletion is left to the one under way.
    void operator delete(SkinData* store, std::destroying_delete_t);

    static const tk::ClassInfo& staticClassInfo();
    const tk::ClassInfo& classInfo() const override { return staticClassInfo(); }

    // Whether the ini holds the five sections every skin has.
    static bool isSkinIni(const tk::MemIniFile& ini);

    // Reads the skin ini file and its pictures. A file that is not a skin changes nothing,
    // sends nothing and gives false. A load that fails part-way leaves the store empty,
    // finishes the change messages and then raises the error again.
    bool loadFromFile(const std::string& fileName);
    // The same from an ini in memory whose pictures lie in folder (ending in a separator or
    // empty), read through files.
    bool loadFromIni(const tk::MemIniFile& ini, const std::string& folder, const SkinFiles& files);
    // Writes the ini file, keeping the sections of an existing file that the store does not write.
    void saveToFile(const std::string& fileName);
    // The ini file and the pictures beside it, each under the file-name part of its name made
    // unique in the folder (pictures with the same pixels share a file), and the ini naming
    // exactly those files; nothing is written outside the ini's folder.
    void storeToDisk(const std::string& fileName);
    void storeToDisk(const std::string& fileName, SkinFiles& files);
    void writeSkinToIni(tk::MemIniFile& ini);

    // Drops the skin and tells the forms (before, change and after, even when already empty).
    void clearSkin();
    // Drops the skin without telling anyone.
    void clearAll();
    // Drops the descriptions and numbered pictures and resets the windows and colours.
    void clearObjects();

    // The index of the first description named exactly idName, or -1.
    int controlIndex(std::string_view idName) const;
    int objectIndex(std::string_view idName) const;
    ControlData* control(std::string_view idName) const;
    ObjectData* object(std::string_view idName) const;

    // Appends the picture of fileName under the file-name part of it.
    void addBitmap(const std::string& fileName, const SkinFiles& files = SkinFiles());
    void deleteBitmap(int index);

    // Loads the skin a stored skin holds (nothing for an empty one). A blob of a later format
    // leaves the store cleared; damaged data leaves it cleared and raises the error again.
    // Either way the forms hear the whole change.
    void loadCompressedStoredSkin(const CompressedStoredSkin& storedSkin);
    // A compressed skin file; one of a later format or without a skin leaves the store as it is.
    void loadFromCompressedFile(const std::string& fileName);
    void saveToCompressedFile(const std::string& fileName);

    // Gives the text fonts of the loaded skin the face name and adds correction to their
    // heights; the caller re-skins its forms.
    void globalChangeFont(const std::string& fontName, int heightCorrection);

    // Sends message to the forms with the store as wParam (nothing in builder mode).
    void sendSkinDataMessage(unsigned message);
    // Replaces the broadcast to the application's forms, for instance by a recorder.
    void setMessageSink(std::function<void(unsigned message)> sink) { m_messageSink = std::move(sink); }
    // Fired after a skin is loaded, with the store as sender.
    tk::NotifyEvent onLoadData;

    bool empty() const { return m_empty; }
    // Counts the times the descriptions and numbered pictures were dropped or renumbered, or a
    // skin was read:
    // a window that keeps pointers into them while it shows sees its skin changed by the
    // count, and looks the skin up again.
    int changeCount() const { return m_changeCount; }
    bool changeSkinDataProcess() const { return m_changeSkinDataProcess; }
    bool builderMode() const { return m_builderMode; }
    void setBuilderMode(bool builderMode) { m_builderMode = builderMode; }

    // The published settings. The setters of the three that forms follow tell the forms of a
    // change, unless the store is designed or read from a layout.
    bool skinnableForm() const { return m_skinnableForm; }
    void setSkinnableForm(bool value);
    bool showLayeredBorders() const { return m_showLayeredBorders; }
    void setShowLayeredBorders(bool value);
    bool aeroBlurEnabled() const { return m_aeroBlurEnabled; }
    void setAeroBlurEnabled(bool value);
    bool enableSkinEffects() const { return m_enableSkinEffects; }
    void setEnableSkinEffects(bool value) { m_enableSkinEffects = value; }
    bool showButtonGlowFrames() const { return m_showButtonGlowFrames; }
    void setShowButtonGlowFrames(bool value) { m_showButtonGlowFrames = value; }
    bool showCaptionButtonGlowFrames() const { return m_showCaptionButtonGlowFrames; }
    void setShowCaptionButtonGlowFrames(bool value) { m_showCaptionButtonGlowFrames = value; }
    bool animationForAllWindows() const { return m_animationForAllWindows; }
    void setAnimationForAllWindows(bool value) { m_animationForAllWindows = value; }
    bool dlgTreeViewDrawSkin() const { return m_dlgTreeViewDrawSkin; }
    void setDlgTreeViewDrawSkin(bool value) { m_dlgTreeViewDrawSkin = value; }
    const std::string& dlgTreeViewItemSkinDataName() const { return m_dlgTreeViewItemSkinDataName; }
    void setDlgTreeViewItemSkinDataName(std::string value) { m_dlgTreeViewItemSkinDataName = std::move(value); }
    bool dlgListViewDrawSkin() const { return m_dlgListViewDrawSkin; }
    void setDlgListViewDrawSkin(bool value) { m_dlgListViewDrawSkin = value; }
    const std::string& dlgListViewItemSkinDataName() const { return m_dlgListViewItemSkinDataName; }
    void setDlgListViewItemSkinDataName(std::string value) { m_dlgListViewItemSkinDataName = std::move(value); }

    // The texts of the control library; setting it tells the forms (unless designing).
    ResourceStrings* resourceStrData() const { return m_resourceStrData; }
    void setResourceStrData(ResourceStrings* value);
    // A stored skin, loaded when set (unless designing).
    CompressedStoredSkin* compressedStoredSkin() const { return m_compressedStoredSkin; }
    void setCompressedStoredSkin(CompressedStoredSkin* value);
    // A list of stored skins and the index of the one to load. An index outside the list is
    // ignored; without a list it is only kept.
    CompressedSkinList* skinList() const { return m_skinList; }
    void setSkinList(CompressedSkinList* value);
    int skinIndex() const { return m_skinIndex; }
    void setSkinIndex(int value);

    // Whether the store serves the system colours while it holds a skin; only one store
    // serves at a time, and an empty one starts serving at the end of its next load.
    bool changeSystemColors() const { return m_changeSystemColors; }
    void setChangeSystemColors(bool value);
    SystemColorHooks systemColorHooks() const { return m_systemColorHooks; }
    void setSystemColorHooks(SystemColorHooks value) { m_systemColorHooks = value; }
    // Whether this store is the toolkit's system colour source now.
    bool servesSystemColors() const;

    void notification(tk::Component* component, tk::Operation operation) override;

    SkinVersion version;
    FormFrame frame;
    // The form picture, the picture of an inactive form and the form mask; empty for none.
    const Bitmap& picture() const { return *m_picture; }
    const Bitmap& inactivePicture() const { return *m_inactivePicture; }
    const Bitmap& mask() const { return *m_mask; }
    std::string pictureName;
    std::string inactivePictureName;
    std::string maskName;
    PopupWindowData popupWindow;
    LayerFrameData layerFrame;
    HintWindowData hintWindow;
    SkinColorsData skinColors;

    // The numbered pictures and their file names, in the same order.
    const std::vector<std::unique_ptr<Bitmap>>& pictures() const { return m_pictures; }
    const std::vector<std::string>& pictureNames() const { return m_pictureNames; }
    // The numbered picture of that number, or null when there is none.
    const Bitmap* pictureAt(int index) const
    {
        return index >= 0 && static_cast<size_t>(index) < m_pictures.size() ? m_pictures[static_cast<size_t>(index)].get()
                                                                               : nullptr;
    }
    SkinPictures picturePointers() const { return m_picturePointers; }
    const std::vector<std::unique_ptr<ObjectData>>& objects() const { return m_objects; }
    const std::vector<std::unique_ptr<ControlData>>& controls() const { return m_controls; }
    void addObject(std::unique_ptr<ObjectData> object) { m_objects.push_back(std::move(object)); }
    void addControl(std::unique_ptr<ControlData> control) { m_controls.push_back(std::move(control)); }

private:
    std::optional<tk::Color> systemColor(int index) const override;
    void stopServingSystemColors();
    // Whether the store is designed or read from a layout, when setters send nothing.
    bool designing() const { return hasState(tk::ComponentState::Designing); }
    bool reading() const { return hasState(tk::ComponentState::Reading) || hasState(tk::ComponentState::Loading); }
    // Sets a setting that forms follow, telling them of a change.
    void setFormSetting(bool& setting, bool value, unsigned message);
    void loadSkinListItem();
    // The change messages around reading a skin: a read that fails leaves the store empty,
    // finishes the messages and raises the error again.
    void changeSkin(const std::function<void()>& read);
    void changeSkinAfterClear(const std::function<void()>& read);
    void finishFailedChange();
    void finishLoadedChange();
    // The change's first message, then the store cleared; false when its handlers deleted the
    // store. The last two messages, the store left as it is.
    bool beginChange();
    void endChange();
    void readBlobContent(SkinBlobContent& content);
    void readSkin(const tk::MemIniFile& ini, const std::string& folder, const SkinFiles& files);
    // The identification and the picture names.
    void readNames(const tk::MemIniFile& ini, tk::StringList& pictureNames);
    // The frame, the windows, the colours and the descriptions, once the pictures are in.
    void readSections(const tk::MemIniFile& ini);
    // The file names of the three main pictures and of the numbered pictures in an ini.
    struct PictureNames {
        std::string picture;
        std::string inactivePicture;
        std::string mask;
        std::vector<std::string> pictures;
    };
    // Writes every section of the skin with the pictures under the given names.
    void writeSkin(tk::MemIniFile& ini, const PictureNames& files);
    void readFormInfo(const tk::MemIniFile& ini);
    void writeFormInfo(tk::MemIniFile& ini) const;
    void readObjects(const tk::MemIniFile& ini);
    void readControls(const tk::MemIniFile& ini);
    void appendPicture(std::string name, std::unique_ptr<Bitmap> bitmap);
    // The broadcast to the application's forms (Windows); nothing elsewhere.
    void broadcast(unsigned message);

    std::unique_ptr<Bitmap> m_picture;
    std::unique_ptr<Bitmap> m_inactivePicture;
    std::unique_ptr<Bitmap> m_mask;
    std::vector<std::unique_ptr<Bitmap>> m_pictures;
    std::vector<const Bitmap*> m_picturePointers;
    std::vector<std::string> m_pictureNames;
    std::vector<std::unique_ptr<ObjectData>> m_objects;
    std::vector<std::unique_ptr<ControlData>> m_controls;
    std::function<void(unsigned)> m_messageSink;
    bool m_empty = true;
    int m_changeCount = 0;
    bool m_changeSkinDataProcess = false;
    bool m_deleting = false;
    bool m_builderMode = false;
    bool m_skinnableForm = true;
    bool m_enableSkinEffects = true;
    bool m_showButtonGlowFrames = true;
    bool m_showCaptionButtonGlowFrames = true;
    bool m_showLayeredBorders = true;
    bool m_aeroBlurEnabled = true;
    bool m_animationForAllWindows = false;
    bool m_dlgTreeViewDrawSkin = true;
    std::string m_dlgTreeViewItemSkinDataName = "listbox";
    bool m_dlgListViewDrawSkin = true;
    std::string m_dlgListViewItemSkinDataName = "listbox";
    ResourceStrings* m_resourceStrData = nullptr;
    CompressedStoredSkin* m_compressedStoredSkin = nullptr;
    CompressedSkinList* m_skinList = nullptr;
    int m_skinIndex = 0;
    bool m_changeSystemColors = false;
    SystemColorHooks m_systemColorHooks { SystemColorHook::HighLight };
};

} // namespace skin
