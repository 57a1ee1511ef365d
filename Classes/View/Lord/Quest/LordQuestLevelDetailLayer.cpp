/*
 * Shows what a hero level requires, with a table of all levels, and lets the player pay a
 * requirement made of resources or items. The window layer owns the mask, the frame and the close
 * button, and hands other taps inside the frame to the scroll body. The body stacks its parts from
 * the top along one cursor, so the order of calls in refreshView is the order on screen. One
 * notification links the two: the body posts it with status 1 when an upgrade is sent and status 2
 * when it is answered, and the window closes on 2.
 */
#include "Classes/View/Lord/Quest/LordQuestLevelDetailLayer.h"

#include <algorithm>

#include "Classes/Config/LanguageConfig.h"
#include "Classes/Config/Lord/LordLevel.h"
#include "Classes/Config/ResourceTierConfig.h"
#include "Classes/Constants/Format.h"
#include "Classes/Constants/Guard.h"
#include "Classes/Constants/Names/LordQuestNames.h"
#include "Classes/Constants/Names/ScreenNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/Strings.h"
#include "Classes/Constants/ValueReaders.h"
#include "Classes/Controller/ItemController.h"
#include "Classes/Data/Quest/QuestData.h"
#include "Classes/Data/Quest/QuestDataManager.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/User/UserResourceData.h"
#include "Classes/Logic/User/UserManager.h"
#include "Classes/View/Lord/Quest/LordQuestRequirement.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Menu/Bars/UIMenuTopLayer.h"
#include "Classes/View/Toolkit/Images.h"
#include "Classes/View/Toolkit/Text.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/UIManager.h"
#include "Classes/View/Widget/OptimizedSprite.h"
#include "Classes/View/Widget/Overlays.h"
#include "Engine/Scene/Layer.h"
#include "Engine/Widgets/Button.h"
#include "Engine/Widgets/ScrollView.h"
#include "Engine/Widgets/Text.h"

namespace {

constexpr int32_t kDetailScrollZOrder = 400;
constexpr float kBlockHeight = 52;
constexpr float kGap = 15;
constexpr float kSectionHeight = 40;
constexpr float kTextAreaWidth = 520;
constexpr float kUpgradeFontSize = 21;
constexpr char kUpgradeItemLayout[] = "new/lord_quest_upgrade_item_1";
constexpr char kMaterialDefault[] = "icon_material_0000";

constexpr engine::Color kShownLevelTint{50, 100, 130, 255};
constexpr engine::Color kOddTint{51, 51, 51, 255};
constexpr engine::Color kEvenTint{71, 71, 71, 255};

/// What the player holds of a requirement's id, and its icon: a resource when the resource tiers know it, else an
/// item.
std::pair<int64_t, std::string> lordQuestLevelDetailHeldOf(int32_t id) {
    if (const auto tier = ResourceTierConfig::getResourceTierConfig(id)) {
        // Without resource data the player counts as holding 0, so the requirement shows as not
        // met.
        const auto resources = GameUser::getInstance()->getResource();
        return {resources ? static_cast<int64_t>(resources->getUserResource(id)) : 0, tier->getIcon()};
    }
    return {ItemController::getItemNum(id), ItemController::getItemIcon(id)};
}

/// The three columns of a level table's row; the row's other panels hold other counts of columns.
engine::Widget* columnsOf(engine::Widget* row) {
    engine::Widget* columns = ui_get_child_widget(row, "Panel_3");
    return columns ? columns : row;
}

// Gives only the extra height: a label that goes from 30 to 80 gives 50, while one that stays or
// shrinks gives 0, so a block never becomes lower than its fixed height.
float textGrowth(engine::Text* text, float firstHeight) {
    return text ? std::max(text->getContentSize().height - firstHeight, 0.0f) : 0;
}

}  // namespace

// The body.

LordQuestLevelDetailScrollLayer::~LordQuestLevelDetailScrollLayer() = default;

bool LordQuestLevelDetailScrollLayer::init() {
    const engine::Size visible = game::ui::visibleSize();
    width = visible.width;
    // The same sum sets the height of the window's frame in showLordQuestLevelDetailWindow; the
    // two have to change together.
    height = visible.height - getUIResourceMenuHeight() + LordQuestLevelDetailLayer::kUnderResourceBar;
    topBorder = kTopBorder;
    bottomBorder = kBottomBorder;
    setContentSize({width, height});
    setScrollArea({width, height - kTopBorder - kBottomBorder}, {0, kBottomBorder});
    actualHeight = kTopBorder + kBottomBorder;
    // The cursor starts at the top edge of the scroll area, which is the view's height less both
    // borders. refreshView returns to this same start.
    cursorY = height - kTopBorder - kBottomBorder;
    observe(this, note::kUiLordQuestUpgradeAnswered, &LordQuestLevelDetailScrollLayer::onLordQuestUpgradeOK);
    return true;
}

// Keeps the two running values in step: a block of 52 lowers the cursor by 52 and raises the total
// height by 52. Stacking that bypasses this would leave the height given to the scroll view too
// small or too large.
void LordQuestLevelDetailScrollLayer::moveBy(float amount) {
    cursorY -= amount;
    actualHeight += amount;
}

// Hangs a block by its top left corner at the cursor, then moves the cursor to the block's lower
// edge. A layout that fails takes no height and gives null. Wrapped text is filled in by the
// caller afterwards, who then adds its growth with a further moveBy.
engine::Widget* LordQuestLevelDetailScrollLayer::placeBlock(const std::string& layout, float blockHeight) {
    engine::Widget* block = nullptr;
    addWidget(container, block, layout, {0, cursorY});
    if (!VERIFY(block)) return nullptr;
    block->setAnchorPoint(engine::anchors::kTopLeft);
    block->setPosition({0, cursorY});
    moveBy(blockHeight);
    return block;
}

void LordQuestLevelDetailScrollLayer::refreshView(int32_t level) {
    // A level below 1 leaves the body as it stands.
    if (level < 1) return;
    const auto row = LordLevel::getLordLevelDescByLevel(level);
    if (container) container->removeAllChildren();
    // The button was among the children just removed, so the pointer is dropped with them;
    // addResourceRows sets it again when there is something to pay.
    upgradeButton = nullptr;
    shownLevel = level;
    actualHeight = kTopBorder + kBottomBorder;
    cursorY = height - kTopBorder - kBottomBorder;
    moveBy(kGap);
    // A level without a configuration row leaves the body empty, but the view is still resized so
    // that it doesn't keep the height of the earlier content.
    if (!row) return resize();
    const int32_t type = row->getLL_RequireType();
    const std::string& content = row->getLL_RequireContent();

    // What a level is, then what the next one asks.
    if (engine::Widget* about = placeBlock("new/details_new_13_1", kBlockHeight)) {
        engine::Text* text = ui_get_child_text(about, "Label_name");
        // Measured before the text is set, because the growth is the difference between the
        // label's height now and after wrapping.
        const float first = text ? text->getContentSize().height : 0;
        if (text) {
            text->setTextAreaSize({kTextAreaWidth, 0});
            text->setAlignment(engine::TextAlign::Center);
            text->setVerticalAlignment(engine::TextVerticalAlign::Center);
        }
        game::ui::setMultiLineText(about, "Label_name", "151005");
        moveBy(textGrowth(text, first) + kGap);
    }
    std::string need;
    const std::vector<int64_t> numbers = lordQuestRequirementNumbers(content);
    // The text takes the two numbers in reverse: 5 and 3 in the content become the arguments 3 and
    // 5. With fewer than two numbers the requirement text stays empty.
    if (type == 3 && numbers.size() >= 2) {
        need = game::ui::getText("151016",
                                 std::vector<std::string>{std::to_string(numbers[1]), std::to_string(numbers[0])});
    } else if (type == 2) {
        need = tr("151015");
    } else if (type == 1) {
        // A content of 12 fills the text with 12, 0 and 12; a content that doesn't begin with a
        // number counts as 0.
        const int64_t count = std::atoll(content.c_str());
        need = game::ui::getText("151006", std::vector<std::string>{std::to_string(count), "0", std::to_string(count)});
    }
    if (engine::Widget* next = placeBlock("new/details_new_13_1", kBlockHeight)) {
        engine::Text* text = ui_get_child_text(next, "Label_name");
        const float first = text ? text->getContentSize().height : 0;
        // Passed as raw because `need` is finished text by now, unlike the text key given to the
        // first block.
        game::ui::setMultiLineText(next, "Label_name", need, {.raw = true});
        moveBy(textGrowth(text, first));
    }
    if (type == 2 && !content.empty()) addResourceRows(content);

    // Every level, its quests and their qualities.
    moveBy(10);
    if (engine::Widget* title = placeBlock("new/details_new_02_1", kSectionHeight))
        game::ui::setText(title, "Label_name", "151007");
    if (engine::Widget* header = getRowItem(0, true)) {
        // Rows are anchored at their bottom left, the blocks above at their top left. The cursor
        // therefore goes down by the row's height first, and the row is then set on it.
        moveBy(kRowHeight);
        header->setPosition({0, cursorY});
        if (engine::Widget* background = ui_get_child_widget(header, "Image_bg")) background->setColor(kOddTint);
        game::ui::fill(columnsOf(header), {Fill::key("Label_1", "151008"), Fill::key("Label_2", "151009"),
                                           Fill::key("Label_3", "151010")});
    }
    int32_t index = 0;
    for (const auto& [id, levelRow] : LordLevel::getLordLevelDescs()) {
        // Counts table entries, not levels, and goes up even for a row that can't be made, so the
        // stripes follow the order of the configuration.
        ++index;
        engine::Widget* item = getRowItem(index, false);
        if (!item) continue;
        moveBy(kRowHeight);
        if (engine::Widget* background = ui_get_child_widget(item, "Image_bg"))
            background->setColor(levelRow->getLL_Level() == level ? kShownLevelTint
                                                                  : (index % 2 == 1 ? kOddTint : kEvenTint));
        // The comma goes in front of each quality but the first, so two give "A,B" and a level
        // without qualities gets an empty cell.
        std::string qualities;
        for (int32_t quality : LordLevel::getQualityListByQuestSelect(levelRow->getLL_QuestSelect()))
            qualities += (qualities.empty() ? "" : ",") + LordLevel::getQualityDesByQuality(quality);
        game::ui::fill(columnsOf(item), {Fill::text("Label_1", std::to_string(levelRow->getLL_Level())),
                                         Fill::text("Label_2", std::to_string(levelRow->getLL_QuestAmount()))});
        // The growth is added before the row is placed. A row that needs 24 more has its bottom 24
        // lower, and its top still meets the row above.
        moveBy(setMultilineText(item, "Label_3", qualities, true));
        item->setPosition({0, cursorY});
    }
    resize();
}

// Splits the content at "|" into parts that hold an id and an amount, and draws a line for each
// with what is held against what is asked. A part with fewer than two numbers is passed over. The
// result also decides whether the upgrade button is bright.
bool LordQuestLevelDetailScrollLayer::addResourceRows(const std::string& content) {
    moveBy(8);
    if (engine::Widget* title = placeBlock("new/details_new_02_1", kSectionHeight))
        game::ui::setText(title, "Label_name", "142502");
    bool met = true;
    for (const std::string& part : string_split(content, "|")) {
        const std::vector<int64_t> pair = lordQuestRequirementNumbers(part);
        if (pair.size() < 2) continue;
        const auto [held, icon] = lordQuestLevelDetailHeldOf(static_cast<int32_t>(pair[0]));
        engine::Widget* line = placeBlock(kUpgradeItemLayout, kItemRowHeight);
        if (!line) continue;
        // One shortfall settles it: holding 500 and 200 where 300 of each is asked gives true,
        // then false, and a later line that is met can't turn it back.
        met = met && held >= pair[1];
        game::ui::setImage(line, "Image_icon", icon.empty() ? kMaterialDefault : icon);
        game::ui::fill(line, {Fill::text("Label_font1", toThousandSeparatorString(static_cast<long>(held)) + "/" +
                                                            toThousandSeparatorString(static_cast<long>(pair[1]))),
                              Fill::shown("Image_yes", held >= pair[1]), Fill::shown("Image_no", held < pair[1]),
                              Fill::hidden("Button_blue")});
    }
    // The button borrows the layout of an item line with everything but the button hidden, just as
    // the item lines hide the button.
    if (engine::Widget* last = placeBlock(kUpgradeItemLayout, kItemRowHeight)) {
        game::ui::fill(
            last, {Fill::hidden("Image_icon"), Fill::hidden("Label_font1"), Fill::hidden("Image_yes"),
                   Fill::hidden("Image_no"), Fill::key("Button_blue", "B100226"), Fill::bright("Button_blue", met)});
        // Set nowhere else, so the other kinds of requirement have no button and onClick takes no
        // tap for them.
        upgradeButton = ui_get_child_widget(last, "Button_blue");
        if (auto* button = dynamic_cast<engine::Button*>(upgradeButton)) button->setTitleFontSize(kUpgradeFontSize);
    }
    return met;
}

// Makes a row at the cursor but doesn't move the cursor: a level row's height is known only once
// its text is in, so the caller moves it and places the row again.
engine::Widget* LordQuestLevelDetailScrollLayer::getRowItem(int32_t, bool) {
    engine::Widget* row = nullptr;
    addWidget(container, row, "new/details_new_06_1", {0, cursorY});
    if (!VERIFY(row)) return nullptr;
    row->setAnchorPoint(engine::anchors::kBottomLeft);
    game::ui::fill(row,
                   {Fill::shown("Panel_3"), Fill::hidden("Panel_2"), Fill::hidden("Panel_4"), Fill::hidden("Panel_5")});
    return row;
}

// Fills one column and gives the height the row gained, ready for moveBy. A label 60 high in a row
// of 40 gives 20, and the column panel and the row both grow by it. Without `grow`, or when the
// text fits, the sizes stay and the result is 0.
float LordQuestLevelDetailScrollLayer::setMultilineText(engine::Widget* row, const std::string& name,
                                                        const std::string& text, bool grow) {
    engine::Text* label = ui_get_child_text(columnsOf(row), name);
    if (!VERIFY(label)) return 0;
    label->setAlignment(engine::TextAlign::Right);
    game::ui::setMultiLineText(label, text, {.raw = true});
    const float growth = std::max(label->getContentSize().height - kRowHeight, 0.0f);
    if (!grow || growth <= 0) return 0;
    if (engine::Widget* panel = ui_get_child_widget(row, "Panel_3"))
        panel->setContentSize({panel->getContentSize().width, kRowHeight + growth});
    row->setContentSize({row->getContentSize().width, kRowHeight + growth});
    return growth;
}

bool LordQuestLevelDetailScrollLayer::onClick(engine::Touch* touch) {
    // While an upgrade waits for its answer, every tap that reaches the body is taken here, so the
    // request can't be sent twice.
    if (upgradeButton && isBusy(upgradeButton)) return true;
    // A dimmed button is a requirement not met: it sends nothing.
    if (!upgradeButton || !ui_button_is_clicked(upgradeButton, touch)) return false;
    upgrade();
    return true;
}

void LordQuestLevelDetailScrollLayer::upgrade() {
    // The mark dims the button until the answer, a refusal or its wait; only the answer goes on to the window.
    showBusy(upgradeButton, BusyNotifications{.reply = note::kUiGetUserUpgradeWithResOk,
                                              .okRelay = note::kUiLordQuestUpgradeAnswered});
    // The window hears this too, but it acts on status 2 alone and stays open during the wait.
    notify(note::kUiLordQuestCommitResUpgradeOk, ValueMap{{"status", 1}});
    UserManager::getInstance()->doLordQuestUpgradeWithRes();
}

void LordQuestLevelDetailScrollLayer::onLordQuestUpgradeOK(engine::Payload) {
    notify(note::kUiLordQuestCommitResUpgradeOk, ValueMap{{"status", 2}});
    const auto group = QuestDataManager::getInstance()->lordQuestInfoGroupData;
    // Redraws only when the player's level has passed the one shown: with 4 shown and 5 reached
    // the body moves on to 5, while an equal level or missing quest data changes nothing.
    if (group && group->getLevel() > shownLevel) refreshView(group->getLevel());
}

// The window.

LordQuestLevelDetailLayer::~LordQuestLevelDetailLayer() = default;

// Prepares the mask and the listener only; the frame and the body are made when a level is first
// shown.
bool LordQuestLevelDetailLayer::init() {
    setContentSize(visibleSize_);
    setAnchorPoint(engine::anchors::kBottomLeft);
    setPosition({0, 0});
    setVisible(true);
    mask = game::ui::addMask(this, visibleSize_, 1);
    UIMenuTopLayer::addUIMenuTopCopy();
    observe(this, note::kUiLordQuestCommitResUpgradeOk, &LordQuestLevelDetailLayer::onLordQuestCommitResUpgradeOK);
    return true;
}

// The layer comes from the main scene, so there is none without a scene. Visibility and touch are
// switched on at each call, before onShow runs.
LordQuestLevelDetailLayer* LordQuestLevelDetailLayer::getPopupLayer() {
    MainScene* scene = UIManager::getInstance()->getMainScene();
    LordQuestLevelDetailLayer* popup = scene ? scene->getLordQuestLevelDetailLayer() : nullptr;
    if (!popup) return nullptr;
    popup->setVisible(true);
    popup->setTouchChainEnabled(true);
    popup->onShow();
    return popup;
}

void LordQuestLevelDetailLayer::showLordQuestLevelDetail(int32_t level) {
    // Checked before the layer is fetched, so a bad level doesn't bring up an empty window.
    if (level < 1) return;
    if (LordQuestLevelDetailLayer* popup = getPopupLayer()) popup->showLordQuestLevelDetailWindow(level);
}

// May be called again for another level: the frame and the body are made once and kept, while
// sizes, title and content are set each time.
void LordQuestLevelDetailLayer::showLordQuestLevelDetailWindow(int32_t shown) {
    level = shown;
    if (!window) addPoolWidget(this, &poolWidgets_, window, kWindowLayout, {0, 0});
    if (!VERIFY(window)) return;
    window->setContentSize({visibleSize_.width, visibleSize_.height - getUIResourceMenuHeight() + kUnderResourceBar});
    window->setAnchorPoint(engine::anchors::kBottomLeft);
    window->setPositionY(kWindowY);
    window->setLocalZOrder(game::ui::kWindowZOrder);
    window->setVisible(true);
    if (mask) mask->setVisible(true);
    closeButton = ui_get_child_widget(window, "Button_close");
    game::ui::setText(window, "Label_text", "151004");
    if (!detailScroll) {
        detailScroll = LordQuestLevelDetailScrollLayer::create();
        // The close button has been found by now, so the frame can still be closed when the body
        // could not be made.
        if (!detailScroll) return;
        window->addChild(detailScroll, kDetailScrollZOrder);
    }
    detailScroll->refreshView(level);
}

// The close button, the back key and an answered upgrade all end here. The scene does the closing,
// and callers return without touching a member afterwards; keep it so, as the layer may be gone by
// then.
void LordQuestLevelDetailLayer::closeLayer() {
    notify(note::kUiStartListening);
    if (MainScene* scene = UIManager::getInstance()->getMainScene()) scene->closeLordQuestLevelDetailLayer();
}

bool LordQuestLevelDetailLayer::isWindowShowing() { return window && window->isVisible(); }

bool LordQuestLevelDetailLayer::closeOnBackKey() {
    // A hidden window leaves the back key to others.
    if (!isWindowShowing()) return false;
    closeLayer();
    return true;
}

bool LordQuestLevelDetailLayer::onClick(engine::Touch* touch) {
    if (!window || !window->isVisible()) return false;
    // A tap outside the frame is swallowed: it neither closes the window nor reaches what lies
    // beneath.
    if (!ui_is_clicked(window, touch)) return true;
    // The close button works whatever the body waits for.
    if (closeButton && ui_button_is_clicked(closeButton, touch)) {
        closeLayer();
        return true;
    }
    // The body's result is dropped on purpose of the same rule: while the window shows, it takes
    // every tap.
    if (detailScroll) detailScroll->onClick(touch);
    return true;
}

void LordQuestLevelDetailLayer::onLordQuestCommitResUpgradeOK(engine::Payload payload) {
    // Status 1 only says that the request was sent; closing on it would take the window away
    // before the answer.
    if (try_get_int_value(paramsOf(payload), "status") != 2) return;
    notify(note::kUiCommitResUpgradePlayAni);
    closeLayer();
}
