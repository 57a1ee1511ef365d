/*
 * Shows one march coming towards the player, with more detail the higher the tower's level. The
 * outer layer owns the counter-attack button, the timing and the closing, while the scrolling body
 * stacks the rows. Both get the march through updateInfo: the body hides everything, resets its
 * cursor and places the rows that the level allows from top to bottom. Each frame the outer layer
 * refreshes the countdown and closes the screen shortly before the arrival. When the tower's data
 * changes, it looks the march up again by id and either redraws or closes.
 */
#include "Classes/View/Building/Tower/NewBuildingTowerInfoLayer.h"

#include <algorithm>

#include "Classes/Config/ConfigManager.h"
#include "Classes/Config/DurationText.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Config/Science/ScienceDesc.h"
#include "Classes/Config/Troop/ArmDesc.h"
#include "Classes/Config/World/WonderBattleConfig.h"
#include "Classes/Constants/Format.h"
#include "Classes/Constants/Names/CityNames.h"
#include "Classes/Constants/Names/WorldNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/Numbers.h"
#include "Classes/Constants/Time.h"
#include "Classes/Constants/ValueReaders.h"
#include "Classes/Controller/WorldController.h"
#include "Classes/Data/Battle/BattleDataManager.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/World/MarchQueue.h"
#include "Classes/Data/World/WorldDataManager.h"
#include "Classes/Logic/World/WorldManager.h"
#include "Classes/View/Building/BuildingScreenClose.h"
#include "Classes/View/CreateScreen.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Screens/ScreenRegistry.h"
#include "Classes/View/Toolkit/Fill.h"
#include "Classes/View/Toolkit/KingdomTexts.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/UIManager.h"
#include "Classes/View/Widget/OptimizedSprite.h"
#include "Classes/View/Widget/Overlays.h"
#include "Engine/Scene/DrawNode.h"
#include "Engine/Widgets/Text.h"

namespace {

using game::ui::Fill;

constexpr char kTowerDetailLayout[] = "new/build_new_25_1";
constexpr float kTowerDetailBar = 150;
/// The body leaves room for the counter-attack bar when it shows.
constexpr float kTowerDetailBarRoom = 250;
/// From these levels the detail shows more of the march.
constexpr int32_t kSeesKind = 2;
constexpr int32_t kSeesSender = 3;
constexpr int32_t kSeesArrival = 4;
constexpr int32_t kSeesAlliance = 5;
constexpr int32_t kSeesTotal = 6;
// At this level the kinds of soldiers are named without numbers; their counts follow at the next
// level, kSeesHero.
constexpr int32_t kSeesTypes = 7;
constexpr int32_t kSeesHero = 8;
// Below this level counts are given as approximations and the hero's level is withheld.
constexpr int32_t kSeesExact = 9;
constexpr int32_t kSeesSciences = 10;
constexpr int32_t kSeesCounterAttack = 11;

// The device's clock corrected by the player's time difference, so that it can be compared with
// the march's start and end times.
int64_t towerDetailNow() { return client_timestamp() + GameUser::getInstance()->getTimeDiff(); }

/// The title of the detail, by the kind of tile that the march comes to.
std::string towerDetailTitle(const MarchQueue& march) {
    // The tile types 4 to 9 share one title. A type not listed here is titled with the sender's
    // nickname.
    switch (march.getTargetMapType()) {
        case 2: return tr("143021");
        case 3: return tr("143023");
        case 4:
        case 5:
        case 6:
        case 7:
        case 8:
        case 9: return tr("143022");
        case 11: return tr("143024");
        case 12: return tr("300217");
        default: return tr("143000", march.getNickname());
    }
}

std::string towerPlace(int32_t serverId, int32_t x, int32_t y) {
    return tr("143009", game::ui::shownServerId(serverId), x, y);
}

/// The bar of a countdown from start to end: 100 for a span of less than a millisecond.
float towerArrivalPercent(int64_t start, int64_t end, int64_t now) {
    const int64_t total = end - start;
    if (total < 1) return 100;
    // The remaining time does not go below 0, so the bar stays at 100 after the end. From 1000 to
    // 5000, a now of 2000 leaves 3000 of 4000, which gives 25.
    const int64_t remaining = now >= end ? 0 : end - now;
    return (1 - static_cast<float>(remaining) / static_cast<float>(total)) * 100;
}

void registerTowerDetailScreens(ScreenRegistry& screens) {
    screens.add<NewBuildingTowerInfoLayer>(ScreenId::NewBuildingTowerInfoLayer);
}

// Initializing this constant is what registers the screen; its value is not read.
[[maybe_unused]] const bool kTowerDetailRegistered = ScreenRegistry::family(&registerTowerDetailScreens);

}  // namespace

// ---- The body ------------------------------------------------------------------------------------------------------

NewBuildingTowerScrollLayer* NewBuildingTowerScrollLayer::create() {
    return createScreen<NewBuildingTowerScrollLayer>();
}

bool NewBuildingTowerScrollLayer::init() {
    addUIMenu("N100300");
    game::ui::addPanelFrame(this, frame, {width, height});
    topBorder = getUIResourceMenuHeight();
    bottomBorder = kTowerDetailBar;
    setContentSize({width, height - topBorder - kTowerDetailBar});
    // The scrolling area lies between the resource menu at the top and the bar at the bottom.
    // updateInfo sets it again, since the bar's height depends on the march.
    setScrollArea({width, height - topBorder - bottomBorder}, {0, kTowerDetailBar});
    addPoolWidget(container, &poolWidgets_, content, kTowerDetailLayout);
    if (!VERIFY(content)) return false;
    content->setContentSize({width, height - topBorder - bottomBorder});
    if (engine::Widget* row = ui_get_child_widget(content, "Panel_3")) {
        // The copies of this one row carry the plain text lines, each at a fixed index: 0 the
        // target, 1 the sender, 2 the alliance, 3 the starting place and 4 the caption of the
        // arrival time.
        for (int32_t copy = 0; copy < kRowCopies; ++copy) rowCopies.push_back(getCopyWidget(row));
    }
    hideAll();
    actualHeight = topBorder + bottomBorder + titleHeight;
    resize();
    return true;
}

// The copy becomes a child of content, next to its source, and stays invisible or not as the
// caller decides. A null widget gives null.
engine::Widget* NewBuildingTowerScrollLayer::getCopyWidget(engine::Widget* widget) {
    engine::Widget* copy = widget ? widget_clone(widget) : nullptr;
    if (copy && content) content->addChild(copy);
    return copy;
}

// Run before each redraw, so that rows which the new level or march does not call for do not
// remain from the last one.
void NewBuildingTowerScrollLayer::hideAll() {
    for (const char* part : {"Panel_3", "Panel_4", "Panel_5", "Panel_6", "Panel_7", "Panel_8", "Panel_9", "Panel_10",
                             "Panel_11", "Panel_12", "Panel_13"})
        game::ui::hide(content, part);
    for (engine::Widget* row : rowCopies) row->setVisible(false);
    for (engine::Widget* row : troopRows) row->setVisible(false);
    // The first science block is Panel_10, hidden by name above. The further ones carry
    // consecutive tags from kScienceBlockTag + 1, so the first tag without a widget ends the
    // search.
    for (int32_t block = 1; engine::Widget* extra = content->getChildByTag<engine::Widget>(kScienceBlockTag + block);
         ++block)
        extra->setVisible(false);
}

// Every visible row goes through here, which keeps the cursor and the content height in step. A
// missing row takes up no space.
void NewBuildingTowerScrollLayer::placeRow(engine::Widget* row, float rowHeight) {
    if (!row) return;
    cursor -= rowHeight;
    actualHeight += rowHeight;
    row->setPositionY(cursor);
    row->setVisible(true);
}

void NewBuildingTowerScrollLayer::updateInfo(int32_t level, std::shared_ptr<MarchQueue> shown) {
    if (!shown || !content) return;
    // The id is read before the pointer is moved from on the next line.
    marchId = shown->getId();
    march = std::move(shown);
    towerLevel = level;
    // The larger room is kept only when the counter-attack bar shows. The condition must match the
    // one in updateRebound, or the bar would cover rows or leave an empty strip.
    bottomBorder = level < kSeesCounterAttack || march->isFriend() ? kTowerDetailBar : kTowerDetailBarRoom;
    // The rows are stacked from here on: the border, the bar and the title are already counted,
    // and the cursor stands at the title's lower edge.
    actualHeight = topBorder + bottomBorder + titleHeight;
    cursor = height - topBorder - bottomBorder - titleHeight;
    hideAll();
    engine::Widget* title = ui_get_child_widget(content, "Panel_2");
    game::ui::fill(title, {Fill::text("Label_2", towerDetailTitle(*march))});
    if (title) title->setPositionY(cursor);
    // The order of these calls is the order of the rows on the screen, not the order of the
    // levels. Each row takes its place from the cursor, so a row left out by the level leaves no
    // gap.
    if (level >= kSeesSender) updateNickname();
    if (level >= kSeesAlliance) updateAllianceInfo();
    if (level >= kSeesSender) updateCoordinate();
    if (level >= kSeesKind) updateMarchType();
    if (level >= kSeesArrival) updateArrivingTime();
    if (level >= kSeesHero) updateHeroInfo();
    if (level >= kSeesTotal) updateTroopsInfo();
    if (level >= kSeesTypes) updateTroopsDetailInfo();
    if (level >= kSeesSciences) updateTechInfo();
    // A short list still fills the whole height, so the background below covers the view.
    actualHeight = std::max(actualHeight, height);
    resize();
    const float area = height - topBorder - bottomBorder;
    if (engine::Widget* background = ui_get_child_widget(ui_get_child_widget(content, "Panel_1"), "Image_bg")) {
        // Anchored at its top edge, the background hangs from the top of the area and grows
        // downwards with the rows.
        background->setAnchorPoint({0.5F, 1});
        background->setPosition({width / 2, area});
        background->setContentSize({width, actualHeight - topBorder - bottomBorder});
    }
    setScrollArea({width, area}, {0, bottomBorder});
    resize();
}

// Places two rows: where the march is going and who sends it.
void NewBuildingTowerScrollLayer::updateNickname() {
    engine::Widget* target = rowCopies.size() > 0 ? rowCopies[0] : nullptr;
    engine::Widget* sender = rowCopies.size() > 1 ? rowCopies[1] : nullptr;
    placeRow(target);
    game::ui::fill(target,
                   {Fill::hidden("Label_31"), Fill::hidden("Label_32"), Fill::shown("Label_50"),
                    Fill::text("Label_51", towerPlace(march->getEndServerId(), march->getEndX(), march->getEndY()))});
    // Only a march to a wonder has a name to show beside the coordinates; otherwise the label is
    // blanked, which also removes a name from an earlier update.
    if (const auto wonder = WonderBattleConfig::getWonderBattleConfig(march->getWonderId()))
        game::ui::fill(target, {Fill::text("Label_50", tr("143027", tr(wonder->getName())))});
    else
        game::ui::fill(target, {Fill::text("Label_50", "")});
    // This only underlines the coordinates. The jump itself happens in the outer layer's onClick,
    // when the body reports a tap on this row.
    addJumpHyper(ui_get_child_text(target, "Label_51"),
                 {static_cast<double>(march->getEndX()), static_cast<double>(march->getEndY()),
                  static_cast<double>(march->getEndServerId())},
                 false);
    placeRow(sender);
    std::string name = march->getNickname();
    // The sender is known two levels before the alliance, so the short name is added only once the
    // alliance may be seen: "(ABC)Name" instead of "Name".
    if (towerLevel >= kSeesAlliance && !march->getAllianceShortName().empty())
        name = "(" + march->getAllianceShortName() + ")" + name;
    game::ui::fill(sender, {Fill::text("Label_31", tr("143008", name)), Fill::hidden("Label_32"),
                            Fill::hidden("Label_50"), Fill::hidden("Label_51")});
}

void NewBuildingTowerScrollLayer::updateAllianceInfo() {
    engine::Widget* row = rowCopies.size() > 2 ? rowCopies[2] : nullptr;
    placeRow(row);
    const std::string& alliance = march->getAllianceName();
    // A march without an alliance gets a text that says so, not an empty row.
    game::ui::fill(row, {Fill::text("Label_31", alliance.empty() ? tr("143012") : tr("143011", alliance)),
                         Fill::hidden("Label_32"), Fill::hidden("Label_50"), Fill::hidden("Label_51")});
}

void NewBuildingTowerScrollLayer::updateCoordinate() {
    engine::Widget* row = rowCopies.size() > 3 ? rowCopies[3] : nullptr;
    placeRow(row);
    // The place the march started from; the target row shows the place where it ends.
    game::ui::fill(
        row, {Fill::text("Label_31", towerPlace(march->getStartServerId(), march->getStartX(), march->getStartY())),
              Fill::hidden("Label_32"), Fill::hidden("Label_50"), Fill::hidden("Label_51")});
}

void NewBuildingTowerScrollLayer::updateMarchType() {
    engine::Widget* row = ui_get_child_widget(content, "Panel_4");
    placeRow(row);
    WorldController* world = WorldController::getInstance();
    game::ui::fill(row, {Fill::key("Label_41", "143001"), Fill::text("Label_42", tr(world->getMarchTypeDesc(march))),
                         Fill::image("Image_5", world->getMarchTypeIcon(march))});
    // Scales the icon to a width of 30, whatever the size of its picture: a width of 60 gives 0.5.
    // A width of 0 is left out because of the division.
    if (engine::Widget* icon = ui_get_child_widget(row, "Image_5"); icon && icon->getContentSize().width > 0)
        icon->setScale(30 / icon->getContentSize().width);
}

void NewBuildingTowerScrollLayer::updateArrivingTime() {
    engine::Widget* row = rowCopies.size() > 4 ? rowCopies[4] : nullptr;
    placeRow(row);
    game::ui::fill(row, {Fill::key("Label_31", "143010"), Fill::hidden("Label_32"), Fill::hidden("Label_50"),
                         Fill::hidden("Label_51")});
    // The row with the bar follows its caption. It starts at 0 here, and the frame updates fill in
    // the bar and the time. They check that this row is visible, so they do nothing until it has
    // been placed.
    engine::Widget* countdown = ui_get_child_widget(content, "Panel_5");
    placeRow(countdown);
    game::ui::fill(countdown, {Fill::percent("ProgressBar_50", 0)});
}

void NewBuildingTowerScrollLayer::updateHeroInfo() {
    engine::Widget* row = ui_get_child_widget(content, "Panel_6");
    placeRow(row);
    const std::string& hero = march->getHeroName();
    // Without a hero one text says so, and the second label is hidden because there is no level to
    // show.
    if (hero.empty()) {
        game::ui::fill(row, {Fill::key("Label_60", "143015"), Fill::hidden("Label_61")});
        return;
    }
    game::ui::fill(row,
                   {Fill::text("Label_60", tr(hero)),
                    Fill::text("Label_61", towerLevel >= kSeesExact ? tr("143016", march->getLevel()) : tr("143019"))});
}

// Exact from kSeesExact on. Below that the number is made rough with the march's own seed and put
// into the text of the given key.
std::string NewBuildingTowerScrollLayer::countText(int64_t count, const char* approximateKey) const {
    if (towerLevel >= kSeesExact) return toThousandSeparatorString(static_cast<long long>(count));
    const int32_t rough = num_to_approximate(static_cast<int32_t>(count), march->getApproximateSeed());
    return tr(approximateKey, toThousandSeparatorString(rough));
}

void NewBuildingTowerScrollLayer::updateTroopsInfo() {
    const int64_t total = march->getTroopsCount();
    engine::Widget* templateRow = ui_get_child_widget(content, "Panel_7");
    // A march without troops gets no row. The template itself stays hidden, and the row shown is a
    // copy of it.
    if (total <= 0 || !templateRow) return;
    engine::Widget* row = getCopyWidget(templateRow);
    if (!row) return;
    troopRows.push_back(row);
    placeRow(row);
    game::ui::fill(row, {Fill::key("Label_70", march->isAttacking() ? "143013" : "143018"),
                         Fill::text("Label_71", countText(total, "143014"))});
}

// Fills both lists at the first need and keeps them. The flag stops later updates, and the second
// caller in the same update, from appending the same entries again.
void NewBuildingTowerScrollLayer::buildLists() {
    if (listsBuilt) return;
    listsBuilt = true;
    ConfigManager* config = ConfigManager::getInstance();
    for (const auto& [key, count] : march->getMarchContent()) {
        // The march content is keyed by the soldier's id as text. A soldier that the configuration
        // does not know is still listed, with the key in place of a name.
        const int32_t soldierId = std::atoi(key.c_str());
        const auto arm = config->getArmDesc(soldierId);
        troops.push_back({soldierId, arm ? arm->getName() : key, count.asLongLong()});
    }
    // Sorted by id, so the rows do not depend on the order in which the march's data is stored.
    std::ranges::sort(troops, {}, &TroopInfo::soldierId);
    for (const auto& [scienceId, level] : march->getAttackScience()) {
        const auto desc = config->getScienceDesc(scienceId);
        // A science lacking either its description or its configuration is left out, since the
        // slot needs its name, icon and highest level.
        if (!desc || !config->getScienceConfig(scienceId)) continue;
        sciences.push_back({scienceId, desc->getName(), desc->getIcon(), level, desc->getMaxLevel()});
    }
    std::ranges::sort(sciences, {}, &ScienceInfo::scienceId);
}

void NewBuildingTowerScrollLayer::updateTroopsDetailInfo() {
    engine::Widget* templateRow = ui_get_child_widget(content, "Panel_7");
    // The same test as for the total: without troops there is nothing to list.
    if (march->getTroopsCount() <= 0 || !templateRow) return;
    buildLists();
    for (const TroopInfo& troop : troops) {
        engine::Widget* row = getCopyWidget(templateRow);
        if (!row) continue;
        troopRows.push_back(row);
        placeRow(row);
        game::ui::fill(row, {Fill::text("Label_70", tr(troop.name))});
        // One level below the hero's the names stand alone. From kSeesHero on the counts appear,
        // rough at first and exact from kSeesExact.
        if (towerLevel < kSeesHero)
            game::ui::fill(row, {Fill::hidden("Label_71")});
        else
            game::ui::fill(row, {Fill::text("Label_71", countText(troop.count, "143014"))});
    }
}

// The sciences are laid out in blocks of slots side by side. Panel_10 is the first block and also
// the source from which further blocks are copied.
void NewBuildingTowerScrollLayer::updateTechInfo() {
    buildLists();
    engine::Widget* heading = ui_get_child_widget(content, "Panel_9");
    placeRow(heading);
    game::ui::fill(heading, {Fill::key("Label_9", "143017")});
    engine::Widget* first = ui_get_child_widget(content, "Panel_10");
    if (!first) return;
    first->setTag(kScienceBlockTag);
    first->setVisible(true);
    for (size_t index = 0; index < sciences.size(); ++index) {
        const auto number = static_cast<int32_t>(index);
        // With three sciences to a block, the fifth one has number 4: 4 / 3 = 1 gives the second
        // block and 4 % 3 = 1 the slot Panel_12.
        const int32_t blockTag = kScienceBlockTag + number / kSciencesPerBlock;
        if (number % kSciencesPerBlock == 0) {
            // A block left from an earlier update is found by its tag and reused; only a missing
            // one is copied.
            engine::Widget* block = number == 0 ? first : content->getChildByTag<engine::Widget>(blockTag);
            if (!block) {
                block = getCopyWidget(first);
                if (!block) continue;
                block->setTag(blockTag);
                // The first block is already filled when it is copied. Hiding the copy's slots
                // keeps the first block's sciences from showing where the last block is not full.
                for (const char* slot : {"Panel_11", "Panel_12", "Panel_13"}) game::ui::hide(block, slot);
            }
            // Only the first science of a block moves the cursor; the others share the block's
            // height.
            placeRow(block, kScienceBlockHeight);
        }
        engine::Widget* block = number == 0 ? first : content->getChildByTag<engine::Widget>(blockTag);
        engine::Widget* slot = ui_get_child_widget(block, "Panel_" + std::to_string(11 + number % kSciencesPerBlock));
        if (!slot) continue;
        const ScienceInfo& science = sciences[index];
        // A highest level of 0 gives an empty bar and no division by zero. Level 3 of 10 gives 30.
        const float percent =
            science.maxLevel == 0 ? 0 : static_cast<float>(science.level) * 100 / static_cast<float>(science.maxLevel);
        game::ui::fill(slot, {Fill::shown("Panel_" + std::to_string(11 + number % kSciencesPerBlock)),
                              Fill::image("Image_12", science.icon), Fill::text("Label_11", tr(science.name)),
                              Fill::shown("ProgressBar_11"), Fill::percent("ProgressBar_11", percent),
                              Fill::text("Label_12", tr("900300", science.level, science.maxLevel))});
    }
}

// Draws a line under the visible text. The line is a child of the text found by its tag, so
// repeated updates reuse one line and do not pile up several.
void NewBuildingTowerScrollLayer::addJumpHyper(engine::Text* text, engine::Vec3 /*position*/, bool alignRight) {
    if (!text) return;
    auto* line = text->getChildByTag<engine::DrawNode>(kUnderlineTag);
    if (!line) {
        line = engine::DrawNode::create(2);
        if (!line) return;
        text->addChild(line, 0, kUnderlineTag);
    }
    // The old line has to go first, since the new text may be shorter.
    line->clear();
    const float rendered = text->getRenderedSize().width;
    // For right-aligned text the line ends at the box's edge: a box of 200 with 120 of text is
    // underlined from 80 to 200. Otherwise it runs from 0 to 120.
    const float right = alignRight ? text->getContentSize().width : rendered;
    line->drawLine({right - rendered, 0}, {right, 0}, engine::Color{255, 255, 255, 255});
}

// Called every frame, so it sets the label only when the text has changed. It does nothing while
// the countdown row is hidden or the level is too low for it.
void NewBuildingTowerScrollLayer::updateCountdownText() {
    engine::Widget* countdown = ui_get_child_widget(content, "Panel_5");
    if (!march || towerLevel < kSeesArrival || !countdown || !countdown->isVisible()) return;
    const std::string text = getTimestampDeviationString(march->getEndTime(), true);
    if (engine::Text* label = ui_get_child_text(countdown, "Label_50"); label && label->getString() != text)
        label->setString(text);
}

void NewBuildingTowerScrollLayer::updateProgress() {
    engine::Widget* countdown = ui_get_child_widget(content, "Panel_5");
    // The same conditions as for the text, so the bar and the time appear together.
    if (!march || towerLevel < kSeesArrival || !countdown || !countdown->isVisible()) return;
    game::ui::fill(countdown,
                   {Fill::percent("ProgressBar_50",
                                  towerArrivalPercent(march->getStartTime(), march->getEndTime(), towerDetailNow()))});
}

// Only reports whether the target row was tapped; the caller makes the jump. The row has to be
// visible, since at low levels it exists but is not shown.
bool NewBuildingTowerScrollLayer::onClick(engine::Touch* touch) {
    engine::Widget* target = rowCopies.empty() ? nullptr : rowCopies[0];
    return target && target->isVisible() && ui_is_clicked(target, touch);
}

// ---- The detail ----------------------------------------------------------------------------------------------------

NewBuildingTowerInfoLayer* NewBuildingTowerInfoLayer::create() { return createScreen<NewBuildingTowerInfoLayer>(); }

NewBuildingTowerInfoLayer::~NewBuildingTowerInfoLayer() = default;

bool NewBuildingTowerInfoLayer::init() {
    if (!TouchChainMiddleLayer::init()) return false;
    setContentSize(visibleSize_);
    body = NewBuildingTowerScrollLayer::create();
    if (!VERIFY(body)) return false;
    body->setTouchChainPriority(1);
    addChild(body);
    addTouchChainNode(body);
    // The body has loaded this layout for its rows; this second instance is there for its button
    // bar.
    loadLayout(this, kTowerDetailLayout, {0, kTowerDetailBar});
    if (!VERIFY(ui_)) return false;
    // All the parts are hidden so that they do not cover the body. updateRebound later shows the
    // button bar alone.
    for (engine::Node* part : ui_->getChildren()) {
        if (dynamic_cast<engine::Widget*>(part)) part->setVisible(false);
    }
    buttonBar = child("Panel_8");
    counterButton = child("Button_80");
    buttonWidgets_.push_back(buttonBar);
    observe(this, note::kWorldMapOneTileData, &NewBuildingTowerInfoLayer::onMapPointUpdated);
    observe(this, note::kUiTowerDataUpdated, &NewBuildingTowerInfoLayer::onQueueUpdated);
    return true;
}

void NewBuildingTowerInfoLayer::onEnter() {
    TouchChainMiddleLayer::onEnter();
    // Starts the calls to update for each frame; onExit stops them, so they run only while the
    // screen is on stage.
    scheduleUpdate();
}

void NewBuildingTowerInfoLayer::onExit() {
    unscheduleAllCallbacks();
    TouchChainMiddleLayer::onExit();
}

void NewBuildingTowerInfoLayer::updateInfo(int32_t level, std::shared_ptr<MarchQueue> shown) {
    if (!shown) return;
    marchId = shown->getId();
    march = shown;
    towerLevel = level;
    // Uses the march and level stored just above, so it has to come after them.
    updateRebound();
    body->updateInfo(level, std::move(shown));
}

void NewBuildingTowerInfoLayer::updateRebound() {
    // The bar appears only from kSeesCounterAttack on and never for a friend's march, the same
    // condition by which the body makes room for it.
    if (!buttonBar || !march || towerLevel < kSeesCounterAttack || march->isFriend()) return;
    buttonBar->setVisible(true);
    fill(buttonBar, {Fill::key("Button_80", "B100016")});
}

// The busy mark on the button is the only record of the wait; there is no separate flag to keep in
// step with it.
bool NewBuildingTowerInfoLayer::isWaitingForTile() const { return counterButton && isBusy(counterButton); }

void NewBuildingTowerInfoLayer::update(float /*delta*/) {
    body->updateCountdownText();
    body->updateProgress();
    closeSelf4CountdownEnd();
}

void NewBuildingTowerInfoLayer::close() { closeToBuildingWindow(ScreenId::NewBuildingTowerInfoLayer); }

void NewBuildingTowerInfoLayer::closeSelf4CountdownEnd() {
    // With no march at hand there is no arrival time to check, so the queue decides instead.
    if (!march) return closeSelfWhenQueueNotExists();
    // Closes a little ahead of the arrival, as soon as less than kCloseBeforeArrivalMs is left.
    if (march->getEndTime() - towerDetailNow() < kCloseBeforeArrivalMs) close();
}

void NewBuildingTowerInfoLayer::closeSelfWhenQueueNotExists() {
    if (marchId < 1) return;
    const auto alarms = BattleDataManager::getInstance()->getSentryAlarmPageData();
    const auto marches = alarms ? alarms->getMarchQueue() : std::vector<std::shared_ptr<MarchQueue>>();
    if (std::ranges::none_of(marches, [this](const auto& one) { return one && one->getId() == marchId; })) close();
}

// Takes the march from the tower's new data, since the one held here may be out of date. A march
// no longer listed, or no alarm data at all, closes the screen.
void NewBuildingTowerInfoLayer::onQueueUpdated(engine::Payload /*payload*/) {
    const auto alarms = BattleDataManager::getInstance()->getSentryAlarmPageData();
    const auto marches = alarms ? alarms->getMarchQueue() : std::vector<std::shared_ptr<MarchQueue>>();
    const auto found =
        std::ranges::find_if(marches, [this](const auto& one) { return one && one->getId() == marchId; });
    if (found == marches.end()) return close();
    updateInfo(towerLevel, *found);
}

bool NewBuildingTowerInfoLayer::onClick(engine::Touch* touch) {
    // The button is tested before the body, so a tap on it is not also taken as a tap on the
    // target row.
    if (buttonBar && onClicks(buttonBar, touch, {{"Button_80", "", [this] { counterAttack(); }}})) return true;
    if (march && body->onClick(touch)) {
        WorldController::getInstance()->goToTile(march->getEndVec3());
        return true;
    }
    return false;
}

void NewBuildingTowerInfoLayer::counterAttack() {
    // A second tap while the tile is awaited does nothing, so only one request is under way.
    if (!march || isWaitingForTile()) return;
    const engine::Vec3 start = march->getStartVec3();
    // When the start tile's data is already there, the attack can be offered at once, without a
    // request.
    if (WorldDataManager::getInstance()->getTileData(start)) {
        WorldController::getInstance()->showOccupyAndCheckShield(start, static_cast<MarchType>(-1));
        return;
    }
    // The tile and the busy mark are both set before the request goes out, because
    // onMapPointUpdated checks both when an answer arrives.
    awaitedTile = start;
    // Tile answers come for every screen of the map: the wait is for the start tile's alone.
    showBusy(counterButton, {.reply = note::kWorldMapOneTileData,
                             .targetKey = "x",
                             .target = std::to_string(static_cast<int32_t>(start.x)),
                             .moreTargets = {{"y", std::to_string(static_cast<int32_t>(start.y))}}});
    WorldManager::getInstance()->doGetMapTileData(static_cast<int32_t>(start.x), static_cast<int32_t>(start.y),
                                                  static_cast<int32_t>(start.z));
}

void NewBuildingTowerInfoLayer::onMapPointUpdated(engine::Payload payload) {
    // Only the answer that the button waits for starts the attack. This observer was registered before the busy
    // mark's, so the mark still stands while it runs.
    if (!isWaitingForTile()) return;
    const ValueMap& tile = paramsOf(payload);
    // An answer for other coordinates belongs to another request; it is ignored and the wait goes
    // on.
    if (try_get_int_value(tile, "x") != static_cast<int32_t>(awaitedTile.x) ||
        try_get_int_value(tile, "y") != static_cast<int32_t>(awaitedTile.y))
        return;
    WorldController::getInstance()->showOccupyAndCheckShield(awaitedTile, static_cast<MarchType>(-1));
}
