/*
 * Opens popup windows on one shared layer and routes touches to the kind opened last. A show
 * records its kind, creates or reuses the window in that kind's slot and fills it; the window
 * stays there for the next opening. onClick looks the kind up in a table that names its slot, its
 * click rule and the typed tests the rule needs. The actions for the buttons and for closing
 * belong to the layer, and they have to be started before closeLayer drops them. Each frame the
 * mask is matched to the windows that are visible.
 */
#include "Classes/View/CommonPopupLayer.h"
#include "Classes/View/Alliance/Join/NewJoinAllianceWindow.h"

#include <algorithm>

#include "Classes/Constants/Guard.h"
#include "Classes/Constants/Names/ScreenNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/Time.h"
#include "Classes/Controller/RechargeController.h"
#include "Classes/Data/Recharge/GiftBagData.h"
#include "Classes/Data/Recharge/RechargeDataManager.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/World/TileData.h"
#include "Classes/Plugin/VAZIZO.h"
#include "Classes/View/Account/ForgetPinCodeWindow.h"
#include "Classes/View/Account/ModifyEmailLayer.h"
#include "Classes/View/Account/OperateInstructionsWindow.h"
#include "Classes/View/Account/PUXAccountPinCodeLayer.h"
#include "Classes/View/Activity/CDKey/CDKeyRewardDialog.h"
#include "Classes/View/Building/Layers/BuildingWarHallLayer.h"
#include "Classes/View/Lord/BountyWindowWidget.h"
#include "Classes/View/Lord/HeroPopupWindowWidget.h"
#include "Classes/View/Lord/LordBoostsLayer.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Menu/Bars/UIMenuTopLayer.h"
#include "Classes/View/Menu/Promotion/FacebookWindows.h"
#include "Classes/View/Menu/Promotion/RateWindowWidget.h"
#include "Classes/View/Popup/CommonPopupWindows.h"
#include "Classes/View/Recharge/RechargeRichBagWidget.h"
#include "Classes/View/Recharge/RechargeWindows.h"
#include "Classes/View/Toolkit/ListLayers.h"
#include "Classes/View/Toolkit/Switches.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/UICamera.h"
#include "Classes/View/UIManager.h"
#include "Classes/View/Widget/Overlays.h"
#include "Classes/View/World/Window/WorldReinforceWindow.h"
#include "Classes/View/World/Window/WorldWindow.h"
#include "Engine/Core/Scheduler.h"
#include "Engine/Scene/Director.h"
#include "Engine/Scene/Layer.h"

namespace {

/// How a touch on a window of a kind is handled.
enum class Click : uint8_t {
    // Layout windows: a touch beside the window is taken and changes nothing.
    VipConfirm,
    // The first or second button runs its action and then closes the layer.
    TwoButtonConfirm,
    QuestInfo,
    Info,
    CaptureList,
    // Class windows.
    CloseOnly,
    // The close test is asked first. A touch that does not close goes to the window, whose answer
    // is returned while the layer stays open.
    CloseElseWindow,
    // The layer closes on the close test and also on a touch that the window handled.
    CloseOrHandled,
    // Has no close test: a touch that the window handled closes the layer.
    HandledCloses,
    // The window's own click decides alone, and onClick does not close the layer for it.
    WindowAlone,
    // Like CloseElseWindow, but closing also sets a flag on the recharge controller and runs the
    // close action.
    RichBag,
    // The close click runs the close action before closing; a click that the window handled closes
    // without it.
    WorldWithCloseAction,
    Reinforce,
};

using Test = bool (*)(engine::Widget* window, engine::Touch* touch);

// The cast is unchecked, so a table row must name the same class that showWindow creates in its
// slot. A wrong pair would compile and fail only when touched.
template <class Window>
bool closeTest(engine::Widget* window, engine::Touch* touch) {
    return static_cast<Window*>(window)->canBeClosed(touch);
}

// Takes the member function as a template argument, so that onClick and onClicked of unrelated
// classes all become one plain function pointer type that fits the table.
template <class Window, auto Click>
bool clickTest(engine::Widget* window, engine::Touch* touch) {
    return (static_cast<Window*>(window)->*Click)(touch);
}

// World windows report a close through onCloseClick instead of canBeClosed. The cast goes to their
// common base, so this pair serves the monster kinds and the reinforcement alike.
constexpr Test kWorldClose = clickTest<WorldWindow, &WorldWindow::onCloseClick>;
constexpr Test kWorldClick = clickTest<WorldWindow, &WorldWindow::onClick>;

using game::ui::visibleSize;

// Fills in the keys "0" and "1", so callers pass their own details from "2" on.
void logLayerEvent(ValueMap event) {
    event.emplace("0", "click");
    event.emplace("1", runtimeTypeName(typeid(CommonPopupLayer)));
    VAZIZO::getInstance()->logEventByWebsocket(event);
}

}  // namespace

/// One kind of window: where it lives and how a click on it is handled.
struct CommonPopupLayer::KindRow {
    int32_t kind;
    Slot slot;
    Click click;
    /// Whether the touch closes the window: its close test, or a world window's close click.
    Test close = nullptr;
    /// The window's own click: onClick or onClicked.
    Test window = nullptr;
};

// Finds the row of a kind, or null if it has none; onClick then ignores the touch, so a new kind
// needs a row here. The table is static, so the pointer stays valid.
const CommonPopupLayer::KindRow* CommonPopupLayer::rowOf(int32_t kind) {
    // A test may be left null only where the rule does not call it: CloseOnly never calls the
    // window's click, HandledCloses and WindowAlone never call the close test, and the layout
    // kinds call neither.
    static const KindRow kRows[] = {
        {kVipConfirm, kVipConfirmSlot, Click::VipConfirm},
        {kQuestInfo, kQuestInfoSlot, Click::QuestInfo},
        {kInfo, kInfoSlot, Click::Info},
        {kSpeedupConfirm, kSpeedupConfirmSlot, Click::TwoButtonConfirm},
        {kMonster, kMonsterSlot, Click::WorldWithCloseAction, kWorldClose, kWorldClick},
        {kMonsterDetail, kMonsterDetailSlot, Click::WorldWithCloseAction, kWorldClose, kWorldClick},
        {kMonsterResource, kMonsterResourceSlot, Click::WorldWithCloseAction, kWorldClose, kWorldClick},
        {kHeroBoosts, kHeroBoostsSlot, Click::CloseOnly, closeTest<HeroBoostsWindowWidget>},
        {kHeroPopup, kHeroPopupSlot, Click::CloseElseWindow, closeTest<HeroPopupWindowWidget>,
         clickTest<HeroPopupWindowWidget, &HeroPopupWindowWidget::onClicked>},
        {kBounty, kBountySlot, Click::CloseElseWindow, closeTest<BountyWindowWidget>,
         clickTest<BountyWindowWidget, &BountyWindowWidget::onClick>},
        {kCaptureList, kCaptureListSlot, Click::CaptureList},
        {kJoinAlliance, kJoinAllianceSlot, Click::WindowAlone, nullptr,
         clickTest<JoinAllianceWindowWidget, &JoinAllianceWindowWidget::onClick>},
        {kGoldStreak, kGoldStreakSlot, Click::CloseOnly, closeTest<GoldStreakWindowWidget>},
        {kRechargeBag, kRechargeBagSlot, Click::CloseElseWindow, closeTest<RechargeBagWindowWidget>,
         clickTest<RechargeBagWindowWidget, &RechargeBagWindowWidget::onClick>},
        {kRechargeRichBag, kRechargeRichBagSlot, Click::RichBag, closeTest<RechargeRichBagWidget>,
         clickTest<RechargeRichBagWidget, &RechargeRichBagWidget::onClick>},
        {kAccountChoose, kAccountChooseSlot, Click::CloseOrHandled, closeTest<AccountChooseWindow>,
         clickTest<AccountChooseWindow, &AccountChooseWindow::onClicked>},
        {kBindFacebookSuccess, kBindFacebookSuccessSlot, Click::CloseOnly, closeTest<BindFacebookSuccessWindow>},
        {kLawsInfoConfirm, kLawsInfoConfirmSlot, Click::WindowAlone, nullptr,
         clickTest<LawsInfoConfirmWindow, &LawsInfoConfirmWindow::onClicked>},
        {kCreatePUXAccount, kCreatePUXAccountSlot, Click::CloseOrHandled, closeTest<CreatePUXAccountWindow>,
         clickTest<CreatePUXAccountWindow, &CreatePUXAccountWindow::onClicked>},
        {kVerifyEmail, kVerifyEmailSlot, Click::CloseOrHandled, closeTest<VerifyEmailWindow>,
         clickTest<VerifyEmailWindow, &VerifyEmailWindow::onClicked>},
        {kBindEmailSuccess, kBindEmailSuccessSlot, Click::CloseOnly, closeTest<BindEmailSuccessWindow>},
        {kMiniLogin, kMiniLoginSlot, Click::CloseElseWindow, closeTest<MiniLoginWindow>,
         clickTest<MiniLoginWindow, &MiniLoginWindow::onClicked>},
        {kForgetPassword, kForgetPasswordSlot, Click::HandledCloses, nullptr,
         clickTest<ForgetPasswordWindow, &ForgetPasswordWindow::onClicked>},
        {kOperateInstructions, kOperateInstructionsSlot, Click::CloseOnly, closeTest<OperateInstructionsWindow>},
        {kEmailNotValid, kEmailNotValidSlot, Click::HandledCloses, nullptr,
         clickTest<EmailNotValidWindow, &EmailNotValidWindow::onClicked>},
        {kConfirmPassword, kConfirmPasswordSlot, Click::CloseOrHandled, closeTest<ConfirmPasswordWindow>,
         clickTest<ConfirmPasswordWindow, &ConfirmPasswordWindow::onClicked>},
        {kPinCodeFrequency, kPinCodeFrequencySlot, Click::CloseElseWindow, closeTest<PinCodeFrequencyWindow>,
         clickTest<PinCodeFrequencyWindow, &PinCodeFrequencyWindow::onClicked>},
        {kPinCodeSetting, kPinCodeSettingSlot, Click::CloseOrHandled, closeTest<PinCodeSettingWindow>,
         clickTest<PinCodeSettingWindow, &PinCodeSettingWindow::onClicked>},
        {kForgetPinCode, kForgetPinCodeSlot, Click::CloseElseWindow, closeTest<ForgetPinCodeWindow>,
         clickTest<ForgetPinCodeWindow, &ForgetPinCodeWindow::onClicked>},
        {kRate, kRateSlot, Click::CloseElseWindow, closeTest<RateWindowWidget>,
         clickTest<RateWindowWidget, &RateWindowWidget::onClick>},
        {kAllianceWarReinforce, kWorldReinforceSlot, Click::Reinforce, kWorldClose, kWorldClick},
        {kFbGold, kFbGoldSlot, Click::CloseElseWindow, closeTest<FbGoldWindowWidget>,
         clickTest<FbGoldWindowWidget, &FbGoldWindowWidget::onClick>},
        {kCDKeyReward, kCDKeyRewardSlot, Click::CloseElseWindow, closeTest<CDKeyRewardDialog>,
         clickTest<CDKeyRewardDialog, &CDKeyRewardDialog::onClicked>},
    };
    const auto found = std::ranges::find(kRows, kind, &KindRow::kind);
    return found != std::end(kRows) ? found : nullptr;
}

// Set-up

CommonPopupLayer::~CommonPopupLayer() = default;

bool CommonPopupLayer::init() {
    // A change of the pin code's expiry closes whatever popup is open on the layer.
    observe(this, note::kPinCodeFrequencyWindowSetPinCodeExpireOK, &CommonPopupLayer::onPincodeFrequencyChanged);
    const engine::Size size = visibleSize();
    setContentSize(size);
    setAnchorPoint({0, 0});
    setPosition({});
    setVisible(true);
    mask_ = game::ui::addMask(this, size, 1);
    UIMenuTopLayer::addUIMenuTopCopy();
    // Needed for update, which matches the mask to the open windows each frame.
    scheduleUpdate();
    return true;
}

// Does more than fetch: it also applies the UI camera's mask and shows the layer, so it is meant
// for opening something. Null without a main scene or a layer.
CommonPopupLayer* CommonPopupLayer::getPopupLayer() {
    MainScene* scene = UIManager::getInstance()->getMainScene();
    CommonPopupLayer* layer = scene ? scene->getCommonPopupLayer() : nullptr;
    if (!layer) return nullptr;
    applyUICameraMask(layer);
    game::ui::setChainLayerShown(layer, true);
    return layer;
}

// Drops all three actions before closing. An action that is still to run must be started before
// this call, which is why the click handlers go through runLayerAction first.
void CommonPopupLayer::closeLayer() {
    firstAction_ = nullptr;
    secondAction_ = nullptr;
    closeAction_ = nullptr;
    closeWindows();
}

// Closes through the main scene and leaves the stored actions alone; without a scene nothing
// happens.
void CommonPopupLayer::closeWindows() {
    if (MainScene* scene = UIManager::getInstance()->getMainScene()) scene->closeCommonPopupLayer();
}

void CommonPopupLayer::onPincodeFrequencyChanged(engine::Payload) { closeLayer(); }

void CommonPopupLayer::setFromWherePage(const std::string& page) {
    if (CommonPopupLayer* layer = getPopupLayer()) layer->setFromWherePageJump(page);
}

// Placing windows

template <class Window>
Window* CommonPopupLayer::showWindow(Slot slot) {
    // A reference into the slot array, so the assignment below keeps the window for the next show.
    // Each slot must be used with a single window class, because the cast at the end is unchecked.
    engine::Widget*& window = windows_[slot];
    if (!window) {
        window = Window::create();
        if (!window) return nullptr;
        addChild(window);
    }
    const engine::Size size = visibleSize();
    // Measured at each show, because a kept window may have changed its size since the last one.
    const engine::Size own = window->getContentSize();
    window->setAnchorPoint({0, 0});
    // Centred across, with 70 percent of the free height below: on a screen 960 high, a window of
    // 460 stands at y = 500 * 0.7 = 350 and leaves 150 above it.
    window->setPosition({(size.width - own.width) / 2, (size.height - own.height) * 0.7f});
    window->setLocalZOrder(game::ui::kWindowZOrder);
    window->setVisible(true);
    mask_->setVisible(true);
    return static_cast<Window*>(window);
}

template <class Window>
Window* CommonPopupLayer::showPlainWindow(Kind kind, Slot slot) {
    // Set before the window exists. If it cannot be created, the slot stays empty and onClick lets
    // touches pass.
    kind_ = kind;
    return showWindow<Window>(slot);
}

// initLayoutWindow leaves its window hidden; this is the step that puts it on the screen once it
// has been filled.
void CommonPopupLayer::reveal(engine::Widget* window) {
    window->setVisible(true);
    mask_->setVisible(true);
}

// Prepares a window that is built from a layout file rather than a class. It comes back hidden so
// that it can be filled first, and null if the layout could not be made.
engine::Widget* CommonPopupLayer::initLayoutWindow(Slot slot, const char* layout) {
    engine::Widget*& window = windows_[slot];
    if (!window) {
        createWidget(window, layout);
        if (window) addChild(window);
    }
    if (window) {
        // The info window is left out of the centring and keeps the anchor and position it has.
        if (slot != kInfoSlot) {
            window->setAnchorPoint({0.5f, 0.5f});
            window->setPosition({visibleSize().width / 2, visibleSize().height / 2});
        }
        window->setLocalZOrder(game::ui::kWindowZOrder);
        window->setVisible(false);
    }
    // The button actions of an earlier show end here, so a caller has to set its own after this
    // call, not before. The close action is not touched.
    firstAction_ = nullptr;
    secondAction_ = nullptr;
    return window;
}

engine::Widget* CommonPopupLayer::initVipConfirmWindow() {
    return initLayoutWindow(kVipConfirmSlot, "new/mission_new_17_1");
}
engine::Widget* CommonPopupLayer::initQuestInfoWindow() {
    return initLayoutWindow(kQuestInfoSlot, "new/mission_new_19_1");
}
engine::Widget* CommonPopupLayer::initInfoWindow() {
    engine::Widget* window = initLayoutWindow(kInfoSlot, "new/Popup_window_new_01_1");
    // The small show sizes the background to its text; every show starts again from one that fills its frame, as a
    // new window's does, and lets it follow the window's size from there.
    if (engine::Widget* background = window ? game::ui::getWidget(window, "Image_bg") : nullptr) {
        if (engine::Node* frame = background->getParent()) {
            const engine::Size size = frame->getContentSize();
            background->setContentSize(size);
            const engine::Vec2 anchor = background->getAnchorPoint();
            // The anchor is kept, so the position has to follow from it: with an anchor of (0.5,
            // 0.5) in a frame of 600 x 400 the background sits at (300, 200) and covers the frame
            // exactly.
            background->setPosition({anchor.x * size.width, anchor.y * size.height});
        }
    }
    return window;
}
engine::Widget* CommonPopupLayer::initSpeedupConfirmWindow() {
    return initLayoutWindow(kSpeedupConfirmSlot, "new/army_build_new_8_1");
}
engine::Widget* CommonPopupLayer::initCaptureListWindow() {
    return initLayoutWindow(kCaptureListSlot, "new/world_map_10_1");
}

// Gift bags

bool CommonPopupLayer::hideMenusOf() {
    MainScene* scene = UIManager::getInstance()->getMainScene();
    if (!scene) return false;
    auto* city = dynamic_cast<TouchChainNode*>(scene->getVillageLayer());
    auto* menu = dynamic_cast<TouchChainNode*>(scene->getMenuLayer());
    auto* bottom = dynamic_cast<TouchChainNode*>(scene->getMenuBottomLayer());
    // All or nothing: if one of the three layers is missing or is no touch chain node, none is
    // hidden and the caller is told so.
    if (!city || !menu || !bottom) return false;
    for (TouchChainNode* node : {menu, bottom, city}) {
        game::ui::setChainLayerShown(node, false);
    }
    return true;
}

void CommonPopupLayer::showRechargeRichBagWindow(int32_t bagId, engine::CallAction* close) {
    // Tested before anything is placed, so an unknown bag leaves the current kind and window as
    // they are.
    if (!RechargeDataManager::getInstance()->getGiftBagData(bagId)) return;
    auto* window = showPlainWindow<RechargeRichBagWidget>(kRechargeRichBag, kRechargeRichBagSlot);
    if (!window) return;
    // The window is kept between openings: an earlier sequence must not hold over this one.
    window->resetSequence();
    window->updateBagWindowImmediately(bagId);
    window->setFromWherePage(fromWherePage_);
    window->onBuyClicked = [](int32_t id) { RechargeController::getInstance()->buyProduct(id); };
    // The page counts for one opening: it is handed to the window above and then forgotten, so the
    // next bag does not inherit it.
    fromWherePage_.clear();
    // The window starts at the layer's origin, which replaces the raised and centred place that
    // showWindow gave it.
    window->setPosition({});
    applyUICameraMask(window);
    // Without a close action the one already stored stays in force.
    if (close) closeAction_ = close;
    // The popup is logged only when the menus could really be hidden.
    if (hideMenusOf()) logLayerEvent({{"2", "biglibao_popup"}, {"3", bagId}});
}

void CommonPopupLayer::showNewRuleRechargeRichBagWindow(bool flag) {
    // The device's clock corrected by the player's time difference, so that it can be compared
    // with the bags' end times.
    const int64_t now = client_timestamp() + GameUser::getInstance()->getTimeDiff();
    std::vector<std::shared_ptr<GiftBagData>> bags;
    for (const auto& [id, bag] : RechargeDataManager::getInstance()->getGiftBagDatas()) {
        // An end time of 0 or less rules a bag out. One that ends exactly now still counts: with
        // an end of 1000 it is kept at 1000 and dropped at 1001.
        if (bag && bag->getShowJson() == 1 && bag->getEndTime() >= 1 && bag->getEndTime() >= now) bags.push_back(bag);
    }
    // Ordered by group; within a group the stable sort keeps the order in which the bags were
    // collected.
    std::ranges::stable_sort(bags, {}, [](const auto& bag) { return int32_t(bag->getGroup()); });
    // Left before a window is placed, so that no empty popup opens.
    if (bags.empty()) return;
    std::vector<int32_t> ids;
    for (const auto& bag : bags) ids.push_back(bag->getId());
    auto* window = showPlainWindow<RechargeRichBagWidget>(kRechargeRichBag, kRechargeRichBagSlot);
    if (!window) return;
    window->resetSequence();
    window->updateNewRuleBagWindowImmediately(ids, flag);
    window->setFromWherePage(fromWherePage_);
    window->setPosition({});
    fromWherePage_.clear();
    hideMenusOf();
}

// Class windows

void CommonPopupLayer::showHeroPopupWindow(const std::function<void()>& fill) {
    kind_ = kHeroPopup;
    // The fill runs only when the window exists, so it may fetch the window from its slot without
    // testing for null.
    if (showWindow<HeroPopupWindowWidget>(kHeroPopupSlot) && fill) fill();
}

void CommonPopupLayer::showJoinAllianceBenefitWindow() {
    logLayerEvent({{"2", "joinAllianceWindow_show"}});
    // The new flow is handed this layer and runs through its helper; the current kind is not set
    // here for it.
    if (isNewJoinAlliance()) {
        NewJoinAllianceWindowHelper::start(this, true, false);
        return;
    }
    auto* window = showPlainWindow<JoinAllianceWindowWidget>(kJoinAlliance, kJoinAllianceSlot);
    if (!window) return;
    window->updateWindow([this] {
        closeLayer();
        // The alliance screen is asked for in a later main thread task, after the popup has been
        // told to close. The task captures nothing, so it does not depend on this layer still
        // being there.
        engine::Scheduler::getInstance()->runOnMainThread([] {
            notify(note::kUiOpenAllianceLayer, {{"show_join_alliance_window", false}});
        });
    });
}

void CommonPopupLayer::showCDKeyRewardDialog(const ValueMap& rewards) {
    auto* window = showPlainWindow<CDKeyRewardDialog>(kCDKeyReward, kCDKeyRewardSlot);
    if (!window) return;
    window->updateDialog(rewards);
    mask_->setVisible(true);
}

// The static shows

namespace {

/// Runs the member show on the layer, if there is a main scene.
template <class Show>
void withLayer(Show&& show) {
    if (CommonPopupLayer* layer = CommonPopupLayer::getPopupLayer()) show(*layer);
}

/// The shows that only set the kind and place their window, then fill it.
template <class Window, class Fill>
void showFilled(CommonPopupLayer::Kind kind, CommonPopupLayer::Slot slot, Fill&& fill) {
    // The fill is called before this returns, so the shows may capture their arguments by
    // reference. Whatever a window keeps for later has to be copied into its own callback. If the
    // window cannot be made, the fill is skipped.
    withLayer([&](CommonPopupLayer& layer) {
        if (Window* window = layer.showPlainWindow<Window>(kind, slot)) fill(*window, layer);
    });
}

/// The shows whose window needs nothing more than being placed.
template <class Window>
void showPlain(CommonPopupLayer::Kind kind, CommonPopupLayer::Slot slot) {
    showFilled<Window>(kind, slot, [](Window&, CommonPopupLayer&) {});
}

}  // namespace

void CommonPopupLayer::showVipConfirm(engine::CallAction* first, engine::CallAction* second) {
    withLayer([&](CommonPopupLayer& layer) { layer.showVipConfirmWindow(first, second); });
}

void CommonPopupLayer::showQuestInfo(int32_t mission) {
    withLayer([&](CommonPopupLayer& layer) { layer.showQuestInfoWindow(mission); });
}

void CommonPopupLayer::showSmallInfo(const std::string& title, const std::string& text) {
    withLayer([&](CommonPopupLayer& layer) { layer.showSmallInfoWindow(title, text); });
}

void CommonPopupLayer::showLargeInfo(const std::string& title, const std::string& text, engine::CallAction* close) {
    withLayer([&](CommonPopupLayer& layer) { layer.showLargeInfoWindow(title, text, close); });
}

void CommonPopupLayer::showWorldTroop(const std::shared_ptr<MarchQueue>& march, engine::CallAction* close) {
    withLayer([&](CommonPopupLayer& layer) { layer.showWorldTroopWindow(march, close); });
}

void CommonPopupLayer::showWorldTroop(const std::shared_ptr<TileData>& tile, engine::CallAction* close) {
    withLayer([&](CommonPopupLayer& layer) { layer.showWorldTroopWindow(tile, close); });
}

void CommonPopupLayer::showSpeedupConfirm(const std::string& title, const std::string& text, engine::CallAction* first,
                                          engine::CallAction* second) {
    withLayer([&](CommonPopupLayer& layer) { layer.showSpeedupConfirmWindow(title, text, first, second); });
}

void CommonPopupLayer::showMonster(const std::shared_ptr<TileData>& tile) {
    // Tested before the layer is fetched, because fetching already shows it. A null tile, or one
    // that is neither a monster nor of the new lord quest type, opens nothing.
    if (!tile || !(tile->isMonster() || tile->isNewLordQuestType())) return;
    withLayer([&](CommonPopupLayer& layer) { layer.showMonsterWindow(tile); });
}

void CommonPopupLayer::showMonsterDetail(const std::shared_ptr<TileData>& tile, engine::CallAction* close) {
    withLayer([&](CommonPopupLayer& layer) { layer.showMonsterDetailWindow(tile, close); });
}

void CommonPopupLayer::showMonsterResource(const std::shared_ptr<TileData>& tile) {
    withLayer([&](CommonPopupLayer& layer) { layer.showMonsterResourceWindow(tile); });
}

void CommonPopupLayer::showCaptureList(const std::shared_ptr<TileData>& tile, engine::CallAction* close) {
    withLayer([&](CommonPopupLayer& layer) { layer.showCaptureListWindow(tile, close); });
}

void CommonPopupLayer::showHeroBoosts() {
    showFilled<HeroBoostsWindowWidget>(
        kHeroBoosts, kHeroBoostsSlot, [](HeroBoostsWindowWidget& window, CommonPopupLayer&) { window.updateBoosts(); });
}

void CommonPopupLayer::showHeroConfirm(const std::string& title, const std::string& text,
                                       std::function<void()> callback, const std::string& buttonText) {
    withLayer([&](CommonPopupLayer& layer) {
        layer.showHeroPopupWindow([&] {
            layer.getWindow<HeroPopupWindowWidget>(kHeroPopupSlot)
                ->updateConfirm(
                    title, text,
                    [callback, &layer] {
                        // This runs when the button is tapped, long after the show has returned,
                        // so the callback is held as a copy. It may be empty; the layer closes in
                        // either case.
                        if (callback) callback();
                        layer.closeLayer();
                    },
                    buttonText);
        });
        // getPopupLayer applied the mask before a newly created window was added, so it is applied
        // once more now that the window is there.
        applyUICameraMask(&layer);
    });
}

void CommonPopupLayer::showHeroConfirmBounty(double amount, std::function<void()> callback) {
    withLayer([&](CommonPopupLayer& layer) {
        layer.showHeroPopupWindow([&] {
            layer.getWindow<HeroPopupWindowWidget>(kHeroPopupSlot)->updateConfirmBounty(amount, [callback, &layer] {
                if (callback) callback();
                layer.closeLayer();
            });
        });
    });
}

void CommonPopupLayer::showBounty() { showPlain<BountyWindowWidget>(kBounty, kBountySlot); }

// Hides the bounty window without closing the layer, so the stored actions and the current kind
// stay. The layer is looked up through the scene, not through getPopupLayer, which would show it.
void CommonPopupLayer::hideBounty() {
    MainScene* scene = UIManager::getInstance()->getMainScene();
    auto* layer = scene ? dynamic_cast<CommonPopupLayer*>(scene->find(ScreenId::CommonPopupLayer)) : nullptr;
    if (!layer || !layer->windows_[kBountySlot]) return;
    layer->windows_[kBountySlot]->setVisible(false);
    // Holds until the next frame only: update turns the mask on again if another dimming window is
    // still open.
    layer->mask_->setVisible(false);
}

void CommonPopupLayer::showJoinAllianceBenefit() {
    withLayer([](CommonPopupLayer& layer) { layer.showJoinAllianceBenefitWindow(); });
}

void CommonPopupLayer::showGoldStreak(bool flag) {
    showFilled<GoldStreakWindowWidget>(
        kGoldStreak, kGoldStreakSlot, [flag](GoldStreakWindowWidget& window, auto&) { window.updateGoldStreak(flag); });
}

void CommonPopupLayer::showRechargeBag(int32_t bagId, std::function<void()> callback) {
    showFilled<RechargeBagWindowWidget>(kRechargeBag, kRechargeBagSlot, [&](RechargeBagWindowWidget& window, auto&) {
        window.updateBag(bagId, callback);
    });
}

void CommonPopupLayer::showRechargeRichBag(int32_t bagId, engine::CallAction* close) {
    withLayer([&](CommonPopupLayer& layer) { layer.showRechargeRichBagWindow(bagId, close); });
}

void CommonPopupLayer::showNewRuleRechargeRichBag(bool flag) {
    withLayer([&](CommonPopupLayer& layer) { layer.showNewRuleRechargeRichBagWindow(flag); });
}

void CommonPopupLayer::showAccountChoose(int32_t mode) {
    showFilled<AccountChooseWindow>(kAccountChoose, kAccountChooseSlot,
                                    [mode](AccountChooseWindow& window, auto&) { window.setMode(mode); });
}

void CommonPopupLayer::showBindFacebookSuccess() {
    showPlain<BindFacebookSuccessWindow>(kBindFacebookSuccess, kBindFacebookSuccessSlot);
}

void CommonPopupLayer::showLawsInfoConfirm() {
    showPlain<LawsInfoConfirmWindow>(kLawsInfoConfirm, kLawsInfoConfirmSlot);
}

void CommonPopupLayer::showCreatePUXAccount() {
    showPlain<CreatePUXAccountWindow>(kCreatePUXAccount, kCreatePUXAccountSlot);
}

void CommonPopupLayer::showVerifyEmail(const std::string& email) {
    showFilled<VerifyEmailWindow>(kVerifyEmail, kVerifyEmailSlot,
                                  [&](VerifyEmailWindow& window, auto&) { window.updateEmail(email); });
}

void CommonPopupLayer::showBindEmailSuccess() {
    showPlain<BindEmailSuccessWindow>(kBindEmailSuccess, kBindEmailSuccessSlot);
}

void CommonPopupLayer::showMiniLogin() { showPlain<MiniLoginWindow>(kMiniLogin, kMiniLoginSlot); }

void CommonPopupLayer::showForgetPassword() { showPlain<ForgetPasswordWindow>(kForgetPassword, kForgetPasswordSlot); }

void CommonPopupLayer::showOperateInstructions() {
    showPlain<OperateInstructionsWindow>(kOperateInstructions, kOperateInstructionsSlot);
}

void CommonPopupLayer::showEmailNotValid(const std::string& email, int32_t mode) {
    showFilled<EmailNotValidWindow>(kEmailNotValid, kEmailNotValidSlot,
                                    [&](EmailNotValidWindow& window, auto&) { window.updateEmail(email, mode); });
}

void CommonPopupLayer::showConfirmPassword(const std::string& email, int32_t mode) {
    showFilled<ConfirmPasswordWindow>(kConfirmPassword, kConfirmPasswordSlot,
                                      [&](ConfirmPasswordWindow& window, auto&) { window.updateEmail(email, mode); });
}

void CommonPopupLayer::showPinCodeFrequency() {
    showPlain<PinCodeFrequencyWindow>(kPinCodeFrequency, kPinCodeFrequencySlot);
}

void CommonPopupLayer::showPinCodeSetting() { showPlain<PinCodeSettingWindow>(kPinCodeSetting, kPinCodeSettingSlot); }

void CommonPopupLayer::showForgetPinCode() { showPlain<ForgetPinCodeWindow>(kForgetPinCode, kForgetPinCodeSlot); }

void CommonPopupLayer::showRate() {
    showFilled<RateWindowWidget>(kRate, kRateSlot, [](RateWindowWidget& window, CommonPopupLayer& layer) {
        // The window is a child of the layer, so the captured reference is there for as long as
        // the window can be tapped.
        window.closeCallback = [&layer] { layer.closeLayer(); };
    });
}

void CommonPopupLayer::showAllianceWarReinforce(const std::shared_ptr<AllianceWarData>& war) {
    showFilled<WorldReinforceWindow>(kAllianceWarReinforce, kWorldReinforceSlot,
                                     [&](WorldReinforceWindow& window, auto&) {
                                         // Without war data the window is placed but not filled.
                                         if (war) window.showWindow(*war);
                                     });
}

void CommonPopupLayer::showFbGold() {
    showFilled<FbGoldWindowWidget>(kFbGold, kFbGoldSlot, [](FbGoldWindowWidget& window, CommonPopupLayer& layer) {
        // Spreads the window over the whole screen from the origin, replacing the place that
        // showWindow worked out from its earlier size.
        window.setContentSize(visibleSize());
        window.setPosition({});
        window.setLocalZOrder(game::ui::kWindowZOrder);
        window.closeCallback = [&layer] { layer.closeLayer(); };
    });
}

void CommonPopupLayer::showCDKeyReward(const ValueMap& rewards) {
    withLayer([&](CommonPopupLayer& layer) { layer.showCDKeyRewardDialog(rewards); });
}

// Frames, clicks and the tutorial

void CommonPopupLayer::update(float) {
    // Recomputed each frame from the slots, so this overrides what a show set on the mask. A
    // window that is hidden on its own therefore loses its dimming by the next frame.
    bool dimmed = false;
    for (int32_t slot = 0; slot < kSlotCount; ++slot) {
        // The bounty and rich bag windows do not dim what is behind them. With only the bounty
        // open the mask goes off; with an info window open as well it stays on.
        if (slot == kBountySlot || slot == kRechargeRichBagSlot) continue;
        if (windows_[size_t(slot)] && windows_[size_t(slot)]->isVisible()) dimmed = true;
    }
    mask_->setVisible(dimmed);
}

// Counts every slot, including the two windows that update leaves out of the dimming.
bool CommonPopupLayer::isWindowShowing() {
    return std::ranges::any_of(windows_, [](engine::Widget* window) { return window && window->isVisible(); });
}

// A null action is skipped, so callers need not test. The action runs on the layer itself and has
// to be started before closeLayer gives up the reference.
void CommonPopupLayer::runLayerAction(const engine::Ref<engine::CallAction>& action) {
    if (action) runAction(action.get());
}

// Handles a touch on a layout window by its kind. True means that the touch is used up; false is
// returned for a touch inside the window that meets none of its buttons.
bool CommonPopupLayer::clickLayoutWindow(Kind kind, engine::Widget* window, engine::Touch* touch) {
    // What lies under an open window gets no click.
    if (!ui_is_clicked(window, touch)) return true;
    switch (kind) {
        case kVipConfirm:
        case kSpeedupConfirm: {
            // A pointer to the stored reference, to tell two cases apart: null means that no
            // button was hit, while a hit button whose action is empty still closes the layer
            // below.
            const engine::Ref<engine::CallAction>* action = nullptr;
            if (firstButton_ && ui_button_is_clicked(firstButton_, touch)) {
                action = &firstAction_;
            } else if (secondButton_ && ui_button_is_clicked(secondButton_, touch)) {
                action = &secondAction_;
            } else if (kind == kVipConfirm && ui_child_button_is_clicked(window, "Button_3", touch)) {
                // The third button, which only the VIP window is asked for, closes without running
                // either action.
                closeLayer();
                return true;
            }
            if (!action) return false;
            // Started before closing, because closeLayer drops the stored action.
            runLayerAction(*action);
            closeLayer();
            return true;
        }
        case kQuestInfo:
            if (!ui_child_button_is_clicked(window, "Button_4", touch)) return false;
            closeLayer();
            // Sent after the popup has closed, and only for the quest window.
            notify(note::kSetScrollviewTrue);
            return true;
        case kInfo:
        case kCaptureList:
            // The two kinds differ only in the name of their close button.
            if (!ui_child_button_is_clicked(window, kind == kInfo ? "Button_4" : "Button_close", touch)) return false;
            runLayerAction(closeAction_);
            closeLayer();
            return true;
        default: return false;
    }
}

// Does what the info window's close button does, whatever kind is open, and always takes the key.
bool CommonPopupLayer::closeOnBackKey() {
    runLayerAction(closeAction_);
    closeLayer();
    return true;
}

bool CommonPopupLayer::onClick(engine::Touch* touch) {
    const KindRow* row = rowOf(kind_);
    if (!row) return false;
    engine::Widget* window = windows_[row->slot];
    // Windows stay in their slots after use, so a hidden one must not react to touches.
    if (!window || !window->isVisible()) return false;
    // Returns true so that it can stand at the end of an && chain: the layer closes only if the
    // tests before it passed, and the result is the answer to the touch.
    const auto closes = [&] {
        closeLayer();
        return true;
    };
    switch (row->click) {
        case Click::VipConfirm:
        case Click::TwoButtonConfirm:
        case Click::QuestInfo:
        case Click::Info:
        case Click::CaptureList: return clickLayoutWindow(Kind(kind_), window, touch);
        case Click::CloseOnly: return row->close(window, touch) && closes();
        // A close wins over the window's own click, which is not asked at all in that case.
        case Click::CloseElseWindow: return row->close(window, touch) ? closes() : row->window(window, touch);
        // The || stops at the first success, so the window's click is not run for a touch that
        // already closes.
        case Click::CloseOrHandled: return (row->close(window, touch) || row->window(window, touch)) && closes();
        case Click::HandledCloses: return row->window(window, touch) && closes();
        case Click::WindowAlone: return row->window(window, touch);
        case Click::RichBag:
        case Click::WorldWithCloseAction:
            if (row->close(window, touch)) {
                // Set before the close action runs and the layer closes, so the flag already
                // stands for whatever those steps set off.
                if (row->click == Click::RichBag) RechargeController::getInstance()->richBagPopupClosed = true;
                runLayerAction(closeAction_);
                return closes();
            }
            if (row->click == Click::RichBag) return row->window(window, touch);
            // A click handled by a world window closes the layer too, but without the close
            // action, which belongs to the close click alone.
            return row->window(window, touch) && closes();
        case Click::Reinforce: return (row->close(window, touch) || row->window(window, touch)) && closes();
    }
    return false;
}

namespace {

// The kinds whose windows take part in the tutorial. The reinforcement window has the same world
// window tests but is not among them.
bool isMonsterKind(int32_t kind) {
    return kind == CommonPopupLayer::kMonster || kind == CommonPopupLayer::kMonsterDetail ||
           kind == CommonPopupLayer::kMonsterResource;
}

}  // namespace

// Any kind but the monster ones gives a null row and so false. An empty slot ends the same way, as
// the cast of a null pointer is null.
bool CommonPopupLayer::isInGuide() {
    const KindRow* row = isMonsterKind(kind_) ? rowOf(kind_) : nullptr;
    auto* window = row ? dynamic_cast<WorldWindow*>(windows_[row->slot]) : nullptr;
    return window && window->isInGuide();
}

// Passes a tutorial touch straight to the monster window, past the click rules of the table, so
// the layer does not close by itself here.
bool CommonPopupLayer::onGuideClick(engine::Touch* touch) {
    const KindRow* row = isMonsterKind(kind_) ? rowOf(kind_) : nullptr;
    auto* window = row ? dynamic_cast<WorldWindow*>(windows_[row->slot]) : nullptr;
    return window && window->onGuideClick(touch);
}

// Null if the current kind is not a monster one or its window was never made.
engine::Widget* CommonPopupLayer::getUIButton(int32_t* index) {
    const KindRow* row = isMonsterKind(kind_) ? rowOf(kind_) : nullptr;
    auto* window = row ? dynamic_cast<WorldWindow*>(windows_[row->slot]) : nullptr;
    return window ? window->getUIButton(index) : nullptr;
}

// Gives the button's place for the tutorial. The position and size are written only on success; a
// null argument, a missing button or one without a parent gives false.
bool CommonPopupLayer::getUIButtonInfo(engine::Vec2* position, engine::Size* size, int32_t* index) {
    const engine::Widget* button = position && size && index ? getUIButton(index) : nullptr;
    if (!button || !button->getParent()) return false;
    // The box is in the parent's coordinates, so the parent converts its lower left corner to
    // world coordinates. The size is passed on as it is, without conversion.
    const engine::Rect box = button->getBoundingBox();
    *size = box.size;
    *position = button->getParent()->convertToWorldSpace(box.origin);
    return true;
}
