#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Classes/Config/RewardContent.h"
#include "Classes/View/Menu/Promotion/DeferredBuild.h"
#include "Classes/View/Widget/ScrollLayer.h"

namespace engine {
class Button;
class Touch;
class Widget;
}  // namespace engine
class BarrackData;
struct InfoTable;

/// The scrolling body of the building and research detail windows: the description, the level tables laid out from
/// the configuration, and the sections of the barracks and the gold mine. Built a few frames after the request.
class NewBuildingDetailScrollLayer : public ScrollLayer {
public:
    static NewBuildingDetailScrollLayer* create();
    ~NewBuildingDetailScrollLayer() override;

    void update(float delta) override;
    bool init();
    bool onClick(engine::Touch* touch) override;

    /// Nothing when both ids are below 1; else the content is built again on a later frame.
    void refreshView(int32_t buildingId, int32_t buildingType, bool scienceMode);

    void updateScienceInfo();
    void updateTopDesc();
    void updateInfoMore();
    void updateInfoExtra();
    void updatePrisonInfo();
    void updateBarrackInfo1();
    void updateBarrackInfo2();
    void updateGoldMineInfo();
    void initSoldierData();
    void updateRewardItem(engine::Widget* row, const RewardContent::RewardInfo& info);

    void initInfoTableView(InfoTable* table, int32_t referenceLevel, bool highlightOnly);
    void extracted(int32_t level, InfoTable* table) { initInfoTableView(table, level, false); }
    void initScienceInfoTableView(InfoTable* table, int32_t scienceId, int32_t currentLevel, bool unused);
    /// A header or table row of that many columns, added to the content; null outside 2 to 5.
    engine::Widget* getRowItem(int32_t columns, bool header);
    void setMultilineText(engine::Widget* row, const std::string& labelName, const std::string& text, bool raw,
                          bool gap);

    /// Test and gallery access.
    engine::Node* getContent() const;
    float getNextTop() const { return nextTop; }
    bool isRefreshPending() const { return build.refreshPending; }

    /// The band that a building's body leaves free under itself, once.
    static constexpr float kBandUnderBody = 90;

    engine::Button* facebookButton = nullptr;
    /// Where a building's body stands above the bottom of its window.
    float bodyBottom = 100;
    int32_t buildingId = 0;
    int32_t buildingType = 0;
    bool scienceMode = false;
    float nextTop = 0;
    std::vector<std::shared_ptr<BarrackData>> soldierDatas;
    DeferredBuild build;

private:
    bool bandLeft = false;

    /// Removes the content of an earlier build.
    void clearContent();
    /// A block of the layout added to the content, anchored top-left at the next top, which moves down by `height`.
    engine::Widget* placeBlock(const std::string& layout, float height);
    void addSectionHeader(const std::string& title);
    void moveDown(float amount);
    void buildContent();
    /// The header row of a table over the given columns; the row grows for tall texts. False without a layout.
    bool addHeaderRow(const InfoTable& table, const std::vector<int32_t>& columns);
    /// Fills cell `column` of a table row by its format code; gives the number of parts shown.
    size_t fillCell(engine::Widget* row, int32_t column, const std::string& code, const std::string& valueKey,
                    const std::string& value, int32_t shown, bool science);
    void refreshFacebookTitle();
};
