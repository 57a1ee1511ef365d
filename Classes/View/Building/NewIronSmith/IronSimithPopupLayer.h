#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Classes/Config/RewardContent.h"
#include "Classes/View/Building/NewIronSmith/EquipmentEffectWindowWidget.h"
#include "Classes/View/Building/NewIronSmith/EquipmentGemWindowWidget.h"
#include "Classes/View/CreateScreen.h"
#include "Classes/View/TouchChainOwner.h"
#include "Engine/Core/Geometry.h"

class PopupCorePieceInfoLayer;
class SelectGemWindowWidget;

namespace engine {
class ColorLayer;
class Payload;
class Widget;
}  // namespace engine

/// The one layer over the forge screens on which their small windows open: the help texts, the information windows of
/// gems, materials and every other forge item, the decomposed material, and the effect, gem and gem selection windows
/// of an equipment. It dims what lies under it, shows one window at a time and goes as a whole when the window closes.
/// Other screens reach it only through its static shows.
class IronSimithPopupLayer : public TouchChainMiddleLayer {
public:
    /// What `showCorePiece` shows.
    enum ItemKind : int32_t { kGem = 0, kMaterial = 1, kCore = 2, kPiece = 3, kItem = 4 };

    static constexpr char kInfoWindowLayout[] = "new/Popup_window_new_01_1";
    static constexpr char kInfoPanelLayout[] = "new/forge_new_07_1";
    static constexpr char kGemMaterialLayout[] = "new/forge_new_14_1";
    static constexpr char kItemInfoLayout[] = "new/forge_core_18_1";
    /// Clones of the first effect row of the gem window.
    static constexpr int32_t kEffectRowTag = 3416;
    static constexpr float kEffectRowStep = 40;

    static IronSimithPopupLayer* create() { return createScreen<IronSimithPopupLayer>(); }

    /// The host of the main scene, made on first use; null without a main scene.
    static IronSimithPopupLayer* getPopupLayer();
    static void showInfo(const std::string& titleKey, const std::string& textKey);
    static void showRecipeInfo(const std::string& titleKey, const std::string& textKey, bool tall);
    static void showEquipmentEffects(int32_t equipmentDataId, EquipmentEffectWindowWidget::Groups groups);
    static void showEquipmentEffects(int32_t equipmentDataId, EquipmentEffectWindowWidget::Groups compareGroups,
                                     EquipmentEffectWindowWidget::Groups groups);
    static void showGem(int32_t gemId, std::function<void()> onClosed, int32_t count);
    static void showMaterial(int32_t materialId, std::function<void()> onClosed, int32_t count);
    static void showCorePiece(int32_t id, std::function<void()> onClosed, int32_t kind);
    static void showDecomposedMaterial(std::vector<RewardContent::RewardInfo> rewards);
    static void showEquipmentGem(const EquipmentGemWindowWidget::EquipmentGemInfo& info,
                                 std::function<void()> onClosed);
    static void showSelectGem(std::function<void(int32_t)> onSelected, std::function<void()> onClosed, bool slotKind);
    /// Runs the close callback of the host that is open, and removes it; nothing when none is open.
    static void close();

    ~IronSimithPopupLayer() override;
    bool init();
    /// The host never outlives the app's going to the background.
    bool closesInBackground() const override { return true; }

    void showInfoWindow(const std::string& titleKey, const std::string& textKey);
    void showRecipeInfoWindow(const std::string& titleKey, const std::string& textKey, bool tall);
    void showEquipmentEffectWindow(int32_t equipmentDataId, const EquipmentEffectWindowWidget::Groups& groups);
    void showEquipmentEffectWindow(int32_t equipmentDataId, const EquipmentEffectWindowWidget::Groups& compareGroups,
                                   const EquipmentEffectWindowWidget::Groups& groups);
    void showGemWindow(int32_t gemId, std::function<void()> closed, int32_t count);
    void showMaterialWindow(int32_t materialId, std::function<void()> closed, int32_t count);
    void showCorePieceWindow(int32_t id, std::function<void()> closed, int32_t kind);
    void showDecomposedMaterialWindow(const std::vector<RewardContent::RewardInfo>& rewards);
    void showEquipmentGemWindow(const EquipmentGemWindowWidget::EquipmentGemInfo& info, std::function<void()> closed);
    void showSelectGemWindow(std::function<void(int32_t)> selected, std::function<void()> closed, bool slotKind);

    bool onClick(engine::Touch* touch) override;
    bool isWindowShowing() override;
    bool isSelfWindowShowing() override;
    bool closeOnBackKey() override;

    engine::Widget* getInfoWindow() const { return infoWindow; }
    engine::Widget* getInfoPanel() const { return infoPanel; }
    engine::Widget* getGemMaterialWindow() const { return gemMaterialWindow; }
    engine::Widget* getDecomposedMaterialWindow() const { return decomposedMaterialWindow; }
    engine::Widget* getItemInfoWindow() const { return itemInfoWindow; }
    EquipmentGemWindowWidget* getEquipmentGemWindow() const { return equipmentGemWindow; }
    EquipmentEffectWindowWidget* getEffectWindow() const { return effectWindow; }
    SelectGemWindowWidget* getSelectGemWindow() const { return selectGemWindow; }
    engine::ColorLayer* getMaskLayer() const { return maskLayer; }

private:
    void initInfoWindow(bool tall);
    void initGemMaterialWindow();
    void initDecomposedMaterialWindow();
    void initEquipmentGemWindow();
    void initEffectWindow();
    /// The title and the text of both help windows; the text label's height once it holds the text.
    float fillInfoText(const std::string& titleKey, const std::string& textKey);
    /// Grows the gem window by `extra` points over its loaded sizes.
    void sizeGemMaterialWindow(float extra);
    /// The first effect row of the gem window and its clones, one per line, the first on top.
    void showEffectRows(const std::vector<std::pair<std::string, std::string>>& lines);
    void onCloseWindow(engine::Payload payload);

    EquipmentEffectWindowWidget* effectWindow = nullptr;
    EquipmentGemWindowWidget* equipmentGemWindow = nullptr;
    SelectGemWindowWidget* selectGemWindow = nullptr;
    engine::Widget* infoWindow = nullptr;
    engine::Widget* infoPanel = nullptr;
    engine::Widget* gemMaterialWindow = nullptr;
    engine::Widget* decomposedMaterialWindow = nullptr;
    engine::Widget* itemInfoWindow = nullptr;
    engine::ColorLayer* maskLayer = nullptr;
    std::function<void()> onClosed = [] {};
    engine::Size baseWindowSize;
    engine::Size baseEffectPanelSize;
    engine::Size baseBodySize;
    engine::Vec2 firstRowPosition;
    engine::Vec2 footerPosition;
    PopupCorePieceInfoLayer* corePieceInfoLayer = nullptr;
};
