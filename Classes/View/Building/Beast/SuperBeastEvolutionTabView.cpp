/*
 * Shows how far a super beast has evolved and lets the player raise its quality, or reroll, lock
 * and keep trial attributes. The tab picks one of three modes from the beast's record, makes the
 * matching view on first use and hands it the monster id, which makes that view redraw. The views
 * share a base that stacks rows downwards from a cursor, so startRows() has to run before
 * addRow(), and resize() comes last. Taps go to the buttons of the visible bar first, then to the
 * view. The next setMonsterId() redraws from the record as it then stands.
 */
#include "Classes/View/Building/Beast/SuperBeastEvolutionTabView.h"

#include <algorithm>
#include <map>

#include "Classes/Config/Beast/BeastConfig.h"
#include "Classes/Config/Building/BuildingConfigManager.h"
#include "Classes/Config/Building/BuildingDesc.h"
#include "Classes/Config/ConfigManager.h"
#include "Classes/Config/DataConfig.h"
#include "Classes/Config/Effect/EffectDesc.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Constants/Names/SuperBeastNames.h"
#include "Classes/Constants/Strings.h"
#include "Classes/Controller/ItemController.h"
#include "Classes/Data/Building/BeastiaryData.h"
#include "Classes/Data/Building/Building.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/User/Item.h"
#include "Classes/Logic/Building/BuildingManager.h"
#include "Classes/View/Building/Beast/SuperBeastEvolutionAttrDialog.h"
#include "Classes/View/Building/Beast/SuperBeastParts.h"
#include "Classes/View/Building/Layers/NeedRows.h"
#include "Classes/View/CreateScreen.h"
#include "Classes/View/Toolkit/Fill.h"
#include "Classes/View/Toolkit/Text.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/Widget/ArmatureWidget.h"
#include "Classes/View/Widget/CreateNoThrow.h"
#include "Classes/View/Widget/OptimizedSprite.h"
#include "Engine/Widgets/Widget.h"

namespace {

using game::ui::Fill;

constexpr char kEvolutionHeader[] = "new/super_monster_04_1";
constexpr char kEvolutionQualityBar[] = "new/super_monster_08_1";
constexpr char kEvolutionRollBar[] = "new/super_monster_09_1";
constexpr char kEvolutionTitleRow[] = "new/build_miao_4_1";
constexpr char kEvolutionNeedRow[] = "new/super_monster_list01_1";
constexpr char kEvolutionColumnRow[] = "new/super_monster_10_1";
constexpr char kEvolutionAttrRow[] = "new/super_monster_11_1";
// Used twice: as the height at which both bars stand, and as the room taken off the view's height
// in the tab's refreshView().
constexpr float kEvolutionBarY = 150;
constexpr int32_t kEvolutionBarZOrder = 400;
constexpr int32_t kEvolutionHeaderZOrder = 400;
/// The header's height under the top bar, the tab row under it and the room before the list.
constexpr float kEvolutionHeaderDrop = 260;
// The drop, this row and the gap add up to 260 + 64 + 5 = 329, which initView() puts on top of the
// menu height to get the list's top border.
constexpr float kEvolutionTabRow = 64;
constexpr float kEvolutionGap = 5;
constexpr float kEvolutionBottom = 248;
constexpr float kEvolutionAnimationDrop = 215;
constexpr float kEvolutionTitleX = 10;
/// The data-config row and value that hold the top quality.
constexpr char kEvolutionTopRow[] = "max_num_6";
constexpr int32_t kEvolutionTopValue = 5;

// Prefers the player's own item record and falls back to ItemController's count when there is
// none.
int32_t evolutionHeld(int32_t itemId) {
    const auto item = GameUser::getInstance()->getItem(itemId);
    return item ? item->getCount() : ItemController::getItemNum(itemId);
}

// strtol does not throw on bad text, so a malformed config field gives 0 and "12x" gives 12.
int32_t evolutionWhole(const std::string& text) { return static_cast<int32_t>(std::strtol(text.c_str(), nullptr, 10)); }

// Without the config row the answer is 0. Any quality from 0 up then counts as the top one, and
// the tab shows the top mode unless a roll is pending.
int32_t topQuality() {
    const auto row = ConfigManager::getInstance()->getDataConfig(kEvolutionTopRow);
    return row ? static_cast<int32_t>(row->getValue(kEvolutionTopValue)) : 0;
}

}  // namespace

// ---- What the three views share ------------------------------------------------------------------------------------

void SuperBeastEvolutionViewBase::setMonsterId(int32_t id) {
    // Redraws even when the id is the same, because the callers also use this to show a changed
    // record of the same beast.
    monsterId = id;
    refreshView();
}

// Sets the size and both borders that startRows() and showTip() calculate with, so a subclass
// calls it first in its init(). The borders do not depend on the header: if its layout fails to
// load, header stays null and the list keeps its place.
bool SuperBeastEvolutionViewBase::initView(const char* panel) {
    if (!TouchChainNode::init()) return false;
    width = game::ui::visibleSize().width;
    height = game::ui::visibleSize().height;
    const float menu = getUIResourceMenuHeight();
    header = game::beast::addLayout(this, kEvolutionHeader, engine::Vec2{0, height - menu - kEvolutionHeaderDrop});
    if (header) {
        header->setLocalZOrder(kEvolutionHeaderZOrder);
        // Panel_1 is hidden in either case. The panel name is compared as a string_view, by its
        // text, since comparing the two char pointers would only compare addresses.
        game::ui::fill(header,
                       {Fill::shown("Panel_1", false), Fill::shown("Panel_2", std::string_view(panel) == "Panel_2"),
                        Fill::shown("Panel_3", std::string_view(panel) == "Panel_3")});
    }
    bottomBorder = kEvolutionBottom;
    topBorder = menu + kEvolutionHeaderDrop + kEvolutionTabRow + kEvolutionGap;
    return true;
}

void SuperBeastEvolutionViewBase::showTip(const std::string& text) {
    // A later call changes the text alone. The top border already holds the tip's room, and adding
    // it again would push the list down with each refresh.
    if (tip) return game::beast::setTipText(tip, text);
    addEmptyTipWidget(this, &poolWidgets_, tip, "");
    if (!tip) return;
    game::beast::setTipText(tip, text);
    // Measured once the text is set, and placed before the border grows, so the tip is centred in
    // the room it is about to take. With a height of 1280, a top border of 400 and a tip of 60,
    // its centre is at 850 and the border becomes 460.
    const float room = game::beast::tipHeight(tip);
    game::beast::placeTipText(tip, {width * 0.5f, height - topBorder - room * 0.5f});
    topBorder += room;
}

// Empties the list and starts the stacking afresh. Removing the children invalidates any row
// pointer a subclass has kept, which is why both refreshView() methods that collect rows clear
// their vector right after this. The idle animations are placed on the view itself, not in the
// container, so they outlast it.
void SuperBeastEvolutionViewBase::startRows() {
    setScrollArea({width, height - topBorder - bottomBorder}, {0, bottomBorder});
    container->removeAllChildren();
    // The borders count as used height from the start. From here on cursor + actualHeight equals
    // height, and whatever moves one has to move the other by the same amount.
    actualHeight = topBorder + bottomBorder;
    cursor = height - topBorder - bottomBorder;
}

engine::Widget* SuperBeastEvolutionViewBase::addRow(const char* layout, float x) {
    engine::Widget* row = game::beast::addLayout(container, layout, engine::Vec2{});
    if (!row) return nullptr;
    const float rowHeight = row->getContentSize().height;
    // The cursor drops before the row is placed, because a row is positioned by its lower edge.
    // With the cursor at 632, a row 40 high lands at 592 and the next one starts from there. A
    // layout that fails to load has returned already and takes no room.
    cursor -= rowHeight;
    actualHeight += rowHeight;
    row->setPosition({x, cursor});
    return row;
}

// ---- Mode 0: raising the quality -----------------------------------------------------------------------------------

SuperBeastEvolutionSubView* SuperBeastEvolutionSubView::create() { return createNoThrow<SuperBeastEvolutionSubView>(); }

// The tip comes before startRows() because it enlarges the top border from which the list area is
// calculated. No monster is known yet, so the list is laid out empty until setMonsterId().
bool SuperBeastEvolutionSubView::init() {
    if (!initView("Panel_2")) return false;
    showTip(tr("144532"));
    startRows();
    resize();
    return true;
}

// The result of the count goes to met when the caller wants it. The item rows pass null, since
// refreshView() compares their counts itself.
engine::Widget* SuperBeastEvolutionSubView::addNeedRow(const std::string& icon, const std::string& text,
                                                       const std::string& badge, int32_t have, int32_t need,
                                                       bool* met) {
    engine::Widget* row = addRow(kEvolutionNeedRow);
    if (!row) return nullptr;
    const bool done = game::building::fillCountedNeedRow(row, {icon, text, badge, have, need});
    if (met) *met = done;
    return row;
}

// Rebuilds the need list from nothing and works out the three flags behind isActive(). Each way
// out passes through resize(), so that a beast that is not owned, or has no next quality, leaves a
// properly laid out empty list.
void SuperBeastEvolutionSubView::refreshView() {
    startRows();
    lackingRows.clear();
    const game::beast::Owned owned = game::beast::ownedSuperBeast(monsterId);
    if (!owned) return resize();
    // The next quality is a config row of its own, found by the beast's type and its quality plus
    // one: a beast at quality 2 looks for the row of quality 3.
    const auto next = SuperBeastConfig::getSuperBeastConfig(
        SuperBeastConfig::getSuperBeastIdByTypeAndQuality(owned.beast->getBeastId(), owned.beast->getQuality() + 1));
    if (!next) return resize();

    const float menu = getUIResourceMenuHeight();
    // A different idle animation means that another beast or another quality is shown. Both
    // figures go together, as the next one belongs to the current one, and the pointers are reset
    // so that new figures are made below.
    if (currentAnimation && currentAnimation->getName() != owned.row->getAniIdle()) {
        currentAnimation->removeFromParent();
        currentAnimation = nullptr;
        if (nextAnimation) nextAnimation->removeFromParent();
        nextAnimation = nullptr;
    }
    constexpr float kSideScale = 0.5f;
    game::beast::placeIdleAnimation(this, currentAnimation, owned.row->getAniIdle(),
                                    {width * 0.25f, height - menu - kEvolutionAnimationDrop}, kSideScale);
    // An existing figure is kept as it is. It can only be out of date when the current one is too,
    // and then the block above has dropped both.
    if (!nextAnimation)
        game::beast::placeIdleAnimation(this, nextAnimation, next->getAniIdle(),
                                        {width * 0.75f, height - menu - kEvolutionAnimationDrop}, kSideScale);
    if (header)
        game::ui::fill(header,
                       {Fill::text("Label_39", tr(owned.row->getName())), Fill::text("Label_40", tr(next->getName()))});

    // The flags start from opposite ends: the building has to be proven high enough, while the
    // items count as enough until one is found lacking. A next quality that asks for no items
    // therefore passes.
    buildingReached = false;
    itemsEnough = true;
    if (engine::Widget* title = addRow(kEvolutionTitleRow, kEvolutionTitleX))
        game::building::fillNeedHeading(title, "144533");
    const auto desc = BuildingConfigManager::getInstance()->getBuildingDesc(game::beast::kBeastiaryType);
    const auto building = Building::getHighestLevelBuilding(game::beast::kBeastiaryType);
    if (desc && building) {
        // The building and level needs are shown as one thing had or not had, 1 of 1 or 0 of 1,
        // instead of as the levels themselves.
        const bool buildingHigh = building->getLevel() >= next->getUnlockBuilding();
        addNeedRow(desc->getIcon(), tr("144523", next->getUnlockBuilding()), "", buildingHigh ? 1 : 0, 1,
                   &buildingReached);
        const bool levelHigh = owned.beast->getLevel() >= next->getUnlockLv();
        addNeedRow(owned.row->getIcon(), tr("900307", next->getUnlockLv(), tr(owned.row->getName())), "",
                   levelHigh ? 1 : 0, 1, &levelReached);
        // The gap is taken from the cursor and added to the used height, as addRow() does for a
        // row, or the scroll length would come out too short.
        cursor -= kEvolutionGap;
        actualHeight += kEvolutionGap;
        if (engine::Widget* title = addRow(kEvolutionTitleRow, kEvolutionTitleX))
            game::building::fillNeedHeading(title, "144534");
        // Items are separated by "|" and each is an id and a count separated by ";". "101;5|102;3"
        // asks for five of item 101 and three of item 102. An entry without exactly two fields is
        // skipped and asks for nothing.
        for (const std::string& entry : string_split(next->getUnlockItem(), "|")) {
            const std::vector<std::string> fields = string_split(entry, ";");
            if (fields.size() != 2) continue;
            const int32_t itemId = evolutionWhole(fields[0]);
            const int32_t need = evolutionWhole(fields[1]);
            const int32_t have = evolutionHeld(itemId);
            engine::Widget* row =
                addNeedRow(ItemController::getItemIcon(itemId), ItemController::getItemName(itemId, false),
                           ItemController::getItemIconNum(itemId), have, need, nullptr);
            if (have >= need) continue;
            // Set before the row is tested, so that a shortage still blocks the upgrade when its
            // row could not be made.
            itemsEnough = false;
            if (!row) continue;
            // The row carries the item id and the full amount needed, not the amount missing. With
            // 2 held of 5, the custom tag is 5.
            row->setTag(itemId);
            row->setCustomTag(need);
            lackingRows.push_back(row);
        }
    }
    resize();
}

bool SuperBeastEvolutionSubView::onClick(engine::Touch* touch) {
    // Only rows of items in short supply are offered. The building and level rows never enter this
    // list, and neither do items held in full.
    return game::building::buyTappedNeed(lackingRows, touch);
}

// ---- Mode 1: the trial attributes
// ------------------------------------------------------------------------------------

SuperBeastEvolutionAttrSubView* SuperBeastEvolutionAttrSubView::create() {
    return createNoThrow<SuperBeastEvolutionAttrSubView>();
}

// Makes no tip yet, because its text needs a number from the beast's config row. The first
// refreshView() with an owned beast adds it.
bool SuperBeastEvolutionAttrSubView::init() {
    if (!initView("Panel_3")) return false;
    startRows();
    resize();
    return true;
}

void SuperBeastEvolutionAttrSubView::refreshView() {
    startRows();
    rows.clear();
    const game::beast::Owned owned = game::beast::ownedSuperBeast(monsterId);
    if (!owned) return resize();
    constexpr float kMiddleScale = 0.6f;
    game::beast::placeIdleAnimation(this, animation, owned.row->getAniIdle(),
                                    {width * 0.5f, height - getUIResourceMenuHeight() - kEvolutionAnimationDrop},
                                    kMiddleScale);
    const bool firstTip = !tip;
    showTip(tr("144537", owned.row->getNumEffect()));
    // The rows were started above with a border that did not yet include the tip. They are started
    // again once, after the tip has claimed its room, and nothing is lost because no row has been
    // added so far. On later refreshes the border is already right.
    if (firstTip) startRows();
    if (header) game::ui::fill(header, {Fill::text("Label_41", tr(owned.row->getName()))});

    if (engine::Widget* columns = addRow(kEvolutionColumnRow))
        game::ui::fill(columns, {Fill::key("Label_1", "144538"), Fill::key("Label_2", "144539"),
                                 Fill::key("Label_3", "144540"), Fill::key("Label_4", "144541")});
    // Maps an attribute id to the second value of its config entry, cut to a whole number, so 12.7
    // becomes 12. With try_emplace the first entry of an id wins and later duplicates are ignored.
    std::map<int32_t, double> best;
    for (const game::beast::EffectEntry& entry : game::beast::effectEntries(owned.row->getListEffect(), 3))
        best.try_emplace(entry.id, static_cast<double>(static_cast<int64_t>(entry.values[1])));
    for (const TmpEvolveProperty& property : owned.beast->getTmpEvolveProperty()) {
        const auto effect = EffectDesc::getEffectDesc(property.getId());
        if (!effect) continue;
        engine::Widget* row = addRow(kEvolutionAttrRow);
        if (!row) continue;
        const auto found = best.find(property.getId());
        // An attribute the config does not list shows its own value as its best.
        const double most = found == best.end() ? property.getValue() : found->second;
        game::ui::setMultiLineText(row, "Label_2", tr(effect->getName()), {.raw = true});
        game::ui::fill(row, {Fill::text("Label_3", effect->getEffectText(most)),
                             Fill::text("Label_4", effect->getEffectText(property.getValue())),
                             Fill::shown("Image_11", property.getLock() != 0)});
        // The tag ties the row to its attribute; onClick() reads it back to know which lock was
        // tapped.
        row->setTag(property.getId());
        rows.push_back(row);
    }
    resize();
}

bool SuperBeastEvolutionAttrSubView::onClick(engine::Touch* touch) {
    // Only a tap on a row's Image_10 toggles its lock. A tap elsewhere in the row is reported as
    // unhandled.
    const auto tapped = std::ranges::find_if(
        rows, [&](engine::Widget* row) { return ui_is_clicked(ui_get_child_widget(row, "Image_10"), touch); });
    if (tapped == rows.end()) return false;
    const game::beast::Owned owned = game::beast::ownedSuperBeast(monsterId);
    // The tap did hit a lock, so it counts as handled although there is no beast to change.
    if (!owned) return true;
    bool locking = false;
    // Works out the whole list of ids after the toggle, not just the tapped one, and reports
    // through locking which way the toggle went. kNoQuality goes with the trial attributes here,
    // as it does for saving and rerolling. The row's own lock image is left alone until the next
    // refresh.
    const std::vector<int32_t> ids = game::beast::idsAfterToggle(
        owned.beast->getTmpEvolveProperty(), (*tapped)->getTag(), game::beast::kNoQuality, &locking);
    game::beast::lockAttributes(owned.type(), ids, game::beast::kNoQuality, locking);
    return true;
}

// ---- Mode 2: the top quality ---------------------------------------------------------------------------------------

SuperBeastEvolutionFullSubView* SuperBeastEvolutionFullSubView::create() {
    return createNoThrow<SuperBeastEvolutionFullSubView>();
}

bool SuperBeastEvolutionFullSubView::init() {
    if (!initView("Panel_3")) return false;
    startRows();
    resize();
    return true;
}

void SuperBeastEvolutionFullSubView::refreshView() {
    const game::beast::Owned owned = game::beast::ownedSuperBeast(monsterId);
    if (!owned) return;
    constexpr float kMiddleScale = 0.6f;
    game::beast::placeIdleAnimation(this, animation, owned.row->getAniIdle(),
                                    {width * 0.5f, height - getUIResourceMenuHeight() - kEvolutionAnimationDrop},
                                    kMiddleScale);
    if (header) game::ui::fill(header, {Fill::text("Label_41", tr(owned.row->getName()))});
    // The text is fixed, so the tip is made once. It does not go through showTip() because it
    // belongs in the middle of the view and there are no rows to push down.
    if (tip) return;
    addEmptyTipWidget(this, &poolWidgets_, tip, "144545");
    if (tip) tip->setPosition({width * 0.5f, height * 0.5f});
}

// ---- The tab -------------------------------------------------------------------------------------------------------

SuperBeastEvolutionTabView* SuperBeastEvolutionTabView::create() { return createScreen<SuperBeastEvolutionTabView>(); }

bool SuperBeastEvolutionTabView::init() {
    if (!TouchChainMiddleLayer::init()) return false;
    setContentSize(visibleSize_);
    // This bar is the tab's own root layout, so fill() and child() without a widget refer to its
    // buttons. The roll bar is a separate layout and has to be named in each call.
    if (loadLayout(this, kEvolutionQualityBar, {0, kEvolutionBarY})) {
        qualityBar = root();
        qualityBar->setLocalZOrder(kEvolutionBarZOrder);
        fill({Fill::key("Button_left", "B100362"), Fill::key("Button_right", "B100363")});
    }
    rollBar = game::beast::addLayout(this, kEvolutionRollBar, engine::Vec2{0, kEvolutionBarY});
    if (rollBar) {
        rollBar->setLocalZOrder(kEvolutionBarZOrder);
        game::ui::fill(rollBar, {Fill::key("Button_3", "B100117"), Fill::key("Button_4", "B100362"),
                                 Fill::key("Button_5", "B100360")});
    }
    return true;
}

// Trial attributes are tested before the quality: a beast at the top quality with an unsaved roll
// still opens in roll mode, so that the roll can be kept or repeated. A beast that is not owned
// leaves the mode and views as they were.
void SuperBeastEvolutionTabView::setMonsterId(int32_t id) {
    monsterId = id;
    const game::beast::Owned owned = game::beast::ownedSuperBeast(monsterId);
    if (!owned) return;
    evolutionMode = kQualityMode;
    if (!owned.beast->getTmpEvolveProperty().empty()) {
        evolutionMode = kRollMode;
    } else if (owned.beast->getQuality() >= topQuality()) {
        evolutionMode = kTopMode;
    }
    refreshView();
}

// Hides the three views and then lets place() show the one that fits the mode. Calling it again is
// cheap in views, as each is made once and reused.
void SuperBeastEvolutionTabView::refreshView(engine::Payload /*payload*/) {
    if (qualityBar) qualityBar->setVisible(evolutionMode == kQualityMode);
    if (rollBar) rollBar->setVisible(evolutionMode == kRollMode);
    if (subView) subView->setVisible(false);
    if (attrSubView) attrSubView->setVisible(false);
    if (fullSubView) fullSubView->setVisible(false);
    const engine::Size size{visibleSize_.width, visibleSize_.height - getUIResourceMenuHeight() - kEvolutionBarY};
    // Takes the member pointer by reference, so a new view is stored in the tab. If making it
    // fails, the member stays null and the next refresh tries again. The one number serves as draw
    // order and touch priority.
    const auto place = [&](auto*& view, auto make, int32_t priority) {
        if (!view) {
            view = make();
            if (!view) return;
            view->setAnchorPoint({0, 0});
            view->setPosition({0, 0});
            view->setContentSize(size);
            view->setLocalZOrder(priority);
            view->setTouchChainPriority(priority);
            view->setTouchChainEnabled(true);
            addChild(view);
            addTouchChainNode(view);
        }
        view->setVisible(true);
        // Runs for a reused view as well, since this call is what makes it read the record again.
        view->setMonsterId(monsterId);
    };
    constexpr int32_t kQualityPriority = 401;
    if (evolutionMode == kQualityMode)
        place(
            subView, [] { return SuperBeastEvolutionSubView::create(); }, kQualityPriority);
    if (evolutionMode == kRollMode)
        place(
            attrSubView, [] { return SuperBeastEvolutionAttrSubView::create(); }, kQualityPriority + 1);
    if (evolutionMode == kTopMode)
        place(
            fullSubView, [] { return SuperBeastEvolutionFullSubView::create(); }, kQualityPriority + 2);
    if (evolutionMode == kRollMode && rollBar) {
        const game::beast::Owned owned = game::beast::ownedSuperBeast(monsterId);
        // Each lock doubles the number in the button's text: 1 << locked gives 1 without locks, 2
        // with one and 8 with three. Button_5 and Button_6 take turns, depending on whether there
        // are any locks.
        const int32_t locked = owned ? game::beast::lockedCount(owned.beast->getTmpEvolveProperty()) : 0;
        game::ui::fill(rollBar, {Fill::shown("Button_5", locked == 0), Fill::shown("Button_6", locked > 0),
                                 Fill::key("Label_14", "B100360"), Fill::text("Label_15", tr("B100364", 1 << locked))});
    }
    // Has to follow place(), whose redraw has just worked out the flags that isActive() reads.
    if (evolutionMode == kQualityMode && subView) fill({Fill::bright("Button_right", subView->isActive())});
}

// Without a config row for the beast the tap is swallowed. Otherwise the visible bar decides where
// it goes; in top mode both bars are hidden and the tap is passed on as unhandled.
bool SuperBeastEvolutionTabView::onClick(engine::Touch* touch) {
    const game::beast::Owned owned = game::beast::ownedSuperBeast(monsterId);
    if (!owned.row) return true;
    if (qualityBar && qualityBar->isVisible()) {
        if (onClicks(touch, {{"Button_right", "", [this] { raiseQuality(); }},
                             {"Button_left", "", [this] { SuperBeastEvolutionAttrDialog::showWindow(monsterId); }}}))
            return true;
        return subView && subView->onClick(touch);
    }
    if (rollBar && rollBar->isVisible()) {
        const int32_t type = owned.type();
        // The bar's own roll button, or the one inside the button that counts the locks.
        if (onClicks(rollBar, touch,
                     {{"Button_3", "", [type] { game::beast::saveRoll(type, game::beast::kNoQuality); }},
                      {"Button_4", "", [this] { SuperBeastEvolutionAttrDialog::showWindow(monsterId); }},
                      {"Button_5", "", [this] { rollAgain(); }}}))
            return true;
        engine::Widget* counted = ui_get_child_widget(rollBar, "Button_6");
        if (counted && onClicks(counted, touch, {{"Button_5", "", [this] { rollAgain(); }}})) return true;
        return attrSubView && attrSubView->onClick(touch);
    }
    return false;
}

void SuperBeastEvolutionTabView::raiseQuality() {
    engine::Widget* button = child("Button_right");
    // A second tap while the first request is under way is dropped here.
    if (isBusy(button)) return;
    const game::beast::Owned owned = game::beast::ownedSuperBeast(monsterId);
    if (!owned) return;
    // Comes after the check for an owned beast, so a request that is not sent cannot leave the
    // button busy. The notification named here is also one that SuperBeastLayer refreshes on.
    showBusy(button, note::kUiSuperBeastDataChange);
    BuildingManager::getInstance()->doUpgradeSuperBeastQuality(owned.type());
}

void SuperBeastEvolutionTabView::rollAgain() {
    const game::beast::Owned owned = game::beast::ownedSuperBeast(monsterId);
    if (!owned.beast) return;
    // The lock count is taken from the record at the time of the tap, not from the number drawn on
    // the button.
    game::beast::rollAgain(owned.type(), game::beast::kNoQuality,
                           game::beast::lockedCount(owned.beast->getTmpEvolveProperty()));
}
