#pragma once

#include <cstdint>
#include <string>

#include "Classes/View/CreateScreen.h"
#include "Classes/View/TouchChainOwner.h"
#include "Classes/View/Widget/ScrollLayer.h"
#include "Engine/Core/NotificationCenter.h"

namespace engine {
class ColorLayer;
}  // namespace engine

/// The body of the level window: what the level means, what the next one needs and, for a level raised by resources,
/// the resources against what the player holds with the upgrade button; then every level's quests and qualities.
class LordQuestLevelDetailScrollLayer : public ScrollLayer {
public:
    static constexpr float kTopBorder = 110;
    static constexpr float kBottomBorder = 50;
    static constexpr float kRowHeight = 32;
    static constexpr float kItemRowHeight = 60;

    static LordQuestLevelDetailScrollLayer* create() { return createScreen<LordQuestLevelDetailScrollLayer>(); }
    ~LordQuestLevelDetailScrollLayer() override;
    bool init();

    void refreshView(int32_t level);
    /// A row of the level table: "Panel_3" shown, the other columns' panels hidden.
    engine::Widget* getRowItem(int32_t index, bool header);
    /// Lays a row's text out right-aligned on several lines; the growth beyond one row's height.
    float setMultilineText(engine::Widget* row, const std::string& name, const std::string& text, bool grow);
    bool onClick(engine::Touch* touch) override;
    void onLordQuestUpgradeOK(engine::Payload payload);

    engine::Widget* getUpgradeButton() const { return upgradeButton; }
    int32_t getShownLevel() const { return shownLevel; }

private:
    /// Places a layout at the cursor, anchored top-left, and moves the cursor down by `height`.
    engine::Widget* placeBlock(const std::string& layout, float height);
    void moveBy(float amount);
    /// The resource rows of a level raised by resources; whether every one is met.
    bool addResourceRows(const std::string& content);
    void upgrade();

    int32_t shownLevel = 0;
    float cursorY = 0;
    engine::Widget* upgradeButton = nullptr;
};

/// The lord quest level window over the board.
class LordQuestLevelDetailLayer : public TouchChainNodeLayer {
public:
    static constexpr char kWindowLayout[] = "new/details_new_01_1";
    static constexpr float kWindowY = 30;
    static constexpr float kUnderResourceBar = 25;

    static LordQuestLevelDetailLayer* create() { return createScreen<LordQuestLevelDetailLayer>(); }
    ~LordQuestLevelDetailLayer() override;
    bool init();

    static void showLordQuestLevelDetail(int32_t level);
    static LordQuestLevelDetailLayer* getPopupLayer();
    static void closeLayer();
    void showLordQuestLevelDetailWindow(int32_t level);
    bool onClick(engine::Touch* touch) override;
    bool isWindowShowing() override;
    bool closeOnBackKey() override;
    void onLordQuestCommitResUpgradeOK(engine::Payload payload);

    LordQuestLevelDetailScrollLayer* getDetailScroll() const { return detailScroll; }
    engine::Widget* getWindow() const { return window; }

private:
    LordQuestLevelDetailScrollLayer* detailScroll = nullptr;
    engine::ColorLayer* mask = nullptr;
    engine::Widget* window = nullptr;
    engine::Widget* closeButton = nullptr;
    int32_t level = 0;
};
