#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "Classes/Config/Equipment/EquipmentConfig.h"
#include "Classes/View/CreateScreen.h"
#include "Classes/View/Widget/UIWidget.h"

/// For one quality of an equipment: the chance of forging it, the equipment's level and the effects that it would have.
class ForgeEffectWidget : public UIWidget {
public:
    static constexpr float kRowStep = 32;

    static ForgeEffectWidget* create() { return createScreen<ForgeEffectWidget>(); }

    bool init();
    void onExit() override;
    void recycleEffectItems();
    bool isCloseClicked(engine::Touch* touch) const;
    void updateEffects(int32_t equipmentId, EquipmentConfig::EquipmentColor quality, const std::string& rate);

    const std::vector<engine::Widget*>& getEffectItems() const { return effectItems; }

private:
    engine::Widget* scrollView = nullptr;
    std::vector<engine::Widget*> effectItems;
};

/// The upper half of the forge: the equipment, its material slots with the best materials held, the chance of each
/// quality, the gold held and the prices of the two forges; while this equipment is forged, the job's time and
/// progress with cancel and speed-up. It sends nothing itself: each action goes to its owner's callback.
class NewForgeCommandWidget : public UIWidget {
public:
    enum class Mode : int32_t { Command = 0, Forging = 1 };
    /// One filled slot: its panel and the material in it.
    struct MaterialSlot {
        engine::Widget* panel = nullptr;
        int32_t materialId = 0;
    };
    /// Material id to the number of slots that hold it.
    using Materials = std::unordered_map<int32_t, int32_t>;

    static constexpr int32_t kNoSlot = 2147483647;
    static constexpr size_t kSlotCount = 4;
    static constexpr int32_t kForgeParticlesTag = 3000;
    static constexpr int32_t kIconParticlesTag = 3001;

    std::function<void(int32_t, Materials)> onInstantForgeClicked = [](int32_t, Materials) {};
    std::function<void(int32_t, Materials)> onForgeClicked = [](int32_t, Materials) {};
    std::function<void(int32_t)> onMaterialClicked = [](int32_t) {};
    std::function<void()> onMaterialUnselected = [] {};
    std::function<void(Mode)> onHelpClicked = [](Mode) {};
    std::function<void(int32_t)> onCancelForgeClicked = [](int32_t) {};
    std::function<void(int32_t)> onBoostForgeClicked = [](int32_t) {};

    static NewForgeCommandWidget* create() { return createScreen<NewForgeCommandWidget>(); }

    bool init();
    void update(float seconds) override;
    bool onClick(engine::Touch* touch);

    void updateCommand(int32_t equipmentId);
    void updateForgingCommand();
    void updateQueueProgress();

    std::vector<int32_t> getRequiredBestMaterials() const;
    void updateMaterialSlots(const std::vector<int32_t>& materialIds);
    void updateQualityButtons();
    void changeMaterial(int32_t materialId);
    std::vector<int32_t> getMaterialIds() const;
    Materials getSelectedMaterials() const;
    EquipmentConfig::Rates getEquipmentRates() const;
    EquipmentConfig::EquipmentColor getBestQuality() const;
    static bool isSameType(int32_t materialId1, int32_t materialId2);

    void highlightSlot(const MaterialSlot& slot);
    void stopHighlight();
    void highlightSelectedMaterials(int32_t materialType);
    void showEffectWidget(EquipmentConfig::EquipmentColor quality);
    void hideEffectWidget();
    void playCraftingEffect();

    Mode getMode() const { return mode; }
    int32_t getEquipmentId() const { return equipmentId; }
    int32_t getSelectedSlotIndex() const { return selectedSlotIndex; }
    const std::vector<MaterialSlot>& getSlots() const { return slots; }
    ForgeEffectWidget* getEffectWidget() const { return effectWidget; }
    engine::Widget* getQualityButton(int32_t quality) const;
    engine::Widget* getEquipmentPanel() const { return equipmentPanel; }

private:
    void updatePrices();
    /// Both forges take a tap only while the slots hold what the recipe needs.
    void setForgeButtonsBright(bool bright);
    bool onSlotClick(engine::Touch* touch);
    void forgeNormally();

    ForgeEffectWidget* effectWidget = nullptr;
    engine::Widget* equipmentPanel = nullptr;
    engine::Widget* instantForgeButton = nullptr;
    engine::Widget* forgeButton = nullptr;
    engine::Widget* helpButton = nullptr;
    engine::Widget* cancelButton = nullptr;
    engine::Widget* speedUpButton = nullptr;
    Mode mode = Mode::Command;
    std::vector<MaterialSlot> slots;
    std::map<int32_t, engine::Widget*> qualityButtons;
    int32_t equipmentId = 0;
    int32_t selectedSlotIndex = kNoSlot;
    uint64_t frameCounter = 0;
    /// The forge job (by its start) for which the crafting effect played and the forged piece's dialog was shown.
    int64_t effectJobStart = -1;
    int64_t dialogJobStart = -1;
    int64_t shownJobStart = 0;
};
