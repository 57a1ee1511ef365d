#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "Classes/View/Widget/ScrollLayer.h"
#include "Engine/Core/NotificationCenter.h"
#include "Engine/Widgets/EditBox.h"

namespace engine {
class Slider;
class Widget;
}  // namespace engine

/// What the three tabs of the march preset editor share: the scrolling area between the editor's bars, the change
/// callback that tells the editor of an edit of the working copy, and the header of the troops and beast tabs.
class BarrackPresetTabView : public ScrollLayer {
public:
    /// The band that the editor's bottom bar keeps under every tab.
    static constexpr float kPresetBottomBorder = 250;

    /// Run after every edit of the working copy.
    std::function<void()> onChange = [] {};

protected:
    /// The scroll view fills the tab between the borders; the content starts as high as both borders.
    void initPresetScroll();
    /// The header with the march's total share and speed bonus, below the top border, which it then includes.
    void addMarchHeader();

    engine::Widget* header = nullptr;
    /// Where the next row goes, moving down.
    float cursor = 0;
};

/// The first tab of the preset editor: the preset's name and its icon, one of eighteen.
class BarrackPresetBasicTabView : public BarrackPresetTabView, public engine::EditBoxDelegate {
public:
    static constexpr int32_t kIconCount = 18;
    static constexpr int32_t kNameLength = 10;

    static BarrackPresetBasicTabView* create(int32_t presetId, int32_t topBorder);
    ~BarrackPresetBasicTabView() override;

    bool init(int32_t presetId, int32_t topBorder);
    /// Builds the tab below this border.
    void setTopBorder(int32_t border);
    void refreshUI();
    void refreshImages();
    bool onClick(engine::Touch* touch) override;
    void setVisible(bool visible) override;

    void editBoxTextChanged(engine::EditBox* box, const std::string& text) override;
    void editBoxReturn(engine::EditBox* box) override;

    const std::vector<engine::Widget*>& getIconCells() const { return iconCells; }
    engine::EditBox* getNameBox() const { return nameBox; }

private:
    void initTip();
    void initOther();
    void initImages();
    void takeName();

    std::vector<engine::Widget*> iconCells;
    engine::Widget* namePanel = nullptr;
    engine::Widget* tip = nullptr;
    int32_t presetId = -1;
    engine::EditBox* nameBox = nullptr;
};

/// The second tab of the preset editor: the hero who leads the march and every troop type's share of it in percent;
/// the shares add up to at most 100.
class BarrackPresetTroopsTabView : public BarrackPresetTabView, public engine::EditBoxDelegate {
public:
    /// The tag of a troop row is its troop id plus this.
    static constexpr int32_t kSoldierRowTag = 520;
    static constexpr float kSoldierRowHeight = 95;
    static constexpr int32_t kShareDigits = 4;

    static BarrackPresetTroopsTabView* create(int32_t topBorder);
    ~BarrackPresetTroopsTabView() override;

    bool init(int32_t topBorder);
    void refreshUI();
    /// The header's total share and speed bonus, from the working copy.
    static void updateMarchInfo(engine::Widget* header);
    void updateHeroInfo();
    void updateSoldiers();
    /// Gives the troop type this share, or what the others leave of 100.
    void updateNum(int32_t soldierId, int32_t percent);
    bool onClick(engine::Touch* touch) override;
    void update(float delta) override;
    void onHeroInfoUpdated(engine::Payload payload);
    void onMarchSizeChange(engine::Payload payload);

    void editBoxTextChanged(engine::EditBox* box, const std::string& text) override;
    void editBoxReturn(engine::EditBox* box) override;

    const std::vector<engine::Widget*>& getItems() const { return soldierRows; }
    const std::vector<engine::Widget*>& getHeroRows() const { return heroRows; }

private:
    void initScrollView();
    void addHeroRows();
    void addSoldierRows();
    void onSliderPercentChanged(engine::Slider* slider);
    engine::EditBox* shareBoxOf(engine::Widget* row) const;

    std::vector<engine::Widget*> heroRows;
    std::vector<engine::Widget*> soldierRows;
    std::vector<engine::EditBox*> shareBoxes;
    int64_t lastRefresh = 0;
};

/// The third tab of the preset editor: the beasts that join the march, as many as the player's effect allows.
class BarrackPresetMonsterTabView : public BarrackPresetTabView {
public:
    /// The data index of a cell that is covered because the preset holds its most beasts.
    static constexpr int64_t kFullMark = 1;

    static BarrackPresetMonsterTabView* create(int32_t topBorder);
    ~BarrackPresetMonsterTabView() override;

    bool init(int32_t topBorder);
    void refreshUI();
    void setVisible(bool visible) override;
    void onBeastListUpdated(engine::Payload payload);
    bool onClick(engine::Touch* touch) override;

    const std::vector<engine::Widget*>& getCells() const { return cells; }

private:
    void buildList();

    std::vector<engine::Widget*> cells;
};
