/*
 * Shows the alliance members' calls for help and sends the player's help for one call or for all.
 * updateHelp starts loading a sprite sheet; once that is loaded, the screen asks for the first
 * page and prepares its panels hidden. The notice that the list has arrived then fills and shows
 * the panels, creates the table and starts a timer that runs each second. The rows, the table and
 * the contribution bar all read the shared page data of AllianceDataManager, which the requests
 * and notices keep in step with the server.
 */
#include "Classes/View/Alliance/Help/NewAllianceHelpLayer.h"

#include <algorithm>
#include <numeric>
#include <string>

#include "Classes/Config/Building/BuildingConfigManager.h"
#include "Classes/Config/ConfigManager.h"
#include "Classes/Config/DurationText.h"
#include "Classes/Config/Equipment/EquipmentConfig.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Config/Science/ScienceDesc.h"
#include "Classes/Constants/Format.h"
#include "Classes/Constants/Guard.h"
#include "Classes/Constants/Names/AllianceNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/Time.h"
#include "Classes/Controller/ResourceController.h"
#include "Classes/Controller/WindowController.h"
#include "Classes/Data/Alliance/AllianceDataManager.h"
#include "Classes/Data/Alliance/AllianceHelpData.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Logic/Alliance/AllianceManager.h"
#include "Classes/Plugin/Extension/AsyncImageLoader.h"
#include "Classes/View/Screens/ScreenRegistry.h"
#include "Classes/View/Toolkit/LanguageDownloaderNode.h"
#include "Classes/View/Toolkit/ListLayers.h"
#include "Classes/View/Toolkit/Text.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/Widget/Overlays.h"
#include "Classes/View/Widget/RequestingSprite.h"
#include "Engine/Widgets/Button.h"
#include "Engine/Widgets/TableView.h"

namespace {

constexpr char kHelpTitle[] = "135154";
constexpr char kHelpSheetTexture[] = "plist/league-0.pvr.ccz";
constexpr char kHelpSheetPlist[] = "plist/league-0.plist";
constexpr int32_t kHelpListZOrder = 400;
constexpr float kHelpButtonTitleSize = 21;

// Can give null, so each caller checks the result before it reads a page.
std::shared_ptr<AllianceHelpPageData> helpPages() { return AllianceDataManager::getInstance()->getHelpPageData(); }

/// What the caller's job is, by its kind; nothing for a job whose description the game lacks.
void fillJob(engine::Widget* layout, const AllianceHelpData& request) {
    // Each kind of job keeps its content in its own form, so each has its own getter. A kind not
    // listed leaves Label_5 untouched.
    switch (request.getQueueType()) {
        case AllianceHelpData::kBuilding: {
            const auto [building, level] = request.getBuildingQueueContent();
            if (const auto desc = BuildingConfigManager::getInstance()->getBuildingDesc(building))
                game::ui::fill(layout, {game::ui::Fill::text("Label_5", tr("137502", level, tr(desc->getName())))});
            break;
        }
        case AllianceHelpData::kResearch: {
            const auto [tech, level] = request.getResearchQueueContent();
            if (const auto desc = ConfigManager::getInstance()->getScienceDesc(tech))
                game::ui::fill(layout, {game::ui::Fill::text("Label_5", tr("137500", level, tr(desc->getName())))});
            break;
        }
        case AllianceHelpData::kHospital: {
            const auto troops = request.getHospitalQueueContent();
            // The start value of int64_t makes the whole sum 64 bits wide; a plain 0 would add up
            // in int. Troops of 300 and 200 show as 500, whatever their types.
            const int64_t count = std::accumulate(troops.begin(), troops.end(), int64_t{0},
                                                  [](int64_t sum, const auto& troop) { return sum + troop.second; });
            game::ui::fill(layout, {game::ui::Fill::text("Label_5", tr("137501", count))});
            break;
        }
        case AllianceHelpData::kEquipmentForge: {
            const auto [equipment, quality] = request.getEquipmentForgeQueueContent();
            // The equipment's name comes with the downloadable texts; until they are here it stands alone.
            if (const auto config = EquipmentConfig::getEquipmentConfig(equipment)) {
                // The name is both pack key and argument, which ties the line to the text that may
                // still have to be downloaded.
                LanguageDownloaderNode::setText(
                    layout, "Label_5",
                    {.templateKey = "120060", .packKey = config->getName(), .arguments = {config->getName()}});
            }
            break;
        }
        default: break;
    }
}

void registerAllianceHelpScreens(ScreenRegistry& screens) {
    screens.add<NewAllianceHelpLayer>(ScreenId::NewAllianceHelpLayer, &NewAllianceHelpLayer::updateHelp);
}
// Only the initialiser matters: it registers the screen during static initialisation, and nothing
// reads the constant itself.
[[maybe_unused]] const bool kAllianceHelpScreensRegistered = ScreenRegistry::family(&registerAllianceHelpScreens);

}  // namespace

// A call

bool NewAllianceHelpWidget::init() {
    if (!engine::Widget::init()) return false;
    setContentSize({kRowWidth, kRowHeight});
    return true;
}

void NewAllianceHelpWidget::updateHelp(const std::shared_ptr<AllianceHelpData>& request) {
    if (!request) return;
    setVisible(true);
    // The layout is taken once and then serves each call that this row shows, so the button's
    // text, which is the same for all, is set only here.
    if (!ui_) {
        addPoolWidget(this, &poolWidgets_, ui_, kLayout);
        if (!VERIFY(ui_)) return;
        fill({Fill::key("Button_10", "B100008")});
    }
    ui_->setVisible(true);
    ui_->setDataIndex(request->getId());
    // Players cannot help themselves: on their own calls the button is hidden.
    const bool own = request->getUserId() == GameUser::getInstance()->getId();
    // A maximum of 0 would divide by zero below, so it shows an empty bar. The product comes
    // before the division because both are integers: 3 of 10 gives 300 / 10 = 30, while 3 / 10
    // first would give 0.
    const int32_t helpMax = request->getHelpMax();
    fill({Fill::shown("Button_10", !own),
          Fill::image("Image_3", ResourceController::getAlliancePrivilegeIcon(request->getPrivilege())),
          Fill::text("Label_4", request->getNickname()),
          Fill::percent("ProgressBar_7", helpMax == 0 ? 0 : request->getHelp() * 100 / helpMax),
          Fill::text("Label_8", std::to_string(request->getHelp()) + "/" + std::to_string(helpMax))});
    fillJob(ui_, *request);
}

// The calls

bool NewAllianceHelpTableViewLayer::init() {
    fitVisibleScreen(NewAllianceHelpWidget::kRowHeight, getUIResourceMenuHeight() + kContributionRoom, kBottomBorder);
    // Until rows arrive the content is as high as the two borders.
    actualHeight = topBorder + bottomBorder;
    initTableView();
    addEmptyTipWidget(this, &poolWidgets_, emptyTip, "135153");
    // Stays hidden until updateHelp knows whether the list is empty, so that it does not show
    // while the list is still on its way.
    if (emptyTip) emptyTip->setVisible(false);
    // An empty node that carries the mark of a running help request. Rows are reused as the list
    // scrolls, so a mark kept on a row's button alone could not tell whether a request is still
    // waiting.
    helpWait = engine::Node::create();
    addChild(helpWait);
    return true;
}

// The lord's own calls first; the others in the server's order.
void NewAllianceHelpTableViewLayer::updateHelp() {
    rows.clear();
    const auto pages = helpPages();
    if (!pages) return;
    // The table orders its own list, so the page data keeps the server's order.
    rows = pages->getPage(0);
    const std::string me = GameUser::getInstance()->getId();
    // The partition must be stable to keep the order within both groups: A, mine 1, B, mine 2
    // becomes mine 1, mine 2, A, B. An empty entry counts with the others' calls.
    std::stable_partition(rows.begin(), rows.end(),
                          [&me](const auto& request) { return request && request->getUserId() == me; });
    if (emptyTip) emptyTip->setVisible(rows.empty());
    resetTableView();
}

int32_t NewAllianceHelpTableViewLayer::numberOfCellsInTableView(engine::TableView*) {
    return static_cast<int32_t>(rows.size());
}

engine::Widget* NewAllianceHelpTableViewLayer::createItem(int32_t) { return NewAllianceHelpWidget::create(); }

engine::TableViewCell* NewAllianceHelpTableViewLayer::tableCellAtIndex(engine::TableView* table, int32_t index) {
    engine::TableViewCell* cell = nullptr;
    // When there is no row to fill, the cell is returned as prepareRow left it.
    if (auto* row = prepareRow<NewAllianceHelpWidget>(table, index, rows, &cell)) {
        const auto& request = rows[static_cast<size_t>(index)];
        // help reads this id when the button is tapped, so it has to be set anew each time the row
        // is given another call.
        row->setDataIndex(request ? request->getId() : 0);
        row->updateHelp(request);
    }
    return cell;
}

// The first visible row under the touch takes it, even when the tap misses the button; the search
// does not go on to other rows.
bool NewAllianceHelpTableViewLayer::onClick(engine::Touch* touch) {
    for (NewAllianceHelpWidget* row : shownRows<NewAllianceHelpWidget>()) {
        if (!row->isVisible() || !row->getLayout() || !ui_is_clicked(row->getLayout(), touch)) continue;
        onClicks(row->getLayout(), touch, {{"Button_10", "", [this, row] { help(row); }}});
        return true;
    }
    return false;
}

// One help at a time; a call that has gone from the first page is not helped.
void NewAllianceHelpTableViewLayer::help(NewAllianceHelpWidget* row) {
    if (isBusy(helpWait)) return;
    const auto pages = helpPages();
    if (!pages) return;
    const auto id = static_cast<int32_t>(row->getDataIndex());
    const auto& page = pages->getPage(0);
    // The page may have changed since the row was drawn, so the id is looked up again instead of
    // relying on what the row shows.
    if (std::ranges::none_of(page, [id](const auto& request) { return request && request->getId() == id; })) return;
    // The request is marked twice. helpWait is what isBusy asks above, and its sprite is hidden at
    // once because the node is there for bookkeeping only; the mark that the player sees goes on
    // the row's button. The same notice ends both.
    showBusy(helpWait, note::kUiDoAllianceHelpOk);
    RequestingSprite::hideRequestingSprite(helpWait);
    showBusy(ui_get_child_widget(row->getLayout(), "Button_10"), note::kUiDoAllianceHelpOk);
    logClick("helpBtn_click");
    // An id with 0 helps that one call; helpAll passes no id and 1 instead.
    AllianceManager::getInstance()->doAllianceHelp(id, 0);
}

// The screen

bool NewAllianceHelpLayer::init() {
    setContentSize(visibleSize_);
    game::ui::addPanelFrame(this, root, visibleSize_);
    addUIMenu(kHelpTitle);
    // The same notice follows the help of one call and the help of all.
    observe(this, note::kUiDoAllianceHelpOk, &NewAllianceHelpLayer::onHelpAllUpdated);
    observe(this, note::kUiGetAllianceHelpListOk, &NewAllianceHelpLayer::onHelpListUpdated);
    return true;
}

void NewAllianceHelpLayer::updateHelp() {
    // The loader is kept after it has finished, so opening the screen again neither loads the
    // sheet nor asks for the list a second time.
    if (loader) return;
    loader = std::make_shared<AsyncImageLoader>(kHelpSheetTexture, kHelpSheetPlist,
                                                [this](engine::Texture* texture) { onResourceLoaded(texture); });
}

// Only a member has calls to see: a lord without an alliance would only be refused.
void NewAllianceHelpLayer::onResourceLoaded(engine::Texture*) {
    if (!root || isListPending() || !AllianceDataManager::getInstance()->hasAlliance()) return;
    // Marks the wait before the request goes out; onHelpListUpdated takes the mark away.
    showBusy(root, note::kUiGetAllianceHelpListOk);
    AllianceManager::getInstance()->doGetAllianceHelpList(0);
    doInit();
}

// May run any number of times: each panel is made only while it is missing. It is called after the
// sheet has loaded and again with each list, so a panel that could not be made the first time gets
// another try.
void NewAllianceHelpLayer::doInit() {
    if (!contributionPanel) {
        addPoolWidget(this, &poolWidgets_, contributionPanel, kContributionLayout,
                      {0, visibleSize_.height - getUIResourceMenuHeight() - kContributionRoom});
        if (contributionPanel) {
            // Hidden until the first list arrives, since there are no numbers to show before that.
            contributionPanel->setVisible(false);
            fill(contributionPanel, {Fill::key("Label_6", "135151"), Fill::key("Label_8", "135152")});
        }
    }
    if (!buttonPanel) {
        addPoolWidget(this, &poolWidgets_, buttonPanel, kButtonLayout, {0, kButtonY});
        if (buttonPanel) {
            buttonPanel->setVisible(false);
            fill(buttonPanel, {Fill::key("Button_2", "B100191"), Fill::key("Button_3", "B100078")});
            infoButton = ui_get_child_widget(buttonPanel, "Button_2");
            helpAllButton = ui_get_child_widget(buttonPanel, "Button_3");
            for (engine::Widget* button : {infoButton, helpAllButton}) {
                // The cast gives null for a button that the layout lacks, and that one is passed
                // over.
                if (auto* each = dynamic_cast<engine::Button*>(button)) each->setTitleFontSize(kHelpButtonTitleSize);
            }
        }
    }
}

// The table is made with the first list and kept; later lists only refill it through updateHelp.
void NewAllianceHelpLayer::initTableViewLayer() {
    if (list) return;
    list = NewAllianceHelpTableViewLayer::create();
    if (!VERIFY(list)) return;
    list->setAnchorPoint({0, 0});
    list->setPosition({0, 0});
    list->setContentSize({visibleSize_.width, visibleSize_.height - getUIResourceMenuHeight() - kListRoom});
    game::ui::hangInChain(this, list, kHelpListZOrder);
}

// Whoever asked for the calls, every new list redraws the screen.
void NewAllianceHelpLayer::onHelpListUpdated(engine::Payload) {
    RequestingSprite::removeRequestingSprite(root);
    // The panels are made and filled before they are made visible below, so they do not appear
    // with the layout's own placeholder values.
    doInit();
    updateContribution();
    initTableViewLayer();
    if (list) list->updateHelp();
    if (contributionPanel) contributionPanel->setVisible(true);
    if (buttonPanel) buttonPanel->setVisible(true);
    // Needed for the countdown, which has to move on although no notice arrives.
    schedule(&NewAllianceHelpLayer::updatePerSecond, engine::Timing(1.0f));
}

// Only the counter and the button are refreshed here; the rows are rebuilt when a new list
// arrives.
void NewAllianceHelpLayer::onHelpAllUpdated(engine::Payload) { updateContribution(); }

void NewAllianceHelpLayer::updatePerSecond(float) { updateContribution(); }

// Redraws the button for all and the contribution bar, after a notice and once a second. Without
// page data or the button it leaves both as they are.
void NewAllianceHelpLayer::updateContribution() {
    const auto pages = helpPages();
    auto* helpAll = dynamic_cast<engine::Button*>(helpAllButton);
    if (!pages || !helpAll) return;
    // While a help of all waits, the mark dims its button whatever its own look.
    helpAll->setBright(pages->hasHelp());
    if (!contributionPanel) return;
    const int32_t contribution = pages->getContribution();
    const int32_t most = pages->getContributionMax();
    // Below the maximum the bar shows progress: 250 of 1000 gives 25 percent, computed as float so
    // that fractions are kept. A count of 0 with a maximum of 0 does not pass this test, so the
    // division does not meet a zero.
    if (contribution < most) {
        fill(contributionPanel,
             {Fill::percent("ProgressBar_8", contribution * 100.0f / static_cast<float>(most)),
              Fill::text("Label_9", toThousandSeparatorString(contribution) + "/" + toThousandSeparatorString(most))});
        return;
    }
    // The period's help is given: the bar counts down to the counter's reset.
    const int64_t start = pages->getContributionStart();
    const int64_t end = pages->getContributionCountdown();
    // The bar takes the part of the period that has passed by the server's clock, so a wrong clock
    // on the device does not shift it; the label gives the time left.
    fill(contributionPanel, {Fill::percent("ProgressBar_8", elapsedPercent(server_timestamp(), start, end)),
                             Fill::text("Label_9", getTimestampDeviationString(end, true))});
}

bool NewAllianceHelpLayer::onClick(engine::Touch* touch) {
    // The buttons answer only after the first list has made the panel visible.
    if (!buttonPanel || !buttonPanel->isVisible()) return false;
    return onClicks(buttonPanel, touch,
                    {{"Button_2", "moreInfoBtn_click",
                      [] { WindowController::getInstance()->showAlertWindow("W10013", "W30019"); }},
                     {"Button_3", "", [this] { helpAll(); }}});
}

void NewAllianceHelpLayer::helpAll() {
    // The button can carry its own mark here, unlike a row's button, because the panel stays in
    // place and is not reused.
    if (isBusy(helpAllButton)) return;
    showBusy(helpAllButton, note::kUiDoAllianceHelpOk);
    logClick("helpAllBtn_click");
    AllianceManager::getInstance()->doAllianceHelp(0, 1);
}
