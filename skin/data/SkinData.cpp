/*
 * Holds one skin and moves it between ini files, picture files, compressed skins and memory, while
 * telling the forms about each change. A load announces itself, clears the store, reads names,
 * pictures and sections in that order, and then sends two closing messages, also when reading
 * fails. Descriptions refer to pictures by index, so pictures come first and keep their order.
 * Handlers of the messages may delete the store, which is why code that goes on after a message
 * checks a ComponentWatch. Saving erases the sections once and then lets each description add its
 * keys.
 */
#include "skin/data/SkinData.h"

#include "skin/data/CompressedSkinList.h"
#include "skin/data/CompressedStoredSkin.h"
#include "skin/data/ResourceStrings.h"
#include "skin/data/SkinNames.h"
#include "skin/data/ZlibStream.h"
#include "skin/graphics/SkinMessages.h"
#include "toolkit/base/ClassInfo.h"
#include "toolkit/base/DestroyingDelete.h"
#include "toolkit/base/Exception.h"
#include "toolkit/base/MemoryStream.h"
#include "toolkit/base/Properties.h"
#include "toolkit/base/StringList.h"
#include "toolkit/base/StringUtils.h"
#include "toolkit/graphics/Bitmap.h"
#include "toolkit/base/ComponentWatch.h"

#include <algorithm>
#include <map>
#include <utility>

namespace skin {

namespace {

namespace fi = names::formInfo;

// A picture read from path into a new skin bitmap.
std::unique_ptr<Bitmap> readBitmap(const SkinFiles& files, const std::string& path)
{
    // SkinFiles deals in toolkit bitmaps, so the picture is read into one and then converted to
    // the skin's own bitmap type.
    tk::Bitmap file;
    files.readPicture(path, file);
    auto bitmap = std::make_unique<Bitmap>();
    bitmap->assign(file);
    return bitmap;
}

// An empty name leaves the picture empty.
std::unique_ptr<Bitmap> readMainPicture(const SkinFiles& files, const std::string& folder, const std::string& name)
{
    // Folder and name are joined as they are, so the folder has to end with its separator or be
    // empty.
    return name.empty() ? std::make_unique<Bitmap>() : readBitmap(files, folder + name);
}

void writeBitmap(SkinFiles& files, const std::string& path, const Bitmap& bitmap)
{
    tk::Bitmap file;
    bitmap.copyTo(file);
    files.writePicture(path, file);
}

// Moves a corner point of the form picture into the client rectangle from the given sides.
void pullIntoClient(tk::Point& point, const tk::Rect& client, bool right, bool bottom)
{
    // Each axis is limited on one side only. With client.left 8, a left point at x 3 moves to 8
    // and one at 12 stays; with client.right 90, a right point at 95 moves to 90.
    point.x = right ? std::min(point.x, client.right) : std::max(point.x, client.left);
    point.y = bottom ? std::min(point.y, client.bottom) : std::max(point.y, client.top);
}

// The text fonts of the description kinds whose fonts follow a global font change.
template <class... Kinds, class Data>
std::vector<SkinFont*> fontsOf(Data& data)
{
    // The fold tries the kinds in the order given and stops adding after the first match, so a
    // description that fits several listed kinds gives its font once. A change applied through the
    // list would otherwise correct the height twice. A description of no listed kind gives an
    // empty list and keeps its font.
    std::vector<SkinFont*> fonts;
    ((fonts.empty() && dynamic_cast<Kinds*>(&data) ? fonts.push_back(&dynamic_cast<Kinds&>(data).font) : void()), ...);
    return fonts;
}

std::vector<SkinFont*> textFonts(ObjectData& object)
{
    return fontsOf<MenuItemObjectData, MainMenuBarItemObjectData, CaptionObjectData>(object);
}

std::vector<SkinFont*> textFonts(ControlData& control)
{
    // Grids and list boxes have two fonts each, while fontsOf returns at most one, so they are
    // handled before it.
    if (auto* grid = dynamic_cast<GridControlData*>(&control))
        return { &grid->font, &grid->fixedFont };
    if (auto* listBox = dynamic_cast<ListBoxControlData*>(&control))
        return { &listBox->font, &listBox->captionFont };
    return fontsOf<TreeViewControlData, ListViewControlData, RichEditControlData, TabControlData, AppMenuControlData,
                   ComboBoxControlData, SpinEditControlData, EditControlData, StdLabelControlData, LabelControlData,
                   GaugeControlData, ButtonControlData, CheckRadioControlData, PanelControlData, ExPanelControlData>(
        control);
}

// The comparison is exact, including case, and the first of several equal names wins. The result
// is -1 when no description has the name.
template <class List>
int indexByName(const List& list, std::string_view idName)
{
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i]->idName == idName)
            return static_cast<int>(i);
    return -1;
}

// The descriptions of an entry list ("IDName:kind") in the order of their numbers, each
// reading its own section; entries of an unknown kind are skipped. Only the entries present
// below the count are read, so an entry after a gap is read as well.
template <class Data, class Create, class AfterRead>
void readEntries(const tk::MemIniFile& ini, std::string_view section, std::vector<std::unique_ptr<Data>>& list,
                 Create create, AfterRead afterRead)
{
    // The number doubles as the key of the entry: entry 7 is the text under "7" in the same
    // section.
    for (const int number : iniListEntries(ini, section, names::skinEntryList)) {
        SkinEntry entry = splitSkinEntry(ini.readString(section, std::to_string(number), ""));
        std::unique_ptr<Data> data = create(entry.kind, std::move(entry.idName));
        if (!data)
            continue;
        // The keys have to be read before afterRead, which for objects builds images from what was
        // read. If either step throws, this description is dropped and those already in the list
        // stay for the caller to clear.
        data->loadFromFile(ini);
        afterRead(*data);
        list.push_back(std::move(data));
    }
}

// The entry list, then the keys of every description into its section, which the caller has
// erased: descriptions that share a section each add their keys.
template <class Data>
void writeEntries(tk::MemIniFile& ini, std::string_view section, const std::vector<std::unique_ptr<Data>>& list,
                  std::string_view (*kindOf)(const Data&))
{
    // Each line has the name, the separator and the kind, the form that readEntries splits again.
    // The list order becomes the order in which the descriptions load, and so decides which of two
    // equal names is found.
    tk::StringList entries;
    for (const auto& data : list)
        entries.add(data->idName + names::skinEntrySeparator + std::string(kindOf(*data)));
    writeIniStrings(ini, section, names::skinEntryList, entries);
    for (const auto& data : list)
        data->writeKeys(ini);
}

bool sameBitmap(const Bitmap& a, const Bitmap& b)
{
    // The sizes are compared first because the pixel comparison takes its length from a alone and
    // would run past the end of a smaller b. The cast widens the product before it is formed:
    // 50000 by 50000 pixels would overflow a 32-bit int.
    return a.width() == b.width() && a.height() == b.height()
        && std::equal(a.bits(), a.bits() + static_cast<std::size_t>(a.width()) * a.height(), b.bits());
}

// The files a skin's pictures go to in one folder: the file-name part of each picture's name,
// a made-up name where that part is empty or only dots, and a number added where another
// picture or the skin's ini file took the name already (names compare case-insensitively, as
// file names do on Windows). A picture with the same pixels as the one under its name shares
// that file.
class FolderFiles {
public:
    // The ini file's name is entered with a null picture, which marks it as taken and not to be
    // shared.
    explicit FolderFiles(const std::string& iniFile) { m_files.try_emplace(tk::ansiUpperCase(iniFile), nullptr); }

    // The file for bitmap, and whether it still has to be written.
    std::pair<std::string, bool> take(const std::string& name, const std::string& fallback, const Bitmap& bitmap)
    {
        // Any folder in the picture's name is dropped, so the result is placed directly in the
        // target folder.
        std::string file = tk::extractFileName(name);
        if (file.find_first_not_of('.') == std::string::npos)
            file = fallback;
        // The number goes between stem and extension, so with the extension ".bmp" a second,
        // different "back.bmp" becomes "back-2.bmp" and a third "back-3.bmp".
        const std::string stem = file.substr(0, file.size() - tk::extractFileExt(file).size());
        const std::string extension = tk::extractFileExt(file);
        // An insertion that fails leaves the earlier picture in the map, and that one is compared
        // with the new bitmap. Each numbered name is checked in the same way, so a picture can
        // also share a numbered file. The loop ends because the map holds a finite number of
        // names.
        for (int number = 2;; ++number) {
            const auto [taken, isNew] = m_files.try_emplace(tk::ansiUpperCase(file), &bitmap);
            if (isNew || (taken->second && sameBitmap(*taken->second, bitmap)))
                return { file, isNew };
            file = stem + "-" + std::to_string(number) + extension;
        }
    }

private:
    // Keys are upper-cased names; values point to bitmaps owned elsewhere, which must outlive this
    // object.
    std::map<std::string, const Bitmap*> m_files;
};

} // namespace

void SkinFiles::readPicture(const std::string& path, tk::Bitmap& bitmap) const
{
    bitmap.loadFromFile(path);
}

void SkinFiles::writePicture(const std::string& path, const tk::Bitmap& bitmap)
{
    bitmap.saveToFile(path);
}

// The three main pictures start as empty bitmaps rather than null, and clearing replaces them in
// the same way. Code such as storeToDisk dereferences them without a check.
SkinData::SkinData(tk::Component* owner)
    : tk::Component(owner),
      m_picture(std::make_unique<Bitmap>()),
      m_inactivePicture(std::make_unique<Bitmap>()),
      m_mask(std::make_unique<Bitmap>())
{
}

// With a destroying delete, the delete expression doesn't run the destructor itself. This function
// therefore decides through m_deleting whether destruction starts at all, and destroyAndFree has
// to do both the destroying and the freeing.
void SkinData::operator delete(SkinData* store, std::destroying_delete_t)
{
    if (tk::startsDeletion(store, store->m_deleting))
        tk::destroyAndFree(store);
}

SkinData::~SkinData()
{
    // The forms hear of it while the skin is whole: a form told first repaints, and its
    // repaint may size another form whose controller, not told yet, paints with this skin.
    notifyRemoval();
    // The toolkit holds a pointer to this store while it serves the system colours, so it has to
    // be withdrawn before the members go.
    stopServingSystemColors();
    m_empty = true;
    clearObjects();
}

const tk::ClassInfo& SkinData::staticClassInfo()
{
    using S = SkinData;
    // Both objects are built at the first call and shared by all stores. The hook names come first
    // because the SystemColorHooks property refers to them.
    static const tk::EnumNames hookNames(names::systemColorHooks.begin(), names::systemColorHooks.end());
    static const tk::ClassInfo info("TbsSkinData", &tk::Component::staticClassInfo(),
        {
            tk::eventProperty<S>("OnLoadData", &S::onLoadData),
            tk::componentProperty<S>("SkinList", &S::skinList, &S::setSkinList),
            tk::property<S>("SkinIndex", &S::skinIndex, &S::setSkinIndex).defaultValue(0),
            tk::property<S>("SkinnableForm", &S::skinnableForm, &S::setSkinnableForm).defaultValue(true),
            tk::property<S>("EnableSkinEffects", &S::enableSkinEffects, &S::setEnableSkinEffects).defaultValue(true),
            tk::componentProperty<S>("CompressedStoredSkin", &S::compressedStoredSkin, &S::setCompressedStoredSkin),
            tk::componentProperty<S>("ResourceStrData", &S::resourceStrData, &S::setResourceStrData),
            tk::property<S>("ShowButtonGlowFrames", &S::showButtonGlowFrames, &S::setShowButtonGlowFrames)
                .defaultValue(true),
            tk::property<S>("ShowCaptionButtonGlowFrames", &S::showCaptionButtonGlowFrames,
                            &S::setShowCaptionButtonGlowFrames)
                .defaultValue(true),
            tk::property<S>("ShowLayeredBorders", &S::showLayeredBorders, &S::setShowLayeredBorders).defaultValue(true),
            tk::property<S>("AeroBlurEnabled", &S::aeroBlurEnabled, &S::setAeroBlurEnabled).defaultValue(true),
            tk::property<S>("AnimationForAllWindows", &S::animationForAllWindows, &S::setAnimationForAllWindows)
                .defaultValue(false),
            tk::property<S>("DlgTreeViewDrawSkin", &S::dlgTreeViewDrawSkin, &S::setDlgTreeViewDrawSkin).defaultValue(true),
            tk::property<S>("DlgTreeViewItemSkinDataName", &S::dlgTreeViewItemSkinDataName,
                            &S::setDlgTreeViewItemSkinDataName)
                .defaultValue(std::string("listbox")),
            tk::property<S>("DlgListViewDrawSkin", &S::dlgListViewDrawSkin, &S::setDlgListViewDrawSkin).defaultValue(true),
            tk::property<S>("DlgListViewItemSkinDataName", &S::dlgListViewItemSkinDataName,
                            &S::setDlgListViewItemSkinDataName)
                .defaultValue(std::string("listbox")),
            tk::property<S>("ChangeSystemColors", &S::changeSystemColors, &S::setChangeSystemColors).defaultValue(false),
            tk::setProperty<S>("SystemColorHooks", &S::systemColorHooks, &S::setSystemColorHooks, hookNames)
                .defaultValue(SystemColorHooks { SystemColorHook::HighLight }),
        },
        [](tk::Component* owner) -> tk::Persistent* { return new SkinData(owner); });
    return info;
}

// The setting is a reference to one of the store's members. It is changed before the message goes
// out, so handlers that ask the store see the new value. Setting the same value again, or setting
// it at design time or while properties are being read, sends nothing.
void SkinData::setFormSetting(bool& setting, bool value, unsigned message)
{
    if (value == setting)
        return;
    setting = value;
    if (!designing() && !reading())
        sendSkinDataMessage(message);
}

void SkinData::setSkinnableForm(bool value)
{
    setFormSetting(m_skinnableForm, value, msg::SkinnableFormChanged);
}

void SkinData::setShowLayeredBorders(bool value)
{
    setFormSetting(m_showLayeredBorders, value, msg::LayeredBordersChanged);
}

void SkinData::setAeroBlurEnabled(bool value)
{
    setFormSetting(m_aeroBlurEnabled, value, msg::AeroBlurChanged);
}

void SkinData::setResourceStrData(ResourceStrings* value)
{
    // Asks to hear when the component is deleted; notification then drops the pointer. Setting the
    // same component again doesn't ask twice.
    if (m_resourceStrData != value && value)
        value->freeNotification(this);
    m_resourceStrData = value;
    // Sent for null and for an unchanged component as well, so setting the same one again makes
    // the forms fetch its texts anew.
    if (!designing())
        sendSkinDataMessage(msg::ResourceStringsChanged);
}

void SkinData::setCompressedStoredSkin(CompressedStoredSkin* value)
{
    if (m_compressedStoredSkin != value && value)
        value->freeNotification(this);
    m_compressedStoredSkin = value;
    // Setting null only drops the reference and leaves the loaded skin in place. Setting the same
    // component again loads it again.
    if (!designing() && value)
        loadCompressedStoredSkin(*value);
}

void SkinData::setSkinList(CompressedSkinList* value)
{
    if (m_skinList != value && value)
        value->freeNotification(this);
    m_skinList = value;
    // The index may have been set before the list, so the item is loaded from here as well as from
    // setSkinIndex.
    if (!designing())
        loadSkinListItem();
}

void SkinData::setSkinIndex(int value)
{
    if (value == m_skinIndex)
        return;
    // With a list of three skins, 3 and -1 are refused and the old index stays. Without a list
    // there is nothing to check against, so the value is kept and loadSkinListItem checks it once
    // a list is set.
    if (m_skinList && (value < 0 || value >= m_skinList->skins().count()))
        return;
    m_skinIndex = value;
    if (!designing())
        loadSkinListItem();
}

void SkinData::loadSkinListItem()
{
    // The range is checked again because the index may date from before this list was set. An
    // index outside it leaves the current skin alone.
    if (m_skinList && m_skinIndex >= 0 && m_skinIndex < m_skinList->skins().count())
        loadCompressedStoredSkin(m_skinList->skins().items(m_skinIndex)->skin());
}

void SkinData::notification(tk::Component* component, tk::Operation operation)
{
    tk::Component::notification(component, operation);
    if (operation != tk::Operation::Remove)
        return;
    // Only the references are dropped. The skin loaded from such a component stays, since the
    // store has its own bitmaps and descriptions.
    if (component == m_compressedStoredSkin)
        m_compressedStoredSkin = nullptr;
    if (component == m_resourceStrData)
        m_resourceStrData = nullptr;
    if (component == m_skinList)
        m_skinList = nullptr;
}

void SkinData::setChangeSystemColors(bool value)
{
    // The wish is stored even when serving can't start yet; finishLoadedChange passes it in again
    // after a load.
    m_changeSystemColors = value;
    if (!value) {
        stopServingSystemColors();
        return;
    }
    // Another store serving already keeps serving; an empty store starts at its next load.
    if (!designing() && !m_empty)
        tk::installSystemColorSource(this);
}

bool SkinData::servesSystemColors() const
{
    // The store is also a SystemColorSource, and that base may lie at another address within the
    // object, so the pointer is converted before comparing.
    return tk::systemColorSource() == static_cast<const tk::SystemColorSource*>(this);
}

void SkinData::stopServingSystemColors()
{
    tk::removeSystemColorSource(this);
}

std::optional<tk::Color> SkinData::systemColor(int index) const
{
    // An empty store gives no colours, which covers the time from the start of a change until the
    // new skin has been read.
    if (m_empty)
        return std::nullopt;
    const bool window = m_systemColorHooks.contains(SystemColorHook::Window);
    const bool highlight = m_systemColorHooks.contains(SystemColorHook::HighLight);
    // The index corresponds to the low byte of the toolkit's colour constants. Each hook covers a
    // background together with its text colour, so the skin's text isn't combined with a
    // background from elsewhere.
    switch (index) {
    case tk::colors::Window & 0xFF: return window ? std::optional(skinColors.window) : std::nullopt;
    case tk::colors::WindowText & 0xFF: return window ? std::optional(skinColors.windowText) : std::nullopt;
    case tk::colors::Highlight & 0xFF: return highlight ? std::optional(skinColors.highlight) : std::nullopt;
    case tk::colors::HighlightText & 0xFF: return highlight ? std::optional(skinColors.highlightText) : std::nullopt;
    default: return std::nullopt;
    }
}

// Tests only that the sections exist; their keys are not looked at.
bool SkinData::isSkinIni(const tk::MemIniFile& ini)
{
    return std::all_of(names::requiredSections.begin(), names::requiredSections.end(),
                       [&](std::string_view section) { return ini.sectionExists(section); });
}

bool SkinData::loadFromFile(const std::string& fileName)
{
    const tk::IniFile ini(fileName);
    // Pictures are looked up relative to the folder of the ini file.
    return loadFromIni(ini, tk::extractFilePath(fileName), SkinFiles());
}

bool SkinData::loadFromIni(const tk::MemIniFile& ini, const std::string& folder, const SkinFiles& files)
{
    // Checked before the change begins, so a file that is no skin leaves the current skin in place
    // and the forms hear nothing.
    if (!isSkinIni(ini))
        return false;
    changeSkin([&] { readSkin(ini, folder, files); });
    return true;
}

void SkinData::changeSkin(const std::function<void()>& read)
{
    if (beginChange())
        changeSkinAfterClear(read);
}

// True means that the store is cleared and the caller owes the forms the closing messages, through
// endChange or a function that calls it. False means that the store no longer exists and none of
// its members may be touched.
bool SkinData::beginChange()
{
    m_empty = true;
    m_changeSkinDataProcess = true;
    // The forms' handlers of the change may delete the store: it ends the change there.
    const tk::ComponentWatch<SkinData> alive(this);
    sendSkinDataMessage(msg::BeforeChangeSkinData);
    if (!alive)
        return false;
    // Clearing waits until the first message has been handled, so handlers still find the old
    // pictures and descriptions although m_empty is already set.
    clearAll();
    return true;
}

// Needs a successful beginChange before it. The read function fills the cleared store; an error in
// it leads to an empty store, a complete set of messages and the same error for the caller.
void SkinData::changeSkinAfterClear(const std::function<void()>& read)
{
    try {
        read();
    } catch (...) {
        finishFailedChange();
        throw;
    }
    // Set before onLoadData, so its handler sees a loaded store.
    m_empty = false;
    // A handler that fails leaves the skin read in place: the forms, which froze their painting
    // at the change's first message, hear the rest of it before the error goes on.
    const tk::ComponentWatch<SkinData> alive(this);
    try {
        onLoadData(this);
    } catch (...) {
        if (alive)
            finishLoadedChange();
        throw;
    }
    if (alive)
        finishLoadedChange();
}

void SkinData::finishLoadedChange()
{
    // A store asked to serve the system colours while it was empty starts now.
    setChangeSystemColors(m_changeSystemColors);
    // The forms are told after the colours are in place, so what they paint in response can
    // already use them.
    endChange();
}

void SkinData::finishFailedChange()
{
    // The forms froze their painting at the first message: they get the rest of the protocol
    // over an empty store before the error goes on.
    clearAll();
    endChange();
}

void SkinData::endChange()
{
    const tk::ComponentWatch<SkinData> alive(this);
    // Handlers of this message still find m_changeSkinDataProcess set, while those of the next one
    // find it cleared.
    sendSkinDataMessage(msg::ChangeSkinData);
    // After a deletion even resetting the flag would write to freed memory.
    if (!alive)
        return;
    m_changeSkinDataProcess = false;
    sendSkinDataMessage(msg::AfterChangeSkinData);
}

// Expects a cleared store, because the pictures are appended to the list. The names have to be
// read first since they tell which files to load, and the sections last since their images are
// built from the pictures.
void SkinData::readSkin(const tk::MemIniFile& ini, const std::string& folder, const SkinFiles& files)
{
    tk::StringList names;
    readNames(ini, names);
    m_picture = readMainPicture(files, folder, pictureName);
    m_inactivePicture = readMainPicture(files, folder, inactivePictureName);
    m_mask = readMainPicture(files, folder, maskName);
    // A picture that can't be read ends the load instead of being skipped. Skipping one would move
    // the later pictures down a place, and the indexes in the descriptions would point to the
    // wrong ones.
    for (int i = 0; i < names.count(); ++i)
        appendPicture(names[i], readBitmap(files, folder + names[i]));
    readSections(ini);
}

void SkinData::readNames(const tk::MemIniFile& ini, tk::StringList& pictureNames)
{
    // The order must match names::versionKeys, and writeSkin repeats it. The loop counts the keys,
    // so another key there needs another pointer in both arrays.
    std::string* versionFields[] = { &version.skinName, &version.skinAuthor, &version.authorEmail,
                                     &version.authorUrl, &version.skinComments };
    for (std::size_t i = 0; i < names::versionKeys.size(); ++i)
        *versionFields[i] = ini.readString(names::versionSection, names::versionKeys[i], "");
    // A missing key gives an empty name, which the readers of the main pictures take as no
    // picture.
    pictureName = ini.readString(names::picturesSection, names::pictureKey, "");
    inactivePictureName = ini.readString(names::picturesSection, names::inactivePictureKey, "");
    maskName = ini.readString(names::picturesSection, names::maskKey, "");
    readIniStrings(ini, names::picturesSection, names::activePicturesList, pictureNames);
}

// Shared by ini files and compressed skins, after each has filled the picture list and maskName.
void SkinData::readSections(const tk::MemIniFile& ini)
{
    readFormInfo(ini);
    popupWindow.loadFromFile(ini);
    layerFrame.loadFromFile(ini);
    // Needs the frame's own keys and the pictures, and has to come before readObjects, which
    // passes this frame to each object.
    layerFrame.initAlphaImages(picturePointers());
    hintWindow.loadFromFile(ini);
    skinColors.loadFromFile(ini);
    readObjects(ini);
    readControls(ini);
    // Clearing has already raised the count once. Raising it again here means that a count noted
    // between clearing and reading no longer matches either.
    ++m_changeCount;
}

// The three vectors run in parallel: one index gives a picture, its plain pointer and its name.
// The pointer is taken before the move empties bitmap, and it stays valid because moving a
// unique_ptr doesn't move the bitmap itself.
void SkinData::appendPicture(std::string name, std::unique_ptr<Bitmap> bitmap)
{
    m_picturePointers.push_back(bitmap.get());
    m_pictures.push_back(std::move(bitmap));
    m_pictureNames.push_back(std::move(name));
}

// Works in three steps: it takes the keys as they stand, fills in the areas of a masked form, and
// finally pulls the corners into the client rectangle. Clearing the store doesn't reset the frame,
// so a key left out here would keep the value of the previous skin.
void SkinData::readFormInfo(const tk::MemIniFile& ini)
{
    const std::string_view s = names::formInfoSection;
    FormFrame& f = frame;
    f.leftTopPoint = readIniPoint(ini, s, fi::leftTopPoint);
    f.rightTopPoint = readIniPoint(ini, s, fi::rightTopPoint);
    f.leftBottomPoint = readIniPoint(ini, s, fi::leftBottomPoint);
    f.rightBottomPoint = readIniPoint(ini, s, fi::rightBottomPoint);
    f.clientRect = readIniRect(ini, s, fi::clientRect);
    // The fallback is -1, since 0 is the index of the first picture.
    f.bgPictureIndex = ini.readInteger(s, fi::bgPictureIndex, -1);
    f.mdiBgPictureIndex = ini.readInteger(s, fi::mdiBgPictureIndex, -1);
    f.leftStretch = readIniBoolean(ini, s, fi::leftStretch);
    f.rightStretch = readIniBoolean(ini, s, fi::rightStretch);
    f.topStretch = readIniBoolean(ini, s, fi::topStretch);
    f.bottomStretch = readIniBoolean(ini, s, fi::bottomStretch);
    f.stretchEffect = readIniBoolean(ini, s, fi::stretchEffect);
    f.stretchType = readIniStretchType(ini, s, fi::stretchType);
    f.mdiBgStretchEffect = readIniBoolean(ini, s, fi::mdiBgStretchEffect);
    f.mdiBgStretchType = readIniStretchType(ini, s, fi::mdiBgStretchType);
    f.maskRectArea = readIniRect(ini, s, fi::maskRectArea);
    f.hitTestLeftTopPoint = readIniPoint(ini, s, fi::hitTestLeftTopPoint);
    f.hitTestRightTopPoint = readIniPoint(ini, s, fi::hitTestRightTopPoint);
    f.hitTestLeftBottomPoint = readIniPoint(ini, s, fi::hitTestLeftBottomPoint);
    f.hitTestRightBottomPoint = readIniPoint(ini, s, fi::hitTestRightBottomPoint);
    // maskName comes from readNames, which therefore has to run before this.
    if (!maskName.empty()) {
        // A masked form hit-tests at least its client rectangle, and a hit-test corner left
        // at 0 is the picture's corner.
        tk::Rect& area = f.maskRectArea;
        // An empty area becomes the client rectangle, any other grows to enclose it. An area of
        // 10, 10, 50, 50 (left, top, right, bottom) and a client rectangle of 5, 20, 60, 40 give
        // 5, 10, 60, 50.
        if (area.width() <= 0 || area.height() <= 0) {
            area = f.clientRect;
        } else {
            area.left = std::min(area.left, f.clientRect.left);
            area.top = std::min(area.top, f.clientRect.top);
            area.right = std::max(area.right, f.clientRect.right);
            area.bottom = std::max(area.bottom, f.clientRect.bottom);
        }
        // The corners are copied by value at this point, so the hit test gets them as read, before
        // they are pulled into the client rectangle below.
        const std::pair<tk::Point*, tk::Point> corners[] = {
            { &f.hitTestLeftTopPoint, f.leftTopPoint },
            { &f.hitTestRightTopPoint, f.rightTopPoint },
            { &f.hitTestLeftBottomPoint, f.leftBottomPoint },
            { &f.hitTestRightBottomPoint, f.rightBottomPoint },
        };
        // One zero coordinate is enough to replace the whole point: (0, 12) gives way to the
        // picture's corner, including its y.
        for (const auto& [hitTest, corner] : corners)
            if (hitTest->x == 0 || hitTest->y == 0)
                *hitTest = corner;
    }
    f.buttonsRect = readIniRect(ini, s, fi::buttonsRect);
    f.captionRect = readIniRect(ini, s, fi::captionRect);
    f.buttonsOffset = ini.readInteger(s, fi::buttonsOffset, 0);
    f.buttonsInLeft = readIniBoolean(ini, s, fi::buttonsInLeft);
    f.mainMenuPopupUp = readIniBoolean(ini, s, fi::mainMenuPopupUp);
    f.borderWidth = ini.readInteger(s, fi::borderWidth, 0);
    f.formMinWidth = ini.readInteger(s, fi::formMinWidth, 0);
    f.formMinHeight = ini.readInteger(s, fi::formMinHeight, 0);
    f.mdiTabsTransparent = readIniBoolean(ini, s, fi::mdiTabsTransparent);
    f.mainMenuBarTransparent = readIniBoolean(ini, s, fi::mainMenuBarTransparent);
    f.autoRenderingInactiveImage = readIniBoolean(ini, s, fi::autoRenderingInactiveImage);
    f.inactiveEffect = readIniInactiveEffect(ini, s, fi::inactiveEffect);
    // A frame without a stretchable middle keeps its corners as read.
    if (f.rightBottomPoint.x != f.leftTopPoint.x && f.rightBottomPoint.y != f.leftTopPoint.y) {
        // With a client rectangle starting at 8, 30, a left-top corner of (4, 40) becomes (8, 40):
        // x is pulled in and y already lies inside.
        pullIntoClient(f.leftTopPoint, f.clientRect, false, false);
        pullIntoClient(f.rightTopPoint, f.clientRect, true, false);
        pullIntoClient(f.leftBottomPoint, f.clientRect, false, true);
        pullIntoClient(f.rightBottomPoint, f.clientRect, true, true);
    }
}

// Writes the frame as it is in memory, with the adjustments readFormInfo made. The two methods
// have to cover the same keys, or a saved skin loses a value on its next load.
void SkinData::writeFormInfo(tk::MemIniFile& ini) const
{
    const std::string_view s = names::formInfoSection;
    const FormFrame& f = frame;
    writeIniPoint(ini, s, fi::leftTopPoint, f.leftTopPoint);
    writeIniPoint(ini, s, fi::rightTopPoint, f.rightTopPoint);
    writeIniPoint(ini, s, fi::leftBottomPoint, f.leftBottomPoint);
    writeIniPoint(ini, s, fi::rightBottomPoint, f.rightBottomPoint);
    writeIniRect(ini, s, fi::clientRect, f.clientRect);
    ini.writeInteger(s, fi::bgPictureIndex, f.bgPictureIndex);
    ini.writeInteger(s, fi::mdiBgPictureIndex, f.mdiBgPictureIndex);
    writeIniBoolean(ini, s, fi::leftStretch, f.leftStretch);
    writeIniBoolean(ini, s, fi::rightStretch, f.rightStretch);
    writeIniBoolean(ini, s, fi::topStretch, f.topStretch);
    writeIniBoolean(ini, s, fi::bottomStretch, f.bottomStretch);
    writeIniBoolean(ini, s, fi::stretchEffect, f.stretchEffect);
    writeIniStretchType(ini, s, fi::stretchType, f.stretchType);
    writeIniBoolean(ini, s, fi::mdiBgStretchEffect, f.mdiBgStretchEffect);
    writeIniStretchType(ini, s, fi::mdiBgStretchType, f.mdiBgStretchType);
    writeIniRect(ini, s, fi::maskRectArea, f.maskRectArea);
    writeIniPoint(ini, s, fi::hitTestLeftTopPoint, f.hitTestLeftTopPoint);
    writeIniPoint(ini, s, fi::hitTestRightTopPoint, f.hitTestRightTopPoint);
    writeIniPoint(ini, s, fi::hitTestLeftBottomPoint, f.hitTestLeftBottomPoint);
    writeIniPoint(ini, s, fi::hitTestRightBottomPoint, f.hitTestRightBottomPoint);
    writeIniRect(ini, s, fi::buttonsRect, f.buttonsRect);
    writeIniRect(ini, s, fi::captionRect, f.captionRect);
    ini.writeInteger(s, fi::buttonsOffset, f.buttonsOffset);
    writeIniBoolean(ini, s, fi::buttonsInLeft, f.buttonsInLeft);
    writeIniBoolean(ini, s, fi::mainMenuPopupUp, f.mainMenuPopupUp);
    ini.writeInteger(s, fi::borderWidth, f.borderWidth);
    writeIniBoolean(ini, s, fi::autoRenderingInactiveImage, f.autoRenderingInactiveImage);
    writeIniInactiveEffect(ini, s, fi::inactiveEffect, f.inactiveEffect);
    ini.writeInteger(s, fi::formMinWidth, f.formMinWidth);
    ini.writeInteger(s, fi::formMinHeight, f.formMinHeight);
    writeIniBoolean(ini, s, fi::mdiTabsTransparent, f.mdiTabsTransparent);
    writeIniBoolean(ini, s, fi::mainMenuBarTransparent, f.mainMenuBarTransparent);
}

void SkinData::readObjects(const tk::MemIniFile& ini)
{
    // Each object builds its images right after its own keys are read. By then the layer frame and
    // the pictures must be complete, which the order in readSections ensures.
    readEntries(ini, names::skinObjectsSection, m_objects, createObjectData,
                [this](ObjectData& object) { object.initAlphaImages(picturePointers(), layerFrame); });
}

void SkinData::readControls(const tk::MemIniFile& ini)
{
    readEntries(ini, names::skinControlsSection, m_controls, createControlData, [](ControlData&) { });
}

// Uses the names the pictures were loaded under, whereas storeToDisk passes names it has chosen
// itself.
void SkinData::writeSkinToIni(tk::MemIniFile& ini)
{
    writeSkin(ini, { pictureName, inactivePictureName, maskName, m_pictureNames });
}

void SkinData::writeSkin(tk::MemIniFile& ini, const PictureNames& files)
{
    // Each section is erased once before anything is written: an object and a control of one
    // name (or of names that differ in case only) share a section, and each adds its keys.
    const std::vector<SectionData*> windows { &popupWindow, &layerFrame, &hintWindow, &skinColors };
    // From here on sections are only added to. An erase after the first write could remove keys
    // that another description has already put into a shared section.
    for (std::string_view section : names::requiredSections)
        ini.eraseSection(section);
    for (const SectionData* window : windows)
        ini.eraseSection(window->sectionName());
    for (const auto& object : m_objects)
        ini.eraseSection(object->sectionName());
    for (const auto& control : m_controls)
        ini.eraseSection(control->sectionName());

    ini.writeInteger(names::versionSection, names::versionKey, 1);
    std::string* versionFields[] = { &version.skinName, &version.skinAuthor, &version.authorEmail,
                                     &version.authorUrl, &version.skinComments };
    for (std::size_t i = 0; i < names::versionKeys.size(); ++i)
        ini.writeString(names::versionSection, names::versionKeys[i], *versionFields[i]);

    // The names come from the argument and not from the members, so the skin can be stored under
    // other file names without changing the store.
    ini.writeString(names::picturesSection, names::pictureKey, files.picture);
    ini.writeString(names::picturesSection, names::inactivePictureKey, files.inactivePicture);
    ini.writeString(names::picturesSection, names::maskKey, files.mask);
    // The position in this list is the index by which descriptions refer to a picture, so the
    // order has to be kept.
    tk::StringList pictureList;
    for (const std::string& name : files.pictures)
        pictureList.add(name);
    writeIniStrings(ini, names::picturesSection, names::activePicturesList, pictureList);

    writeFormInfo(ini);
    // Uses writeKeys because saveToFile would erase the section again.
    for (SectionData* window : windows)
        window->writeKeys(ini);

    // Controls come after objects, so where both write the same key into a shared section the
    // control's value remains.
    writeEntries(ini, names::skinObjectsSection, m_objects, objectKindOf);
    writeEntries(ini, names::skinControlsSection, m_controls, controlKindOf);
}

// Saves the ini alone. The pictures are only named in it, so it loads again where files with those
// names can be found from its folder.
void SkinData::saveToFile(const std::string& fileName)
{
    tk::MemIniFile ini(fileName);
    writeSkinToIni(ini);
    ini.updateFile();
}

void SkinData::storeToDisk(const std::string& fileName)
{
    SkinFiles files;
    storeToDisk(fileName, files);
}

void SkinData::storeToDisk(const std::string& fileName, SkinFiles& files)
{
    // Every picture goes into the chosen folder under a name of its own there, none of them the
    // ini file's, and the ini names exactly those files, so the folder loads again and nothing
    // lies outside it.
    FolderFiles folderFiles(tk::extractFileName(fileName));
    // Works in three steps: choose a file for each picture, write the ini with those names, then
    // write the pictures. The store's own names stay as they are.
    PictureNames stored;
    std::vector<std::pair<std::string, const Bitmap*>> toWrite;
    const auto place = [&](const std::string& name, const std::string& fallback, const Bitmap& bitmap) {
        const auto [file, isNew] = folderFiles.take(name, fallback, bitmap);
        // A picture that shares an earlier one's file is not queued, so each file is written once.
        // The queued pointers refer to bitmaps the store owns.
        if (isNew)
            toWrite.emplace_back(file, &bitmap);
        return file;
    };
    // An empty main picture is none, whatever its name says.
    const auto placeMain = [&](const std::string& name, std::string_view key, const Bitmap& bitmap) {
        // The empty name returned here is read back as an empty picture. A main picture without a
        // usable name of its own is called after its ini key.
        return bitmap.empty() ? std::string() : place(name, std::string(key) + ".bmp", bitmap);
    };
    // Main pictures choose first, so in a clash the later picture gets the number: a mask "a.bmp"
    // that differs from the picture "a.bmp" is stored as "a-2.bmp".
    stored.picture = placeMain(pictureName, names::pictureKey, *m_picture);
    stored.inactivePicture = placeMain(inactivePictureName, names::inactivePictureKey, *m_inactivePicture);
    stored.mask = placeMain(maskName, names::maskKey, *m_mask);
    // Each listed picture gets an entry, even one that shares a file, because leaving one out
    // would shift the indexes after it. The fallback name contains the index, starting at 0.
    for (std::size_t i = 0; i < m_pictures.size(); ++i)
        stored.pictures.push_back(place(m_pictureNames[i],
            std::string(names::activePicturesList) + std::to_string(i) + ".bmp", *m_pictures[i]));

    tk::MemIniFile ini(fileName);
    writeSkin(ini, stored);
    ini.updateFile();
    const std::string folder = tk::extractFilePath(fileName);
    for (const auto& [file, bitmap] : toWrite)
        writeBitmap(files, folder + file, *bitmap);
}

void SkinData::clearSkin()
{
    // Comes before clearing, which resets the skin's colours. The ChangeSystemColors setting
    // itself stays, so the next load starts serving again.
    stopServingSystemColors();
    // Unlike in a load, the store is already empty when the first message arrives.
    clearAll();
    // The forms' handlers of the change may delete the store: it ends the change there.
    const tk::ComponentWatch<SkinData> alive(this);
    // The watch is asked before each message, since a handler of the one before may have deleted
    // the store.
    for (const unsigned message : { msg::BeforeChangeSkinData, msg::ChangeSkinData, msg::AfterChangeSkinData })
        if (alive)
            sendSkinDataMessage(message);
}

void SkinData::clearAll()
{
    clearObjects();
    m_picture = std::make_unique<Bitmap>();
    m_mask = std::make_unique<Bitmap>();
    m_inactivePicture = std::make_unique<Bitmap>();
    pictureName.clear();
    maskName.clear();
    m_empty = true;
}

// Also run by the destructor. It drops what depends on the picture list, while the three main
// pictures are left to clearAll.
void SkinData::clearObjects()
{
    ++m_changeCount;
    // Objects were given pointers to the pictures when they built their images, so they are
    // removed while the pictures still exist.
    m_objects.clear();
    m_controls.clear();
    // The layer frame and the two windows are members that outlive a skin. Their indexes go to -1
    // so that they don't point into the emptied list, and the frame drops its images by rebuilding
    // them from no pictures.
    layerFrame.pictureIndex = -1;
    layerFrame.inactivePictureIndex = -1;
    layerFrame.initAlphaImages({});
    popupWindow.windowPictureIndex = -1;
    hintWindow.windowPictureIndex = -1;
    m_pictures.clear();
    m_picturePointers.clear();
    m_pictureNames.clear();
    skinColors = SkinColorsData();
}

int SkinData::controlIndex(std::string_view idName) const
{
    return indexByName(m_controls, idName);
}

int SkinData::objectIndex(std::string_view idName) const
{
    return indexByName(m_objects, idName);
}

// The result belongs to the store and dies with the next clear or load, so it shouldn't be kept
// across a change. It is null when the name is unknown.
ControlData* SkinData::control(std::string_view idName) const
{
    const int index = controlIndex(idName);
    return index < 0 ? nullptr : m_controls[index].get();
}

ObjectData* SkinData::object(std::string_view idName) const
{
    const int index = objectIndex(idName);
    return index < 0 ? nullptr : m_objects[index].get();
}

// Takes the full path for reading but keeps only the file-name part as the picture's name. The
// picture goes to the end of the list, so existing indexes stay valid, and the forms get no
// message.
void SkinData::addBitmap(const std::string& fileName, const SkinFiles& files)
{
    appendPicture(tk::extractFileName(fileName), readBitmap(files, fileName));
}

void SkinData::deleteBitmap(int index)
{
    // The cast keeps the comparison signed. Without it a negative index would turn into a huge
    // unsigned number.
    if (index < 0 || index >= static_cast<int>(m_pictures.size()))
        throw tk::listIndexError(index);
    ++m_changeCount;
    // All three vectors lose the same position, as a plain pointer left behind would dangle. Later
    // pictures move down: after deleting 2, index 2 is the former 3. The descriptions keep the
    // indexes they have.
    m_pictureNames.erase(m_pictureNames.begin() + index);
    m_pictures.erase(m_pictures.begin() + index);
    m_picturePointers.erase(m_picturePointers.begin() + index);
}

// In builder mode nothing is sent. A message sink takes the place of the broadcast, so a message
// goes to one or the other.
void SkinData::sendSkinDataMessage(unsigned message)
{
    if (m_builderMode)
        return;
    if (m_messageSink)
        m_messageSink(message);
    else
        broadcast(message);
}

void SkinData::loadCompressedStoredSkin(const CompressedStoredSkin& storedSkin)
{
    // An empty stored skin leaves the current skin in place and sends no messages.
    if (storedSkin.empty())
        return;
    // The forms' handlers of the change's beginning may delete the skin being loaded (with its
    // list): the change then ends over the cleared store. Watching the skin only asks to hear
    // of its deletion.
    const tk::ComponentWatch<CompressedStoredSkin> skinAlive(const_cast<CompressedStoredSkin*>(&storedSkin));
    if (!beginChange())
        return;
    // The store survived but its source did not: the change is already announced, so it is closed
    // over the cleared store.
    if (!skinAlive) {
        endChange();
        return;
    }
    // The blob is decoded before changeSkinAfterClear because that function marks the store as
    // loaded once its read function returns. A blob of a later format has to end without an error
    // and still leave the store empty.
    SkinBlobContent content;
    std::string source;
    try {
        tk::MemoryStream decompressed;
        storedSkin.decompressToStream(decompressed);
        // Kept in a string because the stream is gone by the time an error in the ini text is
        // reported.
        source = decompressed.nameSuffix();
        readSkinBlob(decompressed, content);
    } catch (...) {
        finishFailedChange();
        throw;
    }
    // A blob of a later format is not read: the store stays cleared, and the forms hear the
    // end of the change.
    if (content.version > CompressedStoredSkin::FormatVersion) {
        finishFailedChange();
        return;
    }
    // The function runs before this call returns, so capturing the local content and source by
    // reference is sound.
    changeSkinAfterClear([&] {
        try {
            readBlobContent(content);
        } catch (const tk::Exception& error) {
            // The ini text of a blob is as untrusted as the rest: its errors name the source.
            throw tk::ReadError("Compressed skin damaged: " + std::string(error.what()) + source);
        }
    });
}

void SkinData::readBlobContent(SkinBlobContent& content)
{
    // A main picture missing from the blob becomes an empty bitmap, which keeps the three main
    // pictures from being null.
    const auto toSkin = [](const std::unique_ptr<tk::Bitmap>& file) {
        auto bitmap = std::make_unique<Bitmap>();
        if (file)
            bitmap->assign(*file);
        return bitmap;
    };
    tk::MemIniFile ini;
    ini.setStrings(content.iniText);
    tk::StringList names;
    // Follows the order of readSkin: names, then pictures, then sections. Only the source differs,
    // since the pictures come decoded with the blob and no files are opened.
    readNames(ini, names);
    m_picture = toSkin(content.mainPictures[0]);
    m_inactivePicture = toSkin(content.mainPictures[1]);
    m_mask = toSkin(content.mainPictures[2]);
    // The pictures travel in the blob; a name list of another length names them as far as it
    // goes (a picture without a name gets an empty one, a name without a picture is dropped).
    for (std::size_t i = 0; i < content.pictures.size(); ++i)
        appendPicture(static_cast<int>(i) < names.count() ? names[static_cast<int>(i)] : std::string(),
                      toSkin(content.pictures[i]));
    readSections(ini);
}

void SkinData::loadFromCompressedFile(const std::string& fileName)
{
    CompressedStoredSkin storedSkin;
    storedSkin.loadFromCompressFile(fileName);
    // The temporary skin may go when this method returns, because by then the store has bitmaps
    // and descriptions of its own.
    loadCompressedStoredSkin(storedSkin);
}

void SkinData::saveToCompressedFile(const std::string& fileName)
{
    CompressedStoredSkin storedSkin;
    storedSkin.loadFromSkinData(*this);
    storedSkin.saveToCompressFile(fileName);
}

// Changes the descriptions in memory only and sends no message. The correction is added to each
// height, so -2 turns 13 into 11, and a second call adds it again. Name and height are the only
// parts touched; style and colour stay.
void SkinData::globalChangeFont(const std::string& fontName, int heightCorrection)
{
    const auto change = [&](SkinFont& font) {
        font.name = fontName;
        font.height += heightCorrection;
    };
    change(hintWindow.font);
    // Kinds that textFonts doesn't list return no fonts and are passed over.
    for (const auto& object : m_objects)
        for (SkinFont* font : textFonts(*object))
            change(*font);
    for (const auto& control : m_controls)
        for (SkinFont* font : textFonts(*control))
            change(*font);
}

#ifndef _WIN32
// Outside Windows the broadcast does nothing, so only a message sink hears of changes.
void SkinData::broadcast(unsigned) { }
#endif

} // namespace skin
