#include "Classes/Config/Item/SpeedUpItems.h"

#include <optional>
#include <utility>

#include "Classes/Config/Item/ItemConfig.h"

namespace {

/// Queue kind -> the view type of the items that speed it up: 1 time, 2 marches.
constexpr std::pair<int32_t, int32_t> generalTypes[] = {{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 2}, {6, 1}, {7, 1}, {9, 1}};
/// Queue kind -> the `para1` of a speed-up made for that queue only.
constexpr std::pair<int32_t, int32_t> boostTypes[] = {{1, 3}, {2, 4}, {3, 5}, {4, 6}};

std::optional<int32_t> lookUp(const auto& table, int32_t queueType) {
    for (const auto& [queue, value] : table) {
        if (queue == queueType) return value;
    }
    return std::nullopt;
}

}  // namespace

bool isQueueTypeValid(const ItemDesc::Ptr& item, int32_t queueType) {
    const auto config = item ? ItemConfig::getItemConfig(item->getId()) : nullptr;
    const auto viewType = lookUp(generalTypes, queueType);
    if (!config || !viewType || !item->containsViewType(*viewType)) return false;
    const auto boost = lookUp(boostTypes, queueType);
    return config->getPara1() == *viewType || (boost && config->getPara1() == *boost);
}
