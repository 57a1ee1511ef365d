#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "Classes/View/Building/NewIronSmith/CombineCommandWidget.h"
#include "Classes/View/Building/NewIronSmith/IngredientWidget.h"
#include "Classes/View/Building/NewIronSmith/ItemContainerTableViewLayer.h"
#include "Classes/View/CreateScreen.h"
#include "Classes/View/TouchChainOwner.h"

namespace engine {
class ColorLayer;
class Payload;
}  // namespace engine

/// Four items of one grade combine into one of the next grade of the same type: materials, gems, cores and pieces, a
/// tab each. The command panel on top shows the chosen item; the grid under it what the player holds; the combine
/// window offers a single combine or a batch.
class CombineLayer : public TouchChainMiddleLayer {
public:
    using IngredientList = ItemContainerTableViewLayer<IngredientWidget>;
    using Mode = CombineCommandWidget::Mode;

    static constexpr char kWindowLayout[] = "new/forge_popwindows_1_1";
    static constexpr char kWindowRowLayout[] = "new/forge_popwindows_2_1";
    static constexpr char kWindowTipLayout[] = "new/font_build_monster_1_1";

    static CombineLayer* create() { return createScreen<CombineLayer>(); }

    bool init();
    void updateCombine();
    bool onClick(engine::Touch* touch) override;

    void onEquipmentDataUpdated(engine::Payload payload);
    void onMaterialComposed(engine::Payload payload);
    void onGemComposed(engine::Payload payload);
    void onCoreComposed(engine::Payload payload);
    void onPieceComposed(engine::Payload payload);

    void onGetClicked();
    void onCombineClicked();
    void onHelpClicked();
    void onTabClicked();
    void onIngredientClicked(IngredientWidget* cell);
    void updateItems(bool holdPosition);
    void updateTableViewLayer(IngredientList* list);
    std::vector<IngredientWidget::Info> getInfos(Mode mode) const;

    bool canCombineMaterial(int32_t id) const;
    bool canCombineGem(int32_t id) const;
    bool canCombineCore(int32_t id) const;
    bool canCombinePiece(int32_t id) const;
    bool isMaterialTopColor(int32_t id) const;
    bool isGemTopColor(int32_t id) const;
    bool isCoreTopColor(int32_t id) const;
    bool isPieceTopColor(int32_t id) const;
    bool canCombineMore() const;

    void doCombine(bool max);
    void showCombineWindow();
    void getBatchCombineInfo();
    void showCombineWindowDetail(int32_t kind);
    void hideCombineWindow();
    void onCombineWindowClicked(engine::Touch* touch);
    void disableAll(bool on);
    void resetTableViewOffset();
    void fixCombineFinishedTableviewsScrollOffset();

    IngredientList* getList(Mode mode) const;
    CombineCommandWidget* getCommandWidget() const { return commandWidget; }
    engine::Widget* getCombineWindow() const { return combineWindow; }
    const std::vector<engine::Widget*>& getWindowRows() const { return windowRows; }
    const std::map<int32_t, int32_t>& getCanMake() const { return canMake; }
    int32_t getWindowKind() const { return windowKind; }
    engine::ColorLayer* getMask() const { return mask; }
    bool isCombining() const { return combining; }
    bool isLoading() const;

private:
    /// The result of a combine for the mode of the handler: the effect, then the grid after three seconds.
    void onComposed(Mode handled, engine::Payload payload);
    /// Ends a combine that got no reply, or a refusal: the screen takes taps again.
    void onCombineFailed(engine::Payload payload);
    void addList(IngredientList*& list, int32_t order);

    IngredientList* materialList = nullptr;
    IngredientList* gemList = nullptr;
    IngredientList* coreList = nullptr;
    IngredientList* pieceList = nullptr;
    CombineCommandWidget* commandWidget = nullptr;
    engine::Widget* background = nullptr;
    engine::Widget* combineWindow = nullptr;
    engine::ColorLayer* mask = nullptr;
    bool combining = false;
    bool composeMax = false;
    std::map<int32_t, int32_t> canMake;
    std::map<int32_t, int32_t> owned;
    std::vector<int32_t> chain;
    std::vector<engine::Widget*> windowRows;
    int32_t composeLevel = 0;
    int32_t windowKind = 0;
    engine::Vec2 rememberedOffset;
    engine::Size rememberedContentSize;
};
