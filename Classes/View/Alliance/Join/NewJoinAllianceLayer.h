#pragma once

#include <cstdint>
#include <memory>

#include "Classes/View/CreateScreen.h"
#include "Classes/View/TouchChainOwner.h"

class AsyncImageLoader;
class NewAllianceSearchLayer;
class NewCreateAllianceScrollLayer;
class NewJoinInvitationLayer;
class TouchChainNode;

namespace engine {
class Texture;
class Widget;
}  // namespace engine

/// The alliance screen of a lord without an alliance: three pages behind a tab bar, to create an alliance, to find and
/// join one (shown first), and his own applications and the invitations he received. It welcomes a new alliance and
/// hands over to its home.
class NewJoinAllianceLayer : public TouchChainMiddleLayer {
public:
    static constexpr char kTabLayout[] = "new/league_new_league02_1";
    static constexpr float kTabRoom = 86;
    static constexpr float kPageGap = 54;
    enum Page : int32_t { kCreate = 0, kSearch = 1, kInvitations = 2 };

    static NewJoinAllianceLayer* create() { return createScreen<NewJoinAllianceLayer>(); }
    ~NewJoinAllianceLayer() override;

    bool init();
    void onExit() override;
    void update(float delta) override;
    bool onClick(engine::Touch* touch) override;

    /// Whether the search page may offer the join benefits; set by the show, before the pages are made.
    void setShowJoinWindow(bool show) { showJoinWindow = show; }
    void showSearchLayer();
    void showCreateScrollLayer();
    void showInvitationLayer();
    /// The alert that welcomes the lord to the alliance he has just created, whose button opens its home.
    void showWelcomeWindow();

    NewAllianceSearchLayer* getSearchPage() const { return searchPage; }
    NewCreateAllianceScrollLayer* getCreatePage() const { return createPage; }
    NewJoinInvitationLayer* getInvitationPage() const { return invitationPage; }
    engine::Widget* getTabBar() const { return tabBar; }
    int32_t getShownPage() const { return shownPage; }

private:
    void doInit(engine::Texture* texture);
    void showPage(int32_t page);
    /// The page in its slot, made at the hub's size and the place of its tab on first use.
    template <class PageLayer>
    PageLayer* makePage(PageLayer*& slot, int32_t page);

    engine::Widget* background = nullptr;
    engine::Widget* tabBar = nullptr;
    NewCreateAllianceScrollLayer* createPage = nullptr;
    NewAllianceSearchLayer* searchPage = nullptr;
    NewJoinInvitationLayer* invitationPage = nullptr;
    std::shared_ptr<AsyncImageLoader> sheetLoader;
    bool showJoinWindow = true;
    int32_t shownPage = -1;
};
