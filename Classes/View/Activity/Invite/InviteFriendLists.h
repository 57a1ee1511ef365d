#pragma once

#include <vector>

#include "Classes/Data/Activity/InviteData.h"
#include "Classes/View/Widget/ScrollLayer.h"

namespace engine {
class Widget;
}  // namespace engine

/// What the friends tabs of the invitation and the recall share: two sections of players, each under its heading and
/// with a note when it is empty, and on each row the buttons to the player's profile and comment board.
class InviteFriendListView : public ScrollLayer {
public:
    /// The two sections, in the server's order.
    struct Sections {
        std::vector<InviteFriend> first;
        std::vector<InviteFriend> second;
    };

    bool init();
    bool onClick(engine::Touch* touch) override;
    void update(float delta) override;
    void initScrollView();
    /// Rebuilds both sections from the record as it stands.
    void refreshView();
    /// Takes the headings and notes of the last build away.
    void recycleCopiedItems();

    const std::vector<engine::Widget*>& getFriendRows() const { return friendRows; }
    const std::vector<engine::Widget*>& getSectionRows() const { return sectionRows; }

protected:
    explicit InviteFriendListView(Sections (*sectionsNow)()) : sections(sectionsNow) {}

private:
    void addSection(engine::Widget*& heading, engine::Widget*& note, const char* key,
                    const std::vector<InviteFriend>& players);
    void addSectionRow(engine::Widget*& slot, const char* layout, const char* label, const char* key);
    void addFriendRow(const InviteFriend& player);
    static void openProfile(const std::string& uid);
    static void openComments(const std::string& uid);

    Sections (*sections)();
    float cursorY = 0;
    engine::Widget* firstHeading = nullptr;
    engine::Widget* secondHeading = nullptr;
    engine::Widget* firstNote = nullptr;
    engine::Widget* secondNote = nullptr;
    std::vector<engine::Widget*> sectionRows;
    std::vector<engine::Widget*> friendRows;
};

/// The invitation's players: those whom the player brought in, and the one who brought the player.
class LimitInviteFriendListLayer : public InviteFriendListView {
public:
    static LimitInviteFriendListLayer* create();
    LimitInviteFriendListLayer();
};

/// The recall's friends: those whom the player called back, and the one who called the player back.
class RecallBackFriendListLayer : public InviteFriendListView {
public:
    static RecallBackFriendListLayer* create();
    RecallBackFriendListLayer();
};
