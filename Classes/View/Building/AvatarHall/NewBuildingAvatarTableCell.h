#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Classes/View/Widget/UIWidget.h"

struct NewBuildingAvatarTableData;

/// How many of an avatar's unlock materials the player holds in the needed count, of how many.
struct MaterialProgress {
    int32_t owned = 0;
    int32_t total = 0;
};
MaterialProgress countOwnedMaterials(const std::vector<std::string>& costList);

/// One row of the avatar list: a group title, or up to five avatars with their states.
class NewBuildingAvatarTableCell : public UIWidget {
public:
    static constexpr int32_t kPanels = 5;

    static NewBuildingAvatarTableCell* create();

    void update(float seconds) override;
    bool init();

    void setData(std::shared_ptr<NewBuildingAvatarTableData> row);
    void refreshView();
    bool onClick(engine::Touch* touch);

    engine::Widget* getPanel(int32_t index) const;
    engine::Widget* getTitleRow() const { return titleRow; }
    engine::Widget* getAvatarRow() const { return avatarRow; }

private:
    void applyStates();
    void applyAvatarState(engine::Widget* panel, int32_t id, bool redraw);
    void applyCustomHeadState(engine::Widget* panel, bool redraw);
    bool onCustomHeadClick(int32_t id);
    void showCustomHeadHelp();

    std::shared_ptr<NewBuildingAvatarTableData> data;
    engine::Widget* avatarRow = nullptr;
    engine::Widget* titleRow = nullptr;
};
