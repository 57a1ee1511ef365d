/*
 * Runs the screen that forges core equipment from one chosen core and up to six pieces, one of
 * each type. A tap in the grid or list changes the chosen ids and the slots, after which the
 * buttons are priced and the lists rebuilt from the stock. A forge is sent under a busy mark; the
 * queue's update clears the choice and redraws. While a core job runs, its own core and pieces
 * take the place of the choice. Slot numbers start at 1, slotPieceTypes at 0: entry i belongs to
 * slot i + 1.
 */
#include "Classes/View/Building/NewIronSmith/CorePieceForgeLayer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "Classes/Config/ConfigEffects.h"
#include "Classes/Config/DurationText.h"
#include "Classes/Config/Equipment/CoreConfig.h"
#include "Classes/Config/Equipment/EquipmentConfig.h"
#include "Classes/Config/Equipment/PieceConfig.h"
#include "Classes/Config/Item/ItemConfig.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Constants/Guard.h"
#include "Classes/Constants/Names/CityNames.h"
#include "Classes/Constants/Names/EquipmentNames.h"
#include "Classes/Constants/Names/ScreenNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/Numbers.h"
#include "Classes/Constants/Time.h"
#include "Classes/Controller/BuildingController.h"
#include "Classes/Controller/ResourceController.h"
#include "Classes/Controller/WindowController.h"
#include "Classes/Data/Equipment/EquipmentDataManager.h"
#include "Classes/Data/Lord/General.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/User/Village.h"
#include "Classes/Logic/Equipment/EquipmentManager.h"
#include "Classes/Logic/User/UserManager.h"
#include "Classes/View/Building/NewIronSmith/CoreEffectWidget.h"
#include "Classes/View/Building/NewIronSmith/ForgeFilters.h"
#include "Classes/View/Building/NewIronSmith/ForgeLists.h"
#include "Classes/View/Building/NewIronSmith/ForgeQueueActions.h"
#include "Classes/View/Building/NewIronSmith/ForgeStock.h"
#include "Classes/View/Building/NewIronSmith/IronSimithPopupLayer.h"
#include "Classes/View/Dialog/Hero/ForgeOKDialog.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Screens/ScreenRegistry.h"
#include "Classes/View/Toolkit/Fill.h"
#include "Classes/View/Toolkit/ImageDownloaderNode.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/UICamera.h"
#include "Classes/View/UIManager.h"
#include "Classes/View/Widget/Overlays.h"
#include "Engine/Animation/Actions.h"
#include "Engine/Animation/ParticleSystem.h"
#include "Engine/Scene/Layer.h"
#include "Engine/Widgets/Button.h"

namespace {

using game::ui::Fill;

constexpr char kCoreTableBackground[] = "core_table_bg";
constexpr char kCoreTableShade[] = "black_101";
constexpr char kCoreForgeParticles[] = "ui/new/forge_a1.plist";
constexpr char kCoreIconParticles[] = "ui/new/forge_a2.plist";
constexpr int32_t kCoreForgeParticlesTag = 3000;
constexpr int32_t kCoreIconParticlesTag = 3001;
constexpr float kCoreForgeParticlesX = 320;
constexpr float kCoreForgeParticlesY = 100;
constexpr float kCoreBottomPanelY = 150;
constexpr float kCoreEmptyTipY = 550;
// The orders stack the views: the list lies one above the grid, and the effect summary above both.
constexpr int32_t kCoreGridOrder = 400;
constexpr int32_t kCoreListOrder = 401;
constexpr int32_t kCoreSummaryOrder = 500;
/// The effect whose value the quality of a core must stay below.
constexpr int32_t kCoreQualityLimitEffect = 18;
constexpr int32_t kForgeSpeedEffect = 2050;
constexpr int32_t kForgeSecondsEffect = 2051;
constexpr int32_t kForgeCostEffect = 2052;
/// The slot panels of the top panel by the number of slots owned, from 3.
constexpr const char* kCoreSlotPanels[] = {"Panel_a", "Panel_b", "Panel_c", "Panel_c"};
// A panel's index is the slot count less this: three slots use index 0, and five and six, at 2 and
// 3, share Panel_c.
constexpr int32_t kFewestSlots = 3;
/// The images of a piece in its slot.
constexpr const char* kCoreSlotImages[] = {"Image_lv1", "Image_core", "Image_icon", "Image_select", "Image_lock"};

void registerCoreForgeScreens(ScreenRegistry& screens) {
    screens.add<CorePieceForgeLayer>(ScreenId::CorePieceForgeLayer);
}
// Initialising this constant registers the screen; nothing reads its value, hence the attribute.
[[maybe_unused]] const bool kCoreForgeRegistered = ScreenRegistry::family(&registerCoreForgeScreens);

// Callers hand in either a bare key or a text that tr has already filled with a number.
void coreForgeAlert(const std::string& text) {
    WindowController::getInstance()->showAlertWindow("W10000", text, nullptr, {.buttonText = "B100033"});
}

// The client's clock shifted by the user's time difference; a job's end time is compared with this
// and not with the bare clock.
int64_t coreForgeNow() { return client_timestamp() + GameUser::getInstance()->getTimeDiff(); }

/// The running job when it makes core equipment.
std::shared_ptr<EquipmentForgeQueue> runningCoreJob() {
    const auto job = forge::runningJob();
    if (!job) return nullptr;
    // Any other equipment job gives null here, so showRunningForge does not replace the player's
    // choice with it.
    const auto equipment = EquipmentConfig::getEquipmentConfig(job->getEquipmentId());
    return equipment && equipment->getTypeCore() == 1 ? job : nullptr;
}

// Sets the look and the enabled state together, so that a dimmed button is also a disabled one.
void setButtonUsable(engine::Widget* root, const char* name, bool usable) {
    game::ui::fill(root, {Fill::bright(name, usable)});
    if (engine::Widget* button = ui_get_child_widget(root, name)) button->setEnabled(usable);
}

}  // namespace

// Building the screen

bool CorePieceForgeLayer::init() {
    // A missing top, filter or bottom panel fails the screen, because later methods use those
    // three without a check. The empty tip may be missing and is tested wherever it is used.
    if (!engine::Layer::init()) return false;
    setContentSize(visibleSize_);
    // This notice is also the reply that onForgeClicked and the instant forge wait for, so one
    // handler redraws the screen after either.
    observe(this, note::kUiEquipmentForgeQueueUpdated, &CorePieceForgeLayer::onForgeQueueUpdated);
    observe(this, note::kUiForgeImmediateOk, &CorePieceForgeLayer::onForgeImmediateOK);
    addUIMenu("142008");
    game::ui::addPanelFrame(this, background, visibleSize_);
    maskLayer = game::ui::addMask(this, visibleSize_);
    applyUICameraMask(maskLayer);

    addWidget(this, topPanel, kTopLayout, {0, 0});
    if (!topPanel) return false;
    fill(topPanel, {Fill::image("Image_bg", kCoreTableBackground), Fill::image("Image_black2", kCoreTableShade)});
    // Heights count from the bottom of the screen: the top panel hangs under the resource menu,
    // and the filter panel is later hung under the top panel, so this position must be set first.
    topPanel->setPosition({0, visibleSize_.height - getUIResourceMenuHeight() - topPanel->getContentSize().height});
    coreSlot = ui_get_child_widget(topPanel, "Panel_eq1");
    if (VERIFY(coreSlot)) {
        coreSlot->setVisible(false);
        fill(coreSlot, {Fill::hidden("Image_bg5"), Fill::hidden("Image_lv1"), Fill::hidden("Image_select")});
    }
    fill(topPanel, {Fill::hidden("Button_down")});
    // Needs topPanel, since the slot panels are looked up in it.
    updatePieceSlot();
    // Only the brightness tells the tabs apart; neither button is disabled, so both keep taking
    // taps.
    fill(topPanel, {Fill::key("Button_left", "144000"), Fill::key("Button_right", "144001"),
                    Fill::bright("Button_left", true), Fill::bright("Button_right", false)});

    addWidget(this, filterPanel, kFilterLayout, {0, 0});
    if (!filterPanel) return false;
    filterPanel->setPosition({0, topPanel->getPositionY() - filterPanel->getContentSize().height});
    fill(filterPanel, {Fill::shown("Panel_a"), Fill::hidden("Panel_b")});

    addWidget(this, bottomPanel, kBottomLayout, {0, kCoreBottomPanelY});
    if (!bottomPanel) return false;
    fill(bottomPanel,
         {Fill::key("Label_text1", "B100102"), Fill::key("Label_text2", "B100025"), Fill::text("Label_gold", "0"),
          Fill::text("Label_silver", "0"), Fill::key("Button_b", "B100326")});
    // Nothing is chosen yet, so both forge buttons start disabled; updateBottomBtnView opens them
    // once a core and a piece with a price are chosen.
    setButtonUsable(bottomPanel, "Button_g", false);
    setButtonUsable(bottomPanel, "Button_y", false);

    addWidget(this, emptyTip, kEmptyTipLayout, {0, kCoreEmptyTipY});
    if (emptyTip) {
        emptyTip->setPositionX((visibleSize_.width - emptyTip->getContentSize().width) / 2);
        emptyTip->setVisible(false);
    }
    coreTabFilter = -1;
    currentTab = kCoresTab;
    // The timer runs for the whole life of the screen; its handler returns at once while nothing
    // is being forged.
    schedule(&CorePieceForgeLayer::updatePerSecond, 1.0F);
    return true;
}

// The piece slots

engine::Widget* CorePieceForgeLayer::pieceSlot(int32_t number) const {
    // Numbers start at 1, so slot 3 is Panel_a3. Without a slot panel the result is null, which
    // emptySlot and fillSlot accept.
    return slotPanel ? ui_get_child_widget(slotPanel, "Panel_a" + std::to_string(number)) : nullptr;
}

void CorePieceForgeLayer::emptySlot(engine::Widget* slot) {
    if (!slot) return;
    for (const char* image : kCoreSlotImages) fill(slot, {Fill::hidden(image)});
    // A data index of 0 marks an empty slot; a filled one holds its piece's id.
    slot->setDataIndex(0);
}

void CorePieceForgeLayer::fillSlot(engine::Widget* slot, int32_t color, const std::string& icon, int32_t pieceId) {
    if (!slot) return;
    fill(slot, {Fill::shown("Image_core"), Fill::image("Image_lv1", ResourceController::getQualityBackground(color))});
    ImageDownloaderNode::downloadImage(slot, "Image_icon", icon, picture::kIconMaterial0000);
    // onSlotClicked reads this id back to find which piece to take out of the choice.
    slot->setDataIndex(pieceId);
}

void CorePieceForgeLayer::updatePieceSlot() {
    // The forge never has more than six slots, whatever the server says.
    pieceSlotCount = std::clamp(EquipmentDataManager::getInstance()->getPieceSlotNums(), 0, kMostSlots);
    // Each slot becomes free, marked by -1. The chosen pieces are not touched here, so a caller
    // that may have some must clear them first, or they would stay chosen without a slot.
    slotPieceTypes.assign(static_cast<size_t>(pieceSlotCount), -1);
    slotPanel = nullptr;
    for (size_t panel = 0; panel < std::size(kCoreSlotPanels); ++panel) {
        const bool used = pieceSlotCount == kFewestSlots + static_cast<int32_t>(panel);
        engine::Widget* candidate = ui_get_child_widget(topPanel, kCoreSlotPanels[panel]);
        if (!candidate) continue;
        if (used) slotPanel = candidate;
        // Panel_c comes up twice. With five slots it is picked at index 2 and must not be hidden
        // at index 3, which this comparison prevents. With six it is hidden at index 2 and picked
        // at index 3, so it has to be shown again after the loop.
        if (candidate != slotPanel) candidate->setVisible(false);
    }
    // Fewer than three slots has no panel: nothing can be put in, and every choice of a piece is refused.
    if (!slotPanel) return;
    slotPanel->setVisible(true);
    for (int32_t number = 1; number <= pieceSlotCount; ++number) emptySlot(pieceSlot(number));
}

// Changes the picture only; the caller sets selectedCoreId.
void CorePieceForgeLayer::showCore(const std::string& icon) {
    if (!coreSlot) return;
    coreSlot->setVisible(true);
    ImageDownloaderNode::downloadImage(coreSlot, "Image_icon", icon, picture::kIconMaterial0000);
}

// The list

std::vector<CorePieceForgeLayer::Info> CorePieceForgeLayer::getInfos() const {
    std::vector<Info> infos;
    const bool cores = currentTab == kCoresTab;
    const auto stock = game::forge::stockRecords(cores ? game::forge::kCoreStock : game::forge::kPieceStock,
                                                 {.core = coreTabFilter, .piece = pieceTabFilter});
    for (const game::forge::StockRecord& record : stock) {
        Info info{record, 0};
        info.kind = cores ? CorePieceWidget::kCore : CorePieceWidget::kPiece;
        if (cores) {
            // While a job runs the selected ids are those of the job's materials, not picks from
            // the stock, so nothing is marked.
            info.selected = record.id == selectedCoreId && !forging;
        } else {
            // The type goes along with the record because choosing and unchoosing find a piece's
            // slot by type, not by id.
            if (const auto piece = PieceConfig::getPieceConfig(record.id)) info.type = piece->getType();
            info.selected = std::ranges::find(selectedPieceIds, record.id) != selectedPieceIds.end() && !forging;
        }
        infos.push_back(std::move(info));
    }
    return infos;
}

// Each height is floored by itself: 100.6 and 50.7 give 150, not 151.
float CorePieceForgeLayer::headerHeight() const {
    return std::floor(topPanel->getContentSize().height) + std::floor(filterPanel->getContentSize().height);
}

// The bottom panel stands 150 above the screen's edge, so the space under it counts as footer too.
float CorePieceForgeLayer::footerHeight() const {
    return std::floor(bottomPanel->getContentSize().height) + kCoreBottomPanelY;
}

// Redraws all that depends on the stock, the tab, the filters and the running job. With
// holdPosition the scroll position is meant to survive, as after a choice; a new tab, filter or
// view mode passes false.
void CorePieceForgeLayer::updateView(bool holdPosition) {
    const auto village = GameUser::getInstance()->getVillage();
    fill(topPanel, {Fill::text("Label_nmber",
                               num_to_english_brief_text(static_cast<int64_t>(village ? village->getGold() : 0)))});
    // Must come before getInfos: it may set forging and replace the chosen ids, and both decide
    // which records are marked.
    showRunningForge();
    const bool cores = currentTab == kCoresTab;
    game::forge::markFilter(ui_get_child_widget(filterPanel, cores ? "Panel_a" : "Panel_b"),
                            cores ? game::forge::kCoreFilterLast : game::forge::kPieceFilterLast,
                            cores ? coreTabFilter : pieceTabFilter);
    const std::vector<Info> infos = getInfos();
    if (emptyTip) {
        emptyTip->setVisible(infos.empty());
        if (infos.empty()) fill(emptyTip, {Fill::key("Label_up", cores ? "144010" : "144011")});
    }
    const float menu = getUIResourceMenuHeight();
    const float top = menu + headerHeight();
    const float bottom = footerHeight();
    // Used only when a view is first made. Later calls reach an existing view through its borders
    // and items alone.
    const float listHeight = visibleSize_.height - menu - headerHeight() - kCoreBottomPanelY;
    if (listMode) {
        // Each view is made the first time it is shown and afterwards only hidden, so changing the
        // mode does not build it again.
        if (!infoListLayer) infoListLayer = forge::addList<CorePieceInfoListLayer>(this, listHeight, kCoreListOrder);
        if (gridLayer) gridLayer->setVisible(false);
        if (!infoListLayer) return;
        infoListLayer->setVisible(true);
        // Setting up the scroll area again would lose the place, so it is skipped when the
        // position is to be held.
        if (!holdPosition) infoListLayer->initScrollView(static_cast<int32_t>(top), static_cast<int32_t>(bottom));
        infoListLayer->refreshView(infos, forging, holdPosition);
        return;
    }
    if (!gridLayer) {
        gridLayer = forge::addList<Grid>(this, listHeight, kCoreGridOrder);
        if (gridLayer) gridLayer->clickCallback = [this](CorePieceWidget* cell) { onIngredientClicked(cell); };
    }
    if (infoListLayer) infoListLayer->setVisible(false);
    if (!gridLayer) return;
    gridLayer->setVisible(true);
    gridLayer->setCellHeight(getForgeNew10Height());
    gridLayer->setTopBorder(static_cast<int32_t>(top));
    gridLayer->setBottomBorder(static_cast<int32_t>(bottom));
    gridLayer->updateItems(infos, holdPosition);
}

// A smaller refresh than updateView: the gold, the running job and the filter marks stay as they
// are. With bothViews a hidden view is refreshed as well, and neither view holds its scroll
// position.
void CorePieceForgeLayer::redrawLists(bool bothViews) {
    const std::vector<Info> infos = getInfos();
    const auto top = static_cast<int32_t>(getUIResourceMenuHeight() + headerHeight());
    const auto bottom = static_cast<int32_t>(footerHeight());
    if (gridLayer && (bothViews || gridLayer->isVisible())) gridLayer->updateItems(infos, false);
    if (infoListLayer && (bothViews || infoListLayer->isVisible())) {
        infoListLayer->initScrollView(top, bottom);
        infoListLayer->refreshView(infos, forging, false);
    }
}

// Choosing

void CorePieceForgeLayer::onIngredientClicked(CorePieceWidget* cell) {
    // Taps on an empty cell count for nothing, and during a forge the choice is fixed to the job's
    // materials.
    if (!cell || !cell->getInfo() || forging) return;
    // A refused choice has shown its alert and changed nothing, so there is nothing to redraw.
    if (chooseRecord(*cell->getInfo(), false)) afterChoice();
}

void CorePieceForgeLayer::onListItemClicked(engine::Widget* row, Info info) {
    if (!row || forging) return;
    if (chooseRecord(info, true)) afterChoice();
}

// The selected flag was set when the lists were last built. Each change of the choice must
// therefore rebuild them, or the next tap on the same record would go the wrong way.
bool CorePieceForgeLayer::chooseRecord(const Info& record, bool fromList) {
    if (record.kind == CorePieceWidget::kCore) {
        if (!record.selected) return chooseCore(record, fromList);
        // The grid keeps its chosen core until the clear button; the list takes it back.
        if (fromList) {
            selectedCoreId = 0;
            if (coreSlot) coreSlot->setVisible(false);
        }
        return true;
    }
    if (record.selected) {
        unchoosePiece(record);
        return true;
    }
    return choosePiece(record);
}

bool CorePieceForgeLayer::chooseCore(const Info& record, bool /*fromList*/) {
    const auto lord = GameUser::getInstance()->getGeneral();
    const auto core = CoreConfig::getCoreConfig(record.id);
    if (!lord || !core) return false;
    // A lord of the core's own level is enough: level 15 may choose a core of level 15, level 14
    // may not.
    if (lord->getLevel() < core->getLevel()) {
        coreForgeAlert(tr("W20012", core->getLevel()));
        return false;
    }
    // The limit itself is refused: a limit of 4 lets qualities up to 3 through.
    if (core->getColor() >= getConfigEffectValue({kCoreQualityLimitEffect})) {
        coreForgeAlert("W20013");
        return false;
    }
    showCore(record.icon);
    // There is one core slot, so a new core simply takes the place of the former one.
    selectedCoreId = record.id;
    return true;
}

void CorePieceForgeLayer::unchoosePiece(const Info& record) {
    std::erase(selectedPieceIds, record.id);
    // A type holds at most one slot, so the type is enough to find it. Index 2 here is slot number
    // 3.
    const auto slot = std::ranges::find(slotPieceTypes, record.type);
    if (slot == slotPieceTypes.end()) return;
    *slot = -1;
    emptySlot(pieceSlot(static_cast<int32_t>(slot - slotPieceTypes.begin()) + 1));
}

bool CorePieceForgeLayer::choosePiece(const Info& record) {
    // Without a panel for the slots that the server gives there is no slot to show a piece in.
    if (!slotPanel) {
        coreForgeAlert("W20014");
        return false;
    }
    // The type is looked up before a free slot, so that a piece can be exchanged for another of
    // its type even when all slots are taken.
    auto slot = std::ranges::find(slotPieceTypes, record.type);
    if (slot != slotPieceTypes.end()) {
        // Another piece of the type leaves its slot to this one.
        std::erase_if(selectedPieceIds, [&](int32_t id) {
            const auto piece = PieceConfig::getPieceConfig(id);
            return piece && piece->getType() == record.type;
        });
    } else {
        // Six full slots get their own message, as no further slot can be had; with fewer, the
        // message below is the same as for a tap on a slot not yet owned.
        if (pieceSlotCount == kMostSlots && selectedPieceIds.size() == static_cast<size_t>(kMostSlots)) {
            coreForgeAlert("W20015");
            return false;
        }
        // Takes the first gap, not the end: with types 7, -1, 9 a piece of type 4 goes to index 1,
        // which is slot 2.
        slot = std::ranges::find(slotPieceTypes, -1);
        if (slot == slotPieceTypes.end()) {
            coreForgeAlert("W20014");
            return false;
        }
        *slot = record.type;
    }
    // The ids stand in the order of choosing, which need not be the order of the slots; positions
    // are found through slotPieceTypes instead.
    selectedPieceIds.push_back(record.id);
    engine::Widget* panel = pieceSlot(static_cast<int32_t>(slot - slotPieceTypes.begin()) + 1);
    fillSlot(panel, record.color, record.icon, record.id);
    return true;
}

void CorePieceForgeLayer::afterChoice() {
    updateBottomBtnView();
    updateView(true);
    // A hidden summary is left alone, since showEffectWidget fills it anew when it opens.
    if (effectWidget && effectWidget->isVisible()) effectWidget->updateEffects(selectedCoreId, selectedPieceIds);
}

// The effect summary

void CorePieceForgeLayer::showEffectWidget() {
    // The summary is made on the first request and then kept; closing only hides it.
    if (!effectWidget) {
        effectWidget = CoreEffectWidget::create();
        if (!effectWidget) return;
        effectWidget->setLocalZOrder(kCoreSummaryOrder);
        effectWidget->setPosition(
            {0, visibleSize_.height - getUIResourceMenuHeight() - effectWidget->getContentSize().height});
        addChild(effectWidget);
    }
    effectWidget->updateEffects(selectedCoreId, selectedPieceIds);
    effectWidget->setVisible(true);
}

void CorePieceForgeLayer::hideEffectWidget() {
    if (effectWidget) effectWidget->setVisible(false);
}

// Taps

bool CorePieceForgeLayer::onClick(engine::Touch* touch) {
    // The summary lies over the other controls, so it is asked first. It swallows taps on itself,
    // while taps beside it go on to what lies there.
    if (effectWidget && effectWidget->isVisible()) {
        if (effectWidget->isCloseClicked(touch)) {
            hideEffectWidget();
            return true;
        }
        if (ui_is_clicked(effectWidget, touch)) return true;
    }
    if (ui_child_is_clicked(topPanel, "Button_right", touch)) {
        selectTab(kPiecesTab);
        return true;
    }
    if (ui_child_is_clicked(topPanel, "Button_left", touch)) {
        selectTab(kCoresTab);
        return true;
    }
    for (const int32_t tab : {kCoresTab, kPiecesTab}) {
        engine::Widget* options = ui_get_child_widget(filterPanel, tab == kCoresTab ? "Panel_a" : "Panel_b");
        if (!options || !ui_is_clicked(options, touch)) continue;
        const int32_t last = tab == kCoresTab ? game::forge::kCoreFilterLast : game::forge::kPieceFilterLast;
        game::forge::markFilter(options, last, game::forge::kNoFilter - 1);
        // A tap between the options finds no filter; it is used up all the same and the list is
        // not rebuilt.
        if (const auto filter = game::forge::filterAt(options, last, touch)) selectFilter(tab, *filter);
        return true;
    }
    // Only a chosen core opens the summary. There is no check of forging, so the core of a running
    // job can be looked at too.
    if (coreSlot && ui_is_clicked(coreSlot, touch) && selectedCoreId >= 1) {
        showEffectWidget();
        return true;
    }
    if (slotPanel && !forging && ui_is_clicked(slotPanel, touch)) {
        // One slot beyond those owned is tested, so that a tap on it can be answered: with four
        // slots owned, 1 to 5 are tried, and slot 5 arrives as index 4, equal to the count. With
        // six there is none beyond.
        const int32_t tested = pieceSlotCount < kMostSlots ? pieceSlotCount + 1 : kMostSlots;
        for (int32_t number = 1; number <= tested; ++number) {
            engine::Widget* slot = pieceSlot(number);
            if (!slot || !ui_is_clicked(slot, touch)) continue;
            onSlotClicked(number - 1);
            return true;
        }
    }
    if (onClicks(topPanel, touch,
                 {{"Button_down", "clear_click",
                   [this] {
                       // The button is hidden while forging; this check also keeps a late tap from
                       // clearing the job's materials off the screen.
                       if (!forging) onClearClicked();
                   }},
                  {"Button_ask", "ask_click", [this] { onHelpClicked(); }}}))
        return true;
    // A second forge while the first waits for its reply is no tap.
    if (ui_child_button_is_clicked(bottomPanel, "Button_g", touch)) {
        // If the queue cannot be used the tap ends here and nothing is sent. The instant forge
        // below does not ask this.
        if (!BuildingController::getInstance()->checkIfCanUseForgeQueue()) return true;
        if (isBusy(this)) return false;
        logClick("forge_click");
        onForgeClicked();
        return true;
    }
    if (ui_child_button_is_clicked(bottomPanel, "Button_y", touch)) {
        if (isBusy(this)) return false;
        logClick("instant_forge_click");
        onInstantForgeClicked();
        return true;
    }
    return onClicks(topPanel, touch,
                    {{"Button_tright", "speedup_click", [this] { onSpeedUpClicked(); }},
                     {"Button_tleft", "cancel_click", [this] { onCancelClicked(); }}}) ||
           onClicks(bottomPanel, touch, {{"Button_b", "list_click", [this] { onListModeClicked(); }}});
}

void CorePieceForgeLayer::selectTab(int32_t tab) {
    // Each tab has a filter of its own, so coming back to a tab finds its last filter still set.
    currentTab = tab;
    const bool pieces = tab == kPiecesTab;
    fill(topPanel, {Fill::bright("Button_right", pieces), Fill::bright("Button_left", !pieces)});
    fill(filterPanel, {Fill::shown("Panel_a", !pieces), Fill::shown("Panel_b", pieces)});
    updateView(false);
}

void CorePieceForgeLayer::selectFilter(int32_t tab, int32_t filter) {
    (tab == kCoresTab ? coreTabFilter : pieceTabFilter) = filter;
    updateView(false);
}

void CorePieceForgeLayer::onSlotClicked(int32_t index) {
    // The index equal to the count is the next slot, not yet owned. Returning here also keeps the
    // write to slotPieceTypes below within its size.
    if (index == pieceSlotCount && pieceSlotCount < kMostSlots) {
        coreForgeAlert("W20014");
        return;
    }
    engine::Widget* slot = pieceSlot(index + 1);
    if (!slot) return;
    const auto held = std::ranges::find(selectedPieceIds, static_cast<int32_t>(slot->getDataIndex()));
    // An empty slot holds 0 and takes nothing out of the choice; the rest then only empties it
    // once more.
    if (slot->getDataIndex() != 0 && held != selectedPieceIds.end()) selectedPieceIds.erase(held);
    emptySlot(slot);
    slotPieceTypes[static_cast<size_t>(index)] = -1;
    redrawLists(false);
    updateBottomBtnView();
}

void CorePieceForgeLayer::onClearClicked() {
    // The slot pictures, their types and the ids describe the same choice and must be cleared
    // together, or a later piece would find its type still holding a slot.
    for (int32_t number = 1; number <= pieceSlotCount; ++number) emptySlot(pieceSlot(number));
    slotPieceTypes.assign(static_cast<size_t>(pieceSlotCount), -1);
    selectedPieceIds.clear();
    selectedCoreId = 0;
    if (coreSlot) coreSlot->setVisible(false);
    // Both views are redrawn because the hidden one may still carry marks of the cleared choice.
    redrawLists(true);
    updateBottomBtnView();
}

void CorePieceForgeLayer::onHelpClicked() {
    IronSimithPopupLayer::showRecipeInfo(
        "144004", tr("144005") + "\n" + tr("144006") + "\n" + tr("144007") + "\n" + tr("144008"), true);
}

void CorePieceForgeLayer::onListModeClicked() {
    listMode = !listMode;
    updateView(false);
    updateBottomBtnView();
}

// The forge

double CorePieceForgeLayer::getRealTime(int32_t seconds) {
    // The flat seconds come off before the speed bonus: with 3600 seconds and a flat cut of 600
    // the bonus works on 3000.
    return getConfigSpeedupPercentEffect(static_cast<double>(seconds) - getConfigEffectValue({kForgeSecondsEffect}),
                                         {kForgeSpeedEffect});
}

// Sums the choice before any discount. The silver of the core and of the pieces is kept apart
// because the buttons need some of each; the time is one total. Ids without a configuration add
// nothing.
CorePieceForgeLayer::Costs CorePieceForgeLayer::chosenCosts() const {
    Costs costs;
    if (const auto core = selectedCoreId >= 1 ? CoreConfig::getCoreConfig(selectedCoreId) : nullptr) {
        costs.coreSilver = core->getSilver();
        costs.seconds += core->getTime();
    }
    for (const int32_t id : selectedPieceIds) {
        const auto piece = PieceConfig::getPieceConfig(id);
        if (!piece) continue;
        costs.pieceSilver += piece->getSilver();
        costs.seconds += piece->getTime();
    }
    return costs;
}

/// The gold and the gems of a forge of what is chosen, each with the player's discount.
namespace {
struct CoreForgePrice {
    int64_t gold = 0;
    double gems = 0;
};
CoreForgePrice coreForgePrice(int32_t silver, int32_t seconds) {
    CoreForgePrice price;
    // The discounted gold is rounded up, so 100.2 costs 101.
    price.gold = static_cast<int64_t>(std::ceil(getConfigNegativePercentEffect(silver, {kForgeCostEffect})));
    // The gems are worked out from the gold after its discount and the time after its bonuses, and
    // for the whole amount, not just for what the player lacks.
    price.gems =
        ItemConfig::diamondsForGoldAndTime(static_cast<double>(price.gold), CorePieceForgeLayer::getRealTime(seconds));
    return price;
}
}  // namespace

void CorePieceForgeLayer::updateBottomBtnView() {
    fill(bottomPanel, {Fill::key("Button_b", listMode ? "B100327" : "B100326")});
    // During a job the price labels keep their last text; only the buttons are closed and the
    // clear button hidden.
    if (forging) {
        setButtonUsable(bottomPanel, "Button_g", false);
        setButtonUsable(bottomPanel, "Button_y", false);
        fill(topPanel, {Fill::hidden("Button_down")});
        return;
    }
    const Costs costs = chosenCosts();
    const CoreForgePrice price = coreForgePrice(costs.coreSilver + costs.pieceSilver, costs.seconds);
    // Both parts must have a price of at least 1: a core of 300 with no piece is not ready, nor
    // are pieces of 300 without a core.
    const bool ready = costs.coreSilver >= 1 && costs.pieceSilver >= 1;
    setButtonUsable(bottomPanel, "Button_g", ready);
    setButtonUsable(bottomPanel, "Button_y", ready);
    // The cast drops the fraction, so 12.9 gems show as 12.
    fill(bottomPanel, {Fill::text("Label_silver", num_to_english_brief_text(price.gold)),
                       Fill::text("Label_gold", num_to_english_brief_text(static_cast<int64_t>(price.gems)))});
    // Either a core or a piece is enough to offer the clear button.
    fill(topPanel, {Fill::shown("Button_down", selectedCoreId != 0 || !selectedPieceIds.empty())});
}

void CorePieceForgeLayer::onForgeClicked() {
    // Without a forge queue the server has nothing to forge in: nothing is sent.
    if (!EquipmentDataManager::getInstance()->getEquipmentForgeQueue()) return;
    // The busy mark is set before the request goes out, so a second tap is turned away while the
    // reply is awaited.
    showBusy(this, {.reply = note::kUiEquipmentForgeQueueUpdated, .error = note::kUiEquipmentForgeError}, maskLayer);
    EquipmentManager::getInstance()->doCoreForgeEquipment(selectedCoreId, selectedPieceIds);
}

void CorePieceForgeLayer::onInstantForgeClicked() {
    const Costs costs = chosenCosts();
    // The confirmation prices the gold before the forge's discount, so it may ask more than the button shows.
    const double price = std::trunc(ItemConfig::diamondsForGoldAndTime(
        static_cast<double>(costs.coreSilver + costs.pieceSilver), getRealTime(costs.seconds)));
    // The gems are checked before the dialog, so the confirmation appears only to a player who has
    // enough.
    if (!hasEnoughCoins(price)) return;
    UIManager::getInstance()->showConfirm(
        getInstantQueueContent(price, UserManager::kForgeQueue), price,
        engine::call([self = engine::Weak<CorePieceForgeLayer>(this)] {
            // Asked again at the moment of confirming, since a request may have started or the
            // queue may have gone while the dialog was open.
            if (!self || self->isBusy(self) || !EquipmentDataManager::getInstance()->getEquipmentForgeQueue()) return;
            self->showBusy(self,
                           {.reply = note::kUiEquipmentForgeQueueUpdated,
                            .okRelay = note::kUiForgeImmediateOk,
                            .error = note::kUiEquipmentForgeImmediateError},
                           self->maskLayer);
            EquipmentManager::getInstance()->doImmediateCoreForgeEquipment(self->selectedCoreId,
                                                                           self->selectedPieceIds);
        }),
        nullptr);
}

void CorePieceForgeLayer::onSpeedUpClicked() { forge::showJobBoosts(forge::runningJob()); }

void CorePieceForgeLayer::onCancelClicked() {
    // The job is cancelled and the screen closed only after the player confirms. The callback
    // captures nothing, so closeSelf has to stay static.
    forge::confirmJobCancel([](const EquipmentForgeQueue& job) {
        EquipmentManager::getInstance()->doCancelEquipmentForge(job.getId());
        closeSelf();
    });
}

// Closes the two recipe screens along with this one, so that a cancel does not lead back to them.
void CorePieceForgeLayer::closeSelf() {
    MainScene* scene = UIManager::getInstance()->getMainScene();
    if (!scene) return;
    scene->closeCorePieceForgeLayer();
    scene->closeRecipeLayer();
    scene->closeRecipeCategoryLayer();
}

void CorePieceForgeLayer::onForgeQueueUpdated(engine::Payload /*payload*/) {
    // The choice goes before updatePieceSlot frees the slots, so no piece stays chosen without
    // one; updateView then fills in the running job, if there is one.
    selectedPieceIds.clear();
    selectedCoreId = 0;
    if (coreSlot) coreSlot->setVisible(false);
    updatePieceSlot();
    updateView(false);
}

void CorePieceForgeLayer::onForgeImmediateOK(engine::Payload /*payload*/) {
    // The key of the forged equipment is read from the data manager, not from the notice; without
    // a positive key no window opens.
    const int32_t forged = EquipmentDataManager::getInstance()->equipmentKey;
    if (forged > 0) ForgeOKDialog::showWindow(forged);
}

// A running core forge

void CorePieceForgeLayer::showRunningForge() {
    if (const auto job = runningCoreJob()) {
        // This runs on each updateView, so the ids are emptied first; otherwise the job's pieces
        // would be added again every time.
        selectedPieceIds.clear();
        selectedCoreId = 0;
        forging = true;
        const ValueMap& materials = job->getMaterials();
        if (!materials.empty()) {
            // The materials hold the core under core_id and the pieces as a list of ids under
            // pieces. A value there that is no list is passed over, and the core is still shown.
            selectedCoreId = try_get_int_value(materials, "core_id");
            if (const auto core = CoreConfig::getCoreConfig(selectedCoreId)) showCore(core->getIcon());
            int32_t next = 1;
            const auto pieces = materials.find("pieces");
            if (pieces != materials.end() && pieces->second.isVector()) {
                for (const Value& value : pieces->second.asValueVector()) {
                    const int32_t id = value.asInt();
                    selectedPieceIds.push_back(id);
                    const auto piece = PieceConfig::getPieceConfig(id);
                    if (!piece) continue;
                    // The number moves on only for pieces with a configuration, so an unknown one
                    // leaves no gap between the slots.
                    engine::Widget* slot = pieceSlot(next++);
                    if (!slot) continue;
                    // Only the pictures are set here. The data index and slotPieceTypes stay
                    // unset, and taps on slots are ignored while forging.
                    fill(slot, {Fill::image("Image_lv1", ResourceController::getQualityBackground(piece->getColor()))});
                    ImageDownloaderNode::downloadImage(slot, "Image_icon", piece->getIcon(),
                                                       picture::kIconMaterial0000);
                }
            }
        }
    }
    // The steps from here run without a job too: the first two return unless forging is set, and
    // the buttons are always brought up to date.
    updateQueueProgress();
    playCraftingEffect();
    updateBottomBtnView();
}

void CorePieceForgeLayer::updatePerSecond(float /*seconds*/) { updateQueueProgress(); }

void CorePieceForgeLayer::updateQueueProgress() {
    if (!forging) return;
    const auto job = EquipmentDataManager::getInstance()->getEquipmentForgeQueue();
    if (!job) return;
    // Until the end time this only moves the countdown and the bar; the finish window is looked at
    // from the first call after it.
    if (coreForgeNow() < job->getEndTime()) {
        engine::Widget* time = ui_get_child_widget(topPanel, "Panel_time");
        if (!VERIFY(time)) return;
        time->setVisible(true);
        fill(time, {Fill::key("Label_ttext", getTimestampDeviationString(job->getEndTime(), true)),
                    Fill::percent("ProgressBar_time", job->getCompletePercent())});
        return;
    }
    // Once, as soon as the forged piece is at hand.
    const int32_t forged = EquipmentDataManager::getInstance()->equipmentKey;
    // The key alone is not enough: the equipment's data must be there as well, and until then the
    // timer asks again each second. finishShown keeps the window from opening on every later tick.
    if (finishShown || forged < 1 || !EquipmentDataManager::getInstance()->getEquipmentData(forged)) return;
    finishShown = true;
    ForgeOKDialog::showWindow(forged);
}

void CorePieceForgeLayer::playCraftingEffect() {
    if (!forging) return;
    if (engine::ParticleSystem* fire =
            game::ui::restartParticles(topPanel, kCoreForgeParticlesTag, kCoreForgeParticles)) {
        // Anchored at the middle of its lower edge, so the position names the foot of the fire.
        fire->setAnchorPoint({0.5F, 0});
        fire->setPosition({kCoreForgeParticlesX, kCoreForgeParticlesY});
    }
    engine::Widget* icon = coreSlot ? ui_get_child_widget(coreSlot, "Image_icon") : nullptr;
    // Without the icon there is no place for the sparks; the fire has already started and goes on
    // alone.
    if (!icon) return;
    if (engine::ParticleSystem* sparks =
            game::ui::restartParticles(coreSlot, kCoreIconParticlesTag, kCoreIconParticles)) {
        // The sparks copy the icon's anchor and position, so they follow the layout instead of
        // fixed numbers like the fire's.
        sparks->setAnchorPoint(icon->getAnchorPoint());
        sparks->setPosition(icon->getPosition());
    }
}
