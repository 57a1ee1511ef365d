#pragma once

#include <functional>

#include "Classes/View/CreateScreen.h"
#include "Classes/View/Widget/UIWidget.h"

class AllianceBlackList;
class AllianceData;
class AllianceUserBlackList;
class UserSearchResult;
class TouchChainMiddleLayer;

namespace engine {
class Touch;
class Widget;
}  // namespace engine

/// The background and the two tabs (users, alliances) of the blacklist screens, the bar pooled into `bar`.
void addBlacklistTabBar(TouchChainMiddleLayer* screen, std::vector<engine::Widget*>* pool, engine::Widget*& background,
                        engine::Widget*& bar);
/// Marks the users tab or the alliances tab as the selected one.
void markBlacklistTab(engine::Widget* bar, bool users);

/// One player or alliance of a blacklist, or of the search for one, with the button that lifts or adds the entry.
/// A blacklist entry keeps its entry id in the data index; a search result its user or alliance id in the data id.
class AllianceBlacklistItemWidget : public UIWidget {
public:
    static constexpr char kRowLayout[] = "new/league_main_09_administrate03_1";
    static constexpr char kRowName[] = "AllianceBlacklistItemWidget";
    static constexpr float kRowWidth = 640;
    static constexpr float kRowHeight = 100;

    using ClickAction = std::function<void(AllianceBlacklistItemWidget*)>;

    static AllianceBlacklistItemWidget* create() { return createScreen<AllianceBlacklistItemWidget>(); }
    bool init();
    void onExit() override;

    void updateBlacklist(const AllianceUserBlackList& entry);
    void updateBlacklist(const AllianceBlackList& entry);
    void updateBlacklist(const UserSearchResult& result);
    void updateBlacklist(const AllianceData& alliance);
    bool onClick(engine::Touch* touch);

    engine::Widget* getButton() const;
    engine::Widget* getLayout() const { return ui_; }

    ClickAction clickAction;

    /// The button's own look: lit while its action may be taken.
    void setButtonBright(bool bright);

private:
    void initItem();
    void updateItem(engine::Widget* layout, const AllianceUserBlackList& entry);
    void updateItem(engine::Widget* layout, const AllianceBlackList& entry);
    void updateItem(engine::Widget* layout, const UserSearchResult& result);
    void updateItem(engine::Widget* layout, const AllianceData& alliance);
    /// The panel of the kind shown, the others hidden, and the button with its caption.
    void showPanel(engine::Widget* layout, const char* panel, const char* caption);
    template <class Player>
    void fillPlayer(engine::Widget* layout, const Player& player);
    template <class Alliance>
    void fillAlliance(engine::Widget* layout, const Alliance& alliance);
};
