#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <tuple>

#include "Classes/View/CreateScreen.h"
#include "Classes/View/Widget/UIWidget.h"

/// The top of the combine screen, from the bottom up: the filter bar, the tabs, the buttons (get more, combine,
/// help) and the combine table with the chosen item four times over and what one combine makes of it.
class CombineCommandWidget : public UIWidget {
public:
    enum Mode : int32_t { Material = 0, Gem = 1, Core = 2, Piece = 3 };
    /// Found, icon, result icon, name, owned count, colour.
    using ItemInfo = std::tuple<bool, std::string, std::string, std::string, int32_t, int32_t>;

    static constexpr int32_t kNothingSelected = 2147483647;
    static constexpr int32_t kFinishParticleTag = 3000;
    static constexpr int32_t kReadyParticleTag = 4000;
    static constexpr int32_t kCombineParticleTag = 5000;

    static CombineCommandWidget* create() { return createScreen<CombineCommandWidget>(); }

    bool init();
    bool changeMode(Mode newMode, int32_t id, bool force);
    void updateCommand(int32_t id) { changeMode(mode, id, true); }
    void clear() { changeMode(mode, kNothingSelected, true); }
    bool onClick(engine::Touch* touch);
    ItemInfo getInfo() const;
    bool canCombine() const;
    void updateCombineWidget();
    void updateCommandWidget();
    void updateTabWidget();
    void playCombineReadyEffect(bool on);
    void playCombineEffect();
    void disableAll(bool on);

    std::function<void()> getCallback = [] {};
    std::function<void()> combineCallback = [] {};
    std::function<void()> helpCallback = [] {};
    std::function<void()> tabCallback = [] {};

    Mode getMode() const { return mode; }
    int32_t getSelectedId() const { return selectedId; }
    int32_t getCoreFilter() const { return coreFilter; }
    int32_t getPieceFilter() const { return pieceFilter; }
    int32_t getGemFilter() const { return gemFilter; }
    engine::Widget* getCombineTable() const { return combineTable; }
    engine::Widget* getCombineButton() const { return combineButton; }
    engine::Widget* getFilterBar() const { return filterBar; }
    engine::Widget* getTabBar() const { return tabBar; }

private:
    void initParticles();
    /// The top of the mode: colour at or above which nothing combines.
    int32_t topColor() const;
    void fillSlot(const std::string& slot, const std::string& icon, int32_t color);
    bool pickFilter(engine::Widget* bar, int32_t last, int32_t& filter, Mode filterMode, const engine::Touch* touch);

    Mode mode = Gem;
    engine::Widget* combineTable = nullptr;
    engine::Widget* buttonBar = nullptr;
    engine::Widget* tabBar = nullptr;
    engine::Widget* getButton = nullptr;
    engine::Widget* combineButton = nullptr;
    engine::Widget* helpButton = nullptr;
    engine::Widget* materialTab = nullptr;
    engine::Widget* gemTab = nullptr;
    engine::Widget* coreTab = nullptr;
    engine::Widget* pieceTab = nullptr;
    engine::Widget* coreFilterBar = nullptr;
    engine::Widget* pieceFilterBar = nullptr;
    engine::Widget* gemFilterBar = nullptr;
    engine::Widget* filterBar = nullptr;
    int32_t selectedId = kNothingSelected;
    bool particlesReady = false;
    bool coreForgeOpen = false;
    int32_t coreFilter = -1;
    int32_t pieceFilter = -1;
    int32_t gemFilter = -1;
    bool firstTabUpdate = true;
    /// A combine is under way: the tabs and filters stay where they are until it has ended.
    bool disabled = false;
};
