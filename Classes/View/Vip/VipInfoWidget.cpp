/*
 * Builds the page of one VIP level with the scrolling list of its privileges, and sends taps on
 * the page's button to the VIP items screen. refreshView does its work once: it reads the player's
 * VIP state, lays out the panel, picks the action the page offers and adds the list. onClick later
 * goes by that stored action, so the button on show and the tap it answers stay in step. Page and
 * list both look their level up in VipDesc, and a level without a row there gets no list.
 */
#include "Classes/View/Vip/VipInfoWidget.h"

#include "Classes/Config/Vip/VipDesc.h"
#include "Classes/Constants/Guard.h"
#include "Classes/Constants/Numbers.h"
#include "Classes/Controller/ResourceController.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/User/UserRecords.h"
#include "Classes/View/CreateScreen.h"
#include "Classes/View/Guide/TutorialUIManager.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Toolkit/Images.h"
#include "Classes/View/Toolkit/Text.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/UIManager.h"
#include "Classes/View/Vip/VipItemLayer.h"
#include "Classes/View/Widget/OptimizedSprite.h"
#include "Engine/Widgets/Text.h"

namespace {

constexpr char kVipPageLayout[] = "new/vip_new_07_1";
constexpr char kVipPrivilegeRow[] = "new/vip_new_09_1";
constexpr float kVipPageTitleHeight = 76;
constexpr float kVipPrivilegesTop = 150;
constexpr float kVipPrivilegesBottom = 410;
constexpr int32_t kVipPageZOrder = 2000;
/// A privilege that the level does not add.
constexpr engine::Color kVipPrivilegeKept{70, 220, 150, 255};

// The kind is set before the layer is shown, so its title and its request already match what the
// player tapped.
void openVipItems(VipItemLayer::VipItemType kind) {
    MainScene* scene = UIManager::getInstance()->getMainScene();
    if (!scene) return;
    if (VipItemLayer* items = scene->getVipItemLayer()) items->changeViewFor(kind);
    scene->showVipItemLayer();
}

}  // namespace

// The privileges.

VipDescScrollView* VipDescScrollView::create(int32_t level) { return createScreen<VipDescScrollView>(level); }

// Rows are stacked downward from the top of the list area: in a list 400 high, row 1 lies at 368
// and row 2 at 336. actualHeight grows by the same 32 a line, so resize has to come after the
// loop.
bool VipDescScrollView::init() {
    fitScreenBetween(getUIResourceMenuHeight() + kVipPageTitleHeight + kVipPrivilegesTop, kVipPrivilegesBottom);
    const float listHeight = height - topBorder - bottomBorder;
    actualHeight = topBorder + bottomBorder;
    const auto desc = VipDesc::getVipDesc(level);
    if (!desc) return false;
    int32_t k = 0;
    for (const VipPrivilegeDescription& line : desc->getPrivilegeDescriptions()) {
        // The height and k both advance before the widget is checked, so a row that fails to load
        // leaves a gap and the others keep their places.
        actualHeight += kRowHeight;
        engine::Widget* row = nullptr;
        ++k;
        addWidget(container, row, kVipPrivilegeRow, {kRowX, listHeight - kRowHeight * static_cast<float>(k)});
        if (!row) continue;
        rows.push_back(row);
        game::ui::setText(row, "Label_3", line.textKey, "%d", line.number);
        if (engine::Text* text = ui_get_child_text(row, "Label_3")) {
            text->setVisible(true);
            text->setTextColor(line.order != 0 ? engine::colors::kWhite : kVipPrivilegeKept);
        }
    }
    resize();
    return true;
}

// The page.

VipInfoWidget* VipInfoWidget::create(int32_t level) { return createScreen<VipInfoWidget>(level); }

int32_t VipInfoWidget::getNeedPoints(int32_t points, int32_t level) {
    const auto desc = VipDesc::getVipDesc(level);
    if (!desc) return 0;
    // Widened to 64 bits so that the subtraction cannot overflow. For a level at 1000 points, a
    // player with 400 lacks 600, and one with 1200 lacks 0.
    const int64_t missing = static_cast<int64_t>(desc->getPoint()) - points;
    return missing > 0 ? static_cast<int32_t>(missing) : 0;
}

void VipInfoWidget::refreshView() {
    if (built) return;
    const auto vip = GameUser::getInstance()->getVipData();
    // The pages are made while the state is there; a page without it waits for the next refresh.
    if (!vip) return;
    const engine::Size visible = game::ui::visibleSize();
    topMargin = getUIResourceMenuHeight() + kVipPageTitleHeight;
    bottomMargin = kBottomMargin;
    thirdMargin = kPanelMargin;
    fourthMargin = kPanelMargin;
    panelWidth = kPanelWidth;
    panelHeight = visible.height - topMargin - bottomMargin - thirdMargin - fourthMargin;
    const int32_t playerLevel = vip->getLevel();
    const bool active = vip->getActive() != 0;

    // The panel height is what the margins leave over, so y comes to 210 + 50 = 260. On a view 640
    // wide, x is (640 - 470) / 2 = 85.
    addWidget(this, panel, kVipPageLayout,
              {(visible.width - panelWidth) * 0.5f, visible.height - topMargin - panelHeight - thirdMargin});
    // `built` is still false here, so a later refresh tries again.
    if (!VERIFY(panel)) return;
    panel->setLocalZOrder(kVipPageZOrder);
    panel->setEnabled(true);
    panel->setTouchEnabled(true);
    panel->setContentSize({panelWidth, panelHeight});
    ui_ = panel;

    const bool own = level == playerLevel;
    const bool above = level > playerLevel;
    // For a player at level 5, page 6 offers points, page 5 offers activation while VIP is not
    // active, and page 4 offers nothing.
    action = above ? Action::AddPoints : (own && !active ? Action::Activate : Action::None);
    fill({Fill::image("Image_3", ResourceController::getVipRankIcon(level)), Fill::shown("Image_14", own),
          Fill::shown("Image_lock", above), Fill::shown("Panel_20", action == Action::Activate),
          Fill::shown("Panel_21", action == Action::AddPoints)});
    if (own) {
        fill({Fill::key("Label_5", active ? "200420" : "200421")});
    } else {
        hide("Label_5");
    }
    if (action == Action::Activate) {
        fill(child("Panel_20"), {Fill::key("Button_16", "B100123")});
    } else if (action == Action::AddPoints) {
        fill(child("Panel_21"), {Fill::key("Button_16", "B100122"), Fill::key("Label_27", "200418"),
                                 Fill::text("Label_26", num_to_text(getNeedPoints(vip->getPoints(), level)))});
    }

    descList = VipDescScrollView::create(level);
    // A missing list does not stop the page from counting as built.
    if (descList) {
        descList->setAnchorPoint(engine::anchors::kBottomLeft);
        descList->setLocalZOrder(kVipPageZOrder);
        addChild(descList);
        descList->setVisible(true);
        descList->setTouchChainEnabled(true);
        descList->onShow();
    }
    built = true;
}

bool VipInfoWidget::onClick(engine::Touch* touch) {
    if (!panel) return false;
    if (action == Action::Activate) {
        return onClicks(child("Panel_20"), touch, {{"Button_16", "", [] {
                                                        openVipItems(VipItemLayer::kVipTime);
                                                        TutorialUIManager::getInstance()->forceUpdateTutorial();
                                                    }}});
    }
    if (action == Action::AddPoints) {
        return onClicks(child("Panel_21"), touch, {{"Button_16", "", [] { openVipItems(VipItemLayer::kVipPoints); }}});
    }
    return false;
}
