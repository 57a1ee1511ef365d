/*
 * Fills a form for one world tile and turns its taps into a bookmark that is added, edited or
 * refused. showWindow and showBookmark are the two ways in: both store the tile's coordinates and
 * set the mode, the caption, the chosen kind and the name, and one of them has to run before a
 * confirmation means anything. Taps arrive through three handlers that share chooseKind and
 * onButtons. The OK button ends in confirm, which reads the mode to tell an edit from an addition
 * and, when the player's own room is used up, leads on to the purchase of more.
 */
#include "Classes/View/World/Bookmark/WorldBookmarkWindow.h"

#include "Classes/Config/BattleServerConfig.h"
#include "Classes/Config/ConfigManager.h"
#include "Classes/Config/DataConfig.h"
#include "Classes/Config/Item/ItemConfig.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Config/World/TMXConfig.h"
#include "Classes/Config/World/TileMapBookmark.h"
#include "Classes/Config/World/WonderBattleConfig.h"
#include "Classes/Constants/Names/UserNames.h"
#include "Classes/Constants/Names/WorldNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Controller/ItemController.h"
#include "Classes/Controller/WindowController.h"
#include "Classes/Data/Alliance/AllianceDataManager.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/User/Item.h"
#include "Classes/Data/World/TileData.h"
#include "Classes/Data/World/WorldDataManager.h"
#include "Classes/Logic/User/UserManager.h"
#include "Classes/Plugin/InputHelper.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/UIManager.h"
#include "Engine/Animation/Actions.h"
#include "Engine/Widgets/TextField.h"

namespace {

constexpr char kBookmarkLimitRow[] = "max_num_5";
/// "k4" of the limit's row.
constexpr int32_t kBookmarkLimitColumn = 3;
/// The source "add" of a bookmark that the player adds here.
constexpr auto kAddedHere = TileMapBookmark::Source::Add;

int32_t whole(float value) { return static_cast<int32_t>(value); }

}  // namespace

WorldBookmarkWindow::~WorldBookmarkWindow() = default;

bool WorldBookmarkWindow::init() {
    if (!engine::Widget::init()) return false;
    observe(this, note::kUiFavoriteMaxUpdate, &WorldBookmarkWindow::onFavoriteMaxUpdated);
    if (!loadLayout(this, kLayout)) return false;
    setContentSize(ui_->getContentSize());
    // The window and its layout root are both opened to touches without swallowing them, so a tap
    // can still reach the field and the buttons inside.
    for (engine::Widget* widget : {static_cast<engine::Widget*>(this), ui_}) {
        widget->setVisible(true);
        widget->setEnabled(true);
        widget->setTouchEnabled(true);
        widget->setSwallowTouches(false);
    }
    nameField = child<engine::TextField>("TextField_d2");
    if (nameField) {
        nameField->setEnabled(true);
        nameField->setTouchEnabled(true);
        nameField->setSwallowTouches(false);
        nameField->setMaxLength(kNameLength);
        nameField->setPlaceholder("");
        nameField->setPasswordEnabled(false);
        nameField->setString("");
    }
    // The last number of a row is the value that selectedKind takes, and it is cast straight to
    // TileMapBookmark::Type on saving, so it has to match that enum.
    kindPanels = {{"Panel_icon1", "300104", 1}, {"Panel_icon2", "300105", 2}, {"Panel_icon3", "300106", 3}};
    fill({Fill::key("Label_top", "300100"), Fill::text("Label_d1", ""), Fill::key("Label_sma", "300102"),
          Fill::key("Label_big", "300103"), Fill::key("Button_ok", "B100033"), Fill::key("Button_copy", "B100343")});
    for (const KindPanel& panel : kindPanels)
        fill(ui_get_child_widget(ui_, panel.panel), {Fill::key("Label_name", panel.caption)});
    return true;
}

// The z of the position carries the server id. The coordinate members are set first because
// coordinateText and defaultName read them.
void WorldBookmarkWindow::showWindow(engine::Vec3 position) {
    x = whole(position.x);
    y = whole(position.y);
    serverId = whole(position.z);
    tileId = TileData::generateId(position);
    mode = kAdding;
    fill({Fill::key("Label_top", "300100"), Fill::text("Label_d1", coordinateText())});
    selectedKind = static_cast<int32_t>(TileMapBookmark::Type::Star);
    const auto tile = WorldDataManager::getInstance()->getTileData(position);
    // An occupied tile replaces the star with a guess from its holder: 1 for the player's own, 2
    // for a friend's, 3 for anybody else's. A tile that is not loaded keeps the star.
    if (tile && !tile->getOccupied().empty()) selectedKind = tile->isSelf() ? 1 : tile->isFriend() ? 2 : 3;
    fillKinds();
    if (nameField) nameField->setString(defaultName(position));
}

// Only the bookmark's values are copied, not a reference to it; confirm looks it up again by
// tileId, so the caller's object need not outlive the call.
void WorldBookmarkWindow::showBookmark(const TileMapBookmark& bookmark) {
    x = bookmark.getX();
    y = bookmark.getY();
    serverId = bookmark.getServerId();
    tileId = TileData::generateId(engine::Vec3(x, y, serverId));
    mode = kEditing;
    fill({Fill::key("Label_top", "300108"), Fill::text("Label_d1", coordinateText())});
    selectedKind = static_cast<int32_t>(bookmark.getType());
    fillKinds();
    if (nameField) nameField->setString(bookmark.getName());
}

int32_t WorldBookmarkWindow::getBookmarkMaxNum() {
    const auto row = ConfigManager::getInstance()->getDataConfig(kBookmarkLimitRow);
    // Without the row the limit is 0, and as confirm compares with >=, no bookmark can then be
    // added at all.
    return row ? static_cast<int32_t>(row->getValue(kBookmarkLimitColumn)) : 0;
}

void WorldBookmarkWindow::fillKinds() {
    for (const KindPanel& panel : kindPanels) {
        fill(ui_get_child_widget(ui_, panel.panel), {Fill::shown("Image_select", panel.kind == selectedKind)});
    }
}

void WorldBookmarkWindow::chooseKind(engine::Touch* touch) {
    // A tap on the idle name field opens the keyboard and stops there, so it cannot change the
    // kind as well. While the field is being edited, the tap goes on to the kind panels.
    if (nameField && !nameField->isEditing() && ui_is_clicked(nameField, touch)) {
        nameField->openKeyboard();
        return;
    }
    for (const KindPanel& panel : kindPanels) {
        if (!ui_child_is_clicked(ui_, panel.panel, touch)) continue;
        selectedKind = panel.kind;
        fillKinds();
        return;
    }
}

// A kingdom without a row of its own shows its id.
std::string WorldBookmarkWindow::coordinateText() const {
    const auto server = BattleServerConfig::getBattleServerConfig(serverId);
    return tr("300305", std::to_string(server ? server->getShowServerId() : serverId), std::to_string(x),
              std::to_string(y));
}

std::string WorldBookmarkWindow::defaultName(engine::Vec3 position) const {
    const auto tile = WorldDataManager::getInstance()->getTileData(position);
    // For a tile without loaded data the name comes from the map's own terrain, looked up by the
    // stored coordinates, or is empty without the map configuration.
    if (!tile) {
        const auto tmx = ConfigManager::getInstance()->getTMXConfig();
        return tmx ? tr(tmx->getTMXName(serverId, x, y)) : std::string();
    }
    if (tile->isCity()) {
        const std::string& alliance = tile->getOccupiedAllianceName();
        // Alliance "ABC" and holder "Rook" give "(ABC)Rook"; a holder without an alliance gives
        // just "Rook".
        return alliance.empty() ? tile->getOccupiedName() : "(" + alliance + ")" + tile->getOccupiedName();
    }
    if (tile->getType() == TileData::kOldMonster) {
        return tr("300601", std::to_string(tile->getLevel())) + " " + tr(tile->getTypeName());
    }
    if (tile->isKingdomCity()) return tr("302100");
    if (tile->getType() == TileData::kWonder) {
        const auto wonder = WonderBattleConfig::getWonderBattleConfig(tile->getSOPId());
        // A wonder without a configuration returns the text already in the field, so showWindow
        // writes back what stood there.
        return wonder ? tr(wonder->getName()) : (nameField ? nameField->getString() : std::string());
    }
    return tr(tile->getTypeName());
}

bool WorldBookmarkWindow::onClickAndClose(engine::Touch* touch) {
    if (clicked("Button_close", touch)) {
        logClick("closeBtn_click");
        return true;
    }
    // The copied text ends in ". " on this path and in a single space when the tap comes through
    // onClick.
    return onButtons(touch, ". ");
}

// True for any tap inside the layout root, whether or not it chose something.
bool WorldBookmarkWindow::onClickAndStay(engine::Touch* touch) {
    if (!ui_is_clicked(ui_, touch)) return false;
    chooseKind(touch);
    return true;
}

bool WorldBookmarkWindow::onClick(engine::Touch* touch) {
    // The host handles the close button itself, so only the field, the kinds and the two buttons
    // are tried here.
    if (!ui_is_clicked(ui_, touch)) return false;
    chooseKind(touch);
    return onButtons(touch, " ");
}

bool WorldBookmarkWindow::onButtons(engine::Touch* touch, const std::string& ending) {
    // The copy action holds `ending` by reference, so it has to run before this call returns.
    return onClicks(touch, {{"Button_copy", "copyCoordinateBtn_click", [&] { copyCoordinates(ending); }},
                            {"Button_ok", "okBtn_click", [this] { confirm(); }}});
}

void WorldBookmarkWindow::copyCoordinates(const std::string& ending) {
    const std::string name = nameField ? nameField->getString() : std::string();
    InputHelper::copyToClipboard(name + " " + coordinateText() + ending);
}

// An empty name ends the confirmation silently in both modes. An addition then passes three checks
// in order: no bookmark on the same tile, the configured ceiling, and the player's own limit. With
// a ceiling of 100 and an own limit of 20, the 20th bookmark is added, the 21st brings up the item
// that makes room, and at 100 only an alert appears.
void WorldBookmarkWindow::confirm() {
    const std::string name = nameField ? nameField->getString() : std::string();
    if (name.empty()) return;
    auto* world = WorldDataManager::getInstance();
    if (mode == kEditing) {
        const auto bookmark = world->getTileMapBookmark(tileId);
        // The bookmark may have been deleted while the window stood open; the edit is then
        // dropped.
        if (!bookmark) return;
        // Kind 0 matches no panel, so it means that nothing was chosen and the old type stays.
        if (selectedKind != 0) bookmark->setType(static_cast<TileMapBookmark::Type>(selectedKind));
        bookmark->setName(name);
        world->updateTileMapBookmark(bookmark);
        return;
    }
    const auto bookmarks = world->getTileMapBookmarks();
    for (const auto& [id, bookmark] : bookmarks) {
        // All three values must match, since the same x and y exist on other servers.
        if (bookmark && bookmark->getX() == x && bookmark->getY() == y && bookmark->getServerId() == serverId) {
            WindowController::getInstance()->showAlertWindow("W10000", "W40017");
            return;
        }
    }
    const auto count = static_cast<int64_t>(bookmarks.size());
    // The ceiling is tested before the player's own limit, so the item is not offered to somebody
    // whom it could not help.
    if (count >= getBookmarkMaxNum()) {
        WindowController::getInstance()->showAlertWindow("W10000", "W40031");
    } else if (count < GameUser::getInstance()->getFavoriteMax()) {
        addBookmark();
    } else {
        ItemController::getInstance()->showBuyItemConfigWnd(
            kMoreBookmarksItem, [] { buyMoreBookmarks(); }, 1, "");
    }
}

void WorldBookmarkWindow::addBookmark() {
    const std::string name = nameField ? nameField->getString() : std::string();
    const auto tile = WorldDataManager::getInstance()->getTileData(engine::Vec3(x, y, serverId));
    const auto kind = static_cast<TileMapBookmark::Type>(selectedKind);
    // A tile that is not loaded is stored with type 0 and head 0.
    WorldDataManager::getInstance()->addTileMapBookmark(kind, name, serverId, x, y, tile ? tile->getType() : 0,
                                                        tile ? tile->getHead() : 0, kAddedHere);
    UIManager::getInstance()->showInfo(note::kUiAddBookmarkOk, Value(selectedKind));
    notify(note::kUiAddBookmarkOk);
}

// Refused by either check, the buy stops there: the check has shown why.
void WorldBookmarkWindow::buyMoreBookmarks() {
    const auto config = ItemConfig::getItemConfig(kMoreBookmarksItem);
    if (!config) return;
    const auto held = GameUser::getInstance()->getItem(kMoreBookmarksItem);
    // An item already held is used at once, without a price or a confirmation.
    if (held && held->getCount() > 0) {
        UserManager::getInstance()->doUseItem(kMoreBookmarksItem, 1, true);
        return;
    }
    const auto buy = [] { UserManager::getInstance()->doBuyItem(kMoreBookmarksItem, 1, true); };
    const std::string text = getBuyItemConfirmString(kMoreBookmarksItem, 0);
    // A coin price takes precedence: an item with both prices is sold for coins only, and too few
    // coins do not fall through to the alliance price.
    if (config->getPrice() > 0) {
        if (hasEnoughCoins(config->getPrice())) {
            UIManager::getInstance()->showConfirm(text, config->getPrice(), engine::call(buy), nullptr);
        }
        return;
    }
    const auto loyalty = static_cast<int32_t>(config->getPriceAlliance());
    if (loyalty > 0 && AllianceDataManager::getInstance()->checkAllianceBuy(loyalty, true)) {
        UIManager::getInstance()->showConfirm(text, loyalty, engine::call(buy), nullptr, true);
    }
}
