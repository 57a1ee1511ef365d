// The layout windows of the shared popup layer, made and filled by the layer itself: confirmations, information,
// troop lists, quest qualities, the captured heroes, and the monster windows of the world map.

#include <algorithm>
#include <array>

#include "Classes/Constants/Format.h"
#include "Classes/Constants/Guard.h"
#include "Classes/Controller/TaskController.h"
#include "Classes/Data/World/TileData.h"
#include "Classes/View/CommonPopupLayer.h"
#include "Classes/View/Toolkit/Fill.h"
#include "Classes/View/Toolkit/Images.h"
#include "Classes/View/Toolkit/Text.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/Widget/Overlays.h"
#include "Classes/View/World/Window/Monster/NewWorldMonsterWindow.h"
#include "Classes/View/World/Window/Monster/WorldCaptruedHeroWindowScrollLayer.h"
#include "Classes/View/World/Window/Monster/WorldMonsterDetailWindow.h"
#include "Classes/View/World/Window/Monster/WorldMonsterResourceWindow.h"
#include "Classes/View/World/Window/WorldTroopWindowScrollLayer.h"
#include "Engine/Widgets/Text.h"

namespace {

using game::ui::visibleSize;

// The children that a show of the information window adds, and the next show replaces.
constexpr char kInfoText[] = "info_text";
constexpr char kTroopList[] = "troop_list";
constexpr char kHeroList[] = "hero_list";

/// The wrapping width of the information text.
constexpr float kInfoTextWidth = 560;
/// The small information window: a band from 80 % of the screen's height down, its text block's top, and the
/// background's share of the screen's width and its room above and below the text.
constexpr float kSmallInfoHeight = 200;
constexpr float kSmallInfoTop = 0.8f;
constexpr float kSmallInfoTextTop = 160;
constexpr float kSmallInfoBackgroundWidth = 0.95f;
constexpr float kSmallInfoMargins = 120;
/// The large one's text starts this far below the screen's top, under the title.
constexpr float kLargeInfoTextTop = 40;
/// The troop lists: their width and left edge, and the heights of a march's and a tile's.
constexpr float kTroopListLeft = 25;
constexpr float kMarchTroopsHeight = 700;
constexpr float kTileTroopsHeight = 710;
constexpr float kTileTroopsBottom = 10;
/// Room above and below the quest qualities.
constexpr int32_t kQuestInfoTopMargin = 30;
constexpr int32_t kQuestInfoBottomMargin = 100;
constexpr engine::Size kHeroListSize{560, 500};
/// A screen at least this much taller than wide is a tall one: the monster windows sit a little above its middle
/// there, and are shrunk on a shorter one.
constexpr float kTallScreen = 1.4f;
constexpr float kTallScreenMonsterMiddle = 0.55f;
constexpr float kShortScreenMonsterScale = 0.88f;

using game::ui::Fill;

// Each pass detaches the child it found, so the loop ends once none of that name is left. It
// clears several of the same name as well as one, and does nothing when there is none.
void removeNamed(engine::Node* parent, const char* name) {
    while (engine::Node* old = parent->getChildByName(name)) old->removeFromParent(true);
}

// A 640 x 1136 screen gives 1.775 and counts as tall; 768 x 1024 gives 1.33 and does not.
bool isTallScreen(engine::Size size) { return size.height / size.width >= kTallScreen; }

}  // namespace

// Layout windows

void CommonPopupLayer::showVipConfirmWindow(engine::CallAction* first, engine::CallAction* second) {
    // Without a window the method leaves before it touches kind_, the buttons or the actions, so
    // those of the window shown earlier stay as they were. The other layout windows keep to the
    // same order.
    engine::Widget* window = initVipConfirmWindow();
    if (!window) return;
    kind_ = kVipConfirm;
    if (engine::Widget* panel = game::ui::getWidget(window, "Panel_1"); VERIFY(panel)) {
        fill(panel, {Fill::key("Label_4", "W10020"), Fill::key("Label_5", "W20056"),
                     Fill::key("Button_left", "B100047"), Fill::key("Button_right", "B100123")});
    }
    // The first button is the right-hand one, stored under the same ordinal as the first action;
    // the second is the left. Swapping the two lookups would swap what the caller's actions stand
    // for.
    firstButton_ = game::ui::getWidget(window, "Button_right");
    secondButton_ = game::ui::getWidget(window, "Button_left");
    // Both actions are overwritten even with null, so none from an earlier confirmation outlives
    // this call. The close action of the windows below is treated differently: a null one leaves
    // the stored one alone.
    firstAction_ = first;
    secondAction_ = second;
    reveal(window);
}

void CommonPopupLayer::showSpeedupConfirmWindow(const std::string& title, const std::string& text,
                                                engine::CallAction* first, engine::CallAction* second) {
    engine::Widget* window = initSpeedupConfirmWindow();
    if (!window) return;
    kind_ = kSpeedupConfirm;
    fill(window, {Fill::hidden("Button_12"), Fill::key("Label_3", title), Fill::key("Label_7", text),
                  Fill::key("Label_9", "B100034"), Fill::key("Label_9_0", "B100002")});
    // Here the second button is looked up first: Button_4 belongs with the second action and
    // Button_4_0 with the first.
    secondButton_ = game::ui::getWidget(window, "Button_4");
    firstButton_ = game::ui::getWidget(window, "Button_4_0");
    window->setVisible(true);
    firstAction_ = first;
    secondAction_ = second;
}

// Clears what the last show left in the information window and adds an empty text block. The
// caller must anchor, place and fill the block, as nothing here does. The troop list goes too,
// because the troop windows use the same information window.
engine::Widget* CommonPopupLayer::replaceInfoText(engine::Widget* window) {
    // One block or list at a time: the window is reused by every show of its kind.
    for (const char* name : {kInfoText, kTroopList}) removeNamed(window, name);
    // Starts as null so that a layout that could not be made is noticed below. The old content is
    // already gone by then, and the caller shows the window with its title alone.
    engine::Widget* block = nullptr;
    createWidget(block, "new/font_new_06_1");
    if (!block) return nullptr;
    block->setName(kInfoText);
    window->addChild(block);
    return block;
}

void CommonPopupLayer::showSmallInfoWindow(const std::string& title, const std::string& text) {
    engine::Widget* window = initInfoWindow();
    if (!window) return;
    kind_ = kInfo;
    const engine::Size size = visibleSize();
    window->setAnchorPoint({0, 1});
    window->setContentSize({size.width, kSmallInfoHeight});
    window->setPosition({0, size.height * kSmallInfoTop});
    fill(window, {Fill::key("Label_1", title)});
    if (engine::Widget* block = replaceInfoText(window)) {
        block->setAnchorPoint({0.5f, 1});
        block->setPosition({size.width / 2, 0});
        auto* label = ui_get_child_text(block, "Label_name");
        if (VERIFY(label)) {
            // The width is fixed and the height starts at 0; the real height is known only after
            // setMultiLineText() has laid the text out. The background must therefore be sized
            // after that call: a text 60 high gives it 60 + 120 = 180, and a 640 wide screen a
            // width of 608.
            label->setContentSize({kInfoTextWidth, 0});
            label->setAnchorPoint({0.5f, 1});
            game::ui::setMultiLineText(label, text);
            if (engine::Widget* background = game::ui::getWidget(window, "Image_bg"); VERIFY(background)) {
                background->setContentSize(
                    {kSmallInfoBackgroundWidth * size.width, label->getContentSize().height + kSmallInfoMargins});
            }
        }
        // Replaces the provisional height of 0 set above. It stands outside the label's check, so
        // the block is placed even when the label is not found.
        block->setPositionY(kSmallInfoTextTop);
    }
    reveal(window);
}

// Shared start of the large text window and the troop windows: it sizes, centres and titles the
// information window but does not reveal it. The caller adds its content first and then calls
// reveal(). On null, kind_ has not been changed here.
engine::Widget* CommonPopupLayer::initCentredInfoWindow(float height, const std::string& title) {
    engine::Widget* window = initInfoWindow();
    if (!window) return nullptr;
    kind_ = kInfo;
    const engine::Size size = visibleSize();
    window->setAnchorPoint({0.5f, 0.5f});
    window->setContentSize({size.width, height});
    window->setPosition({size.width / 2, size.height / 2});
    fill(window, {Fill::key("Label_1", title)});
    return window;
}

void CommonPopupLayer::showLargeInfoWindow(const std::string& title, const std::string& text,
                                           engine::CallAction* close) {
    const engine::Size size = visibleSize();
    // The window is made as tall as the screen, so heights inside it equal heights on the screen.
    // That is why the block can be placed from size.height: on a screen 1136 high its top comes to
    // 1096.
    engine::Widget* window = initCentredInfoWindow(size.height, title);
    if (!window) return;
    if (engine::Widget* block = replaceInfoText(window)) {
        block->setAnchorPoint({0, 1});
        block->setPosition({0, size.height - kLargeInfoTextTop});
        if (auto* label = ui_get_child_text(block, "Label_name"); VERIFY(label)) {
            label->setContentSize({kInfoTextWidth, 0});
            label->setAnchorPoint({0.5f, 1});
            game::ui::setMultiLineText(label, text);
        }
    }
    reveal(window);
    // A null action leaves in place whatever closeAction_ held before; it does not clear it.
    if (close) closeAction_ = close;
}

namespace {

/// The troop list of the information window, in place of what an earlier show left there.
template <class Subject>
void showTroopList(engine::Widget* window, const Subject& subject, engine::Vec2 at) {
    // The list is built afresh for every show instead of being refilled, so no row of an earlier
    // march or tile can remain. With a null subject the new list stays empty and the window still
    // opens.
    for (const char* name : {kInfoText, kTroopList}) removeNamed(window, name);
    WorldTroopWindowScrollLayer* list = WorldTroopWindowScrollLayer::create();
    if (!list) return;
    list->setName(kTroopList);
    list->setPosition(at);
    window->addChild(list);
    if (subject) list->showTroop(*subject);
}

}  // namespace

// One body for marches and tiles: the overloads below differ only in height, position and
// pointed-to type, and that type selects the showTroop() overload. The subject may be null, as
// showTroopList() tests it before dereferencing.
template <class Subject>
void CommonPopupLayer::showTroopWindow(const Subject& subject, float height, engine::Vec2 at,
                                       engine::CallAction* close) {
    engine::Widget* window = initCentredInfoWindow(height, "301300");
    if (!window) return;
    showTroopList(window, subject, at);
    reveal(window);
    if (close) closeAction_ = close;
}

void CommonPopupLayer::showWorldTroopWindow(const std::shared_ptr<MarchQueue>& march, engine::CallAction* close) {
    showTroopWindow(march, kMarchTroopsHeight, {kTroopListLeft, 0}, close);
}

// The window is 10 taller than a march's and the list starts 10 higher, so both lists have the
// same 700 between their origin and the window's top.
void CommonPopupLayer::showWorldTroopWindow(const std::shared_ptr<TileData>& tile, engine::CallAction* close) {
    // A tile's list sits a little higher, over the window's bottom edge.
    showTroopWindow(tile, kTileTroopsHeight, {kTroopListLeft, kTileTroopsBottom}, close);
}

void CommonPopupLayer::showQuestInfoWindow(int32_t mission) {
    engine::Widget* window = initQuestInfoWindow();
    if (!window) return;
    kind_ = kQuestInfo;
    window->setAnchorPoint({0, 0});
    window->setPosition({});
    reveal(window);
    // The inner layout is made on the first show and then found again by its name, so later shows
    // only refill its labels and images.
    engine::Widget* inner = game::ui::getWidget(window, "quest_info");
    if (!inner) {
        createWidget(inner, "new/mission_new_20_1");
        if (!VERIFY(inner)) return;
        inner->setName("quest_info");
        window->addChild(inner);
    }
    inner->setAnchorPoint({0, 1});
    static constexpr std::array<std::array<const char*, 3>, 3> kTexts{{
        {"150001", "150600", "150601"},
        {"150002", "150603", "150604"},
        {"150003", "150605", "150606"},
    }};
    // The clamp keeps the index inside the three rows: -1 reads the first and 7 the third.
    const auto& texts = kTexts[size_t(std::clamp(mission, 0, 2))];
    fill(window, {Fill::key("Label_3", texts[0]), Fill::key("Label_8", texts[1]), Fill::key("Label_30", texts[2]),
                  Fill::image("Image_7", TaskController::getTaskTypeIcon(mission)), Fill::key("Label_31", "150602")});
    // The qualities, best first: their names and their medals.
    static constexpr std::array<std::array<const char*, 3>, 6> kQualities{{
        {"Label_20", "900105", "Image_9"},
        {"Label_21", "900104", "Image_10"},
        {"Label_22", "900103", "Image_11"},
        {"Label_23", "900102", "Image_12"},
        {"Label_24", "900101", "Image_13"},
        {"Label_25", "900100", "Image_14"},
    }};
    static constexpr std::array<const char*, 6> kMedals{"quest_quality6", "quest_quality5", "quest_quality4",
                                                        "quest_quality3", "quest_quality2", "quest_quality1"};
    // kQualities and kMedals are read with the same index, so their orders must match. Index 0
    // pairs Label_20 and key 900105 with quest_quality6, index 5 pairs Label_25 and key 900100
    // with quest_quality1. A row added to one needs its partner in the other.
    for (size_t i = 0; i < kQualities.size(); ++i) {
        const auto& [label, key, image] = kQualities[i];
        fill(window, {Fill::key(label, key), Fill::image(image, kMedals[i])});
    }
    const engine::Size size = visibleSize();
    // For an inner layout 600 high, top is 630 and the window 730 high; on a screen of 1136 its
    // bottom edge goes to (1136 - 730) / 2 = 203. The inner layout hangs from its top edge at 630,
    // so it fills 30 to 630, with 30 free below it and 100 above. The cast drops fractions of a
    // unit.
    const int32_t top = int32_t(inner->getContentSize().height + kQuestInfoTopMargin);
    window->setContentSize({size.width, float(top + kQuestInfoBottomMargin)});
    window->setPositionY((size.height - float(top + kQuestInfoBottomMargin)) / 2);
    inner->setPositionY(float(top));
}

void CommonPopupLayer::showCaptureListWindow(const std::shared_ptr<TileData>& tile, engine::CallAction* close) {
    engine::Widget* window = initCaptureListWindow();
    if (!window || !tile) return;
    kind_ = kCaptureList;
    // A player's name is shown as it stands, even when it happens to equal a text key.
    const std::string name = tile->getOccupiedName();
    const std::string alliance = tile->getOccupiedAllianceName();
    const std::string who = taggedName(alliance, name);
    fill(window, {Fill::text("Label_top", name), Fill::key("Label_1", "300402"), Fill::key("Label_2", "300403")});
    // The line is complete, name included, before it is set, so it goes in raw by the same rule as
    // the name above.
    game::ui::setMultiLineText(window, "Label_ms", ui_get_string_with_arg_1("300401", who), {.raw = true});
    // The old hero list is dropped before a new one is tried, so the heroes of the tile shown last
    // never stand under this tile's name, even if no new list can be made.
    removeNamed(window, kHeroList);
    if (WorldCaptruedHeroWindowScrollLayer* list = WorldCaptruedHeroWindowScrollLayer::create()) {
        list->setName(kHeroList);
        list->setAnchorPoint({0, 0});
        list->setPosition({});
        list->setContentSize(kHeroListSize);
        window->addChild(list);
        list->showHeroList(tile->getUserServerId(), tile->getOccupied());
    }
    reveal(window);
    if (close) closeAction_ = close;
}

// Monster windows

void CommonPopupLayer::doShowMonsterWindow(engine::Widget* window, const std::shared_ptr<TileData>& tile) {
    const engine::Size size = visibleSize();
    window->setAnchorPoint({0.5f, 0.5f});
    if (!isTallScreen(size)) {
        window->setPosition({size.width / 2, size.height / 2});
        window->setScale(kShortScreenMonsterScale);
    } else {
        window->setPosition({size.width / 2, size.height * kTallScreenMonsterMiddle});
    }
    window->setLocalZOrder(game::ui::kWindowZOrder);
    window->setVisible(true);
    // The cast is unchecked: each window passed in must derive from WorldTileWindow. Without a
    // tile the window appears with the content it already has.
    if (tile) static_cast<WorldTileWindow*>(window)->showWindow(*tile);
    // Set again after showWindow(), so the window ends up visible whatever filling it did to the
    // flag.
    window->setVisible(true);
    mask_->setVisible(true);
}

namespace {

// Makes the window on first use and returns the same one afterwards. The slot is taken by
// reference, so the new window lands in windows_ itself; if creation fails the slot stays null and
// the next show tries again. The cast relies on each slot being used with one window type only.
template <class Window>
Window* monsterWindow(engine::Node* layer, engine::Widget*& slot) {
    if (!slot) {
        slot = Window::create();
        if (slot) layer->addChild(slot);
    }
    return static_cast<Window*>(slot);
}

}  // namespace

void CommonPopupLayer::showMonsterWindow(const std::shared_ptr<TileData>& tile) {
    kind_ = kMonster;
    if (auto* window = monsterWindow<NewWorldMonsterWindow>(this, windows_[kMonsterSlot]))
        doShowMonsterWindow(window, tile);
}

void CommonPopupLayer::showMonsterDetailWindow(const std::shared_ptr<TileData>& tile, engine::CallAction* close) {
    // The kind and the close action are stored before the window is made and filled, so both are
    // already in place while showWindow() runs.
    kind_ = kMonsterDetail;
    if (close) closeAction_ = close;
    if (auto* window = monsterWindow<WorldMonsterDetailWindow>(this, windows_[kMonsterDetailSlot]))
        doShowMonsterWindow(window, tile);
}

void CommonPopupLayer::showMonsterResourceWindow(const std::shared_ptr<TileData>& tile) {
    kind_ = kMonsterResource;
    auto* window = monsterWindow<WorldMonsterResourceWindow>(this, windows_[kMonsterResourceSlot]);
    if (!window) return;
    doShowMonsterWindow(window, tile);
    const engine::Size size = visibleSize();
    // Must come after doShowMonsterWindow(), whose position it replaces; the shrinking on a short
    // screen remains. The middle is raised by half the extra height: a delta of 80 on a screen of
    // 1136 gives 568 + 40 = 608.
    window->setPosition({size.width / 2, size.height / 2 + window->getDeltaHeight() / 2});
}
