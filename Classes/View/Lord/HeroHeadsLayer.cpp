/*
 * Shows a scrolling grid of hero portraits and sends the chosen one, either as the present hero's
 * new look or as the look of a new recruit. The page first loads a sprite sheet and only then
 * creates the grid, which lays out its rows, picks the portrait the hero wears and polls for
 * pictures still on their way. Each frame the page reads the grid's choice to light its button,
 * and only a lit button acts on a tap. Portrait numbers count from 1; the avatar table translates
 * between them and the avatar ids in hero records.
 */
#include "Classes/View/Lord/HeroHeadsLayer.h"

#include <algorithm>

#include "Classes/Config/Item/ItemConfig.h"
#include "Classes/Config/Shop/AvatarHallConfig.h"
#include "Classes/Constants/Guard.h"
#include "Classes/Constants/Names/ScreenNames.h"
#include "Classes/Constants/Names/SkillNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/Printf.h"
#include "Classes/Constants/Strings.h"
#include "Classes/Controller/HeroController.h"
#include "Classes/Controller/ImageDownloadController.h"
#include "Classes/Controller/WindowController.h"
#include "Classes/Data/Lord/General.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/User/Item.h"
#include "Classes/Logic/User/UserManager.h"
#include "Classes/Plugin/Extension/AsyncImageLoader.h"
#include "Classes/View/CommonPopupLayer.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Toolkit/Fill.h"
#include "Classes/View/Toolkit/ImageDownloaderNode.h"
#include "Classes/View/Toolkit/ItemPurchase.h"
#include "Classes/View/Toolkit/TabRows.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/UIManager.h"
#include "Classes/View/Widget/OptimizedSprite.h"
#include "Classes/View/Widget/RequestingSprite.h"
#include "Engine/Animation/Actions.h"
#include "Engine/Scene/Director.h"
#include "Engine/Scene/Layer.h"
#include "Engine/Scene/Sprite.h"
#include "Engine/Widgets/ScrollView.h"

namespace {

constexpr char kHeroHeadsBackground[] = "new/general_4_1";
constexpr char kHeroHeadsBody[] = "new/mission_new_06_1";
constexpr char kHeroHeadsRow[] = "new/lords_new_16_1";
constexpr char kHeroSheetTexture[] = "plist/hero-0.pvr.ccz";
constexpr char kHeroSheetPlist[] = "plist/hero-0.plist";
// Takes the portrait number, which is the grid index plus 1: index 0 asks for lord_1_lvup and
// index 4 for lord_5_lvup.
constexpr char kHeroPictureFormat[] = "lord_%d_lvup";
constexpr char kHeroPictureStandIn[] = "icon_material_0000";
constexpr const char* kHeroSlotNames[] = {"Panel_1", "Panel_2", "Panel_3"};
// Out of 255, so the page still shows faintly through the mask during a wait.
constexpr uint8_t kHeroMaskOpacity = 200;

/// The avatar id that a hero record keeps for a portrait number; the number itself when no avatar stands for it.
int32_t avatarOfHead(int32_t head) {
    // The table is keyed by avatar id, so the way back from a portrait number is a search through
    // its rows; the first row that names the portrait wins.
    for (const auto& [id, row] : AvatarHallConfig::getAvatarHallConfigs()) {
        if (row->getHeroOldIcon() == head) return id;
    }
    return head;
}

/// The portrait number of the avatar that the hero wears, or none.
int32_t headOfAvatar(int32_t avatar) {
    const auto row = AvatarHallConfig::getAvatarHallConfig(avatar);
    // An avatar without a row gives kNoHead, a number far above any portrait's, so looking it up
    // among the panels finds nothing.
    return row ? row->getHeroOldIcon() : HeroHeadsItemsLayer::kNoHead;
}

}  // namespace

// The grid

HeroHeadsItemsLayer::~HeroHeadsItemsLayer() = default;

bool HeroHeadsItemsLayer::init() {
    fitScreenBetween(getUIResourceMenuHeight(), kBottomInset);
    return true;
}

// Called once for each portrait by updateHeads, and again by update for those that had to wait.
// The answer decides whether the index stays in pendingHeads: false keeps it there, true ends the
// polling for it.
bool HeroHeadsItemsLayer::showPicture(size_t index) {
    engine::Widget* panel = headWidgets[index];
    const std::string name = string_printf(kHeroPictureFormat, static_cast<int32_t>(index) + 1);
    game::ui::fill(panel, {Fill::hidden("Image_command")});
    auto* sprite = engine::Sprite::create();
    // update makes this same test before it calls here again, so a picture on its way is requested
    // once and not on every frame.
    if (!ImageDownloadController::isImageDownloaded(name, false)) {
        // Starts the download; the grid looks for the picture again every frame.
        ImageDownloaderNode::downloadImage(sprite, name, kHeroPictureStandIn);
        return false;
    }
    ImageDownloaderNode::downloadImage(sprite, name, kHeroPictureStandIn);
    engine::Widget* holder = ui_get_child_widget(panel, "Panel_Commander");
    // Answers true although nothing is shown: without a holder there is no place for the picture,
    // and false would keep the portrait in the poll for good.
    if (!VERIFY(holder)) return true;
    sprite->setAnchorPoint(engine::anchors::kMiddleBottom);
    // The picture fills the portrait's 162 x 194 points, whatever its own size.
    const engine::Size own = sprite->getContentSize();
    // The smaller of the two ratios keeps the proportions and fits both sides: a 324 x 776 picture
    // has the ratios 0.5 and 0.25, takes 0.25 and is shown at 81 x 194. The size test keeps an
    // empty picture from dividing by zero.
    if (own.width > 0 && own.height > 0)
        sprite->setScale(std::min(kPictureWidth / own.width, kPictureHeight / own.height));
    sprite->setPosition({holder->getContentSize().width / 2, 0});
    holder->addChild(sprite);
    return true;
}

// Can run again on a filled grid: it drops the old rows and builds new ones from the present
// number of portraits. The three containers cleared first hold plain pointers to panels inside
// those rows, so they must not outlive them.
void HeroHeadsItemsLayer::updateHeads() {
    headWidgets.clear();
    pendingHeads.clear();
    headPanels.clear();
    for (engine::Widget* row : rows) row->removeFromParent();
    rows.clear();
    // Room above the first row for its chosen portrait, which is raised.
    actualHeight = topBorder + bottomBorder + kTopRoom;
    const auto heads = static_cast<size_t>(General::getHeadsCount());
    // Rounds up so that a last, partly filled row counts too: 7 portraits give (7 + 2) / 3 = 3
    // rows with 9 slots, of which the last 2 are hidden below.
    const size_t rowCount = (heads + kHeadsPerRow - 1) / kHeadsPerRow;
    float y = rowsTop() - kTopRoom;
    for (size_t index = 0; index < rowCount; ++index) {
        actualHeight += kRowHeight;
        // Steps down before placing, since y is the lower edge of the row; the first row thus lies
        // kTopRoom plus kRowHeight below rowsTop().
        y -= kRowHeight;
        engine::Widget* row = nullptr;
        addWidget(container, row, kHeroHeadsRow, {0, y});
        if (!VERIFY(row)) continue;
        row->setName(string_printf("Row_%d", static_cast<int32_t>(index) + 1));
        rows.push_back(row);
        for (const char* name : kHeroSlotNames) {
            if (engine::Widget* panel = ui_get_child_widget(row, name)) headWidgets.push_back(panel);
        }
    }
    for (size_t index = 0; index < headWidgets.size(); ++index) {
        engine::Widget* panel = headWidgets[index];
        panel->setVisible(index < heads);
        // Spare slots stay out of headPanels, so they can be neither tapped nor selected.
        if (index >= heads) continue;
        headPanels[static_cast<int32_t>(index) + 1] = panel;
        // The chosen portrait grows about its middle.
        const engine::Size size = panel->getContentSize();
        panel->setAnchorPoint(engine::anchors::kMiddle);
        // Moving the anchor from the bottom left corner to the middle would shift the panel by
        // half its size; adding that half puts it back. A 160 x 200 panel moves by 80 and 100.
        panel->setPosition(panel->getPosition() + engine::Vec2(size.width / 2, size.height / 2));
        if (!showPicture(index)) pendingHeads.push_back(static_cast<int32_t>(index));
    }
    // The hero's own portrait is chosen; the grid scrolls and polls for pictures even when the hero wears none of
    // them, so that late pictures still appear.
    if (const auto hero = GameUser::getInstance()->getGeneral()) {
        const int32_t own = headOfAvatar(hero->getHead());
        // The lookup also turns away kNoHead, which stands for an avatar without a portrait. The
        // first choice is made without animation, as the grid has only just appeared.
        if (headPanels.contains(own)) selectHead(own, false);
    }
    resize();
    scrollView->setBounceEnabled(true);
    scrollView->setInertiaScrollEnabled(true);
    scheduleUpdate();
}

// Goes through the waiting portraits each frame and drops those whose picture has arrived and been
// put in place. The predicate runs while the vector is being compacted, so showPicture must not
// add to or remove from pendingHeads.
void HeroHeadsItemsLayer::update(float) {
    std::erase_if(pendingHeads, [this](int32_t index) {
        const std::string name = string_printf(kHeroPictureFormat, index + 1);
        return ImageDownloadController::isImageDownloaded(name, false) && showPicture(static_cast<size_t>(index));
    });
}

bool HeroHeadsItemsLayer::onClick(engine::Touch* touch) {
    for (const auto& [number, panel] : headPanels) {
        if (panel->isVisible() && ui_is_clicked(panel, touch)) {
            // The tapped portrait may be the one already chosen; selectHead copes with that.
            selectHead(number, true);
            return true;
        }
    }
    return false;
}

engine::Widget* HeroHeadsItemsLayer::getHeadWidget(int32_t number) const {
    const auto found = headPanels.find(number);
    return found == headPanels.end() ? nullptr : found->second;
}

// Marks one portrait and moves the raised size from the previous one to it. The shrinking must
// come first: when both numbers are the same, enlargeHead stops the shrinking just begun and the
// portrait ends at 1.1. Before the first choice the previous number is kNoHead, for which
// shrinkHead finds no panel and does nothing.
void HeroHeadsItemsLayer::selectHead(int32_t number, bool animate) {
    const int32_t previous = selectedHead;
    selectedHead = number;
    for (const auto& [head, panel] : headPanels) game::ui::fill(panel, {Fill::shown("Image_select", head == number)});
    shrinkHead(previous, animate);
    enlargeHead(number, animate);
}

void HeroHeadsItemsLayer::shrinkHead(int32_t number, bool animate) {
    engine::Widget* panel = getHeadWidget(number);
    if (!panel) return;
    // A scaling still running from an earlier tap would go on changing the size against the new
    // one, so it is stopped first, here and in enlargeHead.
    panel->stopAllActions();
    if (animate) {
        panel->runAction(engine::scaleTo(kScaleSeconds, 1.0f));
    } else {
        panel->setScale(1.0f);
    }
}

void HeroHeadsItemsLayer::enlargeHead(int32_t number, bool animate) {
    engine::Widget* panel = getHeadWidget(number);
    if (!panel) return;
    panel->stopAllActions();
    if (animate) {
        panel->runAction(engine::scaleTo(kScaleSeconds, kChosenScale));
    } else {
        panel->setScale(kChosenScale);
    }
}

// The page

HeroHeadsLayer::~HeroHeadsLayer() = default;

// Sets up the frame of the page without the grid, which comes later through updateHeads. Until
// then the confirm button exists but is kept unlit by update.
bool HeroHeadsLayer::init() {
    const engine::Size size = engine::Director::getInstance()->getVisibleSize();
    setContentSize(size);
    addUIMenu("161101");
    createWidget(backgroundPanel, kHeroHeadsBackground);
    if (backgroundPanel) {
        backgroundPanel->setAnchorPoint(engine::anchors::kBottomLeft);
        backgroundPanel->setPosition({});
        backgroundPanel->setContentSize(size);
        backgroundPanel->setVisible(true);
        // The background only fills the screen, so it is switched off for touches.
        backgroundPanel->setEnabled(false);
        backgroundPanel->setTouchEnabled(false);
        addChild(backgroundPanel, 1);
    }
    addWidget(this, bodyPanel, kHeroHeadsBody, {0, kBodyY});
    confirmButton = ui_mission_06_single_button(bodyPanel, "B100155");
    waitMask = engine::ColorLayer::create(engine::Color{0, 0, 0, kHeroMaskOpacity}, size);
    waitMask->setAnchorPoint(engine::anchors::kBottomLeft);
    waitMask->setPosition({});
    waitMask->setVisible(false);
    addChild(waitMask, kMaskZOrder);
    observe(this, note::kHeroHeadsLayerRecruitHeroOK, &HeroHeadsLayer::onRecruitHeroOK);
    scheduleUpdate();
    return true;
}

// The mode can still be replaced while the sheet is loading, so the last call before the grid
// exists decides what the button does. Once the grid stands, further calls change nothing.
void HeroHeadsLayer::updateHeads(Mode chosen) {
    if (itemsLayer) return;
    mode = chosen;
    if (imageLoader) return;
    imageLoader = std::make_shared<AsyncImageLoader>(
        kHeroSheetTexture, kHeroSheetPlist, [this](engine::Texture* texture) { loadingResourceFinished(texture); });
}

// The texture itself is not needed, only the fact that the sheet is loaded. The grid joins the
// touch chain before it is filled.
void HeroHeadsLayer::loadingResourceFinished(engine::Texture*) {
    if (itemsLayer) return;
    itemsLayer = HeroHeadsItemsLayer::create();
    if (!itemsLayer) return;
    const engine::Size size = getContentSize();
    itemsLayer->setAnchorPoint(engine::anchors::kBottomLeft);
    itemsLayer->setPosition({});
    // Leaves the strip under the top menu free; a page 960 high with a menu of 100 gives the grid
    // 860.
    itemsLayer->setContentSize({size.width, size.height - getUIResourceMenuHeight()});
    itemsLayer->setTouchChainPriority(kListPriority);
    addChild(itemsLayer, kListPriority);
    addTouchChainNode(itemsLayer);
    itemsLayer->showInChain();
    itemsLayer->updateHeads();
}

void HeroHeadsLayer::update(float) {
    // Nothing is confirmed until a portrait is chosen, nor while a recruit is awaited.
    if (confirmButton && !isBusy(confirmButton)) {
        // The brightness is more than looks: onClick reads it to decide whether a tap may act.
        confirmButton->setBright(itemsLayer && itemsLayer->getSelectedHead() != HeroHeadsItemsLayer::kNoHead);
    }
}

bool HeroHeadsLayer::onClick(engine::Touch* touch) {
    if (confirmButton && ui_is_clicked(confirmButton, touch)) {
        // An unlit button still swallows the tap, so it does not pass on to whatever lies behind.
        if (!confirmButton->isBright()) return true;
        if (mode == kRecruit) {
            doRecruit();
        } else if (mode == kChangeHead) {
            doChangeHead();
        }
        return true;
    }
    // Taps on the lower panel are consumed; those elsewhere are left to the other nodes of the
    // chain, such as the grid.
    return bodyPanel && ui_is_clicked(bodyPanel, touch);
}

int32_t HeroHeadsLayer::getItemCount() const {
    const auto item = GameUser::getInstance()->getItem(kHeadItem);
    return item ? item->getCount() : 0;
}

int32_t HeroHeadsLayer::getItemPrice() const {
    const auto item = ItemConfig::getItemConfig(kHeadItem);
    return item ? static_cast<int32_t>(item->getPrice()) : 0;
}

// Compares avatar ids, not portrait numbers, since the hero record holds an avatar id; choosing
// the look already worn ends in an alert and sends nothing.
void HeroHeadsLayer::doChangeHead() {
    const auto hero = GameUser::getInstance()->getGeneral();
    if (!hero || !itemsLayer || itemsLayer->getSelectedHead() == HeroHeadsItemsLayer::kNoHead) return;
    const int32_t head = avatarOfHead(itemsLayer->getSelectedHead());
    if (head == hero->getHead()) {
        WindowController::getInstance()->showAlertWindow("W10011", "W20035", nullptr, {.buttonText = "B100033"});
        return;
    }
    // Runs before the request goes out, and before any purchase question is answered.
    if (onHeadChanged) onHeadChanged();
    // Decided once and carried into the request: with at least one item in stock the change uses
    // it at once, with none the purchase window is asked first.
    const bool useItem = getItemCount() >= 1;
    // The purchase is confirmed in a window of its own, which may outlive the page: it closes the page by its tag.
    const int32_t tag = getTag();
    // Captures plain values and not the page, so it can still run after the page is gone.
    auto send = [head, useItem, tag] {
        UserManager::getInstance()->doModifyHeroHead(head, useItem);
        UIManager::getInstance()->closeLayer(tag);
    };
    if (useItem) {
        send();
    } else {
        // A portrait is bought with gems only.
        game::ui::confirmItemPurchase(kHeadItem, game::ui::ItemPrice::Gold, std::move(send));
    }
}

void HeroHeadsLayer::doRecruit() {
    if (!itemsLayer || itemsLayer->getSelectedHead() == HeroHeadsItemsLayer::kNoHead) return;
    const int32_t head = itemsLayer->getSelectedHead();
    // The confirmation may outlive the page: its answer finds the page again by its tag.
    const int32_t tag = getTag();
    CommonPopupLayer::showHeroConfirm(
        "W10000", "A1601400",
        [head, tag] {
            MainScene* scene = UIManager::findMainScene();
            auto* page = scene ? dynamic_cast<HeroHeadsLayer*>(scene->getChildByTag(tag)) : nullptr;
            // The page may have closed, or the tag may belong to another kind of layer; in both
            // cases the cast gives null and the answer is dropped.
            if (page) page->sendRecruit(head);
        },
        "B100263");
}

void HeroHeadsLayer::sendRecruit(int32_t head) {
    // The wait starts before the request is sent, so the reply finds it in place. The page itself
    // listens for the relayed notice, which init observes, and not for the plain reply.
    showBusy(confirmButton, {.reply = note::kUiRecruitHeroOk, .okRelay = note::kHeroHeadsLayerRecruitHeroOK}, waitMask);
    UserManager::getInstance()->doRecruitHero(head);
}

void HeroHeadsLayer::onRecruitHeroOK(engine::Payload) {
    // The remaining steps read no member of the page, as it has just been closed.
    UIManager::getInstance()->closeLayer(this);
    notify(note::kUiCloseDeathHeroInfoLayer);
    HeroController::getInstance()->openSelfHeroInfoLayer();
}
