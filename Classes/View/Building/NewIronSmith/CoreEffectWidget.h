#pragma once

#include <cstdint>
#include <vector>

#include "Classes/View/CreateScreen.h"
#include "Classes/View/Widget/ScrollLayer.h"
#include "Classes/View/Widget/UIWidget.h"

namespace engine {
class ScrollView;
class Widget;
}  // namespace engine

/// The summary of the core forge: how long the equipment of the chosen core lasts, and what range each effect of the
/// core and the chosen pieces together can take.
class CoreEffectWidget : public UIWidget {
public:
    static constexpr char kLayout[] = "new/forge_core_11_1";
    static constexpr char kRowLayout[] = "new/forge_new_28_1";
    static constexpr float kRowStep = 32;
    /// Rows that fit the panel; more start higher, to be scrolled to.
    static constexpr int32_t kRowsInView = 6;

    static CoreEffectWidget* create() { return createScreen<CoreEffectWidget>(); }

    bool init();
    void onExit() override;
    void updateEffects(int32_t coreId, const std::vector<int32_t>& pieceIds);
    bool isCloseClicked(engine::Touch* touch) const;
    void recycleEffectItems();

    const std::vector<engine::Widget*>& getEffectItems() const { return effectItems; }
    engine::ScrollView* getScrollView() const { return scrollView; }

private:
    engine::ScrollView* scrollView = nullptr;
    std::vector<engine::Widget*> effectItems;
};

/// The effect lines in the forge's item window: the ranges of a core's or a piece's effects, or a gem's effects.
class PopupCorePieceInfoLayer : public ScrollLayer {
public:
    enum Kind : int32_t { kGem = 0, kCore = 2, kPiece = 3 };

    static constexpr char kRowLayout[] = "new/forge_core_19_1";
    static constexpr float kVisibleHeight = 240;

    static PopupCorePieceInfoLayer* create() { return createScreen<PopupCorePieceInfoLayer>(); }

    bool init();
    void initScrollView(int32_t top, int32_t bottom);
    void refreshView(int32_t id, int32_t kind);
    void update(float seconds) override;
    void updatePerSecond(float seconds);
    bool onClick(engine::Touch* touch) override;
    void recycleCopiedItems();
    void copyItem();

    const std::vector<engine::Widget*>& getRows() const { return rows; }

private:
    /// A row of the effect's name, and its value as it is shown.
    engine::Widget* addRow(const std::string& nameKey, const std::string& value);

    std::vector<engine::Widget*> rows;
    float cursorY = 0;
};
