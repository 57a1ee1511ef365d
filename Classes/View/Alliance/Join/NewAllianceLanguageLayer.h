#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "Classes/Config/Alliance/AllianceLanguages.h"
#include "Classes/View/CreateScreen.h"
#include "Classes/View/TouchChainOwner.h"
#include "Classes/View/Widget/ScrollLayer.h"

namespace engine {
class Widget;
}

/// The languages an alliance may declare, a row for each name, with one chosen.
class NewAllianceLanguageScrollLayer : public ScrollLayer {
public:
    /// Under "ui/new/": each row is a fresh copy of the layout, not one of the pool.
    static constexpr char kRowLayout[] = "league_new_league10_1";
    static constexpr float kRowHeight = 50;
    static constexpr float kTopRoom = 55;
    static constexpr float kBottomBorder = 245;

    static NewAllianceLanguageScrollLayer* create() { return createScreen<NewAllianceLanguageScrollLayer>(); }
    bool init();
    bool onClick(engine::Touch* touch) override;

    /// The chosen language as (text key, code); ("", "") while none is chosen.
    std::pair<std::string, std::string> getSelectLanguageCode() const;
    /// Chooses the first language of that name and marks its row.
    void setCurSelectLanguage(const std::string& textKey);
    /// Chooses the first language of that code and marks the row of its name.
    void setCurSelectLanguageCode(const std::string& code);

    engine::Widget* rowOf(const std::string& textKey) const;

    /// Hears each language that the lord picks in the list.
    std::function<void()> onChosen = [] {};

private:
    void select(int32_t index);

    std::map<std::string, engine::Widget*> rowsByTextKey;
    int32_t selectedIndex = -1;
    std::vector<AllianceLanguage> entries;
    std::unordered_set<std::string> seenTextKeys;
};

/// The full-screen language picker: the list and a confirm button that hands the chosen language back to its opener.
class NewAllianceLanguageLayer : public TouchChainMiddleLayer {
public:
    using Selected = std::function<void(const std::string& textKey, const std::string& code)>;
    static constexpr char kHeaderLayout[] = "new/league_new_league09_1";
    static constexpr char kButtonLayout[] = "new/mission_new_06_1";
    static constexpr float kHeaderRoom = 60;
    static constexpr float kButtonY = 150;
    static constexpr int32_t kListPriority = 101;

    static NewAllianceLanguageLayer* create() { return createScreen<NewAllianceLanguageLayer>(); }
    bool init();
    bool onClick(engine::Touch* touch) override;

    void setCurSelectLanguage(const std::string& textKey);
    void setCurSelectLanguageCode(const std::string& code);

    /// Set by the opener; hears the confirmed choice.
    Selected onSelected;

    NewAllianceLanguageScrollLayer* getLanguageList() const { return languageList; }
    engine::Widget* getConfirmButton() const { return confirmButton; }

private:
    engine::Widget* header = nullptr;
    NewAllianceLanguageScrollLayer* languageList = nullptr;
    engine::Widget* buttonPanel = nullptr;
    engine::Widget* confirmButton = nullptr;
    engine::Widget* background = nullptr;
};
