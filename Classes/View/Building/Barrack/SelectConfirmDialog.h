#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "Classes/View/CreateScreen.h"
#include "Classes/View/Dialog/DialogFrame.h"
#include "Classes/View/Widget/ScrollLayer.h"

namespace engine {
class Widget;
}

/// One resource item that a batch order will use.
class ResourceUseCellData {
public:
    virtual ~ResourceUseCellData() = default;
    ResourceUseCellData() = default;
    ResourceUseCellData(int32_t itemId, std::string icon, int32_t useNum, int32_t totalNum)
        : itemId(itemId), icon(std::move(icon)), useNum(useNum), totalNum(totalNum) {}
    ResourceUseCellData(const ResourceUseCellData&) = default;
    ResourceUseCellData(ResourceUseCellData&&) = default;
    ResourceUseCellData& operator=(const ResourceUseCellData&) = default;
    ResourceUseCellData& operator=(ResourceUseCellData&&) = default;

    virtual int32_t getItemId() const { return itemId; }
    virtual void setItemId(int32_t value) { itemId = value; }
    virtual const std::string& getIcon() const { return icon; }
    virtual void setIcon(std::string value) { icon = std::move(value); }
    virtual int32_t getUseNum() const { return useNum; }
    virtual void setUseNum(int32_t value) { useNum = value; }
    virtual int32_t getTotalNum() const { return totalNum; }
    virtual void setTotalNum(int32_t value) { totalNum = value; }

private:
    int32_t itemId = 0;
    std::string icon;
    int32_t useNum = 0;
    int32_t totalNum = 0;
};

/// The list of the items that a batch order uses.
class SelectConfirmInfoScrollView : public ScrollLayer {
public:
    static constexpr float kRowHeight = 45;

    static SelectConfirmInfoScrollView* create();
    bool init();
    bool onClick(engine::Touch* /*touch*/) override { return true; }
    void initScrollView(int32_t height);
    void showReward(engine::Widget* rowTemplate, const std::vector<ResourceUseCellData>& items);

    const std::vector<engine::Widget*>& getRows() const { return rows; }

private:
    float nextRowY = 0;
    std::vector<engine::Widget*> rows;
};

/// Trains troops whose cost exceeds the resources at hand: it plans which resource items cover the shortfall and
/// what gems buy the rest, lists them, and sends the batch order on confirmation. An order that needs no gems can be
/// sent without asking for the rest of the day.
class SelectConfirmDialog : public DialogFrame {
public:
    using Missing = std::map<int32_t, double>;
    static constexpr char kLayout[] = "new/army_build_new_11_1";
    static constexpr double kHeightShare = 0.55;

    static SelectConfirmDialog* create() { return createScreen<SelectConfirmDialog>(); }
    /// Nothing without a main scene.
    static void showWindow(const Missing& missing, int32_t queueId, int32_t soldierId, int32_t count);
    static SelectConfirmDialog* getPopupLayer();

    bool init();
    void showBuffWindow(const Missing& missing, int32_t queueId, int32_t soldierId, int32_t count);
    void generateData();
    void initWindow();
    void closeLayer();
    bool onClick(engine::Touch* touch) override;
    void showAllocation();
    void hideAllBtn();

    int32_t getGemPrice() const { return gemPrice; }
    const std::vector<ResourceUseCellData>& getPlannedItems() const { return plannedItems; }
    const std::map<int32_t, std::vector<ResourceUseCellData>>& getPlannedByGroup() const { return plannedByGroup; }
    const std::map<int32_t, int64_t>& getAmountsToBuy() const { return amountsToBuy; }
    SelectConfirmInfoScrollView* getItemList() const { return itemList; }

private:
    /// The use counts of the planned items by item id.
    std::map<int32_t, int64_t> itemsToUse() const;
    void sendOrder(bool withPurchase);
    void toggleSilence();
    void buyAndTrain();
    void showResourceTotals();

    engine::Widget* itemTemplate = nullptr;
    engine::Widget* resourceTemplate = nullptr;
    std::vector<engine::Widget*> resourceRows;
    Missing missing;
    int32_t queueId = 0;
    int32_t soldierId = 0;
    int32_t count = 0;
    int32_t gemPrice = 0;
    std::vector<ResourceUseCellData> plannedItems;
    std::map<int32_t, std::vector<ResourceUseCellData>> plannedByGroup;
    std::map<int32_t, int64_t> amountsToBuy;
    SelectConfirmInfoScrollView* itemList = nullptr;
    bool allocation = false;
};
