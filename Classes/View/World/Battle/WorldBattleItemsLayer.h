#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Classes/Logic/World/WorldManager.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Widget/ScrollLayer.h"
#include "Classes/View/Widget/UIWidget.h"
#include "Classes/View/World/Battle/MarchRules.h"
#include "Classes/View/World/Battle/WorldBattleLayer.h"
#include "Engine/Core/Lifeline.h"
#include "Engine/Core/NotificationCenter.h"
#include "Engine/Widgets/EditBox.h"

namespace engine {
class Slider;
class TextField;
}  // namespace engine
class AllianceMember;
class AllianceWarData;
class BarrackData;
class TileData;

/// The count field of a troop row: an edit box over the row's text field, which tells the screen what is typed.
class WorldBattleInputWidget : public UIWidget, public engine::EditBoxDelegate {
public:
    /// The edit box's tag under its row, by which the row's inputs are switched on and off.
    static constexpr int32_t kEditBoxTag = 9;

    static WorldBattleInputWidget* create(engine::Widget* cell, const std::string& textFieldName);
    ~WorldBattleInputWidget() override;
    bool init(engine::Widget* cell, const std::string& textFieldName);

    void editBoxReturn(engine::EditBox* box) override;
    // The box's own start and end of typing count as the keyboard's show and hide, whichever comes first.
    void editBoxEditingDidBegin(engine::EditBox* box) override;
    void editBoxEditingDidEnd(engine::EditBox* box) override;
    void editBoxTextChanged(engine::EditBox* box, const std::string& text) override;

    void setText(const std::string& value);
    /// The edit box's text.
    std::string getText() const;
    /// The text field's text.
    std::string getTextString() const;
    void setPlaceholder(const std::string& value);
    void setMaxLength(int32_t length);
    void setBeginPosition(engine::Vec2 position);
    void updateSize() {}
    void setMode(int32_t value) { mode = value; }
    int32_t getMode() const { return mode; }
    bool isIMEOpening() const { return imeOpening; }
    bool onClick(engine::Touch*) { return true; }

    int32_t getSoldierId() const { return soldierId; }
    void setSoldierId(int32_t id) { soldierId = id; }
    engine::Widget* getCell() const { return cell.get(); }
    engine::EditBox* getEditBox() const { return editBox.get(); }
    /// The count that the box shows, separators taken out; 0 when empty.
    int64_t getCount() const;

private:
    void onKeyboardShown(engine::Payload payload);
    void onKeyboardHidden(engine::Payload payload);
    void onBackground(engine::Payload payload);
    void beginTyping();
    void endTyping();
    /// Tells the screen, for the row whose count is being typed.
    void report(int32_t phase);

    // The row owns the field and the box; they may go before this widget does.
    engine::Weak<engine::Widget> cell;
    engine::Weak<engine::TextField> textField;
    engine::Weak<engine::EditBox> editBox;
    engine::Vec2 beginPosition;
    engine::Vec2 fieldPosition;
    engine::Size cellSize;
    engine::Size fieldSize;
    int32_t maxLength = 0;
    bool imeOpening = false;
    int32_t mode = 0;
    std::string text;
    int32_t editingSoldierId = 0;
    int32_t soldierId = 0;
};

/// The list under the tabs of the march setup screen: the lord's row and a row per troop type at home, each with a
/// slider and a typed count held within the march size.
class WorldBattleItemsLayer : public ScrollLayer {
public:
    /// The height of a row; a troop row's tag is its soldier id and this offset.
    static constexpr float kRowHeight = 95;
    static constexpr int32_t kRowTagOffset = 520;

    static WorldBattleItemsLayer* create();
    ~WorldBattleItemsLayer() override;
    bool init();
    void update(float delta) override;
    bool onClick(engine::Touch* touch) override;

    void setBattleMode(WorldBattleLayer::Mode mode) { battleMode = mode; }
    void updateTileData(const std::shared_ptr<TileData>& tile, engine::Vec3 position);
    void updateAllianceWarData(const std::shared_ptr<AllianceWarData>& war);
    void updateAllianceMember(const AllianceMember& member);
    /// Rebuilds the rows with the quick fill.
    void updateSoldiers();
    /// Rebuilds the rows with a preset's percents of the march size, by soldier id.
    void updateSoldiers(const std::map<int32_t, int32_t>& table);
    void changeGeneralJoinedStatus(bool join);
    bool canReinforceWithHero();
    /// A typed count: 0 the keyboard shows, 1 the text changed, 2 the keyboard hid.
    void updateTextField(int32_t soldierId, int32_t phase);
    WorldBattleInputWidget* getInputWidget(int32_t soldierId) const;
    int64_t getTotalCount() const;
    WorldBattleLayer* getBattleLayer() const;
    /// The troop rows: each carries its soldier id as its custom tag and its count as its custom text.
    virtual WorldManager::TroopWidgets getItems() { return rows; }
    std::vector<WorldBattleInputWidget*> getInputWidgetList() const { return inputs; }
    engine::Widget* getHeroRow() const { return heroRow; }
    engine::Widget* getRow(int32_t soldierId) const;

private:
    void updateHeroInfo(engine::Payload payload = {});
    void onMarchSizeChanged(engine::Payload payload);
    void rebuild(const march_rules::Fill& plan);
    void addRow(const BarrackData& stock, int64_t count, size_t index);
    void showLordBox();
    void onSliderPercentChanged(engine::Slider* slider);
    void updateSlider(engine::Slider* slider);
    /// Writes a row's count into the row, its field and what stays at home.
    void showCount(engine::Widget* row, WorldBattleInputWidget* input, const std::string& shown, int64_t stock);
    int64_t marchMax() const;

    engine::Widget* heroRow = nullptr;
    engine::Widget* emptyTip = nullptr;
    WorldManager::TroopWidgets rows;
    std::vector<WorldBattleInputWidget*> inputs;
    int64_t tileId = -1;
    engine::Vec3 targetPos;
    std::shared_ptr<AllianceWarData> warData;
    std::map<int32_t, int64_t> defaultCounts;
    bool noAutoFill = true;
    bool sliderPending = false;
    engine::Slider* pendingSlider = nullptr;
    int64_t lastSliderTime = 0;
    WorldBattleLayer::Mode battleMode = WorldBattleLayer::Mode::kTile;
    PoolList pool;
};
