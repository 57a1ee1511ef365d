#pragma once

#include <cstdint>
#include <vector>

#include "Classes/View/CreateScreen.h"
#include "Classes/View/Dialog/DialogFrame.h"
#include "Classes/View/Widget/RefilledWindow.h"
#include "Classes/View/Widget/ScrollLayer.h"
#include "Engine/Core/NotificationCenter.h"

/// The blocks of a wonder's information, stacked from the top: its description, the score a kingdom needs, the buff
/// and score that holding it gives, its gifts and the rewards announced for its close.
class WonderInfoScrollView : public ScrollLayer {
public:
    static constexpr float kGap = 10;

    static WonderInfoScrollView* create();
    bool init();

    void initScrollView(int32_t viewHeight);
    void showReward(int32_t wonderId);
    /// Fills one gift cell; an item with odds makes the cell open them.
    void updateItem(engine::Widget* cell, int32_t id, int32_t count);
    bool onClick(engine::Touch* touch) override;

    const std::vector<engine::Widget*>& getOddsCells() const { return oddsCells_; }
    engine::Node* getContent() const;

private:
    /// Adds a block of that layout to the content; null if it cannot be loaded.
    engine::Widget* addBlock(const std::string& layout);
    /// The block's top at the cursor, which goes down by its height.
    void placeAtCursor(engine::Widget* block);
    /// The cursor goes down by the block's height, and the block's bottom stands there.
    void placeUnderCursor(engine::Widget* block);
    void addGap();
    engine::Widget* addSectionTitle(const std::string& key);
    /// A line of a section on the band of its index: a name and a value.
    void addValueRow(int32_t index, const std::string& name, const std::string& value);
    void addGiftCell(int32_t index, int32_t id, int32_t count);

    float cursor_ = 0;
    std::vector<engine::Widget*> oddsCells_;
};

/// Explains one wonder of the world map, opened from the wonder list and the kingdom city's tile window.
class WonderInfoWindow : public DialogFrame, public game::ui::RefilledWindow {
public:
    static constexpr char kLayout[] = "new/world_map_38";
    static constexpr double kHeightShare = 0.5;
    static constexpr float kListWidth = 600;
    static constexpr int32_t kListHeight = 680;

    static WonderInfoWindow* create() { return createScreen<WonderInfoWindow>(); }

    /// Nothing without a main scene.
    static void showWindow(int32_t wonderId);
    static WonderInfoWindow* getPopupLayer();
    static void closeLayer();

    bool init();
    bool onClick(engine::Touch* touch) override;

    void showBuffWindow(int32_t wonderId);

    engine::Node* filledPart() override { return getWindowNode(); }
    /// A new window of the wonder that this one shows.
    engine::Node* newFilled() override;
    void initWindow();
    void onBattleMapUpdated(engine::Payload payload);

    WonderInfoScrollView* getList() const { return list_; }
    int32_t getWonderId() const { return wonderId_; }

private:
    engine::Widget* listPanel_ = nullptr;
    WonderInfoScrollView* list_ = nullptr;
    int32_t wonderId_ = 0;
};
