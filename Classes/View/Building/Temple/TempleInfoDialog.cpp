/*
 * Shows the window of one temple and, for a temple not yet composed, the list of what composing
 * takes. showBuffWindow has initWindow load the layout that fits the temple's state, then fills in
 * the name and picture. For an uncomposed temple it creates the list once, calls initScrollView to
 * set the starting position and then showReward to stack the lines. showReward also works out the
 * two conditions behind canActive, which decides whether the button is lit. Closing the window
 * sends the notification that lets the temple panel scroll again.
 */
#include "Classes/View/Building/Temple/TempleInfoDialog.h"

#include <cmath>

#include "Classes/Config/Building/BuildingConfigManager.h"
#include "Classes/Config/Building/BuildingDesc.h"
#include "Classes/Config/Building/BuildingType.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Config/Shop/TempleConfig.h"
#include "Classes/Constants/Names/ChatNames.h"
#include "Classes/Constants/Names/ScreenNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Data/Building/Building.h"
#include "Classes/Data/Building/BuildingDataManager.h"
#include "Classes/Logic/Building/BuildingManager.h"
#include "Classes/View/Building/Layers/NeedRows.h"
#include "Classes/View/Building/Temple/TempleCosts.h"
#include "Classes/View/Toolkit/Fill.h"
#include "Classes/View/Toolkit/ImageDownloaderNode.h"
#include "Classes/View/Toolkit/Text.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/Widget/OptimizedSprite.h"
#include "Engine/Widgets/Button.h"
#include "Engine/Widgets/Text.h"
#include "Engine/Widgets/Widget.h"

namespace {

using game::ui::Fill;

constexpr char kTempleLayout[] = "new/build_miao_3_1";
constexpr char kComposedTempleLayout[] = "new/build_miao_5_1";
constexpr char kTempleTipsLayout[] = "font_new_2019_550_1";
constexpr float kTempleTipsWidth = 550;
constexpr double kTempleWindowHeightShare = 0.55;

/// The temple's blessing, wrapped at the tips' width, in a block of its own; gives the text's height.
float fillTips(engine::Widget* block, const TempleConfig& temple) {
    engine::Text* text = ui_get_child_text(block, "Label_text");
    if (!text) return 0;
    text->setAutoSize(false);
    // The width must be fixed before the text is set, since the height measured below is that of
    // the text wrapped at this width.
    text->setTextAreaSize({kTempleTipsWidth, 0});
    game::ui::setMultiLineText(text, temple.getTips());
    const float textHeight = text->getRenderedSize().height;
    text->setContentSize({kTempleTipsWidth, textHeight});
    return textHeight;
}

}  // namespace

// The list of what composing needs.

bool TempleInfoScrollView::init() {
    // When the player's items change, for example after a missing offering is bought, the list is
    // drawn again with the new amounts.
    observe(this, note::kUiPushItemList, &TempleInfoScrollView::onItemListUpdated);
    return true;
}

// May be called again for every temple shown: the line template is loaded only the first time,
// while the cursor and the content height start afresh. A view height of 400 gives a height and
// cursor of 401 and a content height of 2.
void TempleInfoScrollView::initScrollView(int32_t viewHeight) {
    topBorder = 1;
    bottomBorder = 1;
    const auto area = static_cast<float>(viewHeight);
    setScrollArea({width, area}, {0, bottomBorder});
    height = area + 1;
    cursorY = height;
    actualHeight = topBorder + bottomBorder;
    if (!lineTemplate) {
        addWidget(this, lineTemplate, game::building::kNeedRowLayout);
        if (lineTemplate) lineTemplate->setVisible(false);
    }
    resize();
}

// Each line takes the same fixed height, whatever it holds. Without a template it returns null and
// nothing moves.
engine::Widget* TempleInfoScrollView::addLine() {
    engine::Widget* line = lineTemplate ? widget_clone(lineTemplate) : nullptr;
    if (!line) return nullptr;
    line->setVisible(true);
    container->addChild(line);
    shownWidgets.push_back(line);
    actualHeight += game::building::kNeedRowHeight;
    cursorY -= game::building::kNeedRowHeight;
    line->setPosition({0, cursorY});
    return line;
}

// Stacks the lines from the current cursor without resetting it, so initScrollView or
// onItemListUpdated has to set the cursor and the content height first.
void TempleInfoScrollView::showReward(int32_t id) {
    // The level counts as unmet until a built temple proves it, the materials as met until an
    // offering is found missing. An unknown temple id therefore ends with canActive false.
    isBuildingLevelMet = false;
    isMaterialsMet = true;
    materialCells.clear();
    for (engine::Widget* shown : shownWidgets)
        if (shown->getParent()) shown->removeFromParent();
    shownWidgets.clear();
    const auto temple = TempleConfig::getTempleConfig(id);
    if (!temple) return;
    templeId = id;

    if (engine::Widget* tips = game::ui::createWidget(container, kTempleTipsLayout, engine::Vec2{})) {
        shownWidgets.push_back(tips);
        const float textHeight = fillTips(tips, *temple);
        actualHeight += textHeight;
        cursorY -= textHeight;
        // The block is centred across the view: at a width of 640 it starts at (640 - 550) / 2 =
        // 45. Its own y stays 0, and the text inside it is moved to the cursor instead.
        tips->setPosition({(width - kTempleTipsWidth) / 2, 0});
        if (auto* text = ui_get_child_text(tips, "Label_text")) text->setPositionY(cursorY);
    }
    if (engine::Widget* caption = addLine()) game::building::fillNeedHeading(caption, "144707");
    if (const auto desc = BuildingConfigManager::getInstance()->getBuildingDesc(BuildingType::kTemple)) {
        if (engine::Widget* line = addLine()) {
            game::building::showNeedPart(line);
            ImageDownloaderNode::downloadImage(line, "Image_icon", desc->getIcon(),
                                               game::building::kNeedRowWaitingIcon);
            game::ui::setMultiLineText(line, "Label_left", tr("144708", temple->getBuildingLv()), {.raw = true});
        }
        // Without a built temple the level stays unmet and the offerings are not listed at all.
        if (const auto building = BuildingDataManager::getInstance()->getBuildingByType(BuildingType::kTemple)) {
            isBuildingLevelMet = building->getLevel() >= temple->getBuildingLv();
            if (engine::Widget* line = shownWidgets.back()) {
                game::ui::fill(line, {Fill::text("Label_right", isBuildingLevelMet ? "1/1" : "0/1")});
                game::building::markNeedMet(line, isBuildingLevelMet);
            }
            if (engine::Widget* caption = addLine()) game::building::fillNeedHeading(caption, "144709");
            for (const std::string& entry : temple->costList) {
                const auto offering = game::temple::readOffering(entry);
                if (!offering) continue;
                engine::Widget* line = addLine();
                if (!line) break;
                // A true result means that enough is held. Only lines that fall short get into
                // materialCells, so only those answer a tap with an offer to buy.
                if (game::building::fillItemNeedRow(line, offering->itemId, offering->count)) continue;
                isMaterialsMet = false;
                materialCells.push_back(line);
            }
        }
    }
    resize();
}

void TempleInfoScrollView::onItemListUpdated(engine::Payload /*payload*/) {
    // showReward continues from these two values; without the reset the lines would be stacked
    // below the old ones.
    cursorY = height - bottomBorder;
    actualHeight = topBorder + bottomBorder;
    showReward(templeId);
}

bool TempleInfoScrollView::onClick(engine::Touch* touch) { return game::building::buyTappedNeed(materialCells, touch); }

// The window.

void TempleInfoDialog::showWindow(int32_t id) {
    // Does nothing when the window's layer cannot be had.
    if (TempleInfoDialog* dialog = getPopupLayer()) dialog->showBuffWindow(id);
}

TempleInfoDialog* TempleInfoDialog::getPopupLayer() { return popupOf<TempleInfoDialog>(ScreenId::TempleInfoDialog); }

void TempleInfoDialog::closeLayer() {
    // The temple's list scrolls again.
    notify(note::kSetScrollviewTrue);
    closeInScene(ScreenId::TempleInfoDialog);
}

void TempleInfoDialog::initWindow() {
    // The state is read before loading because it selects the layout.
    active = BuildingDataManager::getInstance()->isTempleIdActive(templeId);
    // Has to be noted before loadWindow, which sets ui_. Only a first load for an uncomposed
    // temple looks up the button, which stays unlit until the needs have been checked.
    const bool first = !ui_;
    if (!loadWindow(active ? kComposedTempleLayout : kTempleLayout, kTempleWindowHeightShare)) return;
    if (first && !active) {
        composeButton = child<engine::Button>("Button_yes");
        if (composeButton) composeButton->setBright(false);
    }
}

void TempleInfoDialog::showBuffWindow(int32_t id) {
    templeId = id;
    initWindow();
    if (!ui_) return;
    const auto temple = TempleConfig::getTempleConfig(id);
    // The window offers only temples that have a row; one that has lost its row shows nothing of it.
    if (!temple) return;
    ImageDownloaderNode::downloadImage(ui_, "Image_icon", temple->getIcon(), game::building::kNeedRowWaitingIcon);
    game::ui::setMultiLineText(ui_, "Label_name", temple->getName());
    if (active) {
        fill({Fill::key("Label_10", "144706")});
        engine::Widget* block = game::ui::createWidget(child("Panel_dingwei"), kTempleTipsLayout, engine::Vec2{});
        const float textHeight = block ? fillTips(block, *temple) : 0;
        // The window grows by the height of the blessing, which varies from temple to temple. A
        // composed temple needs no list or button, so the work ends here.
        ui_->setContentSize({ui_->getContentSize().width, ui_->getContentSize().height + textHeight});
        return;
    }
    fill({Fill::key("Button_yes", "144710")});
    engine::Widget* panel = child("Panel_ScrollView");
    // The list is created once and then reused; initScrollView and showReward bring it to the
    // temple at hand.
    if (!requirementList && panel) {
        const engine::Size size{std::trunc(panel->getContentSize().width), std::trunc(panel->getContentSize().height)};
        requirementList = addWindowList(panel, TempleInfoScrollView::create(), size);
    }
    if (!requirementList) return;
    requirementList->initScrollView(static_cast<int32_t>(std::trunc(panel->getContentSize().height)));
    requirementList->showReward(id);
    if (composeButton) composeButton->setBright(requirementList->canActive());
}

bool TempleInfoDialog::onClick(engine::Touch* touch) {
    // Every path returns true, so the window takes all taps. One outside its frame is swallowed
    // without closing it.
    if (ui_ && !ui_is_clicked(ui_, touch)) return true;
    if (requirementList && requirementList->onClick(touch)) return true;
    if (clicked("Button_close", touch)) {
        closeLayer();
        return true;
    }
    if (composeButton && clicked("Button_yes", touch)) compose();
    return true;
}

// Closes at once without waiting for the outcome. The temple panel redraws itself from the
// notifications it observes.
void TempleInfoDialog::compose() {
    BuildingManager::getInstance()->doTempleCompose(templeId);
    closeLayer();
}
