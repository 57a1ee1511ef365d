#pragma once

#include <cstdint>
#include <vector>

#include "Classes/View/TouchChainOwner.h"
#include "Classes/View/Widget/ScrollLayer.h"
#include "Engine/Core/NotificationCenter.h"

namespace engine {
class Widget;
}  // namespace engine
class ArmatureWidget;

/// What the three views of the evolution tab share: the header over the list, the tip and the list's geometry.
class SuperBeastEvolutionViewBase : public ScrollLayer {
public:
    void setMonsterId(int32_t id);
    virtual void refreshView() = 0;
    int32_t getMonsterId() const { return monsterId; }
    engine::Widget* getHeader() const { return header; }
    engine::Widget* getTip() const { return tip; }

protected:
    /// Loads the header with only `panel` shown, and sets the list between it and the bars.
    bool initView(const char* panel);
    /// The tip with that text under the header, made the first time, when the top border grows by its height.
    void showTip(const std::string& text);
    /// A row of the layout at the top of what is left, which moves down by its height.
    engine::Widget* addRow(const char* layout, float x = 0);
    void startRows();

    int32_t monsterId = 0;
    engine::Widget* header = nullptr;
    engine::Widget* tip = nullptr;
    float cursor = 0;
};

/// Mode 0: the quality now and the next one, and what the next one needs.
class SuperBeastEvolutionSubView : public SuperBeastEvolutionViewBase {
public:
    static SuperBeastEvolutionSubView* create();
    bool init();
    void refreshView() override;
    bool onClick(engine::Touch* touch) override;
    bool isActive() const { return itemsEnough && buildingReached && levelReached; }

    bool isBuildingReached() const { return buildingReached; }
    bool isItemsEnough() const { return itemsEnough; }
    bool isLevelReached() const { return levelReached; }
    const std::vector<engine::Widget*>& getLackingRows() const { return lackingRows; }

private:
    engine::Widget* addNeedRow(const std::string& icon, const std::string& text, const std::string& badge, int32_t have,
                               int32_t need, bool* met);

    bool buildingReached = false;
    bool itemsEnough = false;
    bool levelReached = false;
    std::vector<engine::Widget*> lackingRows;
    ArmatureWidget* currentAnimation = nullptr;
    ArmatureWidget* nextAnimation = nullptr;
};

/// Mode 1: the trial attributes of a roll not yet kept, each with its value, its best and its lock.
class SuperBeastEvolutionAttrSubView : public SuperBeastEvolutionViewBase {
public:
    static SuperBeastEvolutionAttrSubView* create();
    bool init();
    void refreshView() override;
    bool onClick(engine::Touch* touch) override;
    const std::vector<engine::Widget*>& getRows() const { return rows; }

private:
    std::vector<engine::Widget*> rows;
    ArmatureWidget* animation = nullptr;
};

/// Mode 2: the beast has reached its top quality.
class SuperBeastEvolutionFullSubView : public SuperBeastEvolutionViewBase {
public:
    static SuperBeastEvolutionFullSubView* create();
    bool init();
    void refreshView() override;
    bool onClick(engine::Touch* /*touch*/) override { return false; }

private:
    ArmatureWidget* animation = nullptr;
};

/// The evolution tab of the super beast screen: raising the quality, the trial attributes of a roll, or the top
/// quality, by what the beast's record holds.
class SuperBeastEvolutionTabView : public TouchChainMiddleLayer {
public:
    static constexpr int32_t kQualityMode = 0;
    static constexpr int32_t kRollMode = 1;
    static constexpr int32_t kTopMode = 2;

    static SuperBeastEvolutionTabView* create();
    bool init();
    void setMonsterId(int32_t id);
    void refreshView(engine::Payload payload = {});
    bool onClick(engine::Touch* touch) override;

    int32_t getMonsterId() const { return monsterId; }
    int32_t getEvolutionMode() const { return evolutionMode; }
    engine::Widget* getQualityBar() const { return qualityBar; }
    engine::Widget* getRollBar() const { return rollBar; }
    SuperBeastEvolutionSubView* getSubView() const { return subView; }
    SuperBeastEvolutionAttrSubView* getAttrSubView() const { return attrSubView; }
    SuperBeastEvolutionFullSubView* getFullSubView() const { return fullSubView; }

private:
    void raiseQuality();
    void rollAgain();

    int32_t monsterId = 0;
    engine::Widget* qualityBar = nullptr;
    engine::Widget* rollBar = nullptr;
    SuperBeastEvolutionAttrSubView* attrSubView = nullptr;
    SuperBeastEvolutionSubView* subView = nullptr;
    SuperBeastEvolutionFullSubView* fullSubView = nullptr;
    int32_t evolutionMode = kQualityMode;
};
