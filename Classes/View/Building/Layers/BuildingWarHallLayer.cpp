/*
 * Shows the alliance's wars under attack and defence tabs, and offers players without an alliance
 * a window to join one. updateBuilding picks the case, and updateWars sends the request for one
 * tab and subscribes to war updates. The answer and later changes arrive as notifications, which
 * all lead to onWarListUpdated, where the list is redrawn for the current tab. The current tag is
 * the state these steps share: it is set before the request goes out and read when any update
 * comes in. The subscription is ended in the destructor.
 */
#include "Classes/View/Building/Layers/BuildingWarHallLayer.h"
#include "Classes/View/Alliance/Join/NewJoinAllianceWindow.h"

#include "Classes/Constants/Names/AllianceNames.h"
#include "Classes/Constants/Names/LifecycleNames.h"
#include "Classes/Constants/Names/ScreenNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/Time.h"
#include "Classes/Constants/ValueReaders.h"
#include "Classes/Data/Alliance/AllianceDataManager.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Logic/Alliance/AllianceManager.h"
#include "Classes/Plugin/Value.h"
#include "Classes/View/Alliance/War/AllianceWarListTableViewLayer.h"
#include "Classes/View/Alliance/War/AllianceWarTabWidget.h"
#include "Classes/View/CreateScreen.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Toolkit/ListLayers.h"
#include "Classes/View/Toolkit/Switches.h"
#include "Classes/View/Toolkit/Text.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/UIManager.h"
#include "Classes/View/Widget/CreateNoThrow.h"
#include "Classes/View/Widget/Overlays.h"
#include "Classes/View/Widget/RequestingSprite.h"
#include "Engine/Scene/Layer.h"
#include "Engine/Scene/Sprite.h"
#include "Engine/Widgets/Button.h"

namespace {

constexpr int32_t kTabZOrder = 500;
constexpr int32_t kListZOrder = 400;
constexpr int32_t kJoinZOrder = 500;
constexpr float kTabTop = 160;
constexpr float kTabHeight = 100;
// Additions, deletions, updates and the reply to a request are all handled by one method, which
// reads the war data afresh and ignores what the notification carries.
constexpr const char* kWarNotifications[] = {note::kUiAllianceWarDataAdded, note::kUiAlllianeWarDataDeleted,
                                             note::kUiAllianceWarDataUpdated, note::kUiGetAllianceWarOk};

bool hasAlliance() { return AllianceDataManager::getInstance()->hasAlliance(); }

}  // namespace

// ---- The join window -----------------------------------------------------------------------------------------------

JoinAllianceWindowWidget* JoinAllianceWindowWidget::create() { return createNoThrow<JoinAllianceWindowWidget>(); }

bool JoinAllianceWindowWidget::init() {
    if (!engine::Widget::init()) return false;
    addWidget(this, rootWidget, "new/league_main_Popup_window_05_1");
    setAnchorPoint({0, 0});
    if (rootWidget) setContentSize(rootWidget->getContentSize());

    // The layout holds several alternative panels; only the background and the fourth are used
    // here.
    fill(rootWidget,
         {Fill::shown("Panel_bg"), Fill::hidden("Panel_t1"), Fill::hidden("Panel_t2"), Fill::hidden("Panel_t3"),
          Fill::hidden("Panel_t5"), Fill::hidden("Panel_t6"), Fill::shown("Panel_t4")});
    fill(ui_get_child_widget(rootWidget, "Panel_bg"), {Fill::hidden("Button_4"), Fill::key("Label_3", "136400")});

    const auto tips = GameUser::getInstance()->getTips();
    // Without any tips the count is 0, which shows the image and label meant for a player who has
    // not joined before; from 1 up both are hidden.
    const int32_t joined = tips ? try_get_int_value(*tips, "joined_alliance") : 0;
    engine::Widget* benefits = ui_get_child_widget(rootWidget, "Panel_t4");
    fill(benefits, {Fill::key("Label_1", "136401"), Fill::key("Label_3", "136402"), Fill::key("Label_4", "136403"),
                    Fill::key("Label_5", "136404"), Fill::key("Label_71", "136405"), Fill::key("Button_8", "B100033"),
                    Fill::shown("Image_78", joined < 1), Fill::shown("Label_71", joined < 1)});

    MainScene* scene = UIManager::getInstance()->getMainScene();
    setCameraMask(scene && scene->isUseUICamera() ? 16 : 1, true);
    return true;
}

JoinAllianceWindowWidget* JoinAllianceWindowWidget::offer(engine::Node* panel, engine::Size visibleSize) {
    JoinAllianceWindowWidget* window = create();
    // Without a panel the window is returned unattached, with neither position nor callback set.
    if (!window || !panel) return window;
    window->setLocalZOrder(kJoinZOrder);
    window->updateWindow([] { notify(note::kUiOpenAllianceLayer, {{"show_join_alliance_window", false}}); });
    // Replaces the corner anchor from init, so that the position below is the window's centre.
    window->setAnchorPoint(engine::anchors::kMiddle);
    // The middle of the screen is converted into the panel's own coordinates, because the window
    // becomes its child.
    window->setPosition(panel->convertToNodeSpaceAR({visibleSize.width / 2, visibleSize.height / 2}));
    // Cancels the panel's scale: under a panel scaled to 0.8 the window gets 1.25 and appears at
    // its full size. The panel's scale must not be 0.
    window->setScale(1 / panel->getScale());
    window->setVisible(true);
    panel->addChild(window);
    return window;
}

// Replaces any earlier callback; an empty one is allowed, as the click checks for it.
void JoinAllianceWindowWidget::updateWindow(std::function<void()> callback) { joinCallback = std::move(callback); }

bool JoinAllianceWindowWidget::onClick(engine::Touch* touch) {
    return onClicks(ui_get_child_widget(rootWidget, "Panel_t4"), touch, {{"Button_8", "", [this] {
                                                                              if (joinCallback) joinCallback();
                                                                          }}});
}

// ---- The war hall --------------------------------------------------------------------------------------------------

BuildingWarHallLayer* BuildingWarHallLayer::create() { return createScreen<BuildingWarHallLayer>(); }

// Balances the subscription made in updateWars. It runs whether or not a list was ever asked for.
BuildingWarHallLayer::~BuildingWarHallLayer() { AllianceManager::getInstance()->doUnsubscribeWarListUI(); }

bool BuildingWarHallLayer::init() {
    if (!engine::Layer::init()) return false;
    for (const char* name : kWarNotifications) observe(this, name, &BuildingWarHallLayer::onWarListUpdated);

    tabWidget = AllianceWarTabWidget::create();
    if (tabWidget) {
        tabWidget->setLocalZOrder(kTabZOrder);
        // With a visible height of 1136 and a menu of 100, the tabs stand at 1136 - 100 - 160 -
        // 100 = 776.
        tabWidget->setPositionY(visibleSize_.height - getUIResourceMenuHeight() - kTabTop - kTabHeight);
        tabWidget->showTab(currentTag);
        tabWidget->updateTab();
        tabWidget->onTabClicked = [this](WarTag tag) { onTabClicked(tag); };
        // Without an alliance the tabs start hidden; onWarListUpdated brings them up if a defence
        // war is still running.
        tabWidget->setVisible(hasAlliance());
        addChild(tabWidget);
    }

    // Kept as a member because updateWars passes it to each busy display and to its removal.
    maskLayer = game::ui::addMask(this, visibleSize_);
    return true;
}

void BuildingWarHallLayer::updateBuilding(std::shared_ptr<Building> /*building*/) {
    // The building passed in plays no part; only alliance membership decides. For a member, each
    // call asks for the attack list, whichever tab was current before.
    if (hasAlliance()) {
        updateWars(WarTag::kAttack);
        return;
    }
    if (isNewJoinAlliance()) {
        NewJoinAllianceWindowHelper::start(this, true, false);
    } else if (!joinWindow) {
        // A refresh keeps the window that the first one made.
        joinWindow = JoinAllianceWindowWidget::offer(this, visibleSize_);
    }
    if (tabWidget) tabWidget->setVisible(false);
    // The defence list is requested even without an alliance, since its answer decides whether the
    // tabs appear.
    updateWars(WarTag::kDefense);
}

void BuildingWarHallLayer::updateWars(WarTag tag) {
    // A tab asked for while the other's list is on its way: the wait is this request's, which the other list's answer
    // does not end. That answer still refreshes the list when it comes.
    if (isBusy(this)) RequestingSprite::removeRequestingSprite(this, maskLayer);
    showBusy(this,
             {.reply = note::kUiGetAllianceWarOk,
              .targetKey = "war_tag",
              .target = std::to_string(static_cast<int32_t>(tag)),
              .untargetedMayBeOwn = true},
             maskLayer);
    // Set before the request, so whatever update arrives next is drawn for the tab asked for last.
    currentTag = tag;
    const bool defence = tag == WarTag::kDefense;
    // The first argument is 1 for defence and 0 otherwise; the second is the tag's own number, the
    // same value the wait above is tied to.
    AllianceManager::getInstance()->doGetAllianceWarList(defence ? 1 : 0, static_cast<int32_t>(tag));
    // Repeated with every request, while the destructor unsubscribes once.
    AllianceManager::getInstance()->doSubscribeWarListUI();
}

void BuildingWarHallLayer::onWarListUpdated(engine::Payload /*payload*/) {
    const float menu = getUIResourceMenuHeight();
    // The list is passed in as the member itself and checked afterwards, since it may still be
    // null.
    game::ui::addListLayer(this, warList, {visibleSize_.width, visibleSize_.height - menu - kTabHeight}, kListZOrder);
    if (warList) {
        warList->updateWars(currentTag, false);
        // Keeps the list's top below both menu and tabs: a menu of 100 gives a border of 100 + 160
        // + 100 = 360.
        warList->setTopBorder(static_cast<int32_t>(menu + kTabTop + kTabHeight));
    }
    if (!hasAlliance()) {
        // The client's clock is corrected by the user's time difference before it is compared with
        // the wars' end times.
        const int64_t now = client_timestamp() + GameUser::getInstance()->getTimeDiff();
        if (const auto wars = AllianceDataManager::getInstance()->getAllianceWarDatas(WarTag::kDefense)) {
            for (const auto& [id, war] : *wars) {
                // A war that ends exactly now counts as over: at 1000, an end of 1000 is skipped
                // and 1001 is still running.
                if (war->getEndTime() <= now) continue;
                if (tabWidget) {
                    tabWidget->setVisible(true);
                    tabWidget->showTab(WarTag::kDefense);
                }
                // One running war is enough to show the tabs. This loop never hides them;
                // updateBuilding does that.
                break;
            }
        }
    }
    if (tabWidget) tabWidget->updateTab();
}

void BuildingWarHallLayer::onTabClicked(WarTag tag) {
    // A tap on the tab already open sends no new request.
    if (tag != currentTag) updateWars(tag);
}

bool BuildingWarHallLayer::onClick(engine::Touch* touch) {
    // The join window is asked before the tabs, so it wins where they overlap. It is left out when
    // the newer join flow is in use, because that flow does not go through joinWindow.
    if (!isNewJoinAlliance() && joinWindow && joinWindow->isVisible() && joinWindow->onClick(touch)) return true;
    // Visibility is checked first, so hidden tabs take no touches from a player without an
    // alliance.
    if (tabWidget && tabWidget->isVisible() && tabWidget->onClick(touch)) return true;
    return false;
}
