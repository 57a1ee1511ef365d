#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "Classes/View/CreateScreen.h"
#include "Classes/View/Toolkit/Effects.h"
#include "Classes/View/Widget/UIWidget.h"

/// One recipe of a recipe list: the equipment with its level, description, the chance of each quality for the
/// materials that the player holds, the effects of the chosen quality, and the ways to its requirements and the forge.
/// The class also keeps what forging each equipment needs.
class RecipeItemWidget : public UIWidget {
public:
    /// One condition of forging an equipment.
    struct Requirement {
        enum Type : int32_t { kLordLevel = 0, kGold = 1, kMaterial = 2 };

        int32_t type = 0;
        /// The lord's level needed.
        int32_t level = 0;
        /// The gold needed.
        int32_t gold = 0;
        /// The type of material of one unit, and the owned material that it was matched to (0 for none).
        int32_t materialType = 0;
        int32_t materialId = 0;
        /// 1 when a material was matched.
        int32_t owned = 0;

        bool meetRequirement() const;
        /// What the player has beside what is needed: "12/15".
        std::string getNumText() const;
        /// The icon and name key of the unit's kind of material.
        std::pair<std::string, std::string> getMateiralIconAndName() const;
    };
    using Requirements = std::vector<Requirement>;

    static constexpr int32_t kQualities = 6;
    /// The width of the description.
    static constexpr float kDescriptionWidth = 580;
    /// A description taller than this takes more room.
    static constexpr float kTallDescription = 30;

    static RecipeItemWidget* create() { return createScreen<RecipeItemWidget>(); }

    static Requirements doGetRequirements(int32_t equipmentId);
    static const Requirements& getRequirements(int32_t equipmentId);
    static void resetRequirements();
    static bool meetRecipeRequirements(int32_t equipmentId);
    static float getHeight(int32_t equipmentId);

    bool init();
    void onExit() override;
    void updateItem(int32_t equipmentId);
    void updateBtns(float seconds);
    bool onClick(engine::Touch* touch);
    void recycleWidgets();

    std::map<int32_t, int32_t> getRequiredMaterials() const;
    int32_t getHighestQuality() const;
    void highlightQualityButton(int32_t quality);
    void updateQualityButtons();
    void updateEffects(const std::vector<EquipmentEffectDesc>& effects);
    engine::Widget* getOrCreateEffectWidget(int32_t index);
    void updateEffectWidget(engine::Widget* row, const EquipmentEffectDesc& effect);
    size_t getVisibleEffectWidgetSize() const;

    void setForgeCallback(std::function<void(int32_t)> callback) { forgeCallback = std::move(callback); }
    int32_t getEquipmentId() const { return equipmentId; }
    bool areRequirementsMet() const { return requirementsMet; }
    engine::Widget* getRowWidget() const { return rowWidget; }
    engine::Widget* getQualityPanel(int32_t quality) const;
    /// Whether the description laid out last was taller than one line.
    static bool isDescriptionTall();

private:
    void openRequirements() const;
    void showQuality(int32_t quality);

    std::function<void(int32_t)> forgeCallback = [](int32_t) {};
    engine::Widget* rowWidget = nullptr;
    engine::Widget* qualityPanel = nullptr;
    engine::Widget* forgeButton = nullptr;
    engine::Widget* captionWidget = nullptr;
    std::vector<engine::Widget*> effectWidgets;
    std::map<int32_t, engine::Widget*> qualityPanels;
    int32_t equipmentId = 0;
    bool requirementsMet = false;
};
