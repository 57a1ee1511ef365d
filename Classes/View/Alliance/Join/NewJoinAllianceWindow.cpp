/*
 * Asks for the recommended alliances and shows them in a window whose rows let the player join,
 * apply or look at a profile. A helper node sends the request and, once the list has come, makes
 * the window and removes itself. The window first loads its sprite sheet; the end of that load
 * builds the frame and then either the rows or the filter, depending on the mode chosen before.
 * Rows keep an alliance's id, not its record, and find the record again in the data manager's list
 * when tapped. Window, rows and profile work together through notifications, so a handler may hear
 * events that concern another row or window.
 */
#include "Classes/View/Alliance/Join/NewJoinAllianceWindow.h"

#include <string>

#include "Classes/Config/ConfigManager.h"
#include "Classes/Config/DataConfig.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Constants/Format.h"
#include "Classes/Constants/Guard.h"
#include "Classes/Constants/Names/AllianceNames.h"
#include "Classes/Constants/Names/ScreenNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/ValueReaders.h"
#include "Classes/Controller/LogController.h"
#include "Classes/Controller/WindowController.h"
#include "Classes/Data/Alliance/AllianceData.h"
#include "Classes/Data/Alliance/AllianceDataManager.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Logic/Alliance/AllianceManager.h"
#include "Classes/Plugin/Extension/AsyncImageLoader.h"
#include "Classes/Plugin/VAZIZO.h"
#include "Classes/View/Alliance/Join/NewJoinAllianceFilterWidget.h"
#include "Classes/View/Alliance/Profile/AllianceManageProfileLayer.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Screens/ScreenRegistry.h"
#include "Classes/View/Toolkit/Images.h"
#include "Classes/View/Toolkit/Text.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/UIManager.h"
#include "Classes/View/Widget/CreateNoThrow.h"
#include "Classes/View/Widget/RequestingSprite.h"
#include "Engine/Scene/Sprite.h"
#include "Engine/Widgets/Button.h"
#include "Engine/Widgets/Widget.h"

namespace {

constexpr char kJoinSheetTexture[] = "plist/league-0.pvr.ccz";
constexpr char kJoinSheetPlist[] = "plist/league-0.plist";
constexpr char kJoinWindowLayout[] = "new/league_new_league15_1";
constexpr char kJoinRowLayout[] = "new/league_new_league16_1";
/// The ends of the helper's request that leave no window to open.
constexpr char kJoinRequestEnded[] = "join_alliance_recommend_request_ended";
/// An application that the server refused gives the row its apply button back.
constexpr char kJoinApplicationRefused[] = "join_alliance_application_refused";
// Row and column of the data config whose value is drawn as the reward of a first join.
constexpr char kJoinRewardRow[] = "max_num_5";
constexpr int32_t kJoinRewardColumn = 4;
constexpr float kJoinRewardX = 432;
constexpr float kJoinRewardY = 2;
/// The reward's digits overlap by this much.
constexpr float kJoinDigitOverlap = 10;
// Rows stack upward from this height. With the filter button shown they start kJoinFilterRoom
// higher, at 15 + 65 = 80.
constexpr float kJoinRowsBottom = 15;
constexpr float kJoinFilterRoom = 65;
// What the filter button adds to the window's height; the rows themselves move up by
// kJoinFilterRoom.
constexpr float kJoinFilterButtonRoom = 60;
// Height over width from which a screen counts as tall: 1136 by 640 gives 1.775 and room for three
// rows, 1024 by 768 gives 1.33 and room for two.
constexpr float kJoinTallScreen = 1.5F;
constexpr int32_t kJoinRowsTall = 3;
constexpr int32_t kJoinRowsShort = 2;
constexpr float kJoinCaptionSize = 21;
constexpr int32_t kJoinSource = 2;

// Searches the list as it is held now and skips empty entries. A newer list may have dropped the
// alliance, so callers must expect null.
std::shared_ptr<AllianceData> recommendedAlliance(const std::string& id) {
    for (const auto& alliance : AllianceDataManager::getInstance()->getRecommendList()) {
        if (alliance && alliance->getId() == id) return alliance;
    }
    return nullptr;
}

// A rank of -1 means unranked and has a text of its own; other values go into the ranked text as
// they are.
std::string joinRankText(int32_t rank) { return rank == -1 ? tr("135019") : tr("135018", rank); }

}  // namespace

// The request node

NewJoinAllianceWindowHelper* NewJoinAllianceWindowHelper::create() {
    return createNoThrow<NewJoinAllianceWindowHelper>();
}

// Creating the node already sends the request, so the observers are set up before it. The two
// flags still have their defaults here: start() fills them in after create() returns, and they are
// read when the list arrives.
bool NewJoinAllianceWindowHelper::init() {
    if (!engine::Node::init()) return false;
    // start() looks for this name to tell that the node's request is still under way.
    setName(kHelperName);
    observe(this, note::kUiGetRecommendAllianceUpdate, &NewJoinAllianceWindowHelper::onRecommendAllianceUpdated);
    observe(this, kJoinRequestEnded, &NewJoinAllianceWindowHelper::onRequestEnded);
    AllianceManager::getInstance()->doGetRecommendAllianceList();
    return true;
}

void NewJoinAllianceWindowHelper::start(engine::Node* node, bool openAllianceLayer, bool showFilterButton) {
    // A node asks once at a time: its refreshes while the request is under way open no second window.
    if (!node || node->getChildByName(kHelperName)) return;
    NewJoinAllianceWindowHelper* helper = create();
    if (!helper) return;
    helper->openAllianceLayer = openAllianceLayer;
    helper->showFilterButton = showFilterButton;
    // The helper takes the node's size from its bottom left corner, so the waiting mark hung on it
    // has the node's area.
    helper->setContentSize(node->getContentSize());
    helper->setAnchorPoint(engine::anchors::kBottomLeft);
    node->addChild(helper);
    // The mark hangs on the request node, which carries no other, so that a node that waits for something of its
    // own still gets its window.
    RequestingSprite::addRequestingSprite(helper, {.reply = note::kUiGetRecommendAllianceList,
                                                   .okRelay = note::kUiGetRecommendAllianceUpdate,
                                                   .errorRelay = kJoinRequestEnded,
                                                   .timeoutRelay = kJoinRequestEnded});
}

// Both settings go in before the window is shown, because showRecommendList() starts the load
// whose end lays out the rows. The helper goes even when no window could be made, which frees the
// node for another start().
void NewJoinAllianceWindowHelper::onRecommendAllianceUpdated(engine::Payload) {
    NewJoinAllianceWindow* window = NewJoinAllianceWindow::create();
    if (window) {
        window->setOpenAllianceLayer(openAllianceLayer);
        window->showRecommendList(showFilterButton);
        WindowController::getInstance()->showWindowInMiddle(window);
    }
    // This comes last, since leaving the parent may destroy the helper.
    removeFromParent();
}

// The notification does not say whose request ended. A helper that still wears its mark is waiting
// for its own answer and stays.
void NewJoinAllianceWindowHelper::onRequestEnded(engine::Payload) {
    // Without a window to open, a later reply must open none either.
    if (!RequestingSprite::hasRequestingSprite(this)) removeFromParent();
}

// A row

NewJoinAllianceWidget* NewJoinAllianceWidget::create() { return createNoThrow<NewJoinAllianceWidget>(); }

bool NewJoinAllianceWidget::init() {
    if (!engine::Widget::init()) return false;
    if (!loadLayout(this, kJoinRowLayout)) return false;
    // The row is as large as its layout; the window reads this height to stack the rows and to
    // grow by them.
    setContentSize(ui_->getContentSize());
    observe(this, kJoinApplicationRefused, &NewJoinAllianceWidget::onApplicationRefused);
    observe(this, note::kUiApplyJoinAllianceOk, &NewJoinAllianceWidget::onApplicationAnswered);
    return true;
}

// Fills the row and keeps the id alone, so that a later tap works on the record the data manager
// then holds. Null data leaves the row as it was.
void NewJoinAllianceWidget::updateAlliance(const std::shared_ptr<AllianceData>& data) {
    if (!data) return;
    allianceId = data->getId();
    updateAllianceFlag(ui_, "Image_flag_bg1", data->getFlagShape(), "Image_flag_bg2", data->getFlagColor(),
                       "Image_flag_icon", data->getFlagIcon());
    // The button's caption follows getIsOpen(): 1 or more gives the text for joining at once, less
    // than 1 the text for applying. joinOrApply() and onApplicationRefused() split the cases at
    // the same value and must stay in step with it.
    fill({Fill::text("Label_name", taggedName(data->getShortName(), data->getName())),
          Fill::text("Label_p_name", tr("136905", data->getLeaderName())),
          Fill::text("Label_player", tr("136907", data->getMember(), data->getMemberMax())),
          Fill::text("Label_gift", tr("136908", data->getGiftLevel())),
          Fill::key("Label_en", get_translation_language_id(data->getLanguage())),
          Fill::text("Label_power", joinRankText(data->getPowerRank())),
          Fill::text("Label_kills", joinRankText(data->getKillsRank())), Fill::key("Label_hot", "136906"),
          Fill::key("Button_ok", data->getIsOpen() >= 1 ? "B100061" : "B100062"), Fill::bright("Button_ok", true)});
}

// True ends the window's search through its rows. A row whose alliance has left the recommended
// list answers false and does nothing, as there is no record to join or apply with.
bool NewJoinAllianceWidget::onClick(engine::Touch* touch) {
    if (!ui_is_clicked(ui_, touch)) return false;
    const std::shared_ptr<AllianceData> data = recommendedAlliance(allianceId);
    if (!data) return false;
    engine::Widget* button = child("Button_ok");
    // The button is tested before the rest of the row and uses up the touch in either case, so a
    // tap on a waiting button does not open the profile.
    if (button && button->isVisible() && ui_is_clicked(button, touch)) {
        // A dimmed button is one that waits or has applied: it takes the tap and does nothing.
        if (clicked("Button_ok", touch) && !isBusy(button)) joinOrApply(data);
        return true;
    }
    openProfile();
    return true;
}

// The wait is put on the button before the request goes out. A join then leaves the button
// waiting, while an application turns it at once and relies on the two application handlers to
// confirm or undo that.
void NewJoinAllianceWidget::joinOrApply(const std::shared_ptr<AllianceData>& data) {
    engine::Widget* button = child("Button_ok");
    const bool open = data->getIsOpen() >= 1;
    if (open) {
        // A successful join is passed on as kJoinAllianceUpdate, which makes the window close in
        // onJoinAlliance().
        showBusy(button, BusyNotifications{.reply = note::kUiJoinAllianceOk, .okRelay = note::kJoinAllianceUpdate});
    } else {
        // Refusal and timeout are passed on under one name, so onApplicationRefused() handles
        // both. Success needs no relay, since the row observes the reply itself.
        showBusy(button, BusyNotifications{.reply = note::kUiApplyJoinAllianceOk,
                                           .errorRelay = kJoinApplicationRefused,
                                           .timeoutRelay = kJoinApplicationRefused});
    }
    AllianceManager::getInstance()->doApplyOrJoinAlliance(data);
    if (open) {
        // Logged when the request is sent, not when the join is confirmed.
        LogController::getInstance()->logJoinAlliance(kJoinSource, data->getId());
        return;
    }
    // Applied: the button is used up, unless its wait ends without the application's answer.
    showApplied();
}

// Runs right after sending and again when the answer comes, so it must stay harmless when
// repeated: it just sets caption, brightness and font size.
void NewJoinAllianceWidget::showApplied() {
    fill({Fill::key("Button_ok", "B100188"), Fill::bright("Button_ok", false)});
    if (auto* caption = child<engine::Button>("Button_ok")) caption->setTitleFontSize(kJoinCaptionSize);
}

// An application's answer, on time or after its wait: the row of an alliance that now holds one is used up.
void NewJoinAllianceWidget::onApplicationAnswered(engine::Payload) {
    // The payload is not read. The applicants are keyed by alliance id, which tells each row
    // whether the answer concerns it; a row not yet filled has an empty id and drops out first.
    if (!allianceId.empty() && AllianceDataManager::getInstance()->getMyApplicants().contains(allianceId))
        showApplied();
}

// Every row hears a refusal of an application and the lapse of its wait: only one whose own wait has ended, and whose
// alliance holds no application of the player, may apply again.
void NewJoinAllianceWidget::onApplicationRefused(engine::Payload) {
    const std::shared_ptr<AllianceData> data = recommendedAlliance(allianceId);
    // With applications of rows A and B both under way, a refusal of A leaves B alone because B's
    // button is still busy. The button of an open alliance joins instead of applying, so it has
    // nothing to restore.
    if (!data || data->getIsOpen() >= 1 || isBusy(child("Button_ok"))) return;
    if (AllianceDataManager::getInstance()->getMyApplicants().contains(allianceId)) return;
    fill({Fill::key("Button_ok", "B100062"), Fill::bright("Button_ok", true)});
}

// Hides the join window instead of closing it, so that kUiJoinAllianceWindowShow can bring it back
// with its rows. Without a main scene or profile layer nothing happens and the window stays in
// view.
void NewJoinAllianceWidget::openProfile() const {
    MainScene* scene = UIManager::getInstance()->getMainScene();
    AllianceManageProfileLayer* profile = scene ? scene->getAllianceManageProfileLayer() : nullptr;
    if (!profile) return;
    profile->updateAllianceProfile(allianceId);
    profile->setFromJoinAlliance(true);
    scene->showAllianceManageProfileLayer();
    notify(note::kUiJoinAllianceWindowHide);
}

// The window

NewJoinAllianceWindow* NewJoinAllianceWindow::create() { return createNoThrow<NewJoinAllianceWindow>(); }

// Sent from the destructor, so that it goes out whichever way the window ends.
NewJoinAllianceWindow::~NewJoinAllianceWindow() { notify(note::kUiJoinAllianceWindowClose); }

// Prepares the empty window. Its contents wait for showRecommendList() or showFilter(), which
// choose the mode and start the load. Both modes observe the same notifications, so handlers meant
// for the list check the mode themselves.
bool NewJoinAllianceWindow::init() {
    if (!engine::Widget::init()) return false;
    notify(note::kUiJoinAllianceWindowOpen);
    observe(this, note::kUiJoinAllianceWindowHide, &NewJoinAllianceWindow::onJoinAllianceWindowHide);
    observe(this, note::kUiJoinAllianceWindowShow, &NewJoinAllianceWindow::onJoinAllianceWindowShow);
    observe(this, note::kApplyAllianceUpdate, &NewJoinAllianceWindow::onApplyAlliance);
    observe(this, note::kJoinAllianceUpdate, &NewJoinAllianceWindow::onJoinAlliance);
    observe(this, note::kUiUpdateAllianceFilter, &NewJoinAllianceWindow::onUpdateAllianceFilter);
    observe(this, note::kUiGetRecommendAllianceWithFilterUpdate, &NewJoinAllianceWindow::onRecommendAllianceUpdated);
    return true;
}

// The mode and the button flag must be set before initResource(), because the end of the load
// chooses the contents by them.
void NewJoinAllianceWindow::showRecommendList(bool showFilter) {
    mode = kList;
    showFilterButton = showFilter;
    initResource();
}

void NewJoinAllianceWindow::showFilter() {
    mode = kFilter;
    initResource();
}

// Opens a second window in filter mode. This one stays open and asks for a new list when
// kUiUpdateAllianceFilter arrives.
void NewJoinAllianceWindow::showFilterWindow() {
    NewJoinAllianceWindow* window = create();
    if (!window) return;
    window->showFilter();
    WindowController::getInstance()->showWindowInMiddle(window);
    LogController::getInstance()->forceLogOperation("click_alliance_filter", "", "");
}

// The loader doubles as the mark that loading has begun: a second call leaves the first load and
// its contents alone.
void NewJoinAllianceWindow::initResource() {
    if (sheetLoader) return;
    sheetLoader = std::make_shared<AsyncImageLoader>(
        kJoinSheetTexture, kJoinSheetPlist, [this](engine::Texture* texture) { loadingResourceFinished(texture); });
}

void NewJoinAllianceWindow::loadingResourceFinished(engine::Texture*) {
    initWindow();
    // Both fillers use the layout unchecked, so a layout that failed to load must end the work
    // here.
    if (!layout) return;
    if (mode == kFilter) {
        initFilter();
    } else {
        initAllianceWidgets();
    }
}

// Builds the frame that both modes share, once: its texts, the reward panel and the size to which
// rows or filter add their height.
void NewJoinAllianceWindow::initWindow() {
    if (layout) return;
    VAZIZO::getInstance()->logGameEvent("join_alliance_window", {}, "", "", "");
    layout = loadLayout(this, kJoinWindowLayout);
    if (!VERIFY(layout)) return;
    fill({Fill::key("Label_shop", "136901"), Fill::key("Label_help", "136902"), Fill::key("Label_event", "136903"),
          Fill::lines("Label_t1", "136904"), Fill::hidden("Button_sx")});
    const auto tips = GameUser::getInstance()->getTips();
    // Without any tips the player counts as one who has not joined yet, and the reward panel is
    // shown.
    const bool joined = tips && try_get_int_value(*tips, "joined_alliance") != 0;
    setVisible("Panel_5", !joined);
    showFirstJoinReward();
    // Kept as the bare frame's size. Each refill computes from it, so the window does not grow
    // with every new list.
    baseSize = layout->getContentSize();
    doResetSize(baseSize);
}

// Draws the reward as a line of sprites with an x in front: 500 becomes the frames for x, 5, 0 and
// 0. Without the config row or the panel nothing is drawn.
void NewJoinAllianceWindow::showFirstJoinReward() {
    const auto row = ConfigManager::getInstance()->getDataConfig(kJoinRewardRow);
    engine::Widget* panel = child("Panel_5");
    if (!row || !panel) return;
    const std::string digits = std::to_string(static_cast<int64_t>(row->getValue(kJoinRewardColumn)));
    std::vector<std::string> frames{"shuzi_x_500.png"};
    for (const char digit : digits) frames.push_back(std::string("shuzi_") + digit + "_500.png");
    float x = kJoinRewardX;
    for (const std::string& frame : frames) {
        engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(frame);
        if (!VERIFY(sprite)) return;
        sprite->setAnchorPoint(engine::anchors::kBottomLeft);
        sprite->setPosition({x, kJoinRewardY});
        panel->addChild(sprite);
        // Each sprite starts 10 before the end of the last, cut to a whole number: after a sprite
        // 40.5 wide at 432, the next stands at 462.5, cut to 462.
        x = static_cast<float>(
            static_cast<int32_t>(x + sprite->getContentSize().width * sprite->getScaleX() - kJoinDigitOverlap));
    }
}

// Runs after the load and again for each filtered list, so it clears the old rows first and takes
// the alliances from the data manager afresh. The layout must exist.
void NewJoinAllianceWindow::initAllianceWidgets() {
    fill({Fill::key("Button_sx", "B100272"), Fill::shown("Button_sx", showFilterButton),
          Fill::key("Label_top", "136900")});
    // The rows belong to the layout as its children, and the vector holds plain pointers. It is
    // emptied before the nodes go, so that no touch reaches a removed row.
    rows.clear();
    while (engine::Node* old = layout->getChildByTag(kRowTag)) old->removeFromParent();
    const engine::Size visible = game::ui::visibleSize();
    const auto& alliances = AllianceDataManager::getInstance()->getRecommendList();
    const int32_t fits = visible.height / visible.width >= kJoinTallScreen ? kJoinRowsTall : kJoinRowsShort;
    const int32_t count = std::min<int32_t>(fits, static_cast<int32_t>(alliances.size()));
    float rowHeight = 0;
    for (int32_t i = 0; i < count; ++i) {
        NewJoinAllianceWidget* row = NewJoinAllianceWidget::create();
        if (!VERIFY(row)) break;
        row->updateAlliance(alliances[static_cast<size_t>(i)]);
        rowHeight = row->getContentSize().height;
        row->setAnchorPoint(engine::anchors::kMiddleBottom);
        // The first alliance stands on top. With three rows 100 high and the filter button, row 0
        // gets 80 + 200 = 280 and row 2 gets 80.
        row->setPosition({baseSize.width * 0.5F, kJoinRowsBottom + (showFilterButton ? kJoinFilterRoom : 0) +
                                                     rowHeight * static_cast<float>(count - 1 - i)});
        // The next refill finds the old rows by this tag.
        row->setTag(kRowTag);
        layout->addChild(row);
        rows.push_back(row);
    }
    // Counts the rows really made. A frame 400 high with three rows of 100 and the filter button
    // becomes 400 + 300 + 60 = 760; an empty list adds no row height.
    doResetSize({baseSize.width, baseSize.height + rowHeight * static_cast<float>(rows.size()) +
                                     (showFilterButton ? kJoinFilterButtonRoom : 0)});
}

// A repeated call sets the title again but keeps the filter that exists, and with it the size.
void NewJoinAllianceWindow::initFilter() {
    fill({Fill::key("Label_top", "137000")});
    if (filter) return;
    filter = NewJoinAllianceFilterWidget::create();
    if (!VERIFY(filter)) return;
    filter->setAnchorPoint(engine::anchors::kBottomLeft);
    filter->setPosition({0, 0});
    layout->addChild(filter);
    doResetSize({baseSize.width, baseSize.height + filter->getContentSize().height});
}

void NewJoinAllianceWindow::doResetSize(engine::Size size) {
    // The layout first: the panel that fills it follows, and is then given the size it already has.
    if (layout) layout->setContentSize(size);
    if (engine::Widget* panel = child("Panel_1")) panel->setContentSize(size);
    setContentSize(size);
}

// In filter mode the filter may also answer true for a touch of its own, besides the close button.
bool NewJoinAllianceWindow::onClickAndClose(engine::Touch* touch) {
    if (clicked("Button_close", touch)) return true;
    return mode == kFilter && filter && filter->onCloseClick(touch);
}

// In filter mode the filter alone gets the touch. In list mode the rows are asked first, and the
// filter button counts only when it is shown.
bool NewJoinAllianceWindow::onClickAndStay(engine::Touch* touch) {
    if (mode == kFilter) return filter && filter->onClick(touch);
    for (NewJoinAllianceWidget* row : rows) {
        if (row->onClick(touch)) return true;
    }
    if (showFilterButton && clicked("Button_sx", touch)) {
        showFilterWindow();
        return true;
    }
    return false;
}

void NewJoinAllianceWindow::onJoinAllianceWindowHide(engine::Payload) { setVisible(false); }

void NewJoinAllianceWindow::onJoinAllianceWindowShow(engine::Payload) { setVisible(true); }

// An application changes nothing here: its row has already turned its button.
void NewJoinAllianceWindow::onApplyAlliance(engine::Payload) {}

void NewJoinAllianceWindow::onJoinAlliance(engine::Payload) {
    doCloseWindow();
    if (openAllianceLayer) notify(note::kUiOpenAllianceLayer, {{"show_join_alliance_window", 0}});
}

// A filter window hears this too and ignores it, as does a list window whose layout has not been
// built.
void NewJoinAllianceWindow::onUpdateAllianceFilter(engine::Payload) {
    if (mode != kList || !layout) return;
    // The wait covers the whole window. It listens for the same reply as the helper's request but
    // passes it on under another name, so the rows are refilled and no second window opens.
    showBusy(this, BusyNotifications{.reply = note::kUiGetRecommendAllianceList,
                                     .okRelay = note::kUiGetRecommendAllianceWithFilterUpdate});
    AllianceManager::getInstance()->doGetRecommendAllianceListWithFilter();
}

// An update that comes before the layout is built can be dropped: the end of the load fills the
// rows from the same list.
void NewJoinAllianceWindow::onRecommendAllianceUpdated(engine::Payload) {
    if (mode == kList && layout) initAllianceWidgets();
}
