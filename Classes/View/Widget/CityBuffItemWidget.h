#pragma once

#include <cstdint>
#include <string>

#include "Classes/View/Widget/UIWidget.h"

/// A row of the city and kingdom buff lists: a buff that the player can start, or one that runs, with what is left
/// of its time.
class CityBuffItemWidget : public UIWidget {
public:
    /// The buff that a row shows.
    struct ItemInfo {
        /// A running buff.
        ItemInfo(int32_t id, std::string icon, std::string name, std::string description, int64_t startTime,
                 int64_t endTime, int32_t show, int32_t status, int32_t itemId)
            : hasTime(kRunning),
              id(id),
              icon(std::move(icon)),
              name(std::move(name)),
              description(std::move(description)),
              startTime(startTime),
              endTime(endTime),
              show(show),
              status(status),
              itemId(itemId) {}
        /// A buff that can be started.
        ItemInfo(int32_t id, std::string icon, std::string name, std::string description, int32_t show)
            : id(id), icon(std::move(icon)), name(std::move(name)), description(std::move(description)), show(show) {}
        ItemInfo() = default;

        int32_t hasTime = kAvailable;
        int32_t id = 0;
        std::string icon;
        std::string name;
        std::string description;
        /// Server milliseconds.
        int64_t startTime = 0;
        int64_t endTime = 0;
        int32_t show = 0;
        int32_t status = 0;
        int32_t itemId = 0;
    };

    static constexpr int32_t kAvailable = 0;
    static constexpr int32_t kRunning = 1;
    /// A running buff without a countdown.
    static constexpr int32_t kStatusWithoutTime = 1;
    static constexpr int32_t kShowNoArrow = 3;
    static constexpr int32_t kShowArrow = 5;

    CREATE_WITH_INIT(CityBuffItemWidget)
    bool init();

    void updateItem(const ItemInfo& item);
    /// The countdown and the bar of a running buff, for the time now.
    void updateProgress();
    void onExit() override;

    const ItemInfo& getInfo() const { return info; }

private:
    /// Fills a layout and gives how much taller than one line its description is.
    float fillLayout(engine::Widget* layout);
    void updateArrow(engine::Widget* layout);

    engine::Widget* availableLayout = nullptr;
    engine::Widget* runningLayout = nullptr;
    ItemInfo info;
};
