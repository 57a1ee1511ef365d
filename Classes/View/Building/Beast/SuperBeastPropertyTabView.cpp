/*
 * Shows a super beast's bonuses as foldable sections and, in a second mode, the trial attributes
 * of one quality with their roll, lock and save. setMonsterId turns the config and the player's
 * record into infos, and refreshView builds the rows from them. Starting a modification sends a
 * request, and its notification hides the list and lets updateView build the other rows; the save
 * notification leads back. Both modes share the container, cursor and actualHeight, and modifyMode
 * decides whether refreshView may touch them. Widgets are held as raw pointers, so each list has
 * to be cleared together with its rows.
 */
#include "Classes/View/Building/Beast/SuperBeastPropertyTabView.h"

#include <cmath>

#include "Classes/Config/Beast/BeastConfig.h"
#include "Classes/Config/Beast/SuperBeastLevelConfig.h"
#include "Classes/Config/ConfigEffects.h"
#include "Classes/Config/Effect/EffectDesc.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Constants/Format.h"
#include "Classes/Constants/Names/SuperBeastNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/Numbers.h"
#include "Classes/Controller/ItemController.h"
#include "Classes/Controller/WindowController.h"
#include "Classes/Data/Building/BeastiaryData.h"
#include "Classes/Data/Effect/EffectDataManager.h"
#include "Classes/Logic/Building/BuildingManager.h"
#include "Classes/View/Building/Beast/SuperBeastEvolutionAttrDialog.h"
#include "Classes/View/Building/Beast/SuperBeastParts.h"
#include "Classes/View/Toolkit/Fill.h"
#include "Classes/View/Toolkit/Text.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/Widget/ArmatureWidget.h"
#include "Classes/View/Widget/CreateNoThrow.h"
#include "Classes/View/Widget/OptimizedSprite.h"
#include "Classes/View/Widget/RequestingSprite.h"
#include "Engine/Widgets/Widget.h"

namespace {

using game::ui::Fill;

constexpr char kPropertyHeader[] = "new/super_monster_04_1";
constexpr char kPropertyDegenerationBar[] = "new/super_monster_button_01_1";
constexpr char kPropertyModifyBar[] = "new/super_monster_09_1";
constexpr char kPropertyHeadingRow[] = "new/super_monster_list02_1";
constexpr char kPropertyEffectRow[] = "new/super_monster_list03_1";
constexpr char kPropertyTipRow[] = "new/league_main_07_league_war05_1";
constexpr char kPropertyColumnRow[] = "new/super_monster_10_1";
constexpr char kPropertyAttrRow[] = "new/super_monster_11_1";
// Measured downwards from the lower edge of the menu, like the animation's drop below.
constexpr float kPropertyHeaderDrop = 260;
constexpr float kPropertyTabRow = 64;
constexpr float kPropertyGap = 5;
constexpr float kPropertyBottom = 248;
constexpr float kPropertyBarY = 150;
// The header and the two bottom bars share this order, which is below the idle animation's 402, so
// the beast is drawn in front of the header.
constexpr int32_t kPropertyBarZOrder = 400;
constexpr float kPropertyAnimationDrop = 215;
constexpr float kPropertyAnimationScale = 0.6f;
constexpr int32_t kPropertyTipZOrder = 399;
constexpr float kPropertyTipWidth = 600;
/// The tag of the modification mode's heading and column rows, which take no lock taps.
constexpr int32_t kPropertyFixedRow = -999;
/// The player's effects that add to the beast's experience.
constexpr int32_t kPropertyExpEffect = 2180;
constexpr int32_t kPropertyExpEffectMore = 10078;

std::string propertyValueText(int32_t effectId, double value) {
    const auto effect = EffectDesc::getEffectDesc(effectId);
    // An id without a description still gets a text: the value with its fraction cut off and its
    // thousands separated.
    return effect ? effect->getEffectText(value) : toThousandSeparatorString(static_cast<long long>(value));
}

}  // namespace

SuperBeastPropertyTabView* SuperBeastPropertyTabView::create() { return createNoThrow<SuperBeastPropertyTabView>(); }

// Builds the parts that outlive a refresh: the header, the two bars, the scroll area and the wait
// node. A layout that fails to load is left null and the tab still opens, so later code has to
// check these pointers before use.
bool SuperBeastPropertyTabView::init() {
    if (!TouchChainNode::init()) return false;
    width = game::ui::visibleSize().width;
    height = game::ui::visibleSize().height;
    const float menu = getUIResourceMenuHeight();
    header = game::beast::addLayout(this, kPropertyHeader, engine::Vec2{0, height - menu - kPropertyHeaderDrop});
    if (header) {
        header->setLocalZOrder(kPropertyBarZOrder);
        game::ui::fill(header, {Fill::hidden("Panel_1"), Fill::hidden("Panel_2"), Fill::shown("Panel_3")});
    }
    bottomBorder = kPropertyBottom;
    // The room above the list: the menu's height plus 260, 64 and 5, so 329 below the menu. The
    // scroll area is what remains between this and the bottom border of 248.
    topBorder = menu + kPropertyHeaderDrop + kPropertyTabRow + kPropertyGap;
    setScrollArea({width, height - topBorder - bottomBorder}, {0, bottomBorder});
    degenerationBar = game::beast::addLayout(this, kPropertyDegenerationBar, engine::Vec2{0, kPropertyBarY});
    if (degenerationBar) {
        degenerationBar->setLocalZOrder(kPropertyBarZOrder);
        game::ui::fill(degenerationBar, {Fill::key("Button_3", "B100367")});
    }
    modifyBar = game::beast::addLayout(this, kPropertyModifyBar, engine::Vec2{0, kPropertyBarY});
    if (modifyBar) {
        modifyBar->setLocalZOrder(kPropertyBarZOrder);
        modifyBar->setVisible(false);
        game::ui::fill(modifyBar, {Fill::key("Button_3", "B100117"), Fill::key("Button_4", "B100362"),
                                   Fill::key("Button_5", "B100360")});
    }
    // The height starts with both borders, and each row adds its own. refreshView and updateView
    // begin again from the same sum; otherwise the height would grow with every rebuild.
    actualHeight = topBorder + bottomBorder;
    // An empty node that only carries the wait for a start request. It hangs on the tab and not on
    // the container, because refreshView removes all of the container's children.
    modifyWait = engine::Node::create();
    addChild(modifyWait);
    observe(this, note::kUiActiveEvolvePropModifyOk, &SuperBeastPropertyTabView::onModifyEvolutionAttr);
    observe(this, note::kUiSaveEvolvePropModifyOk, &SuperBeastPropertyTabView::onSaveEvolutionAttr);
    resize();
    return true;
}

void SuperBeastPropertyTabView::setMonsterId(int32_t id) {
    monsterId = id;
    // The data comes first, as refreshView draws its sections from infos. During a modification
    // only the data changes, since refreshView then returns at once.
    generateData();
    refreshView();
}

void SuperBeastPropertyTabView::generateData() {
    const game::beast::Owned owned = game::beast::ownedSuperBeast(monsterId);
    // Without a row or a record the old infos stay. The return has to come before the clear.
    if (!owned) return;
    // Fold states live in the infos, so new data puts every section back to its default state.
    infos.clear();
    const BeastiaryData& beast = *owned.beast;

    PropertyInfo experience{.title = "144549", .kind = PropertyInfo::kInformation};
    const EffectDataManager& effects = *EffectDataManager::getInstance();
    // Either effect is enough for the line. Both are joined into one percentage that stands under
    // the first one's id.
    if (effects.getEffectData(kPropertyExpEffect) || effects.getEffectData(kPropertyExpEffectMore)) {
        experience.effects[kPropertyExpEffect] =
            "+" + num_to_english_text(getConfigEffectPercent({kPropertyExpEffect, kPropertyExpEffectMore})) + "%";
    }
    for (const TmpExpEffect& bonus : beast.getTmpExpEffect()) {
        if (EffectDesc::getEffectDesc(bonus.getId()))
            experience.effects[bonus.getId()] = propertyValueText(bonus.getId(), bonus.getValue());
    }
    infos.push_back(std::move(experience));

    PropertyInfo level{.title = "144550"};
    if (const auto row = SuperBeastLevelConfig::getSuperBeastLevelConfig(beast.getBeastId(), beast.getLevel(), true)) {
        // Two parts per entry mean exactly one value, so the first can be read unchecked. Without
        // a level row the section is still added, with a heading and no lines.
        for (const game::beast::EffectEntry& entry : game::beast::effectEntries(row->getLevelEffects(), 2))
            level.effects[entry.id] = propertyValueText(entry.id, entry.values[0]);
    }
    infos.push_back(std::move(level));

    // One section for each quality, from the beast's own down to 0. A beast of quality 3 with
    // properties for 3 and 1 gets two sections in that order, because a quality without a known
    // effect or without a base row is skipped.
    for (int32_t quality = beast.getQuality(); quality >= 0; --quality) {
        PropertyInfo section{.kind = PropertyInfo::kStartModify, .quality = quality};
        for (const EvolveProperty& property : beast.getOrignalEvolveProperty()) {
            if (property.getQua() == quality && EffectDesc::getEffectDesc(property.getId()))
                section.effects[property.getId()] = propertyValueText(property.getId(), property.getValue());
        }
        const auto row = BaseBeastConfig::getBaseBeastConfig(owned.type(), quality);
        if (section.effects.empty() || !row) continue;
        section.title = tr("144551", tr(row->getName()));
        for (const TmpEvolveProperty& trial : beast.getModifyEvolveProperty()) {
            // One trial attribute of this quality is enough to show that a modification is open,
            // so the heading offers to continue it instead of starting another.
            if (trial.getQua() == quality) section.kind = PropertyInfo::kReviewModify;
        }
        infos.push_back(std::move(section));
    }
}

// Stacks a row under the previous one. The y axis points up, so cursor is the lower edge of the
// last row: at 800, a row 60 high is placed at 740 and actualHeight grows by 60. If the layout
// cannot be loaded, nothing moves and the result is null.
engine::Widget* SuperBeastPropertyTabView::addRow(const char* layout, std::vector<engine::Widget*>& list) {
    engine::Widget* row = game::beast::addLayout(container, layout, engine::Vec2{});
    if (!row) return nullptr;
    const float rowHeight = row->getContentSize().height;
    actualHeight += rowHeight;
    cursor -= rowHeight;
    row->setPositionY(static_cast<float>(cursor));
    list.push_back(row);
    return row;
}

void SuperBeastPropertyTabView::refreshView(engine::Payload /*payload*/) {
    // While a modification is open the container holds its rows, and a refresh would wipe them
    // from under the player.
    if (modifyMode != kListMode) return;
    container->removeAllChildren();
    // All three lists point at children that were just removed, so they are emptied before
    // anything walks over them again.
    headingRows.clear();
    listWidgets.clear();
    modifyRows.clear();
    // The bar is a child of the tab, not of the container, but it joins this list so that it is
    // hidden together with the rows when a modification opens.
    if (degenerationBar) listWidgets.push_back(degenerationBar);
    const game::beast::Owned owned = game::beast::ownedSuperBeast(monsterId);
    if (!owned) return;
    // This also brings the bar back after a modification, which had hidden it.
    if (degenerationBar) degenerationBar->setVisible(owned.beast->getQuality() > 1);
    game::beast::placeIdleAnimation(this, animation, owned.row->getAniIdle(),
                                    {width * 0.5f, height - getUIResourceMenuHeight() - kPropertyAnimationDrop},
                                    kPropertyAnimationScale);
    if (header) game::ui::fill(header, {Fill::text("Label_41", tr(owned.row->getName()))});
    actualHeight = topBorder + bottomBorder;
    // Rows start at the top edge of the visible area and go down; a list longer than the area runs
    // into negative positions.
    cursor = height - topBorder - bottomBorder;
    for (size_t index = 0; index < infos.size(); ++index) {
        const PropertyInfo& info = infos[index];
        engine::Widget* heading = addRow(kPropertyHeadingRow, listWidgets);
        if (!heading) continue;
        headingRows.push_back(heading);
        game::ui::fill(heading, {Fill::text("Label_t", tr(info.title)), Fill::shown("Image_right", info.expanded == 0),
                                 Fill::shown("Image_down", info.expanded != 0),
                                 Fill::shown("Button_7", info.kind == PropertyInfo::kInformation),
                                 Fill::shown("Button_y", info.kind == PropertyInfo::kStartModify),
                                 Fill::shown("Button_b", info.kind == PropertyInfo::kReviewModify)});
        if (info.kind == PropertyInfo::kStartModify) game::ui::fill(heading, {Fill::key("Button_y", "B100287")});
        if (info.kind == PropertyInfo::kReviewModify) game::ui::fill(heading, {Fill::key("Button_b", "B100287")});
        // The tag leads a click back to the section in infos, and the custom tag carries the
        // quality that start and review work on. Both must match the infos this list was built
        // from.
        heading->setTag(static_cast<int32_t>(index));
        heading->setCustomTag(info.quality);
        if (info.expanded == 0) continue;
        int32_t line = 0;
        for (const auto& [effectId, text] : info.effects) {
            const auto effect = EffectDesc::getEffectDesc(effectId);
            if (!effect) continue;
            engine::Widget* row = addRow(kPropertyEffectRow, listWidgets);
            if (!row) continue;
            // Counted after the row exists, so that a skipped effect does not break the
            // alternating backgrounds. The first line shows Image_bg02, the second Image_bg01.
            ++line;
            game::ui::fill(row, {Fill::shown("Image_bg01", line % 2 == 0), Fill::shown("Image_bg02", line % 2 != 0),
                                 Fill::text("Label_01", tr(effect->getName())), Fill::text("Label_02", tr(text))});
        }
    }
    if (modifyBar) modifyBar->setVisible(false);
    resize();
}

// Builds the rows of the modification for modifyQuality, which has to be set beforehand. It runs
// again safely over its own rows, and returns before removing any of them when the beast or the
// row of that quality cannot be found.
void SuperBeastPropertyTabView::updateView() {
    const game::beast::Owned owned = game::beast::ownedSuperBeast(monsterId);
    // The row is looked up for the quality being modified, not taken from monsterId, because a
    // lower quality than the beast's present one can be modified too.
    const auto row = owned ? SuperBeastConfig::getSuperBeastConfig(
                                 SuperBeastConfig::getSuperBeastIdByTypeAndQuality(owned.type(), modifyQuality))
                           : nullptr;
    if (!row) return;
    actualHeight = topBorder + bottomBorder;
    cursor = height - topBorder - bottomBorder;
    // Only the modification's own rows go. The hidden list rows are still in the container, and
    // listWidgets still points at them.
    for (engine::Widget* old : modifyRows) old->removeFromParent();
    modifyRows.clear();

    if (engine::Widget* tip = game::beast::addLayout(container, kPropertyTipRow, engine::Vec2{})) {
        tip->setLocalZOrder(kPropertyTipZOrder);
        // Anchored at the middle of its lower edge, the tip can be centred across the width.
        // addRow sets only the height of a row, so the tip does the same steps with cursor and
        // actualHeight by itself.
        tip->setAnchorPoint({0.5f, 0});
        game::ui::fill(tip, {Fill::hidden("Button_2"), Fill::shown("Label_4")});
        if (auto* label = ui_get_child_text(tip, "Label_4")) {
            game::ui::setMultiLineText(label, {kPropertyTipWidth, 0}, "144532");
        }
        const float tipHeight = tip->getContentSize().height;
        cursor -= tipHeight;
        actualHeight += tipHeight;
        tip->setPosition({width * 0.5f, static_cast<float>(cursor)});
        tip->setTag(kPropertyFixedRow);
        modifyRows.push_back(tip);
    }
    if (engine::Widget* columns = addRow(kPropertyColumnRow, modifyRows)) {
        columns->setTag(kPropertyFixedRow);
        game::ui::fill(columns, {Fill::key("Label_1", "144538"), Fill::key("Label_2", "144539"),
                                 Fill::key("Label_3", "144540"), Fill::key("Label_4", "144541")});
    }
    std::map<int32_t, double> best;
    // Each entry has three fields, and the second value is the upper end of the range: "12;5;20"
    // gives 20 for effect 12. If an id comes twice, the last one counts.
    for (const game::beast::EffectEntry& entry : game::beast::effectEntries(row->getListEffect(), 3))
        best[entry.id] = entry.values[1];
    int32_t locked = 0;
    for (const TmpEvolveProperty& property : owned.beast->getModifyEvolveProperty()) {
        if (property.getQua() != modifyQuality) continue;
        const auto effect = EffectDesc::getEffectDesc(property.getId());
        if (!effect) continue;
        engine::Widget* line = addRow(kPropertyAttrRow, modifyRows);
        if (!line) continue;
        if (property.getLock() != 0) ++locked;
        const auto found = best.find(property.getId());
        game::ui::setMultiLineText(line, "Label_2", tr(effect->getName()), {.raw = true});
        // Label_3 shows the upper end and Label_4 the value rolled now. An attribute that the list
        // does not name shows its rolled value in both.
        game::ui::fill(
            line, {Fill::text("Label_3", propertyValueText(property.getId(),
                                                           found == best.end() ? property.getValue() : found->second)),
                   Fill::text("Label_4", propertyValueText(property.getId(), property.getValue())),
                   Fill::shown("Image_11", property.getLock() != 0)});
        // onClick reads the attribute's id back from this tag when the player taps the lock.
        line->setTag(property.getId());
    }
    if (modifyBar) {
        // Without locks the plain Button_5 stands there; with locks Button_6 takes its place and
        // shows the price, which doubles with each lock: one gives 2, three give 8.
        game::ui::fill(modifyBar,
                       {Fill::shown("Button_5", locked == 0), Fill::shown("Button_6", locked > 0),
                        Fill::key("Label_14", "B100360"), Fill::text("Label_15", tr("B100364", 1 << locked))});
        modifyBar->setVisible(true);
    }
    resize();
}

void SuperBeastPropertyTabView::onModifyEvolutionAttr(engine::Payload /*payload*/) {
    // The rows are hidden and not removed, which keeps the pointers in listWidgets valid until the
    // list is rebuilt after a save.
    for (engine::Widget* widget : listWidgets) widget->setVisible(false);
    modifyMode = kModifyMode;
    updateView();
}

void SuperBeastPropertyTabView::onSaveEvolutionAttr(engine::Payload /*payload*/) {
    // The mode has to change before setMonsterId, because refreshView does nothing outside the
    // list mode and the tab would stay empty.
    modifyMode = kListMode;
    for (engine::Widget* widget : modifyRows) widget->removeFromParent();
    modifyRows.clear();
    // Setting the same id again reads the beast's properties anew, so that the list shows the
    // values after the save.
    setMonsterId(monsterId);
}

// The tab turns to the modification when its answer comes: a refusal or silence leaves the list as it works. The wait
// is the tab's, so that a rebuilt list, whose button has lost its mark, sends no second start.
void SuperBeastPropertyTabView::startModification(engine::Widget* row) {
    const game::beast::Owned owned = game::beast::ownedSuperBeast(monsterId);
    engine::Widget* button = ui_get_child_widget(row, "Button_y");
    // Only the row is needed here, not the record. A start that is still waiting for its answer
    // blocks another one.
    if (!owned.row || !button || !modifyWait || isBusy(modifyWait)) return;
    showBusy(modifyWait, note::kUiActiveEvolvePropModifyOk);
    // The tab's own wait shows no sprite; the player sees the one on the button.
    RequestingSprite::hideRequestingSprite(modifyWait);
    showBusy(button, note::kUiActiveEvolvePropModifyOk);
    // Set before the request, because the answer carries no quality that the handler reads:
    // updateView takes it from this field.
    modifyQuality = row->getCustomTag();
    BuildingManager::getInstance()->doActiveEvolvePropModify(owned.type(), modifyQuality);
}

bool SuperBeastPropertyTabView::onHeadingClick(engine::Widget* row, engine::Touch* touch) {
    const auto fold = [this, row] {
        const auto index = static_cast<size_t>(row->getTag());
        // A negative tag turns into a huge index in the cast, so this one test covers both ends.
        if (index >= infos.size()) return;
        infos[index].expanded = infos[index].expanded != 0 ? 0 : 1;
        // The refresh removes the tapped row itself along with the others. Nothing may use the row
        // after this, and onClick has to leave its loop.
        refreshView();
    };
    // The item window may answer after a refresh has taken the row out of the list. These
    // references keep the row and the tab alive until then, and the row's custom tag still names
    // the quality.
    engine::Ref<engine::Widget> kept(row);
    engine::Ref<SuperBeastPropertyTabView> self(this);
    const auto start = [self, kept] {
        // The window gets the start action only when at least one item is held, and null
        // otherwise.
        const bool held = ItemController::getItemNum(kModifyItem) >= 1;
        ItemController::getInstance()->showBuyItemConfigWnd(
            kModifyItem, held ? ItemController::Callback([self, kept] { self->startModification(kept); }) : nullptr, 1,
            "");
    };
    // The trial attributes are already there, so this opens the modification directly, with no
    // request and no item. The quality must be set before updateView reads it.
    const auto review = [this, row] {
        modifyQuality = row->getCustomTag();
        for (engine::Widget* widget : listWidgets) widget->setVisible(false);
        modifyMode = kModifyMode;
        updateView();
    };
    return onClicks(row, touch,
                    {{"Image_right", "", fold},
                     {"Image_down", "", fold},
                     {"Button_7", "", [] { WindowController::getInstance()->showAlertWindow("W10023", "W20062"); }},
                     {"Button_y", "", start},
                     {"Button_b", "", review}});
}

// Offers the tap to the visible bottom bars first, then to the section headings, then to the lock
// boxes of the attribute rows. It returns true as soon as one takes it, and also when the beast
// has no row, in which case nothing is done.
bool SuperBeastPropertyTabView::onClick(engine::Touch* touch) {
    const game::beast::Owned owned = game::beast::ownedSuperBeast(monsterId);
    if (!owned.row) return true;
    const int32_t type = owned.type();
    if (degenerationBar && degenerationBar->isVisible() &&
        onClicks(degenerationBar, touch, {{"Button_3", "", [type] {
                                               const bool held = ItemController::getItemNum(kDegenerationItem) >= 1;
                                               ItemController::getInstance()->showBuyItemConfigWnd(
                                                   kDegenerationItem,
                                                   held ? ItemController::Callback([type] {
                                                       BuildingManager::getInstance()->doDegenerationSuperBeast(type);
                                                   })
                                                        : nullptr,
                                                   1, "");
                                           }}}))
        return true;
    if (modifyBar && modifyBar->isVisible()) {
        // The record is read again when the button acts, so that the price follows the locks as
        // they are then. Only locks of the quality being modified count.
        const auto reset = [this, type] {
            const game::beast::Owned now = game::beast::ownedSuperBeast(monsterId);
            if (!now) return;
            game::beast::rollAgain(type, modifyQuality,
                                   game::beast::lockedCount(now.beast->getModifyEvolveProperty(), modifyQuality));
        };
        if (onClicks(modifyBar, touch,
                     {{"Button_3", "", [this, type] { game::beast::saveRoll(type, modifyQuality); }},
                      {"Button_4", "", [this] { SuperBeastEvolutionAttrDialog::showWindow(monsterId); }},
                      {"Button_5", "", reset}}))
            return true;
        // The priced button has a Button_5 of its own inside it, which runs the same reset.
        engine::Widget* counted = ui_get_child_widget(modifyBar, "Button_6");
        if (counted && onClicks(counted, touch, {{"Button_5", "", reset}})) return true;
    }
    // The click ends with the first heading that takes it.
    for (engine::Widget* row : std::vector<engine::Widget*>(headingRows)) {
        // Headings stay in the list while a modification hides them, so their visibility decides
        // whether they take taps.
        if (row->isVisible() && onHeadingClick(row, touch)) return true;
    }
    for (engine::Widget* row : modifyRows) {
        if (row->getTag() == kPropertyFixedRow || !row->isVisible()) continue;
        if (!ui_is_clicked(ui_get_child_widget(row, "Image_10"), touch)) continue;
        // At the top only the row was checked; the record can still be null here.
        if (!owned.beast) return true;
        bool locking = false;
        // The request carries the full list of locks as it should be afterwards, not just the
        // tapped one, so the other locked ids of this quality have to be in it.
        const std::vector<int32_t> ids =
            game::beast::idsAfterToggle(owned.beast->getModifyEvolveProperty(), row->getTag(), modifyQuality, &locking);
        game::beast::lockAttributes(type, ids, modifyQuality, locking);
        return true;
    }
    return false;
}
