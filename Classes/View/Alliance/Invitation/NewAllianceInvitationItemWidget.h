#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "Classes/View/CreateScreen.h"
#include "Classes/View/Widget/UIWidget.h"

class AllianceApplicant;
class AllianceHeadlineWidget;
class AllianceInvited;
class UserSearchResult;

/// A player of the recruiting lists: the head, the name with the alliance's tag where known, the headline, power and
/// kills, and the buttons of the row's kind (invite a player found, accept or refuse an applicant, withdraw an
/// invitation, or see a lord found in the settings' search).
class NewAllianceInvitationItemWidget : public UIWidget {
public:
    static constexpr char kPlayerLayout[] = "new/league_new_league11_1";
    static constexpr char kNewSearchLayout[] = "new/league_new_league19_1";
    static constexpr char kButtonLayout[] = "new/mail_main_view_04_1";
    static constexpr float kRowWidth = 640;
    static constexpr float kRowHeight = 135;
    enum Kind : int32_t { kNone = 0, kSearch = 1, kApplicant = 2, kInvited = 3, kSettingSearch = 4, kSuggested = 5 };

    using Callback = std::function<void(NewAllianceInvitationItemWidget* row)>;

    static NewAllianceInvitationItemWidget* create() { return createScreen<NewAllianceInvitationItemWidget>(); }
    ~NewAllianceInvitationItemWidget() override;

    bool init();
    void onExit() override;
    void initItem();
    void recycleItem();
    void recycleButton();
    void initButton();
    bool isNewSearch() const;

    void updateItem(const AllianceApplicant& applicant);
    void updateItem(const AllianceInvited& invited);
    void updateItem(const UserSearchResult& result, const std::string& text, int32_t index, int32_t count);
    void updateSettingSearchItem(const UserSearchResult& result);
    /// Whether the touch is on the row.
    bool onClick(engine::Touch* touch);

    Callback onInvite;
    Callback onAccept;
    Callback onRefuse;
    Callback onCancelInvitation;

    int32_t getKind() const { return kind; }
    engine::Widget* getPlayerLayout() const { return ui_; }
    engine::Widget* getButtonLayout() const { return buttonLayout; }

private:
    /// Shows the row as one of the kind, for the search text if any, with the player's figures under the name.
    template <class Record>
    void showPlayer(Kind rowKind, const std::string& text, const Record& record, const std::string& name);
    /// An applicant or an invited player: the row knows the record's id.
    template <class Record>
    void showMember(Kind rowKind, const Record& member);
    /// A player found by a search, named behind the alliance's tag.
    void showFound(Kind rowKind, const std::string& text, const UserSearchResult& result);
    /// The head, names and figures, and the buttons of the kind.
    template <class Record>
    void updatePlayer(const Record& record, const std::string& name);
    void showLordPage(const std::string& userId);

    engine::Widget* buttonLayout = nullptr;
    /// Shows the player's headline in place of the layout's label.
    AllianceHeadlineWidget* headline = nullptr;
    int32_t kind = kNone;
    std::string searchText;
};
