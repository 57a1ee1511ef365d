/*
 * Runs the combine screen, where four lists of owned items share one command panel and four of a
 * kind become one of the next colour. Opening it requests the equipment data, and the reply
 * creates the lists and fills the one for the panel's mode. A chosen cell goes to the panel, its
 * combine button opens a window with the batch plan, and a tap there sends the request. The
 * combining flag then holds the screen until the effect has played or the request has failed, so
 * every path that sets it must also lead to its release.
 */
#include "Classes/View/Building/NewIronSmith/CombineLayer.h"

#include <algorithm>
#include <string>
#include <utility>

#include "Classes/Config/Equipment/CoreConfig.h"
#include "Classes/Config/Equipment/GemConfig.h"
#include "Classes/Config/Equipment/MaterialDesc.h"
#include "Classes/Config/Equipment/PieceConfig.h"
#include "Classes/Config/FunctionDesc.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Constants/Guard.h"
#include "Classes/Constants/Names/EquipmentNames.h"
#include "Classes/Constants/Names/ForgeGemNames.h"
#include "Classes/Constants/Names/ScreenNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Controller/ResourceController.h"
#include "Classes/Data/Effect/EffectDataManager.h"
#include "Classes/Data/Equipment/EquipmentDataManager.h"
#include "Classes/Logic/Equipment/EquipmentManager.h"
#include "Classes/View/Building/NewIronSmith/ForgeStock.h"
#include "Classes/View/Building/NewIronSmith/IronSimithPopupLayer.h"
#include "Classes/View/Item/Purchase/ItemPurchaseLayer.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Screens/ScreenRegistry.h"
#include "Classes/View/Toolkit/ImageDownloaderNode.h"
#include "Classes/View/Toolkit/ListLayers.h"
#include "Classes/View/Toolkit/Text.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/UICamera.h"
#include "Classes/View/UIManager.h"
#include "Classes/View/Widget/Overlays.h"
#include "Engine/Animation/Actions.h"
#include "Engine/Scene/Layer.h"
#include "Engine/Widgets/Text.h"

namespace {

constexpr int32_t kCombinePanelOrder = 500;
// Taken off the height of the lists, in addition to the resource menu and the command panel.
constexpr float kCombineListsBottom = 150;
constexpr float kCombineMaterialTop = 400;
constexpr float kCombineTipOffset = 100;
constexpr float kCombineWindowX = 0.5F;
constexpr float kCombineWindowY = 0.6F;
constexpr float kCombineWindowBase = 195;
constexpr float kCombineWindowGap = 10;
constexpr float kCombineRowStep = 80;
constexpr float kCombineRowDrop = 50;
constexpr float kCombineTipWidth = 540;
constexpr float kCombineEffectDelay = 2;
constexpr float kCombineClearDelay = 1;
/// The effect that lets the player choose how far up a batch combine goes.
constexpr int32_t kCombineChooseLevelEffect = 28;
// The test against this is a strict greater-than, so the batch offer starts at 8 owned, which is
// enough for two combines at kCombineStackCost each.
constexpr int32_t kCombineMoreThan = 7;
// How many of one colour go into one of the next; the batch plan divides by it and drops the
// remainder.
constexpr int32_t kCombineStackCost = 4;
// Top colour of materials, cores and pieces. Gems don't use it: each gem row brings its own
// getMaxLevel.
constexpr int32_t kCombineHighestColor = 5;
/// How each list's order, priority and the purchase kind of its mode go, by mode.
constexpr int32_t kCombineListOrders[] = {400, 401, 402, 403};
// Indexed by Mode like the arrays around it, so the entries must stay in the order material, gem,
// core, piece.
constexpr int32_t kCombinePurchaseKinds[] = {2, 3, 11, 12};
constexpr const char* kCombineEmptyTips[] = {"141908", "141907", "144010", "144011"};
/// What a combine that got no reply or was refused posts, to give the screen back.
constexpr char kCombineEnded[] = "ui_combine_request_ended";

void registerCombineScreens(ScreenRegistry& screens) {
    screens.add<CombineLayer>(ScreenId::CombineLayer, &CombineLayer::updateCombine);
}
// The constant exists for its initialiser, which hands registerCombineScreens to the registry
// during static initialisation. Nothing reads the value, hence maybe_unused.
[[maybe_unused]] const bool kCombineRegistered = ScreenRegistry::family(&registerCombineScreens);

/// The stock kind that a mode lists.
int32_t stockKindOf(CombineCommandWidget::Mode mode) {
    switch (mode) {
        case CombineCommandWidget::Material: return game::forge::kMaterialStock;
        case CombineCommandWidget::Gem: return game::forge::kGemStock;
        case CombineCommandWidget::Core: return game::forge::kCoreStock;
        case CombineCommandWidget::Piece: return game::forge::kPieceStock;
    }
    // Reached only with a value outside the enum; the switch has no default, so a compiler can
    // still warn when a new mode is added without a case.
    return game::forge::kMaterialStock;
}

/// What a combine of each mode waits for and what it announces once the reply has come.
struct CombineReply {
    // The notice that showBusy waits for as the reply to the request.
    const char* composed;
    // The notice relayed after a good reply; init observes these four, and they lead to
    // onComposed.
    const char* announced;
    // Key in the reply under which the id of the made item stands; without it onComposed reports
    // id 0 and count 0.
    const char* resultKey;
    // Posted by onComposed after the effect delay, with the id and the count.
    const char* animation;
    // Key under which the id is put into that animation notice.
    const char* idKey;
};
const CombineReply& combineReplyOf(CombineCommandWidget::Mode mode) {
    static const CombineReply kReplies[] = {
        {note::kUiEquipmentMaterialComposedOk, note::kUiMaterialComposeOk, "compose_material",
         note::kUiMaterialComposeAnimationOk, "material_id"},
        {note::kUiEquipmentGemComposedOk, note::kUiGemComposeOk, "compose_gem", note::kUiGemComposeAnimationOk,
         "gem_id"},
        {note::kUiEquipmentCoreComposedOk, note::kUiCoreComposeOk, "compose_core", note::kUiCoreComposeAnimationOk,
         "core_id"},
        {note::kUiEquipmentPieceComposedOk, note::kUiPieceComposeOk, "compose_piece", note::kUiPieceComposeAnimationOk,
         "piece_id"},
    };
    // The mode is used as an index without a check, so the rows above must follow the enum values
    // 0 to 3.
    return kReplies[static_cast<size_t>(mode)];
}

/// The rows of a configuration table as (id, type, colour), for the batch plan.
struct CombineChainRow {
    int32_t id;
    int32_t type;
    int32_t color;
};
template <class Rows>
std::vector<CombineChainRow> chainRowsOf(const Rows& rows) {
    std::vector<CombineChainRow> all;
    // The four tables have different row types; copying the three shared values into one plain
    // struct lets the batch plan be written once for all modes.
    for (const auto& [id, row] : rows) all.push_back({row->getId(), row->getType(), row->getColor()});
    return all;
}

/// The configuration's colour, icon and name of an item of the mode; colour -1 without a row.
struct CombineItemLook {
    int32_t color = -1;
    std::string icon;
    std::string name;
};
template <class Row>
CombineItemLook lookOf(const Row& row) {
    // A null row gives the default look with colour -1 and empty strings, so callers can use the
    // result without testing the row.
    return row ? CombineItemLook{row->getColor(), row->getIcon(), row->getName()} : CombineItemLook{};
}
CombineItemLook combineLook(CombineCommandWidget::Mode mode, int32_t id) {
    switch (mode) {
        case CombineCommandWidget::Material: return lookOf(MaterialDesc::getMaterialDesc(id));
        case CombineCommandWidget::Gem: return lookOf(GemConfig::getGemConfig(id));
        case CombineCommandWidget::Core: return lookOf(CoreConfig::getCoreConfig(id));
        case CombineCommandWidget::Piece: return lookOf(PieceConfig::getPieceConfig(id));
    }
    return {};
}

}  // namespace

// Sets up what exists for the whole life of the screen: observers, frame, command panel and mask.
// The lists are left to the first data update and the combine window to the first tap on combine,
// so other methods must expect those to be null.
bool CombineLayer::init() {
    if (!engine::Layer::init()) return false;
    setContentSize(visibleSize_);
    observe(this, note::kUiEquipmentDataUpdated, &CombineLayer::onEquipmentDataUpdated);
    observe(this, note::kUiMaterialComposeOk, &CombineLayer::onMaterialComposed);
    observe(this, note::kUiGemComposeOk, &CombineLayer::onGemComposed);
    observe(this, note::kUiCoreComposeOk, &CombineLayer::onCoreComposed);
    observe(this, note::kUiPieceComposeOk, &CombineLayer::onPieceComposed);
    // Refusal and timeout of a combine both arrive as this one notice, so a single handler gives
    // the screen back.
    observe(this, kCombineEnded, &CombineLayer::onCombineFailed);
    addUIMenu("141901");
    game::ui::addPanelFrame(this, background, visibleSize_);
    commandWidget = CombineCommandWidget::create();
    if (!commandWidget) return false;
    commandWidget->setLocalZOrder(kCombinePanelOrder);
    // Puts the panel directly under the resource menu. With a height of 1136, a menu of 80 and a
    // panel of 500, its y is 1136 - 80 - 500 = 556.
    commandWidget->setPosition(
        {0, visibleSize_.height - getUIResourceMenuHeight() - commandWidget->getContentSize().height});
    commandWidget->getCallback = [this] { onGetClicked(); };
    commandWidget->combineCallback = [this] { onCombineClicked(); };
    commandWidget->helpCallback = [this] { onHelpClicked(); };
    commandWidget->tabCallback = [this] { onTabClicked(); };
    addChild(commandWidget);
    tutorialAnchors_["tab_materials_compose"] = commandWidget;
    // Created after the panel has been added; from here on the mask is used without a null check
    // when the window opens or closes and when a combine ends.
    mask = game::ui::addMask(this, visibleSize_);
    applyUICameraMask(mask);
    return true;
}

// The cast is there so that the query can stay const while isBusy gets a non-const pointer to the
// layer.
bool CombineLayer::isLoading() const { return isBusy(const_cast<CombineLayer*>(this)); }

// Asks for fresh equipment data, unless a request is already being waited for. The reply comes
// back through onEquipmentDataUpdated, which does the actual filling.
void CombineLayer::updateCombine() {
    if (isLoading()) return;
    // The wait is set up before the request goes out, so the reply can't arrive ahead of it.
    showBusy(this, {.reply = note::kUiEquipmentDataUpdated}, mask);
    EquipmentManager::getInstance()->doGetEquipmentData();
}

// Returns null for a mode whose list hasn't been created yet, which is the case until the first
// data update; callers test for it.
CombineLayer::IngredientList* CombineLayer::getList(Mode mode) const {
    switch (mode) {
        case CombineCommandWidget::Material: return materialList;
        case CombineCommandWidget::Gem: return gemList;
        case CombineCommandWidget::Core: return coreList;
        case CombineCommandWidget::Piece: return pieceList;
    }
    return nullptr;
}

// Takes the member pointer by reference and fills it once. A later call finds it set and returns,
// so data updates don't stack up further lists or replace the click callback.
void CombineLayer::addList(IngredientList*& list, int32_t order) {
    if (list) return;
    list = IngredientList::create();
    if (!list) return;
    list->setAnchorPoint({0, 0});
    list->setPosition({0, 0});
    list->setContentSize({visibleSize_.width, visibleSize_.height - getUIResourceMenuHeight() -
                                                  commandWidget->getContentSize().height - kCombineListsBottom});
    game::ui::hangInChain(this, list, order);
    list->clickCallback = [this](IngredientWidget* cell) { onIngredientClicked(cell); };
}

// Runs on every data update, not only the first: creation is skipped for lists that exist, while
// cell height and top border are set again before the visible list is refilled.
void CombineLayer::onEquipmentDataUpdated(engine::Payload /*payload*/) {
    addList(materialList, kCombineListOrders[CombineCommandWidget::Material]);
    addList(gemList, kCombineListOrders[CombineCommandWidget::Gem]);
    addList(coreList, kCombineListOrders[CombineCommandWidget::Core]);
    addList(pieceList, kCombineListOrders[CombineCommandWidget::Piece]);
    const float menu = getUIResourceMenuHeight();
    const float underPanel = menu + commandWidget->getContentSize().height;
    // Whether the configuration has a gem_4th row decides where the gem list starts: directly
    // under the whole panel if it does, otherwise at the same fixed distance below the menu as the
    // material list.
    const bool fourthSocket = FunctionDesc::getFunctionDesc("gem_4th") != nullptr;
    const std::pair<IngredientList*, float> tops[] = {{materialList, menu + kCombineMaterialTop},
                                                      {gemList, fourthSocket ? underPanel : menu + kCombineMaterialTop},
                                                      {coreList, underPanel},
                                                      {pieceList, underPanel}};
    for (const auto& [list, top] : tops) {
        if (!list) continue;
        list->setCellHeight(getForgeNew10Height());
        list->setTopBorder(static_cast<int32_t>(top));
    }
    fixCombineFinishedTableviewsScrollOffset();
    updateItems(true);
}

// Passes all three filters whatever the mode is; the stock kind says which items are wanted.
// Materials have no filter of their own here.
std::vector<IngredientWidget::Info> CombineLayer::getInfos(Mode mode) const {
    return game::forge::stockInfos<IngredientWidget::Info>(stockKindOf(mode),
                                                           {.gem = commandWidget->getGemFilter(),
                                                            .core = commandWidget->getCoreFilter(),
                                                            .piece = commandWidget->getPieceFilter()});
}

// Refills only the list of the current mode and hides the other three, so a hidden list may hold
// old entries until its tab is opened and this runs again. Callers pass true for a refresh in
// place and false after a tab change.
void CombineLayer::updateItems(bool holdPosition) {
    const Mode mode = commandWidget->getMode();
    for (IngredientList* list : {materialList, gemList, coreList, pieceList}) {
        if (list) list->setVisible(false);
    }
    IngredientList* list = getList(mode);
    if (!list) return;
    list->setVisible(true);
    const std::vector<IngredientWidget::Info> infos = getInfos(mode);
    list->updateItems(infos, holdPosition);
    // The tip belongs to the list and stays from one refill to the next, so it has to be cleared
    // once there are items again.
    if (infos.empty()) {
        list->setTip(kCombineEmptyTips[mode], kCombineTipOffset);
    } else {
        list->clearTip();
    }
}

// Moves the list's top border to the present lower edge of the panel and refills in place. The
// refill goes to the list of the current mode, whichever list was passed in.
void CombineLayer::updateTableViewLayer(IngredientList* list) {
    if (!list) return;
    list->setTopBorder(static_cast<int32_t>(getUIResourceMenuHeight() + commandWidget->getContentSize().height));
    updateItems(true);
}

// The remembered scroll position belongs to the list that was on show, so it is dropped before the
// new tab's list is filled from its start.
void CombineLayer::onTabClicked() {
    if (combining || isLoading()) return;
    resetTableViewOffset();
    updateItems(false);
}

// The tests of an item

bool CombineLayer::canCombineMaterial(int32_t id) const {
    // A missing row counts as not combinable. With a top colour of 5, colours up to 4 pass here
    // and 5 is left to isMaterialTopColor.
    const auto row = MaterialDesc::getMaterialDesc(id);
    return row && row->getColor() < kCombineHighestColor;
}
bool CombineLayer::canCombineGem(int32_t id) const {
    // The limit is read from the gem's own row, so two gems of the same colour can differ: with a
    // max level of 7, colour 6 can still be combined and 7 can't.
    const auto row = GemConfig::getGemConfig(id);
    return row && row->getColor() < row->getMaxLevel();
}
bool CombineLayer::canCombineCore(int32_t id) const {
    const auto row = CoreConfig::getCoreConfig(id);
    return row && row->getColor() < kCombineHighestColor;
}
bool CombineLayer::canCombinePiece(int32_t id) const {
    const auto row = PieceConfig::getPieceConfig(id);
    return row && row->getColor() < kCombineHighestColor;
}
bool CombineLayer::isMaterialTopColor(int32_t id) const {
    const auto row = MaterialDesc::getMaterialDesc(id);
    return row && row->getColor() == kCombineHighestColor;
}
bool CombineLayer::isGemTopColor(int32_t id) const {
    const auto row = GemConfig::getGemConfig(id);
    return row && row->getColor() == row->getMaxLevel();
}
bool CombineLayer::isCoreTopColor(int32_t id) const {
    const auto row = CoreConfig::getCoreConfig(id);
    return row && row->getColor() == kCombineHighestColor;
}
bool CombineLayer::isPieceTopColor(int32_t id) const {
    const auto row = PieceConfig::getPieceConfig(id);
    return row && row->getColor() == kCombineHighestColor;
}

// Reads the counts that getBatchCombineInfo stored, so that method has to run first for the
// current selection. An item that isn't in the map counts as too few.
bool CombineLayer::canCombineMore() const {
    const auto found = owned.find(commandWidget->getSelectedId());
    return found != owned.end() && found->second > kCombineMoreThan;
}

// Hands a tapped item to the panel. Items below the top colour and items at it are both accepted,
// so a finished item can be looked at although it can't be combined; an id without a configuration
// row is ignored.
void CombineLayer::onIngredientClicked(IngredientWidget* cell) {
    if (!cell || !cell->getInfo() || combining) return;
    resetTableViewOffset();
    const int32_t id = cell->getInfo()->id;
    bool chosen = false;
    switch (commandWidget->getMode()) {
        case CombineCommandWidget::Material: chosen = canCombineMaterial(id) || isMaterialTopColor(id); break;
        case CombineCommandWidget::Gem: chosen = canCombineGem(id) || isGemTopColor(id); break;
        case CombineCommandWidget::Core: chosen = canCombineCore(id) || isCoreTopColor(id); break;
        case CombineCommandWidget::Piece: chosen = canCombinePiece(id) || isPieceTopColor(id); break;
    }
    IngredientList* list = getList(commandWidget->getMode());
    if (!chosen || !list) return;
    // Clears the mark on every entry before the tapped cell gets its own, which keeps a single
    // item selected.
    for (IngredientWidget::Info* info : list->getInfos()) info->selected = false;
    list->reloadAfterClick = true;
    cell->setSelected(true);
    commandWidget->updateCommand(id);
}

// The buttons

void CombineLayer::onGetClicked() {
    // The shop would cover a running combine, so the tap is dropped until it has ended.
    if (combining) return;
    MainScene* scene = UIManager::getInstance()->getMainScene();
    auto* purchase = scene ? scene->getItemPurchaseLayer<ItemPurchaseLayer>() : nullptr;
    if (!purchase) return;
    purchase->updatePurchaseItems(kCombinePurchaseKinds[commandWidget->getMode()], -1, -1, -1);
    scene->showItemPurchaseLayer();
}

void CombineLayer::onHelpClicked() {
    if (combining) return;
    IronSimithPopupLayer::showInfo("141901", tr("142304") + "\n\n" + tr("142305"));
}

// Opens the window and sends nothing yet. The level goes back to 0 here because a batch row may
// have left its colour in it, and the single combine in the window's head sends the value as it
// is.
void CombineLayer::onCombineClicked() {
    if (combining) return;
    composeLevel = 0;
    showCombineWindow();
}

// The combine window

void CombineLayer::showCombineWindow() {
    // The effect data may be null; the player then gets the plain or the batch window, depending
    // on the owned count.
    const auto choose = EffectDataManager::getInstance()->getEffectData(kCombineChooseLevelEffect);
    if (!combineWindow) {
        addWidget(this, combineWindow, kWindowLayout, {0, 0});
        if (!combineWindow) return;
        combineWindow->setLocalZOrder(game::ui::kWindowZOrder);
        combineWindow->setAnchorPoint(engine::anchors::kMiddle);
        // Cancels the layer's own scale so that the window keeps its design size: at a layer scale
        // of 0.5 it gets 2. A scale of 0 would divide by zero and is replaced by 1.
        combineWindow->setScale(getScale() != 0 ? 1 / getScale() : 1);
        combineWindow->setPosition({visibleSize_.width * kCombineWindowX, visibleSize_.height * kCombineWindowY});
        fill(combineWindow, {Fill::key("Label_top", "141901")});
    }
    // Must come before the kind is chosen and the details are drawn, since canCombineMore reads
    // owned and the rows come from chain and canMake.
    getBatchCombineInfo();
    // The window is kept between openings, so the tip and rows of the last one are taken out of
    // the scene before the list of pointers to them is emptied.
    for (engine::Widget* row : windowRows) row->removeFromParent();
    windowRows.clear();
    // Kind 0 offers every reachable colour, 2 offers one batch row, and 1 only the single combine
    // in the head. The effect takes precedence: with it, the owned count isn't looked at.
    int32_t kind = 1;
    if (choose && choose->getEffectValue() == 1) {
        kind = 0;
    } else if (canCombineMore()) {
        kind = 2;
    }
    showCombineWindowDetail(kind);
    combineWindow->setVisible(true);
    mask->setVisible(true);
}

// Works out what the selected item's stock could become. It keeps the rows of the same type from
// the selected colour upwards, reads how many of each are owned, and carries the results from one
// colour to the next.
void CombineLayer::getBatchCombineInfo() {
    canMake.clear();
    owned.clear();
    chain.clear();
    // Drops the height set for the last item's rows; showCombineWindowDetail sets a new one once
    // it knows the tip height and the row count.
    if (combineWindow) combineWindow->setContentSize({combineWindow->getContentSize().width, kCombineWindowBase});
    const Mode mode = commandWidget->getMode();
    const int32_t selected = commandWidget->getSelectedId();
    std::vector<CombineChainRow> rows;
    switch (mode) {
        case CombineCommandWidget::Material: rows = chainRowsOf(MaterialDesc::getMaterialDescs()); break;
        case CombineCommandWidget::Gem: rows = chainRowsOf(GemConfig::getGemConfigs()); break;
        case CombineCommandWidget::Core: rows = chainRowsOf(CoreConfig::getCoreConfigs()); break;
        case CombineCommandWidget::Piece: rows = chainRowsOf(PieceConfig::getPieceConfigs()); break;
    }
    const auto self = std::ranges::find(rows, selected, &CombineChainRow::id);
    // With nothing selected, or an id that has no row, the three containers stay empty, so no
    // batch is offered and the detail step stops early.
    if (self == rows.end()) return;
    const CombineChainRow item = *self;
    std::vector<CombineChainRow> kept;
    for (const CombineChainRow& row : rows) {
        if (row.type == item.type && row.color >= item.color) kept.push_back(row);
    }
    // The colour order is what gives chain its meaning: chain[0] is the lowest colour kept,
    // chain[1] the result of one combine, and each further entry is made from the one before it.
    std::ranges::stable_sort(kept, {}, &CombineChainRow::color);
    EquipmentDataManager* held = EquipmentDataManager::getInstance();
    for (const CombineChainRow& row : kept) {
        int32_t count = 0;
        switch (mode) {
            case CombineCommandWidget::Material:
                if (const auto stack = held->getMaterialData(row.id)) count = stack->getMaterialNums();
                break;
            case CombineCommandWidget::Gem:
                if (const auto stack = held->getGemData(row.id)) count = stack->getGemNums();
                break;
            case CombineCommandWidget::Core:
                if (const auto stack = held->getCoreData(row.id)) count = stack->getCoreNums();
                break;
            case CombineCommandWidget::Piece:
                if (const auto stack = held->getPieceData(row.id)) count = stack->getPieceNums();
                break;
        }
        // Colours without a stack get an entry of 0 as well, so the loop below can look up every
        // id in chain.
        owned[row.id] = std::max(count, 0);
        chain.push_back(row.id);
    }
    // Carry is what the colour below yields, added to what is owned. With 9, 3 and 0 owned: 9 / 4
    // makes 2 of the second colour, then 2 + 3 = 5 makes 1 of the third. A total under 4 adds no
    // entry and carries 0. The last colour is never a source, so index + 1 stays in range.
    int32_t carry = 0;
    for (size_t index = 0; index + 1 < chain.size(); ++index) {
        const int32_t total = carry + owned[chain[index]];
        carry = total / kCombineStackCost;
        if (total >= kCombineStackCost) canMake[chain[index + 1]] = carry;
    }
}

// Fills the head with the result of a single combine and builds the tip and the batch rows below
// it. Expects getBatchCombineInfo to have run and the old rows to be gone. It needs two entries in
// chain, because the result shown is chain[1].
void CombineLayer::showCombineWindowDetail(int32_t kind) {
    windowKind = kind;
    if (!combineWindow || chain.size() < 2) return;
    const Mode mode = commandWidget->getMode();
    const auto showItem = [&](engine::Widget* part, int32_t id, const std::string& count) {
        const CombineItemLook look = combineLook(mode, id);
        // Gems hide the quality background; the other modes pick it by colour. The image has to be
        // set or hidden on each call, since the head is reused.
        if (mode != CombineCommandWidget::Gem) {
            fill(part, {Fill::image("Image_lv", ResourceController::getQualityBackground(look.color))});
        } else {
            fill(part, {Fill::hidden("Image_lv")});
        }
        ImageDownloaderNode::downloadImage(part, "Image_icon", look.icon, picture::kIconMaterial0000);
        // Colours count from 0 and levels on screen from 1, so colour 2 is shown as level 3.
        fill(part, {Fill::text("Label_number", "x" + count), Fill::text("Label_lv", tr("900310", look.color + 1))});
        return look;
    };
    engine::Widget* head = ui_get_child_widget(combineWindow, "Panel_head");
    const CombineItemLook result = showItem(head ? head : combineWindow, chain[1], "1");
    fill(head ? head : combineWindow, {Fill::key("Button_1", "B100206")});

    engine::Widget* list = ui_get_child_widget(combineWindow, "Panel_12");
    if (!VERIFY(list)) return;
    engine::Widget* tip = nullptr;
    addWidget(list, tip, kWindowTipLayout, {0, 0});
    if (!tip) return;
    // The tip shares windowRows with the batch rows so that both are removed together; this name
    // is how the tap handler tells it apart and skips it.
    tip->setName("tips");
    windowRows.push_back(tip);
    engine::Text* tipText = ui_get_child_text(tip, "Label_text");
    float tipHeight = 0;
    if (VERIFY(tipText)) {
        const std::string text = kind != 0 ? tr("142316") : tr("142315", tr(result.name), result.color + 1);
        game::ui::setMultiLineText(tipText, engine::Size{kCombineTipWidth, 0}, text);
        tipHeight = tipText->getContentSize().height;
    }
    tip->setPosition(
        {(list->getContentSize().width - tip->getContentSize().width) / 2, list->getContentSize().height - tipHeight});

    // With three entries in canMake, kind 0 shows 3 rows, kind 1 none and kind 2 one. The min
    // keeps kind 2 at 0 when the plan is empty.
    const auto shown = static_cast<int32_t>(kind == 0   ? canMake.size()
                                            : kind == 1 ? 0
                                                        : std::min<size_t>(1, canMake.size()));
    int32_t index = 0;
    for (const auto& [id, count] : canMake) {
        if (index >= shown) break;
        engine::Widget* row = nullptr;
        addWidget(list, row, kWindowRowLayout, {0, 0});
        if (!row) break;
        const float rowHeight = row->getContentSize().height;
        // Rows are stacked upwards, the first one lowest. With the tip at 300, two rows and a row
        // height of 80, the first sits at 300 - 50 - 160 = 90 and the second at 170.
        row->setPositionY(tip->getPositionY() - kCombineRowDrop - static_cast<float>(shown - index) * rowHeight);
        const CombineItemLook look = showItem(row, id, std::to_string(count));
        fill(row, {Fill::text("Button_1", tr("B100345", look.color + 1))});
        // The tag carries the colour to onCombineWindowClicked, which sends it as the level to
        // combine up to.
        row->setTag(look.color);
        windowRows.push_back(row);
        ++index;
    }
    // Grows the window with its content: a tip of 30 and two rows give 30 + 195 + 10 + 160 = 395.
    combineWindow->setContentSize(
        {combineWindow->getContentSize().width,
         tipHeight + kCombineWindowBase + kCombineWindowGap + kCombineRowStep * static_cast<float>(shown)});
}

void CombineLayer::hideCombineWindow() {
    if (combineWindow) combineWindow->setVisible(false);
    mask->setVisible(false);
}

// Turns a tap into a request: a batch row or the single combine in the head. In kind 0 the row's
// colour goes along as the level with max off; in the other kinds a row means max with level 0.
void CombineLayer::onCombineWindowClicked(engine::Touch* touch) {
    for (engine::Widget* row : windowRows) {
        if (row->getName() == "tips" || !ui_child_button_is_clicked(row, "Button_1", touch)) continue;
        composeMax = windowKind != 0;
        composeLevel = windowKind != 0 ? 0 : row->getTag();
        // Hiding also switches the mask off, so it has to happen before doCombine gives the mask
        // to showBusy; the other way round, the request would run without it.
        hideCombineWindow();
        doCombine(composeMax);
        return;
    }
    engine::Widget* head = ui_get_child_widget(combineWindow, "Panel_head");
    if (head && ui_child_button_is_clicked(head, "Button_1", touch)) {
        composeMax = false;
        hideCombineWindow();
        doCombine(false);
    }
}

// The request and its result

void CombineLayer::doCombine(bool max) {
    // Sends the request for the selected item. The request takes the id of the owned stack, not
    // the configuration id that the panel holds, hence the lookup by mode first.
    resetTableViewOffset();
    const Mode mode = commandWidget->getMode();
    const int32_t selected = commandWidget->getSelectedId();
    EquipmentDataManager* held = EquipmentDataManager::getInstance();
    int32_t recordId = 0;
    switch (mode) {
        case CombineCommandWidget::Material:
            if (const auto stack = held->getMaterialData(selected)) recordId = stack->getId();
            break;
        case CombineCommandWidget::Gem:
            if (const auto stack = held->getGemData(selected)) recordId = stack->getId();
            break;
        case CombineCommandWidget::Core:
            if (const auto stack = held->getCoreData(selected)) recordId = stack->getId();
            break;
        case CombineCommandWidget::Piece:
            if (const auto stack = held->getPieceData(selected)) recordId = stack->getId();
            break;
    }
    // An id of 0 means that no stack was found, for example because nothing is selected; nothing
    // is sent then, and the screen stays usable.
    if (recordId == 0 || combining) return;
    combining = true;
    const CombineReply& reply = combineReplyOf(mode);
    // The mark relays the reply as the screen's own notice; a refusal or no reply gives the screen back.
    showBusy(commandWidget,
             {.reply = reply.composed,
              .okRelay = reply.announced,
              .errorRelay = kCombineEnded,
              .timeoutRelay = kCombineEnded},
             mask);
    EquipmentManager* equipment = EquipmentManager::getInstance();
    switch (mode) {
        case CombineCommandWidget::Material: equipment->doMaterialCompose(recordId, max, composeLevel); break;
        case CombineCommandWidget::Gem: equipment->doGemCompose(recordId, max, composeLevel); break;
        case CombineCommandWidget::Core: equipment->doCoreCompose(recordId, max, composeLevel); break;
        case CombineCommandWidget::Piece: equipment->doPieceCompose(recordId, max, composeLevel); break;
    }
    disableAll(true);
    // Remembers where the material list stood, for fixCombineFinishedTableviewsScrollOffset to
    // return to after the refill. The reset at the start cleared these values, so this must stay
    // after it.
    if (mode == CombineCommandWidget::Material && materialList) {
        rememberedOffset = materialList->getLastScrollOffset();
        rememberedContentSize = materialList->getLastScrollContentSize();
    }
}

// Releases the flag, the mask and the controls. The check makes an end notice without a running
// combine do nothing.
void CombineLayer::onCombineFailed(engine::Payload /*payload*/) {
    if (!combining) return;
    combining = false;
    mask->setVisible(false);
    disableAll(false);
}

// An observer receives only the payload, so each notice has its own handler that adds the mode.
void CombineLayer::onMaterialComposed(engine::Payload payload) { onComposed(CombineCommandWidget::Material, payload); }
void CombineLayer::onGemComposed(engine::Payload payload) { onComposed(CombineCommandWidget::Gem, payload); }
void CombineLayer::onCoreComposed(engine::Payload payload) { onComposed(CombineCommandWidget::Core, payload); }
void CombineLayer::onPieceComposed(engine::Payload payload) { onComposed(CombineCommandWidget::Piece, payload); }

// Plays the result of a combine in timed steps: the panel effect at once, the animation notice
// after 2 seconds, and the clearing and refill 1 second later. Only then is the screen released,
// so taps stay blocked for about 3 seconds.
void CombineLayer::onComposed(Mode handled, engine::Payload payload) {
    if (commandWidget->getMode() != handled) return;
    // The reply of a combine whose wait lapsed, relayed by its mark: it plays as an answer on time does.
    if (!std::exchange(combining, true)) disableAll(true);
    mask->setVisible(false);
    commandWidget->playCombineEffect();
    const CombineReply& reply = combineReplyOf(handled);
    const ValueMap& params = paramsOf(payload);
    int32_t id = 0;
    int32_t count = 0;
    if (containsKey(params, reply.resultKey)) {
        id = try_get_int_value(params, reply.resultKey);
        // The count stays 0 if the key is missing or holds a map or a list, which can't be read as
        // a number.
        const auto nums = params.find("compose_nums");
        if (nums != params.end() && !nums->second.isMap() && !nums->second.isVector()) count = nums->second.asInt();
    }
    // The lambdas run after this method has returned, so they take copies of the strings and
    // numbers and no reference into the payload.
    const std::string animation = reply.animation;
    const std::string idKey = reply.idKey;
    runAction(engine::sequence(engine::delay(kCombineEffectDelay), engine::call([animation, idKey, id, count] {
                                   postInfoEvent(animation, ValueMap{{idKey, id}, {"compose_nums", count}});
                               }),
                               engine::delay(kCombineClearDelay), engine::call([this, handled] {
                                   // The selection is cleared before the refill, because its stack
                                   // may have been used up. Controls come back last, once list and
                                   // panel agree again.
                                   commandWidget->clear();
                                   if (handled == CombineCommandWidget::Material)
                                       fixCombineFinishedTableviewsScrollOffset();
                                   updateItems(true);
                                   combining = false;
                                   disableAll(false);
                               })));
}

// Locks or frees the panel and the scrolling of the material and gem lists. Each call with true
// needs a later one with false, which comes from onCombineFailed or from the last step of
// onComposed.
void CombineLayer::disableAll(bool on) {
    commandWidget->disableAll(on);
    for (IngredientList* list : {materialList, gemList}) {
        if (list) list->setScrollEnabled(!on);
    }
}

// Called on a tab change, on a tap on an item and at the start of a combine, so that a position
// from an earlier combine isn't restored later.
void CombineLayer::resetTableViewOffset() {
    rememberedOffset = {};
    rememberedContentSize = {};
}

// Puts the material list back where it was when the combine was sent. Other modes are left alone,
// as doCombine remembers a position only for materials, and a list already at that offset isn't
// moved.
void CombineLayer::fixCombineFinishedTableviewsScrollOffset() {
    if (commandWidget->getMode() != CombineCommandWidget::Material || !materialList) return;
    if (materialList->getLastScrollOffset() == rememberedOffset) return;
    materialList->updateItemsPosition(rememberedOffset, rememberedContentSize);
}

// Taps

bool CombineLayer::onClick(engine::Touch* touch) {
    // Returning true takes the tap, so nothing below reacts while data is loading. An open window
    // takes every tap too: one outside it or on its close button hides it, any other goes to its
    // rows. The panel gets a tap only when neither applies.
    if (isLoading()) return true;
    if (combineWindow && combineWindow->isVisible()) {
        if (ui_is_clicked(combineWindow, touch) && !ui_child_button_is_clicked(combineWindow, "Button_close", touch)) {
            onCombineWindowClicked(touch);
        } else {
            hideCombineWindow();
        }
        return true;
    }
    return commandWidget->onClick(touch);
}
