/*
 * Shows one gem in a popup: its icon, name, description, effect lines and the buttons for getting
 * it. showWindow passes the id to showBuffWindow, which loads the layout, reads the gem's config
 * row, opens the panel for its ways and fits the list and window to the number of lines. The list
 * needs initScrollView before showReward, because the rows continue from the positions set there.
 * gemId and getPanel carry the choice over to onClick, which leads to a gift bag, the quests or
 * the events.
 */
#include "Classes/View/Dialog/Hero/GemInfoDialog.h"
#include "Classes/View/Quest/TaskEntranceLayer.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "Classes/Config/Equipment/GemConfig.h"
#include "Classes/Constants/Names/ScreenNames.h"
#include "Classes/Data/Recharge/RechargeDataManager.h"
#include "Classes/View/Building/NewIronSmith/GemHandbookLayer.h"
#include "Classes/View/CommonPopupLayer.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Toolkit/Effects.h"
#include "Classes/View/Toolkit/Fill.h"
#include "Classes/View/Toolkit/ImageDownloaderNode.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/UIManager.h"
#include "Classes/View/Widget/OptimizedSprite.h"
#include "Engine/Scene/Layer.h"
#include "Engine/Widgets/ScrollView.h"

namespace {

constexpr float kGemListBorder = 1;
// Five rows of 35 give 175, the tallest the dialog makes the list.
constexpr float kGemListHeight = GemInfoScrollView::kRowHeight * GemInfoDialog::kShownLines;

/// A way of getting a gem: its button and caption.
struct GemGetButton {
    const char* button;
    const char* caption;
};
// onClick looks for taps under these same button names, so a renamed button needs a change only
// here.
constexpr GemGetButton kGemGiftBag{"Button_bt1", "B100341"};
constexpr GemGetButton kGemQuests{"Button_bt2", "B100340"};
constexpr GemGetButton kGemEvents{"Button_bt3", "B100083"};

/// The panel of each set of ways, as the gem's row names the set, and the buttons that it shows.
struct GemGetPanel {
    // Compared as a whole string, so the order of the numbers counts: "1|2" finds a panel, "2|1"
    // finds none.
    std::string_view ways;
    const char* panel;
    std::vector<GemGetButton> buttons;
};
const std::array<GemGetPanel, 7>& gemGetPanels() {
    // Built on the first call and kept until the program ends, so references and iterators into it
    // stay valid.
    static const std::array<GemGetPanel, 7> panels{{
        {"1", "Panel_A", {kGemGiftBag}},
        {"2", "Panel_G", {kGemQuests}},
        {"3", "Panel_F", {kGemEvents}},
        {"1|2", "Panel_B", {kGemGiftBag, kGemQuests}},
        {"1|3", "Panel_C", {kGemGiftBag, kGemEvents}},
        {"2|3", "Panel_E", {kGemQuests, kGemEvents}},
        {"1|2|3", "Panel_D", {kGemGiftBag, kGemQuests, kGemEvents}},
    }};
    return panels;
}

}  // namespace

// The list of effects.

bool GemInfoScrollView::init() { return true; }

// A tap on the list counts as handled and has no other effect.
bool GemInfoScrollView::onClick(engine::Touch* /*touch*/) { return true; }

// Resets the position from which showReward stacks its rows. A view height of 105 gives a height
// of 106, a first row position of 105 before any row is taken off, and a content height of 2, the
// two borders alone.
void GemInfoScrollView::initScrollView(int32_t viewHeight) {
    topBorder = kGemListBorder;
    bottomBorder = kGemListBorder;
    width = getContentSize().width;
    setScrollArea({width, static_cast<float>(viewHeight)}, {0, bottomBorder});
    height = static_cast<float>(viewHeight) + 1;
    nextRowY = height - bottomBorder;
    actualHeight = topBorder + bottomBorder;
    resize();
}

// Stacks the rows downward, lowering nextRowY by 35 before each one is placed. Starting from 105,
// three rows land at 70, 35 and 0, and actualHeight goes from 2 to 107. The closing resize comes
// after the loop because it depends on the full height.
void GemInfoScrollView::showReward(int32_t gem) {
    const std::vector<EquipmentEffectDesc> lines = getGemEffectDescs(gem);
    if (lines.empty()) return;
    for (const EquipmentEffectDesc& line : lines) {
        actualHeight += kRowHeight;
        nextRowY -= kRowHeight;
        engine::Widget* row = nullptr;
        addWidget(container, row, kRowLayout, {0, nextRowY});
        // A row whose layout did not load is skipped, though its space has already been counted.
        if (row)
            game::ui::fill(row, {Fill::key("Label_left", line.name), Fill::key("Label_left_right", line.valueText)});
    }
    resize();
}

// The dialog.

void GemInfoDialog::showWindow(int32_t id) {
    if (GemInfoDialog* dialog = getPopupLayer()) dialog->showBuffWindow(id);
}

GemInfoDialog* GemInfoDialog::getPopupLayer() { return popupOf<GemInfoDialog>(ScreenId::GemInfoDialog); }

void GemInfoDialog::closeLayer() {
    MainScene* scene = UIManager::getInstance()->getMainScene();
    if (!scene) return;
    // The cast gives null both when the handbook is not in the scene and when the id belongs to
    // another type, so the popup closes either way.
    if (auto* handbook = dynamic_cast<GemHandbookLayer*>(scene->find(ScreenId::GemHandbookLayer)))
        handbook->setListScrollCan();
    closeInScene(ScreenId::GemInfoDialog);
}

bool GemInfoDialog::init() { return initFrame(); }

void GemInfoDialog::initWindow() {
    if (!loadWindow(kLayout, kHeightShare)) return;
    fill({Fill::key("Label_top", "142300"), Fill::key("Label_sm", "141911")});
    // All the panels start hidden; showGetPanel then shows the one that fits the gem.
    for (const GemGetPanel& panel : gemGetPanels()) fill({Fill::hidden(panel.panel)});
}

void GemInfoDialog::showBuffWindow(int32_t id) {
    initWindow();
    // Forgets the panel of an earlier gem, so that a gem whose ways match no panel leaves onClick
    // nothing to test.
    getPanel = nullptr;
    gemId = id;
    const auto gem = GemConfig::getGemConfig(id);
    if (!gem || !ui_) return;
    const size_t lines = getGemEffectDescs(id).size();
    if (lines == 0) return;
    showGetPanel(gem->getGet());
    fill({Fill::key("Label_name", gem->getName()), Fill::key("Label_text", gem->getDescription())});
    ImageDownloaderNode::downloadImage(ui_, "Image_gem", gem->getIcon(), picture::kIconMaterial0000, false);

    engine::Widget* place = child("Panel_tiao");
    if (!VERIFY(place)) return;
    place->setSwallowTouches(true);
    const auto placeHeight = static_cast<int32_t>(place->getContentSize().height);
    const auto rootHeight = static_cast<int32_t>(ui_->getContentSize().height);
    // Up to five lines the list is as tall as its rows, so 3 lines take 105; 8 lines are held at
    // 175.
    const float listHeight = lines <= static_cast<size_t>(kShownLines)
                                 ? GemInfoScrollView::kRowHeight * static_cast<float>(lines)
                                 : kGemListHeight;
    if (!scrollView) {
        scrollView = GemInfoScrollView::create();
        if (!VERIFY(scrollView)) return;
        scrollView->setAnchorPoint(engine::anchors::kBottomLeft);
        scrollView->setPosition({});
        // The size has to be set before initScrollView, which takes the row width from it.
        scrollView->setContentSize({GemInfoScrollView::kWidth, listHeight});
        place->addChild(scrollView, 1);
        scrollView->setVisible(true);
        scrollView->setTouchChainEnabled(true);
        scrollView->onShow();
    }
    scrollView->initScrollView(static_cast<int32_t>(listHeight));
    scrollView->showReward(id);
    // The window changes by as much as the list differs from the panel around it: a panel of 100
    // and a view of 175 add 75. Both old heights were read earlier because the sizes are
    // overwritten here.
    const float viewHeight = scrollView->getContentSize().height;
    ui_->setContentSize(
        {ui_->getContentSize().width, static_cast<float>(rootHeight + static_cast<int32_t>(viewHeight - placeHeight))});
    place->setContentSize({place->getContentSize().width, viewHeight});
}

// Ways that match no entry leave every panel hidden and getPanel null.
void GemInfoDialog::showGetPanel(const std::string& ways) {
    const auto& panels = gemGetPanels();
    const auto chosen = std::ranges::find(panels, std::string_view(ways), &GemGetPanel::ways);
    if (chosen == panels.end()) return;
    getPanel = child(chosen->panel);
    if (!VERIFY(getPanel)) return;
    getPanel->setVisible(true);
    for (const GemGetButton& button : chosen->buttons) fill(getPanel, {Fill::key(button.button, button.caption)});
}

// Taps outside the window are taken as handled without closing it. The close button is tested
// before the panel, so it works even when the gem has no panel.
bool GemInfoDialog::onClick(engine::Touch* touch) {
    if (ui_ && !ui_is_clicked(ui_, touch)) return true;
    if (onClicks(touch, {{"Button_close", "", [] { closeLayer(); }}})) return true;
    if (!getPanel || !ui_is_clicked(getPanel, touch)) return false;
    if (onClicks(getPanel, touch, {{kGemGiftBag.button, "", [this] { openGiftBag(); }}, {kGemEvents.button, "", [this] {
                                                                                             openEvents();
                                                                                         }}}))
        return true;
    // Kept apart from the other two buttons because openQuests itself decides whether the tap
    // counts as handled.
    if (ui_child_button_is_clicked(getPanel, kGemQuests.button, touch)) return openQuests();
    return false;
}

// A missing gem row counts as bag 0, and an id of 0 or less leads to the general recharge layer
// instead of a bag.
void GemInfoDialog::openGiftBag() {
    const auto gem = GemConfig::getGemConfig(gemId);
    const int32_t bagId = gem ? gem->getExchange() : 0;
    if (bagId <= 0) {
        UIManager::getInstance()->showRechargeLayer();
    } else {
        RechargeDataManager* recharge = RechargeDataManager::getInstance();
        const ValueMap bag = recharge->gemShopBagMaps[bagId];
        // The bag's data is added first, since the popup is given only the id.
        recharge->addGiftBagData(bag);
        CommonPopupLayer::showRechargeRichBag(bagId, nullptr);
    }
    closeLayer();
}

// If the quest layer cannot be created, the dialog stays open and the tap counts as not handled.
bool GemInfoDialog::openQuests() {
    auto* quests = TaskEntranceLayer::create();
    if (!quests) return false;
    quests->updateTask();
    UIManager::getInstance()->openLayer(quests);
    closeLayer();
    return true;
}

// The dialog closes even when there is no main scene to show the events.
void GemInfoDialog::openEvents() {
    if (MainScene* scene = UIManager::getInstance()->getMainScene()) scene->showNewEventEntranceLayer();
    closeLayer();
}
