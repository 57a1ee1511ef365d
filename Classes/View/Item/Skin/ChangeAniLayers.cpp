/*
 * Shows the march and defeat skins: ChangeAniListLayer gives one entry per kind with the number
 * held, and ChangeAniDetailLayer lists the skins of one kind with a button to obtain, put on or
 * take off. The skins come from AvatarHallConfig, the player's state of each from
 * ActivityDataManager, joined by configuration id. A tap on an entry fills the detail list before
 * it is shown. Putting on or taking off sends a request, and kUiImageResourcePushed makes both
 * layers read the records again. Both need initScrollView before they stack widgets.
 */
#include "Classes/View/Item/Skin/ChangeAniLayers.h"

#include <algorithm>
#include <string>
#include <tuple>
#include <utility>

#include "Classes/Config/LanguageConfig.h"
#include "Classes/Config/Shop/AvatarHallConfig.h"
#include "Classes/Constants/Guard.h"
#include "Classes/Constants/Names/UserNames.h"
#include "Classes/Constants/Strings.h"
#include "Classes/Controller/ItemController.h"
#include "Classes/Data/Activity/ActivityDataManager.h"
#include "Classes/Data/Activity/ActivityRecords.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/User/Item.h"
#include "Classes/Logic/User/UserManager.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Toolkit/Text.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/UIManager.h"
#include "Classes/View/Widget/OptimizedSprite.h"
#include "Classes/View/Widget/Overlays.h"
#include "Engine/Widgets/Text.h"
#include "Engine/Widgets/Widget.h"

namespace {

constexpr char kSkinHeaderLayout[] = "new/invite_04_1";
constexpr char kSkinEntryLayout[] = "new/lords_new_32_1";
constexpr char kSkinRowLayout[] = "new/lords_new_31_1";
constexpr float kSkinBottomBorder = 150;
constexpr int32_t kSkinHeaderZOrder = 500;
constexpr float kSkinHeaderWidth = 620;
constexpr float kSkinHeaderTextWidth = 608;
constexpr float kSkinHeaderTextHeight = 200;
constexpr float kSkinHeaderMargin = 10;
constexpr float kSkinHeaderFontSize = 18;
/// A "sir" field that the request leaves as it is.
constexpr int32_t kSkinUnchanged = -1;
/// What a skin's record says: held, or held and worn.
constexpr int32_t kSkinHeld = 0;
constexpr int32_t kSkinWorn = ImageResData::kInUse;

/// The button of a skin's row for its state, and its caption.
struct SkinButton {
    const char* name;
    const char* caption;
};
// These constants are also told apart by address: skinButtonOf returns pointers to them, and
// onClick compares with &kPutOnSkin to know the direction of the change.
constexpr SkinButton kObtainSkin{"Button_yellow", "B100189"};
constexpr SkinButton kPutOnSkin{"Button_green", "B100020"};
constexpr SkinButton kTakeOffSkin{"Button_red", "B100319"};

/// The player's record of a skin; the skin's id is its configuration id, under which the server keeps it.
std::shared_ptr<ImageResData> skinRecord(const AvatarHallConfig& skin) {
    return ActivityDataManager::getInstance()->getImageResData(skin.getConfigId());
}

/// The button that the skin's row shows: obtain when it is not held, put on or take off when it is; none for a state
/// of another meaning.
const SkinButton* skinButtonOf(const AvatarHallConfig& skin) {
    const auto record = skinRecord(skin);
    if (!record) return &kObtainSkin;
    if (record->getStatus() == kSkinHeld) return &kPutOnSkin;
    if (record->getStatus() == kSkinWorn) return &kTakeOffSkin;
    // The caller has to expect null: the row then shows neither a button nor a caption.
    return nullptr;
}

// Counts the same two states for which skinButtonOf offers put on or take off, so the number held
// agrees with the buttons. A record in another state does not count.
bool isSkinHeld(const AvatarHallConfig& skin) {
    const auto record = skinRecord(skin);
    return record && (record->getStatus() == kSkinHeld || record->getStatus() == kSkinWorn);
}

/// The skin whose configuration id a row carries.
std::shared_ptr<AvatarHallConfig> skinOfRow(const engine::Widget* row) {
    // The row carries the id as text, written by refreshView. A null row becomes id 0 and is then
    // looked up like any other id.
    const int32_t id = row ? string_to_long(row->getDataId()) : 0;
    // The search compares the configuration id of each skin and does not rely on the key of the
    // map.
    for (const auto& [key, skin] : AvatarHallConfig::getAvatarHallConfigs()) {
        if (skin && skin->getConfigId() == id) return skin;
    }
    return nullptr;
}

}  // namespace

// Sets the starting point for stacking. With a visible height of 1000, a menu of 100 and the
// bottom border of 150, the area is 750 tall, nextTop starts at 750 and actualHeight at 250.
void SkinScrollLayer::initScrollView() {
    const engine::Size visible = game::ui::visibleSize();
    width = visible.width;
    height = visible.height;
    topBorder = getUIResourceMenuHeight();
    bottomBorder = kSkinBottomBorder;
    const engine::Size area{width, height - topBorder - bottomBorder};
    actualHeight = topBorder + bottomBorder;
    nextTop = area.height;
    setContentSize(area);
    setScrollArea(area, {0, bottomBorder});
}

// ---- The overview --------------------------------------------------------------------------------------------------

bool ChangeAniListLayer::init() {
    if (!ScrollLayer::init()) return false;
    observe(this, note::kUiImageResourcePushed, &ChangeAniListLayer::OnDataUpdated);
    addUIMenu("203401");
    initScrollView();
    game::ui::addPanelFrame(this, background, game::ui::visibleSize());

    // The header goes into the container, so it scrolls with the entries and takes up height like
    // them.
    addWidget(container, header, kSkinHeaderLayout);
    if (header) {
        header->setLocalZOrder(kSkinHeaderZOrder);
        header->setEnabled(false);
        header->setTouchEnabled(false);
        if (engine::Text* text = ui_get_child_text(header, "Label_text")) {
            // The format has to be set before the text is measured below, since font size and line
            // width decide how many lines there are.
            initFormat(text);
            game::ui::setMultiLineText(text, "203403");
            // The header is as tall as its text needs: a rendered height of 54 gives 64 with the
            // margin.
            const engine::Size size{kSkinHeaderWidth, text->getRenderedSize().height + kSkinHeaderMargin};
            header->setContentSize(size);
            // This background is the header's own picture; within this line the name hides the
            // member that addPanelFrame was given.
            if (engine::Widget* background = game::ui::getWidget(header, "Image_bg")) background->setContentSize(size);
        }
        // Comes after the resizing, because stack reads the content size to place the header and
        // to move nextTop.
        stack(header);
    }
    engine::Widget* entry = nullptr;
    addWidget(container, entry, kSkinEntryLayout);
    if (!VERIFY(entry)) return true;
    // The loaded entry serves only as a template. It stays hidden and is never stacked, so it
    // takes no room in the list.
    entry->setVisible(false);
    // The tuples hold the addresses of the two members, so each clone is stored where refreshView
    // and onClick look for it. The march entry is stacked first and lies above the defeat entry.
    for (auto [slot, icon, name] : {std::tuple{&marchEntry, "change_march_icon", "203404"},
                                    std::tuple{&defeatEntry, "change_defeat_icon", "203405"}}) {
        *slot = widget_clone(entry);
        if (!*slot) continue;
        (*slot)->setVisible(true);
        container->addChild(*slot);
        // The count starts as 0 and 0; refreshView replaces it for a kind that has skins.
        fill(*slot, {Fill::image("Image_icon", icon), Fill::key("Label_name", name),
                     Fill::text("Label_nu", tr("900300", 0, 0))});
        stack(*slot);
    }
    refreshView();
    return true;
}

// Gives the text a fixed area of 608 by 200 with the lines at its bottom. As the area starts at
// the header's lower left corner, the header can be cut down to the rendered height and still
// cover the lines. Breaking without spaces lets long text without any wrap too.
void ChangeAniListLayer::initFormat(engine::Text* text) {
    text->setFontName(game::ui::kSystemFont);
    text->setFontSize(kSkinHeaderFontSize);
    text->setAlignment(engine::TextAlign::Center);
    text->setVerticalAlignment(engine::TextVerticalAlign::Bottom);
    text->setAnchorPoint(engine::anchors::kBottomLeft);
    text->setPosition({0, 0});
    text->setLineBreakWithoutSpace(true);
    text->setContentSize({kSkinHeaderTextWidth, kSkinHeaderTextHeight});
    text->setTextAreaSize({kSkinHeaderTextWidth, kSkinHeaderTextHeight});
}

// Puts the widget right below the previous one and counts its height. From nextTop 750, a widget
// 64 tall goes to y 686, and the next one starts there.
void ChangeAniListLayer::stack(engine::Widget* widget) {
    const float tall = widget->getContentSize().height;
    widget->setPosition({0, nextTop - tall});
    nextTop -= tall;
    actualHeight += tall;
}

// The loop works on the addresses of the members so that it can null them; refreshView and onClick
// take an entry that is not null as present.
void ChangeAniListLayer::recycleWidgets() {
    for (engine::Widget** slot : {&header, &marchEntry, &defeatEntry}) {
        if (*slot) (*slot)->removeFromParent();
        *slot = nullptr;
    }
}

// Gathers both kinds anew and rewrites the counts, but leaves the widgets alone, so it can run on
// each push without stacking anything twice.
void ChangeAniListLayer::refreshView() {
    marchSkins.clear();
    defeatSkins.clear();
    for (const auto& [id, row] : AvatarHallConfig::getAvatarHallConfigs()) {
        if (row && row->getType() == ChangeAniDetailLayer::kMarchSkin) marchSkins.push_back(row);
        if (row && row->getType() == ChangeAniDetailLayer::kDefeatSkin) defeatSkins.push_back(row);
    }
    // A kind without skins keeps the count that it showed.
    for (auto [entry, kindSkins] : {std::pair{marchEntry, &marchSkins}, std::pair{defeatEntry, &defeatSkins}}) {
        if (!entry || kindSkins->empty()) continue;
        // Null rows were left out while gathering, so the skins can be dereferenced here. With 5
        // march skins of which 2 are held, the label is built from 2 and 5.
        const auto held = std::ranges::count_if(*kindSkins, [](const auto& skin) { return isSkinHeld(*skin); });
        game::ui::writeText(ui_get_child_text(entry, "Label_nu"),
                            tr("900300", static_cast<int32_t>(held), static_cast<int32_t>(kindSkins->size())));
    }
    resize();
}

// A tap on an entry is used up even when there is no main scene to open the list in.
bool ChangeAniListLayer::onClick(engine::Touch* touch) {
    for (auto [entry, kind] : {std::pair{marchEntry, ChangeAniDetailLayer::kMarchSkin},
                               std::pair{defeatEntry, ChangeAniDetailLayer::kDefeatSkin}}) {
        if (!entry || !ui_is_clicked(entry, touch)) continue;
        MainScene* scene = UIManager::getInstance()->getMainScene();
        if (!scene) return true;
        // The detail list gets its kind before the scene shows it, so it does not appear with the
        // skins of the kind chosen earlier.
        if (ChangeAniDetailLayer* list = scene->getChangeAniDetailLayer()) list->refreshView(kind);
        scene->showChangeAniDetailLayer();
        return true;
    }
    return false;
}

void ChangeAniListLayer::OnDataUpdated(engine::Payload /*payload*/) { refreshView(); }

// ---- The skins of one kind -----------------------------------------------------------------------------------------

bool ChangeAniDetailLayer::init() {
    if (!ScrollLayer::init()) return false;
    observe(this, note::kUiImageResourcePushed, &ChangeAniDetailLayer::OnImageResDataUpdated);
    // No rows are built yet, since the kind to list is known only when refreshView is called with
    // one.
    initScrollView();
    game::ui::addPanelFrame(this, background, game::ui::visibleSize());
    return true;
}

// The pointers are dropped with the widgets, because onClick goes through rows without testing
// them.
void ChangeAniDetailLayer::recycleWidgets() {
    for (engine::Widget* row : rows) row->removeFromParent();
    rows.clear();
}

// Relies on refreshView having set nextTop and actualHeight back; otherwise new rows would
// continue below the place of the removed ones.
void ChangeAniDetailLayer::stack(engine::Widget* widget) {
    const float tall = widget->getContentSize().height;
    widget->setPosition({0, nextTop - tall});
    nextTop -= tall;
    actualHeight += tall;
}

// Rebuilds all rows. A value of 0 or more gathers the skins of that kind again; a value below 0
// keeps the skins already gathered and only reads their state anew.
void ChangeAniDetailLayer::refreshView(int32_t shown) {
    recycleWidgets();
    if (shown == kDefeatSkin) addUIMenu("203405");
    if (shown == kMarchSkin) addUIMenu("203404");
    // A new kind replaces the skins listed; the same kind lists them afresh.
    if (shown >= 0) {
        kind = shown;
        skins.clear();
        for (const auto& [id, row] : AvatarHallConfig::getAvatarHallConfigs()) {
            if (row && row->getType() == shown) skins.push_back(row);
        }
        // The stable sort keeps skins of equal order in the order of the configuration.
        std::ranges::stable_sort(skins, {}, [](const auto& skin) { return skin->getOrder(); });
    }
    // The same starting values as in initScrollView, needed because the rows are stacked again
    // from the top.
    actualHeight = topBorder + bottomBorder;
    nextTop = height - topBorder - bottomBorder;
    for (const auto& skin : skins) {
        engine::Widget* row = nullptr;
        addWidget(container, row, kSkinRowLayout);
        if (!row) continue;
        rows.push_back(row);
        // All four buttons are hidden first, so that at most the one for the skin's state is shown
        // afterwards.
        fill(row, {Fill::hidden("Button_blue"), Fill::hidden("Button_red"), Fill::hidden("Button_green"),
                   Fill::hidden("Button_yellow"), Fill::image("Image_icon", skin->getIcon()),
                   Fill::key("Label_name", skin->getName()), Fill::key("Label_text", skin->getTips())});
        if (const SkinButton* button = skinButtonOf(*skin)) {
            fill(row, {Fill::shown(button->name), Fill::key("Label_bt", button->caption)});
        } else {
            fill(row, {Fill::hidden("Label_bt")});
        }
        // The id is the link from the row back to its skin: skinOfRow reads it when the row is
        // tapped.
        row->setDataId(std::to_string(skin->getConfigId()));
        stack(row);
    }
    resize();
}

// The button hit tells what to do: yellow obtains, green puts on, red takes off. A row whose id
// matches no skin is passed over. A touch on a row outside these buttons is not used up.
bool ChangeAniDetailLayer::onClick(engine::Touch* touch) {
    for (engine::Widget* row : rows) {
        const auto skin = skinOfRow(row);
        if (!skin) continue;
        if (ui_child_button_is_clicked(row, kObtainSkin.name, touch)) {
            obtain(*skin);
            return true;
        }
        for (const SkinButton* button : {&kPutOnSkin, &kTakeOffSkin}) {
            if (!ui_child_button_is_clicked(row, button->name, touch)) continue;
            wear(*skin, game::ui::getWidget(row, button->name), button == &kPutOnSkin);
            return true;
        }
    }
    return false;
}

// Chooses between two ways: with at least one of the skin's item in the bag, the dialog for that
// item opens; otherwise the gift bag that belongs to the skin is shown.
void ChangeAniDetailLayer::obtain(const AvatarHallConfig& skin) {
    const int32_t itemId = skin.getItemid();
    const auto held = GameUser::getInstance()->getItem(itemId);
    if (held && held->getCount() >= 1) {
        // No step of its own follows: the dialog uses the item, where a step to run would skip it.
        ItemController::getInstance()->showBuyItemConfigWnd(itemId, nullptr, 1, "");
        return;
    }
    // The key joins kind and configuration id: 12 gives "defeat_12" for a defeat skin and
    // "attack_12" for one of another type.
    const std::string kindWord = skin.getType() == kDefeatSkin ? "defeat_" : "attack_";
    ItemController::getInstance()->showGiftBagByKey(kindWord + std::to_string(skin.getConfigId()));
}

// Sends the change and leaves the rows as they are; they change when the push arrives and
// refreshView reads the new records. The button serves only as proof that the row has one.
void ChangeAniDetailLayer::wear(const AvatarHallConfig& skin, engine::Widget* button, bool on) {
    // One change at a time: the one on its way holds the list's mark, which outlasts the rows that a refresh builds
    // again.
    if (!button || isBusy(this)) return;
    // Checked before the busy mark goes up, so a skin of another kind does not leave a mark
    // without a request behind it.
    if (skin.getType() != kMarchSkin && skin.getType() != kDefeatSkin) return;
    // Taking off sends 0, which differs from kSkinUnchanged: -1 leaves a field alone, 0 clears it.
    // Putting on march skin 12 passes 12 and -1 as the third and fourth arguments, taking it off 0
    // and -1; putting on defeat skin 7 passes -1 and 7.
    const int32_t value = on ? skin.getConfigId() : 0;
    const bool march = skin.getType() == kMarchSkin;
    // The mark is tied to the same notification that rebuilds the rows, and it is set before the
    // request so that a second tap finds it.
    showBusy(this, note::kUiImageResourcePushed);
    UserManager::getInstance()->doSetImageResources(skin.getType(), kSkinUnchanged, march ? value : kSkinUnchanged,
                                                    march ? kSkinUnchanged : value, kSkinUnchanged, kSkinUnchanged,
                                                    kSkinUnchanged, "", kSkinUnchanged, kSkinUnchanged);
}

// A push changes the player's records, not the kind on display, so the list is rebuilt for the
// same kind.
void ChangeAniDetailLayer::OnImageResDataUpdated(engine::Payload /*payload*/) { refreshView(kSameKind); }
