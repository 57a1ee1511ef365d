#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Classes/View/CreateScreen.h"
#include "Classes/View/Widget/RefilledRows.h"
#include "Classes/View/Widget/ScrollLayer.h"
#include "Engine/Core/NotificationCenter.h"

namespace engine {
class Sprite;
class Widget;
}  // namespace engine

class PizzleSelectConfig;

/// The levels of one chapter of the puzzle game, each a cell on the chapter's picture: locked, open or passed. An
/// open level starts the puzzle; a locked one tells what the headquarters needs and can lead there.
class MiniGameEntranceListLayer : public ScrollLayer, public game::ui::RefilledRows {
public:
    static MiniGameEntranceListLayer* create() { return createScreen<MiniGameEntranceListLayer>(); }
    ~MiniGameEntranceListLayer() override;
    bool init();

    void updateLayer(int32_t overviewId);
    void onGameInfoUpdate(engine::Payload payload);
    bool touchesBegan(const engine::Touches& touches, engine::Event* event) override;
    bool touchesEnded(const engine::Touches& touches, engine::Event* event) override;
    bool onClick(engine::Touch* touch) override;
    void update(float dt) override;
    bool hidesBottomMenu(bool revealed) override;
    engine::Widget* getUIButton(int32_t* index) override;
    bool onGuideClick(engine::Touch* touch) override;

    /// The level cells, filled again when the game's puzzle state comes.
    std::vector<engine::Widget*> refilledRows() override { return levelCells; }
    void fillRow(engine::Widget* row, int32_t record) override;
    engine::Widget* newRow() override;

    engine::Widget* listBackground = nullptr;
    engine::Sprite* chapterPicture = nullptr;
    int32_t chapterId = 0;
    std::vector<engine::Widget*> levelCells;
    /// The level of each cell, in their order.
    std::vector<int32_t> cellLevelIds;
    int32_t currentLevelId = 0;
    std::vector<std::string> chapterLevelIds;
    engine::Vec2 touchBeganPosition;
    engine::Widget* lockPopup = nullptr;
    engine::Widget* orderPopup = nullptr;

private:
    /// Shows the cell's state for the level: its requirement, pictures, name and whether it is passed.
    void fillCell(engine::Widget* cell, const PizzleSelectConfig& level);
    void showCellPressed(engine::Widget* cell, bool pressed);
    /// The popup of a locked level: what the headquarters needs, and where its button leads.
    void showLockPopup(const std::string& requirement);
    /// Its button's work: to the building that the target names, or nothing.
    void goToTarget(int32_t buildingType);
    void showOrderPopup();
    /// Gives a popup the mask that darkens the screen behind it.
    void addPopupMask(engine::Widget* popup);
    /// Whether the step stops at a level that is too new or closed before the tapped cell is found; the tapped
    /// cell, if any.
    bool refusedBefore(engine::Touch* touch, engine::Widget** tapped);
};
