#pragma once

#include <map>
#include <memory>
#include <vector>

#include "Classes/Plugin/Value.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Singleton.h"

class NewResourceInfo;
class WareHouseData;

/// The warehouse's protection of resources: one record per resource, the rebalancing of the others when one slider
/// passes the capacity, and saving the distribution to the server.
class WarehouseDataController : public engine::Object, public engine::Singleton<WarehouseDataController> {
public:
    WarehouseDataController();
    ~WarehouseDataController() override;
    void init();
    void reset() { records_.clear(); }

    void addNewData(const std::shared_ptr<NewResourceInfo>& info);
    /// The server's list of {"rss_id", "rss_value", "rss_protect"}.
    void fromValueVector(const ValueVector& list);
    void updateInfo(int32_t resourceId, int64_t protectedAmount);
    /// Shows the confirmed amounts again, dropping unsaved moves.
    void getDataAndResetStatusWhenOpenPanel(std::vector<std::shared_ptr<WareHouseData>>& out);
    void dataChange(int32_t resourceId);
    int32_t getCurrentProtectTotal() const;
    static int32_t getMaxStoreNum();
    void save() const;

    std::shared_ptr<WareHouseData> getData(int32_t resourceId) const;

private:
    std::map<int32_t, std::shared_ptr<WareHouseData>> records_;
};
