#pragma once

#include <cstdint>
#include <vector>

#include "Classes/View/Building/NewIronSmith/CorePieceWidget.h"
#include "Classes/View/Building/NewIronSmith/ItemContainerTableViewLayer.h"
#include "Classes/View/CreateScreen.h"
#include "Classes/View/TouchChainOwner.h"
#include "Engine/Forward.h"

class CoreEffectWidget;

/// The core forge: one core and up to six pieces of different types make one piece of core equipment. The player
/// picks them from a grid or a detailed list of what he holds, in a tab each with its filters; the core's slot opens
/// the summary of the effects, and the bottom bar shows the price and forges, at once or in the forge's queue. While
/// the queue makes core equipment the screen shows the job and takes no choice.
class CorePieceForgeLayer : public TouchChainMiddleLayer {
public:
    using Info = CorePieceWidget::Info;
    using Grid = ItemContainerTableViewLayer<CorePieceWidget>;

    static constexpr char kTopLayout[] = "new/forge_core_1_1";
    static constexpr char kFilterLayout[] = "new/forge_core_2_1";
    static constexpr char kBottomLayout[] = "new/forge_core_3_1";
    static constexpr char kEmptyTipLayout[] = "new/forge_new_17_1";
    static constexpr int32_t kMostSlots = 6;
    static constexpr int32_t kCoresTab = 0;
    static constexpr int32_t kPiecesTab = 1;

    static CorePieceForgeLayer* create() { return createScreen<CorePieceForgeLayer>(); }

    bool init();
    void updateView(bool holdPosition);
    std::vector<Info> getInfos() const;
    void updatePieceSlot();
    void onIngredientClicked(CorePieceWidget* cell);
    void onListItemClicked(engine::Widget* row, Info info);
    void showEffectWidget();
    void hideEffectWidget();
    bool onClick(engine::Touch* touch) override;
    /// The tab of the cores or of the pieces, as its button shows it.
    void selectTab(int32_t tab);

    void onForgeQueueUpdated(engine::Payload payload);
    void onForgeImmediateOK(engine::Payload payload);
    void updatePerSecond(float seconds);
    void updateQueueProgress();
    void updateBottomBtnView();
    static double getRealTime(int32_t seconds);
    void playCraftingEffect();
    static void closeSelf();

    int32_t getSelectedCoreId() const { return selectedCoreId; }
    const std::vector<int32_t>& getSelectedPieceIds() const { return selectedPieceIds; }
    const std::vector<int32_t>& getSlotPieceTypes() const { return slotPieceTypes; }
    int32_t getPieceSlotCount() const { return pieceSlotCount; }
    int32_t getCurrentTab() const { return currentTab; }
    bool isListMode() const { return listMode; }
    bool isForging() const { return forging; }
    engine::Widget* getTopPanel() const { return topPanel; }
    engine::Widget* getSlotPanel() const { return slotPanel; }
    engine::Widget* getBottomPanel() const { return bottomPanel; }
    engine::Widget* getFilterPanel() const { return filterPanel; }
    engine::Widget* getEmptyTip() const { return emptyTip; }
    Grid* getGrid() const { return gridLayer; }
    CorePieceInfoListLayer* getInfoList() const { return infoListLayer; }
    CoreEffectWidget* getEffectWidget() const { return effectWidget; }
    engine::ColorLayer* getMask() const { return maskLayer; }

private:
    /// What the chosen core and pieces cost and take.
    struct Costs {
        int32_t coreSilver = 0;
        int32_t pieceSilver = 0;
        int32_t seconds = 0;
    };
    Costs chosenCosts() const;

    /// The slot `number` (from 1) of the slot panel in use.
    engine::Widget* pieceSlot(int32_t number) const;
    void emptySlot(engine::Widget* slot);
    void fillSlot(engine::Widget* slot, int32_t color, const std::string& icon, int32_t pieceId);
    void showCore(const std::string& icon);
    /// Gives a fresh list to whichever view shows, or to both once made.
    void redrawLists(bool bothViews);
    float headerHeight() const;
    float footerHeight() const;

    /// The rules of a choice, shared by the grid and the list; false after a refusal.
    bool chooseRecord(const Info& record, bool fromList);
    bool chooseCore(const Info& record, bool fromList);
    bool choosePiece(const Info& record);
    void unchoosePiece(const Info& record);
    void afterChoice();

    void onSlotClicked(int32_t index);
    void onClearClicked();
    void onHelpClicked();
    void onForgeClicked();
    void onInstantForgeClicked();
    void onSpeedUpClicked();
    void onCancelClicked();
    void onListModeClicked();
    void selectFilter(int32_t tab, int32_t filter);
    void showRunningForge();

    CorePieceInfoListLayer* infoListLayer = nullptr;
    Grid* gridLayer = nullptr;
    engine::Widget* background = nullptr;
    engine::ColorLayer* maskLayer = nullptr;
    CoreEffectWidget* effectWidget = nullptr;
    engine::Widget* topPanel = nullptr;
    engine::Widget* coreSlot = nullptr;
    engine::Widget* filterPanel = nullptr;
    engine::Widget* bottomPanel = nullptr;
    engine::Widget* slotPanel = nullptr;
    engine::Widget* emptyTip = nullptr;
    int32_t currentTab = kCoresTab;
    bool listMode = false;
    int32_t coreTabFilter = -1;
    int32_t pieceTabFilter = -1;
    int32_t pieceSlotCount = 0;
    std::vector<int32_t> selectedPieceIds;
    std::vector<int32_t> slotPieceTypes;
    int32_t selectedCoreId = 0;
    bool forging = false;
    bool finishShown = false;
};
