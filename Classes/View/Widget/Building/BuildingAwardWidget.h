/*
 * Lists rewards in rows of fixed height under a title; the static getAwards overloads work out the
 * list without a widget, and the updateAward overloads show it.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Classes/View/Building/Upgrade/BuildingCommandMode.h"
#include "Classes/View/Widget/UIWidget.h"

namespace engine {
class Event;
class Touch;
}  // namespace engine
class BuildingConfig;
struct ScienceInfoWrapper;

/// What a building level or the next level of a science gives, one row per reward under a title.
class BuildingAwardWidget : public UIWidget {
public:
    struct Award {
        std::string icon;
        std::string name;
        // Ready for display, with separators and any unit, so it must be cleaned before it is read
        // as a number.
        std::string value;
        // "0" for the level's own number, "1" for the gain over the level below.
        std::string kind;
    };
    static constexpr float kRowHeight = 60;
    static constexpr float kHeaderHeight = 50;

    static BuildingAwardWidget* create();

    bool init();
    void updateAward(BuildingCommandMode mode, const std::shared_ptr<BuildingConfig>& level);
    void updateAward(const ScienceInfoWrapper& science);
    static std::vector<Award> getAwards(const std::shared_ptr<BuildingConfig>& level);
    static std::vector<Award> getAwards(const ScienceInfoWrapper& science);
    void updateAwards(const std::vector<Award>& awards);
    void updateAwardItem(engine::Widget* row, const Award& award);
    bool toucheBegan(engine::Touch* touch, engine::Event* event);

    // The amount before the player's bonus; it belongs to the current list only while
    // getHeroXpRow() is not null.
    int32_t heroXp = 0;
    const std::vector<engine::Widget*>& getRows() const { return rows; }
    engine::Widget* getHeader() const { return header; }
    engine::Widget* getHeroXpRow() const { return heroXpRow; }

private:
    engine::Widget* header = nullptr;
    std::vector<engine::Widget*> rows;
    // One of the entries of rows, or null when no row shows the hero experience panel.
    engine::Widget* heroXpRow = nullptr;
};
