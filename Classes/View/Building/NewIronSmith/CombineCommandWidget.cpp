/*
 * Draws and drives the control panel of the combine screen: the filters, the tabs, the buttons and
 * the table with four inputs and a result. The mode and the selected id are the shared state;
 * changeMode sets both and then redraws the table, the buttons and the tabs, which read the
 * selection through getInfo and canCombine. Taps on buttons go out through callbacks, and taps on
 * tabs or filters change the state first and then call tabCallback. While disableAll is on, tabs
 * and filters swallow their taps without changing anything.
 */
#include "Classes/View/Building/NewIronSmith/CombineCommandWidget.h"

#include <algorithm>
#include <array>
#include <string>

#include "Classes/Config/Equipment/CoreConfig.h"
#include "Classes/Config/Equipment/GemConfig.h"
#include "Classes/Config/Equipment/MaterialDesc.h"
#include "Classes/Config/Equipment/PieceConfig.h"
#include "Classes/Config/FunctionDesc.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Constants/Format.h"
#include "Classes/Constants/Guard.h"
#include "Classes/Constants/Names/ScreenNames.h"
#include "Classes/Controller/ResourceController.h"
#include "Classes/Data/Equipment/EquipmentDataManager.h"
#include "Classes/View/Building/NewIronSmith/CombineLayer.h"
#include "Classes/View/Building/NewIronSmith/ForgeFilters.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Toolkit/ImageDownloaderNode.h"
#include "Classes/View/Toolkit/LanguageDownloaderNode.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/UIManager.h"
#include "Engine/Animation/Actions.h"
#include "Engine/Animation/ParticleSystem.h"

namespace {

constexpr char kCombineFilterBar[] = "new/forge_core_16_1";
constexpr char kCombineCoreTabs[] = "new/forge_core_12_1";
constexpr char kCombineTabs[] = "new/forge_new_13_1";
constexpr char kCombineButtons[] = "new/forge_new_12_1";
constexpr char kCombineTable[] = "new/forge_new_11_1";
constexpr char kCombineTablePicture[] = "combine_table_bg";
constexpr char kCombineFinishParticles[] = "ui/new/forge_b2.plist";
constexpr std::array<const char*, 4> kCombineReadyParticles = {"ui/new/forge_5_1.plist", "ui/new/forge_6_1.plist",
                                                               "ui/new/forge_7_1.plist", "ui/new/forge_8_1.plist"};
constexpr std::array<const char*, 4> kCombineParticles = {"ui/new/forge_9_1.plist", "ui/new/forge_10_1.plist",
                                                          "ui/new/forge_11_1.plist", "ui/new/forge_12_1.plist"};
constexpr int32_t kCombineParticleOrder = 500;
constexpr float kCombineFinishDelay = 1.5F;
/// Materials, cores and pieces end at this colour.
constexpr int32_t kCombineTopColor = 5;
/// A gem below this colour shows the next gem as its result.
constexpr int32_t kCombineLastGemWithNext = 4;
// The cost decides whether a combine is possible, while kCombineInputs caps how many input slots
// are drawn. Both are four, and the table shows a full set only as long as they agree.
constexpr int32_t kCombineCost = 4;
constexpr int32_t kCombineInputs = 4;

/// What the panel reads of an owned item, by kind.
template <class Row>
CombineCommandWidget::ItemInfo combineItem(const Row& row, int32_t count, std::string resultIcon = "") {
    // Without an icon of its own the result looks like the input, and only the colour behind it
    // tells them apart.
    if (resultIcon.empty()) resultIcon = row->getIcon();
    return {true, row->getIcon(), resultIcon, row->getName(), count, row->getColor()};
}

// The array is indexed by the number of the mode, so its order must follow the enum; at() throws
// std::out_of_range for a mode beyond the four.
const char* combineHint(CombineCommandWidget::Mode mode) {
    static constexpr std::array<const char*, 4> kHints = {"142302", "142303", "142309", "142310"};
    return kHints.at(static_cast<size_t>(mode));
}

const char* getButtonTitle(CombineCommandWidget::Mode mode) {
    static constexpr std::array<const char*, 4> kTitles = {"B100208", "B100100", "B100290", "B100291"};
    return kTitles.at(static_cast<size_t>(mode));
}

// Gives null for a missing slot, an unused tag or a child of another type, which runParticle then
// ignores.
engine::ParticleSystem* particleIn(engine::Widget* slot, int32_t tag) {
    return slot ? dynamic_cast<engine::ParticleSystem*>(slot->getChildByTag(tag)) : nullptr;
}

void runParticle(engine::ParticleSystem* particles, bool on) {
    if (!particles) return;
    particles->setVisible(on);
    if (on) {
        // Restarts the effect from its beginning, so a second run does not continue a spent one.
        particles->resetSystem();
    } else {
        particles->stopSystem();
    }
}

}  // namespace

bool CombineCommandWidget::init() {
    if (!engine::Widget::init()) return false;
    // A missing description row means the feature is closed. Either feature brings in the filter
    // bar, but each opens only its own filters.
    const bool fourthSocket = FunctionDesc::getFunctionDesc("gem_4th") != nullptr;
    coreForgeOpen = FunctionDesc::getFunctionDesc("core_forge") != nullptr;
    // The parts are stacked from the bottom up, and height is the y of the next one. With parts
    // 60, 80, 100 and 400 high, the tabs go to 60, the buttons to 140 and the table to 240, and
    // the panel ends up 640 high. Without a filter bar the tabs start at 0.
    float height = 0;
    if (coreForgeOpen || fourthSocket) {
        addWidget(this, filterBar, kCombineFilterBar, {0, 0});
        if (filterBar) {
            height = filterBar->getContentSize().height;
            coreFilterBar = coreForgeOpen ? ui_get_child_widget(filterBar, "Panel_eq") : nullptr;
            pieceFilterBar = coreForgeOpen ? ui_get_child_widget(filterBar, "Panel_plist") : nullptr;
            gemFilterBar = fourthSocket ? ui_get_child_widget(filterBar, "Panel_gem") : nullptr;
            if (!coreForgeOpen) fill(filterBar, {Fill::hidden("Panel_eq"), Fill::hidden("Panel_plist")});
        }
    }
    addWidget(this, tabBar, coreForgeOpen ? kCombineCoreTabs : kCombineTabs, {0, height});
    if (!tabBar) return false;
    gemTab = ui_get_child_widget(tabBar, "Panel_2");
    materialTab = ui_get_child_widget(tabBar, "Panel_3");
    // Outside the core forge these two tabs stay null, and onClick passes over them.
    if (coreForgeOpen) {
        coreTab = ui_get_child_widget(tabBar, "Panel_5");
        pieceTab = ui_get_child_widget(tabBar, "Panel_4");
    }
    height += tabBar->getContentSize().height;
    addWidget(this, buttonBar, kCombineButtons, {0, height});
    if (!buttonBar) return false;
    getButton = ui_get_child_widget(buttonBar, "Button_left");
    combineButton = ui_get_child_widget(buttonBar, "Button_right");
    helpButton = ui_get_child_widget(buttonBar, "Button_5");
    height += buttonBar->getContentSize().height;
    addWidget(this, combineTable, kCombineTable, {0, height});
    if (!combineTable) return false;
    fill(combineTable, {Fill::image("Image_bg", kCombineTablePicture)});
    height += combineTable->getContentSize().height;
    setContentSize({game::ui::visibleSize().width, height});
    setAnchorPoint({0, 0});
    // The particles must exist before changeMode, whose redraw of the buttons looks up the ready
    // effect by tag.
    initParticles();
    // Forced, so that the first draw happens even if the mode already is Gem.
    changeMode(Gem, kNothingSelected, true);
    return true;
}

void CombineCommandWidget::initParticles() {
    if (particlesReady || !combineTable) return;
    // Set before the lookups below, so a layout without the slot or icon is not tried again.
    particlesReady = true;
    engine::Widget* slot = ui_get_child_widget(combineTable, "Panel_eq1");
    engine::Widget* icon = slot ? ui_get_child_widget(slot, "Image_icon") : nullptr;
    if (!VERIFY(slot) || !VERIFY(icon)) return;
    const auto add = [&](const char* file, int32_t tag) {
        engine::ParticleSystem* particles = engine::ParticleSystem::create(file);
        if (!particles) return;
        particles->setAnchorPoint(icon->getAnchorPoint());
        particles->setPosition(icon->getPosition());
        // Later code finds the particles only by tag. Each set of four takes its base tag up to
        // base + 3, so the ranges must not overlap.
        particles->setTag(tag);
        particles->setVisible(false);
        particles->stopSystem();
        slot->addChild(particles, kCombineParticleOrder);
    };
    add(kCombineFinishParticles, kFinishParticleTag);
    for (size_t index = 0; index < kCombineReadyParticles.size(); ++index)
        add(kCombineReadyParticles[index], kReadyParticleTag + static_cast<int32_t>(index));
    for (size_t index = 0; index < kCombineParticles.size(); ++index)
        add(kCombineParticles[index], kCombineParticleTag + static_cast<int32_t>(index));
}

// Returns false and leaves the selection as it was when the mode is the same and force is off, so
// choosing another item within the same tab needs force. Both fields are set before the redraws,
// because getInfo looks the id up in the store of the current mode.
bool CombineCommandWidget::changeMode(Mode newMode, int32_t id, bool force) {
    if (!force && newMode == mode) return false;
    selectedId = id;
    mode = newMode;
    updateCombineWidget();
    updateCommandWidget();
    updateTabWidget();
    return true;
}

// Reports an item as found only if the player's data has a record of it and its configuration row
// exists; otherwise the first field is false and the rest are empty or 0. Callers must check that
// field before using the others.
CombineCommandWidget::ItemInfo CombineCommandWidget::getInfo() const {
    EquipmentDataManager* held = EquipmentDataManager::getInstance();
    switch (mode) {
        case Material:
            if (const auto owned = held->getMaterialData(selectedId)) {
                if (const auto row = MaterialDesc::getMaterialDesc(selectedId))
                    return combineItem(row, owned->getMaterialNums());
            }
            break;
        case Gem:
            if (const auto owned = held->getGemData(selectedId)) {
                if (const auto row = GemConfig::getGemConfig(selectedId)) {
                    // The next grade of a gem is the gem of the next id.
                    const auto next =
                        row->getColor() <= kCombineLastGemWithNext ? GemConfig::getGemConfig(selectedId + 1) : nullptr;
                    return combineItem(row, owned->getGemNums(), next ? next->getIcon() : "");
                }
            }
            break;
        case Core:
            if (const auto owned = held->getCoreData(selectedId)) {
                if (const auto row = CoreConfig::getCoreConfig(selectedId))
                    return combineItem(row, owned->getCoreNums());
            }
            break;
        case Piece:
            if (const auto owned = held->getPieceData(selectedId)) {
                if (const auto row = PieceConfig::getPieceConfig(selectedId))
                    return combineItem(row, owned->getPieceNums());
            }
            break;
    }
    return {false, "", "", "", 0, 0};
}

// The colour at which combining stops for the current mode. Gems carry the limit in their own row,
// the other kinds share one per kind. An unknown gem gives 0, which leaves no colour from 0 up
// that could be combined.
int32_t CombineCommandWidget::topColor() const {
    const EquipmentDataManager* held = EquipmentDataManager::getInstance();
    switch (mode) {
        case Material: return held->materialLevelMax;
        case Gem: {
            const auto gem = GemConfig::getGemConfig(selectedId);
            return gem ? gem->getMaxLevel() : 0;
        }
        case Core: return held->coreLevelMax;
        case Piece: return held->pieceLevelMax;
    }
    return 0;
}

bool CombineCommandWidget::canCombine() const {
    const auto [found, icon, resultIcon, name, count, color] = getInfo();
    // With a top colour of 5, four items of colour 4 can be combined; three of them cannot, nor
    // can any number of colour 5.
    return found && color < topColor() && count >= kCombineCost;
}

// Fills one slot of the table and shows it. Gems go without the quality background, so for them
// the colour has no effect and the icon alone marks the grade.
void CombineCommandWidget::fillSlot(const std::string& slot, const std::string& icon, int32_t color) {
    engine::Widget* panel = ui_get_child_widget(combineTable, slot);
    if (!VERIFY(panel)) return;
    panel->setVisible(true);
    ImageDownloaderNode::downloadImage(panel, "Image_icon", icon, picture::kIconMaterial0000);
    if (mode == Gem) {
        fill(panel, {Fill::hidden("Image_lv1"), Fill::hidden("Image_bg5")});
    } else {
        fill(panel,
             {Fill::image("Image_lv1", ResourceController::getQualityBackground(color)), Fill::shown("Image_bg5")});
    }
    fill(panel, {Fill::hidden("Image_select")});
}

void CombineCommandWidget::updateCombineWidget() {
    if (!combineTable) return;
    // Everything is hidden first, so each path below only has to show what it needs and nothing
    // remains from the previous selection.
    fill(combineTable, {Fill::key("Label_tip", combineHint(mode)), Fill::hidden("Image_78"), Fill::hidden("Label_tip"),
                        Fill::hidden("Panel_eq1"), Fill::hidden("Panel_eq6"), Fill::hidden("Panel_eq7"),
                        Fill::hidden("Label_left"), Fill::hidden("Label_right")});
    for (int32_t input = 0; input < kCombineInputs; ++input)
        fill(combineTable, {Fill::hidden("Panel_eq" + std::to_string(input + 2))});
    const auto [found, icon, resultIcon, name, count, color] = getInfo();
    // With nothing chosen the table says what to do.
    if (!found) {
        fill(combineTable, {Fill::shown("Label_tip")});
        return;
    }
    fill(combineTable, {Fill::shown("Image_78"), Fill::shown("Label_tip", !canCombine())});
    // The input slots are Panel_eq2 to Panel_eq5. With two items held the first two are filled and
    // the others stay hidden; with ten, all four are filled.
    for (int32_t input = 0; input < std::min(count, kCombineInputs); ++input)
        fillSlot("Panel_eq" + std::to_string(input + 2), icon, color);
    // Panel_eq1 is the result in the table, while Panel_eq6 and Panel_eq7 set the item beside its
    // next grade. All three are drawn even when too few items are held.
    fillSlot("Panel_eq1", resultIcon, color + 1);
    fillSlot("Panel_eq6", icon, color);
    fillSlot("Panel_eq7", resultIcon, color + 1);
    // A lambda cannot capture a structured binding before C++20, so the name is copied into a
    // plain variable.
    const std::string nameKey = name;
    const auto levelText = [&nameKey](int32_t level) {
        return LanguageDownloaderTextInfo{"140403", nameKey, {toThousandSeparatorString(level), nameKey}};
    };
    // Colours count from 0 and the displayed levels from 1: an item of colour 2 reads as level 3
    // on the left and level 4 on the right.
    LanguageDownloaderNode::setText(combineTable, "Label_left", levelText(color + 1));
    fill(combineTable, {Fill::shown("Label_left")});
    if (mode != Gem && color == kCombineTopColor) {
        fill(combineTable, {Fill::key("Label_right", "142306")});
    } else if (mode != Gem || color < topColor()) {
        LanguageDownloaderNode::setText(combineTable, "Label_right", levelText(color + 2));
        fill(combineTable, {Fill::shown("Label_right")});
    }
    // This block must come last, because at the top colour there is no next grade and it takes
    // back the slots and labels shown above, leaving the inputs and the message.
    if (color >= topColor()) {
        fill(combineTable, {Fill::key("Label_tip", "142306"), Fill::hidden("Label_right"), Fill::hidden("Label_left"),
                            Fill::hidden("Panel_eq1"), Fill::hidden("Image_78"), Fill::hidden("Panel_eq6"),
                            Fill::hidden("Panel_eq7")});
    }
}

void CombineCommandWidget::updateCommandWidget() {
    if (!buttonBar) return;
    const bool ready = canCombine();
    fill(buttonBar, {Fill::key("Button_left", getButtonTitle(mode)), Fill::key("Button_right", "B100206"),
                     Fill::bright("Button_right", ready)});
    // The glow on the result slot follows the same condition as the brightness of the combine
    // button, so the two agree after each redraw.
    playCombineReadyEffect(ready);
}

void CombineCommandWidget::updateTabWidget() {
    if (coreForgeOpen && tabBar) {
        fill(tabBar, {Fill::key("Label_left_1", "142311"), Fill::key("Label_left_2", "142312"),
                      Fill::shown("Image_left_1", mode == Core), Fill::shown("Image_left_2", mode == Piece)});
    }
    if (tabBar) {
        fill(tabBar, {Fill::key("Label_left", "143900"), Fill::key("Label_right", "143901"),
                      Fill::shown("Image_left", mode == Gem), Fill::shown("Image_right", mode == Material)});
    }
    // All filters are hidden before one is chosen, which also covers a mode that has no filter.
    for (engine::Widget* bar : {coreFilterBar, pieceFilterBar, gemFilterBar}) {
        if (bar) bar->setVisible(false);
    }
    if (firstTabUpdate) {
        // The first draw comes while the combine screen is still being made: it shows the gem filter and no more.
        if (gemFilterBar) {
            gemFilterBar->setVisible(true);
            game::forge::markFilter(gemFilterBar, game::forge::kGemFilterLast, gemFilter);
        }
        firstTabUpdate = false;
        return;
    }
    engine::Widget* shown = nullptr;
    // Each call both remembers the bar as the shown one and marks its filter. Only one mode can
    // match, so at most one bar is made visible.
    if (mode == Core && coreFilterBar)
        game::forge::markFilter(shown = coreFilterBar, game::forge::kCoreFilterLast, coreFilter);
    if (mode == Piece && pieceFilterBar)
        game::forge::markFilter(shown = pieceFilterBar, game::forge::kPieceFilterLast, pieceFilter);
    if (mode == Gem && gemFilterBar)
        game::forge::markFilter(shown = gemFilterBar, game::forge::kGemFilterLast, gemFilter);
    if (shown) shown->setVisible(true);
    float height = 0;
    for (engine::Widget* part : {tabBar, buttonBar, combineTable}) {
        if (part) height += part->getContentSize().height;
    }
    // The filter bar's height counts only while one of its filters is shown, so the panel's size
    // can change from tab to tab.
    if (shown && filterBar) height += filterBar->getContentSize().height;
    setContentSize({game::ui::visibleSize().width, height});
    MainScene* scene = UIManager::getInstance()->getMainScene();
    // The list belongs to the combine screen, so switching tabs has to pass it the items of the
    // new mode. Nothing happens when the scene or that screen is not found.
    if (auto* screen = scene ? dynamic_cast<CombineLayer*>(scene->find(ScreenId::CombineLayer)) : nullptr)
        screen->updateTableViewLayer(screen->getList(mode));
}

void CombineCommandWidget::playCombineReadyEffect(bool on) {
    engine::Widget* slot = combineTable ? ui_get_child_widget(combineTable, "Panel_eq1") : nullptr;
    for (size_t index = 0; index < kCombineReadyParticles.size(); ++index)
        runParticle(particleIn(slot, kReadyParticleTag + static_cast<int32_t>(index)), on);
}

// Plays the effect of a combine on the result slot: the ready glow stops, the four combine
// particles start at once, and the finishing burst follows 1.5 seconds later.
void CombineCommandWidget::playCombineEffect() {
    playCombineReadyEffect(false);
    engine::Widget* slot = combineTable ? ui_get_child_widget(combineTable, "Panel_eq1") : nullptr;
    if (!slot) return;
    for (size_t index = 0; index < kCombineParticles.size(); ++index)
        runParticle(particleIn(slot, kCombineParticleTag + static_cast<int32_t>(index)), true);
    // The delay runs as an action of the slot itself, the same widget that the callback captured.
    slot->runAction(engine::sequence(engine::delay(kCombineFinishDelay), engine::call([slot] {
                                         runParticle(particleIn(slot, kFinishParticleTag), true);
                                     })));
}

// Locks or frees the panel. When it is freed, the combine button lights up only if the selection
// can still be combined, as the count may have changed meanwhile.
void CombineCommandWidget::disableAll(bool on) {
    disabled = on;
    fill(buttonBar, {Fill::bright("Button_left", !on), Fill::bright("Button_5", !on),
                     Fill::bright("Button_right", !on && canCombine())});
}

bool CombineCommandWidget::pickFilter(engine::Widget* bar, int32_t last, int32_t& filter, Mode filterMode,
                                      const engine::Touch* touch) {
    // The filters share one bar, so a hidden one must not answer a tap meant for the one on show.
    if (!bar || !bar->isVisible()) return false;
    const std::optional<int32_t> picked = game::forge::filterAt(bar, last, touch);
    if (!picked) return false;
    // The tap is used up even while locked, so it does not pass on to something else.
    if (disabled) return true;
    game::forge::markFilter(bar, last, *picked);
    // The new value is stored before tabCallback runs, so that code called from there finds it in
    // place.
    filter = *picked;
    changeMode(filterMode, kNothingSelected, false);
    tabCallback();
    return true;
}

// Tries the buttons, then the tabs, then the filters, and stops at the first hit. The result says
// whether the tap was used.
bool CombineCommandWidget::onClick(engine::Touch* touch) {
    if (getButton && ui_button_is_clicked(getButton, touch)) {
        getCallback();
        return true;
    }
    if (combineButton && ui_button_is_clicked(combineButton, touch)) {
        combineCallback();
        return true;
    }
    if (helpButton && ui_button_is_clicked(helpButton, touch)) {
        helpCallback();
        return true;
    }
    const std::array<std::pair<engine::Widget*, Mode>, 4> tabs = {
        {{materialTab, Material}, {gemTab, Gem}, {coreTab, Core}, {pieceTab, Piece}}};
    for (const auto& [tab, tabMode] : tabs) {
        if (!tab || !ui_is_clicked(tab, touch)) continue;
        // The combine's result belongs to the tab that sent it.
        if (!disabled && changeMode(tabMode, kNothingSelected, false)) tabCallback();
        return true;
    }
    // The short circuit ends the search at the first filter that takes the tap; null and hidden
    // bars return false and let the next one try.
    return pickFilter(coreFilterBar, game::forge::kCoreFilterLast, coreFilter, Core, touch) ||
           pickFilter(pieceFilterBar, game::forge::kPieceFilterLast, pieceFilter, Piece, touch) ||
           pickFilter(gemFilterBar, game::forge::kGemFilterLast, gemFilter, Gem, touch);
}
