/*
 * Lays out a horizontal strip of preset buttons and passes a tapped one on through onPresetClick.
 * init stores the march's conditions and then builds the strip; for each preset, stateOf gathers
 * facts from the player's data and lets march_rules judge them. The resulting state picks the
 * button's panel and is stored in the button, where onClick reads it back. States are therefore
 * those of the moment the strip was built.
 */
#include "Classes/View/World/Battle/MarchPresetScrollLayer.h"

#include "Classes/Controller/AllianceController.h"
#include "Classes/Controller/WindowController.h"
#include "Classes/Data/Battle/BarrackData.h"
#include "Classes/Data/Battle/MarchPresetDataManager.h"
#include "Classes/Data/Building/BeastiaryData.h"
#include "Classes/Data/Building/BuildingDataManager.h"
#include "Classes/Data/Effect/EffectData.h"
#include "Classes/Data/Effect/EffectDataManager.h"
#include "Classes/Data/Lord/General.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/World/MarchQueue.h"
#include "Classes/View/CreateScreen.h"
#include "Classes/View/Toolkit/Images.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/Widget/CreateNoThrow.h"
#include "Classes/View/Widget/OptimizedSprite.h"
#include "Engine/Animation/Actions.h"
#include "Engine/Scene/Director.h"
#include "Engine/Widgets/ScrollView.h"

namespace {

constexpr char kPresetButtonLayout[] = "new/march_new_06_1";
constexpr int32_t kPresetBeastMarches = 2211;
// Must cover the panel names that presetPanel returns, since initScrollView hides panels 1 to 5
// before showing one.
constexpr int32_t kPresetPanels = 5;

using march_rules::PresetState;

/// The panel that each state shows.
const char* presetPanel(PresetState state) {
    switch (state) {
        case PresetState::kEmpty: return "Panel_1";
        case PresetState::kLocked: return "Panel_2";
        case PresetState::kUnusable: return "Panel_5";
        case PresetState::kPartly: return "Panel_4";
        case PresetState::kFits: return "Panel_3";
    }
    // Reached only by a value outside the named states, which then looks like an empty preset.
    return "Panel_1";
}

int32_t presetMarchesWithBeasts() {
    int32_t count = 0;
    // The condition adds 1 or 0; a null march is tested first and adds 0.
    for (const auto& [id, march] : GameUser::getInstance()->getMarchQueues()) count += march && !march->beasts.empty();
    return count;
}

}  // namespace

// The parameters go unchanged to init, with the war data moved along rather than copied.
MarchPresetScrollLayer* MarchPresetScrollLayer::create(bool beasts, bool lord, std::shared_ptr<AllianceWarData> war) {
    return createNoThrow<MarchPresetScrollLayer>(beasts, lord, std::move(war));
}

bool MarchPresetScrollLayer::init(bool beasts, bool lord, std::shared_ptr<AllianceWarData> war) {
    // These fields have to be set before initScrollView, because it calls stateOf, which reads
    // them.
    beastsAllowed = beasts;
    lordAllowed = lord;
    warData = std::move(war);
    initScrollView();
    return true;
}

// Only collects facts; the order in which they count is decided in march_rules::presetState. The
// flags for free beasts and troops at home are only ever turned off here, so they rely on starting
// out true.
PresetState MarchPresetScrollLayer::stateOf(const MarchPresetData& preset) const {
    march_rules::PresetFacts facts{.status = preset.getStatus(),
                                   .hasBeasts = !preset.getMonster().empty(),
                                   .beastsAllowed = beastsAllowed,
                                   .lordAllowed = lordAllowed,
                                   .heroId = preset.getHeroId()};
    if (const auto lord = GameUser::getInstance()->getGeneral()) facts.lordHeroId = lord->getHeroId();
    for (const int32_t id : preset.getMonster()) {
        const auto beast = BuildingDataManager::getInstance()->getBeastiaryData(id);
        // One beast with a status other than 0 is enough to clear the flag. An id without beast
        // data does not affect it.
        if (beast && beast->getStatus() != 0) facts.beastsFree = false;
    }
    facts.beastCount = static_cast<int32_t>(preset.getMonster().size());
    facts.beastMarches = presetMarchesWithBeasts();
    const auto limit = EffectDataManager::getInstance()->getEffectData(kPresetBeastMarches);
    // Without the effect the limit is 0.
    facts.beastMarchLimit = limit ? limit->getEffectValue() : 0;
    const int64_t most = AllianceController::getMarchingMax(warData);
    for (const auto& [soldierId, percent] : preset.getTroops()) {
        const auto stock = GameUser::getInstance()->getBarrackData(soldierId);
        // Each percentage is a share of the largest march, not of the stock: with a maximum of
        // 1000 and 25 percent, a stock of 249 fails and 250 passes.
        if (stock && stock->getSoldierNums() < most * percent / 100) facts.troopsAtHome = false;
    }
    return march_rules::presetState(facts);
}

void MarchPresetScrollLayer::initScrollView() {
    const auto presets = MarchPresetDataManager::getInstance()->getPreSetDatas();
    const float side = kButtonSide;
    width = engine::Director::getInstance()->getVisibleSize().width;
    height = side;
    setContentSize({width, side});
    setScrollArea({width, side}, {0, 0});
    scrollView->setDirection(engine::ScrollView::Direction::Horizontal);
    scrollView->setTouchEnabled(false);
    int32_t shown = 0;
    for (const auto& [key, preset] : presets) {
        if (!preset) continue;
        engine::Widget* button = nullptr;
        createWidget(button, kPresetButtonLayout);
        if (!button) continue;
        // The tag carries the map key, which onClick hands to onPresetClick; the number written on
        // the button is the preset's own id.
        button->setTag(key);
        // The layout holds the panels of the different states together, so they are hidden first
        // and just the matching one is shown again.
        for (int32_t panel = 1; panel <= kPresetPanels; ++panel)
            game::ui::hide(button, "Panel_" + std::to_string(panel));
        const PresetState state = stateOf(*preset);
        engine::Widget* panel = game::ui::getWidget(button, presetPanel(state));
        if (panel) {
            panel->setVisible(true);
            const std::string number = std::to_string(preset->getPresetsId());
            // Empty and locked presets show their number only; the others show an icon if one is
            // set, and the number otherwise.
            if (state == PresetState::kEmpty || state == PresetState::kLocked) {
                fill(panel, {Fill::text("Label_24", number)});
            } else {
                const bool icon = preset->getIcon() > 0;
                fill(panel,
                     {Fill::shown("Image_4", icon), Fill::shown("Label_24", !icon), Fill::text("Label_24", number)});
                if (icon) game::ui::setImage(panel, "Image_4", MarchPresetData::getRealIcon(preset->getIcon()));
                game::ui::setVisible(panel, "Label_24", !icon);
            }
        }
        // Lets onClick act on the same state that the button displays, without judging the preset
        // again.
        button->setDataIndex(static_cast<int64_t>(state));
        // Counts buttons placed rather than presets visited, so a skipped preset leaves no gap:
        // the third button stands at 128.
        button->setPosition({static_cast<float>(shown) * side, 0});
        container->addChild(button);
        ++shown;
    }
    container->setPosition({0, 0});
    scrollView->setContentSize({width, side});
    scrollView->setInnerContainerSize({static_cast<float>(presets.size()) * side, side});
    scrollView->setPosition({0, 0});
}

// Tests the buttons without acting on them, so a caller can ask where a touch lands before
// deciding what to do with it.
bool MarchPresetScrollLayer::hitsButton(engine::Touch* touch) const {
    if (!container) return false;
    for (engine::Node* node : container->getChildren()) {
        // The cast passes over children that are not widgets.
        if (auto* button = dynamic_cast<engine::Widget*>(node); button && ui_is_clicked(button, touch)) return true;
    }
    return false;
}

bool MarchPresetScrollLayer::onClick(engine::Touch* touch) {
    // The callback may have been set to an empty function, and calling that would throw.
    if (!onPresetClick || !container) return false;
    for (engine::Node* node : container->getChildren()) {
        auto* button = dynamic_cast<engine::Widget*>(node);
        if (!button || !ui_is_clicked(button, touch)) continue;
        const int32_t id = button->getTag();
        switch (static_cast<PresetState>(button->getDataIndex())) {
            case PresetState::kUnusable: WindowController::getInstance()->showAlertWindow("W10000", "W20058"); break;
            case PresetState::kFits: onPresetClick(id); break;
            case PresetState::kPartly:
                // The answer may come after the strip is gone, so the callback holds a weak
                // reference and does nothing if it no longer resolves. The id is copied, because
                // the button may be gone too.
                WindowController::getInstance()->showConfirmWindow(
                    "A10005", "A20013", engine::call([self = engine::Weak<MarchPresetScrollLayer>(this), id] {
                        if (MarchPresetScrollLayer* strip = self.get()) strip->onPresetClick(id);
                    }));
                break;
            // Listed without an action, so that tapping an empty or locked preset visibly does
            // nothing by intent of the state and not by omission of a case.
            case PresetState::kEmpty:
            case PresetState::kLocked: break;
        }
    }
    return false;
}
