#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Classes/View/CreateScreen.h"
#include "Classes/View/Widget/UIWidget.h"
#include "Engine/Core/Color.h"

namespace engine {
class Text;
}

/// One titled group of what an equipment does: a row per effect with its value, and for a timed equipment a countdown
/// after the title. Its records carry effects between the forge's screens.
class EquipmentEffectWidget : public UIWidget {
public:
    struct Effect {
        int32_t id = 0;
        /// The text key of the effect's name.
        std::string name;
        float value = 0;
        engine::Color colour = engine::colors::kWhite;
    };
    struct EquipmentEffect {
        /// The text key of the group's title.
        std::string name;
        std::vector<Effect> effects;
        /// An owned equipment whose expiry the title counts down to; 0 for none.
        int32_t equipmentId = 0;
    };
    static const EquipmentEffect EMPTY_EQUIPMENT_EFFECT;

    static constexpr char kTitleLayout[] = "new/lords_new_10_1";
    static constexpr char kRowLayout[] = "new/lords_new_14_1";
    static constexpr char kDetailTitleLayout[] = "new/details_new_02_1";
    static constexpr char kDetailRowLayout[] = "new/forge_new_32_1";

    static EquipmentEffectWidget* create() { return createScreen<EquipmentEffectWidget>(); }
    ~EquipmentEffectWidget() override;

    bool init();
    void update(float seconds) override;

    /// The title and its rows, as the equipment places show them.
    void updateEffects(const EquipmentEffect& group);
    /// One column: the title and each effect's signed value.
    void showEffects(const EquipmentEffect& group);
    /// Two columns: each effect of `shown` with the value of the same effect in `other`, then its own.
    void showEffects(const EquipmentEffect& shown, const EquipmentEffect& other);

    static std::string getEffectValueText(int32_t id, float value, bool byValue);
    static std::string getEffectValueText(const Effect& effect, bool byValue);
    static std::string getNoSignEffectValueText(const Effect& effect, bool byValue);

    /// The title above the rows, the last row `gap` above the bottom; the widget takes their size.
    void arrangeWidgets(float gap);

    engine::Widget* getTitleWidget() const { return titleWidget; }
    const std::vector<engine::Widget*>& getRows() const { return rows; }
    const std::vector<engine::Text*>& getTimeLabels() const { return timeLabels; }

private:
    void showDetail(const EquipmentEffect& shown, const EquipmentEffect* other);

    engine::Widget* titleWidget = nullptr;
    std::vector<engine::Text*> timeLabels;
    std::vector<engine::Widget*> rows;
};

/// The plain table of an owned equipment's effects: its quality, and a line an effect on alternating bands.
class EquipmentInfoEffectWidget : public UIWidget {
public:
    static constexpr char kRowLayout[] = "new/forge_new_24_1";
    static constexpr float kRowHeight = 40;

    static EquipmentInfoEffectWidget* create() { return createScreen<EquipmentInfoEffectWidget>(); }
    ~EquipmentInfoEffectWidget() override;

    bool init();
    void updateEffects(int32_t equipmentId);

    engine::Widget* getHeaderRow() const { return headerRow; }
    const std::vector<engine::Widget*>& getRows() const { return rows; }

private:
    engine::Widget* headerRow = nullptr;
    std::vector<engine::Widget*> rows;
};
