#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "Classes/View/Widget/ScrollLayer.h"
#include "Engine/Core/NotificationCenter.h"

class ArmatureWidget;

/// One section of the property tab: a heading that folds, what it lists and the button that it offers.
struct PropertyInfo {
    enum Kind : int32_t { kNoButton = 0, kInformation = 1, kStartModify = 2, kReviewModify = 3 };

    std::string title;
    int32_t expanded = 1;
    int32_t kind = kNoButton;
    int32_t quality = 0;
    /// Effect id to the value text shown.
    std::map<int32_t, std::string> effects;
};

/// The property tab of the super beast screen. In its list mode: the experience bonuses, the level's effects and the
/// evolution properties of each quality, in sections that fold. In its modification mode: the properties of one
/// quality on trial, with their best values and locks, to keep or roll again.
class SuperBeastPropertyTabView : public ScrollLayer {
public:
    static constexpr int32_t kListMode = 0;
    static constexpr int32_t kModifyMode = 1;
    /// The items of a lower quality, and of a modification's start.
    static constexpr int32_t kDegenerationItem = 1000404;
    static constexpr int32_t kModifyItem = 1000406;

    static SuperBeastPropertyTabView* create();
    bool init();
    void setMonsterId(int32_t id);
    void generateData();
    void refreshView(engine::Payload payload = {});
    void updateView();
    void onModifyEvolutionAttr(engine::Payload payload);
    void onSaveEvolutionAttr(engine::Payload payload);
    bool onClick(engine::Touch* touch) override;

    void setModifyMode(int32_t mode) { modifyMode = mode; }
    int32_t getModifyMode() const { return modifyMode; }
    int32_t getModifyQuality() const { return modifyQuality; }
    const std::vector<PropertyInfo>& getInfos() const { return infos; }
    const std::vector<engine::Widget*>& getHeadingRows() const { return headingRows; }
    const std::vector<engine::Widget*>& getModifyRows() const { return modifyRows; }
    engine::Widget* getDegenerationBar() const { return degenerationBar; }
    engine::Widget* getModifyBar() const { return modifyBar; }

private:
    engine::Widget* addRow(const char* layout, std::vector<engine::Widget*>& list);
    bool onHeadingClick(engine::Widget* row, engine::Touch* touch);
    void startModification(engine::Widget* row);

    int32_t monsterId = 0;
    engine::Widget* header = nullptr;
    /// Holds the wait of a start of modification while it is out.
    engine::Node* modifyWait = nullptr;
    engine::Widget* degenerationBar = nullptr;
    engine::Widget* modifyBar = nullptr;
    std::vector<PropertyInfo> infos;
    std::vector<engine::Widget*> headingRows;
    std::vector<engine::Widget*> listWidgets;
    std::vector<engine::Widget*> modifyRows;
    ArmatureWidget* animation = nullptr;
    int32_t modifyQuality = 0;
    int32_t modifyMode = kListMode;
    double cursor = 0;
};
