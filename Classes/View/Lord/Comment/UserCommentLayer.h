#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Classes/View/CreateScreen.h"
#include "Classes/View/TouchChainOwner.h"
#include "Classes/View/Widget/TableViewLayer.h"
#include "Classes/View/Widget/UIWidget.h"
#include "Engine/Core/NotificationCenter.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Singleton.h"

class UserComment;

namespace engine {
class ColorLayer;
class Text;
}  // namespace engine

/// Measures the text of every comment of a board or a thread as soon as it arrives, so that rows are sized before
/// they are built; then tells the board or the thread that its list is ready.
class UserCommentUIMananger : public engine::Object, public engine::Singleton<UserCommentUIMananger> {
public:
    /// How the board's rows and the thread's bubbles lay their texts out.
    struct MeasureLook {
        const char* layout;
        const char* text;
        float fontSize;
        engine::Size area;
    };
    static constexpr MeasureLook kBoardLook{"new/league_main_09_administrate17_1", "Label_text", 18, {460, 28}};
    static constexpr MeasureLook kThreadLook{"new/mail_letter_detail_02_1", "Label_6", 24, {410, 32}};
    /// Comments measured in one call; the rest of a reply waits for a later one.
    static constexpr size_t kMeasureBatch = 100;

    ~UserCommentUIMananger() override;
    void init();

    void initText();
    void initSessionText();
    static void initMessageSizes(const std::vector<std::shared_ptr<UserComment>>& comments, engine::Text* text);
    static void initTranslatedMessageSizes(const std::vector<std::shared_ptr<UserComment>>& comments,
                                           engine::Text* text);

    void onCommentListOk(engine::Payload payload);
    void onCommentSessionOk(engine::Payload payload);

private:
    engine::Text* boardMeasureText = nullptr;
    engine::Text* threadMeasureText = nullptr;
};

/// One comment of a board: the author's head, flag, badges and name, the text, its age, and the buttons to the
/// author's profile, to delete it, to answer it and to switch to its translation.
class UserCommentWidget : public UIWidget {
public:
    static constexpr char kLayout[] = "new/league_main_09_administrate17_1";
    static constexpr float kRowWidth = 640;
    static constexpr float kOneLineHeight = 28;
    static constexpr float kRowHeight = 190;

    static UserCommentWidget* create() { return createScreen<UserCommentWidget>(); }
    ~UserCommentWidget() override;
    bool init();

    void updateComment(const std::string& ownerUid, int32_t commentId);
    /// The height of a row whose text is h high.
    static float getHeight(float h);
    bool onClick(engine::Touch* touch);

    std::function<void(const std::string&)> profileCallback = [](const std::string&) {};
    std::function<void(int32_t, int32_t)> deleteCallback = [](int32_t, int32_t) {};
    std::function<void(const std::string&, int32_t)> replyCallback = [](const std::string&, int32_t) {};

    engine::Widget* getRow() const { return rowWidget; }
    int32_t getCommentId() const { return commentId; }

private:
    std::shared_ptr<UserComment> comment() const;
    void layOutBadges();
    void toggleTranslation();

    engine::Widget* rowWidget = nullptr;
    engine::Widget* profileButton = nullptr;
    engine::Widget* deleteButton = nullptr;
    engine::Widget* replyButton = nullptr;
    engine::Widget* translateButton = nullptr;
    std::string ownerUid;
    int32_t commentId = 0;
};

/// The board's comments, newest first, under the wait of a list or delete request.
class UserCommentTableViewLayer : public TableViewLayer {
public:
    static constexpr float kBottomBorder = 250;
    /// Rows beyond the newest this many and one are not shown.
    static constexpr size_t kMostIds = 100;

    static UserCommentTableViewLayer* create() { return createScreen<UserCommentTableViewLayer>(); }
    ~UserCommentTableViewLayer() override;
    bool init();

    void updateComments(const std::string& uid, bool holdPosition);
    void doUpdateComments();
    int64_t getLastCommentTime() const;
    void updateCommentTextHeights();
    engine::ColorLayer* tryAddMasking();
    void updateCommentWidget(UserCommentWidget* widget, const std::string& uid, int32_t commentId);

    void onProfileClicked(const std::string& uid);
    void onDeleteClicked(int32_t commentId, int32_t serverId);
    void onReplyClicked(const std::string& uid, int32_t serverId);

    void onListUpdated(engine::Payload payload);
    void onCommentsChanged(engine::Payload payload);

    int32_t numberOfCellsInTableView(engine::TableView* table) override;
    engine::Size tableCellSizeForIndex(engine::TableView* table, int32_t index) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, int32_t index) override;
    engine::Widget* createItem(int32_t index) override;
    bool onClick(engine::Touch* touch) override;

    const std::vector<int32_t>& getCommentIds() const { return commentIds; }
    const std::vector<float>& getRowTextHeights() const { return rowTextHeights; }
    engine::ColorLayer* getMask() const { return mask; }

private:
    engine::ColorLayer* mask = nullptr;
    std::string uid;
    std::vector<float> rowTextHeights;
    std::vector<int32_t> commentIds;
    bool holdPosition = true;
};

/// A player's public comment board, with the button that opens the thread to write on it.
class UserCommentLayer : public TouchChainMiddleLayer {
public:
    static constexpr char kPanelLayout[] = "new/league_main_02_comment03_1";
    static constexpr float kPanelY = 150;

    static UserCommentLayer* create() { return createScreen<UserCommentLayer>(); }
    ~UserCommentLayer() override;
    bool init();

    void updateComments(const std::string& uid, bool holdPosition);
    void setIsFromProfile(bool fromProfile) { isFromProfile = fromProfile; }
    void onLordInfoUpdated(engine::Payload payload);
    bool onClick(engine::Touch* touch) override;

    UserCommentTableViewLayer* getTableLayer() const { return tableLayer; }
    const std::string& getUid() const { return uid; }

private:
    void write();

    engine::Widget* rootWidget = nullptr;
    engine::Widget* commentPanel = nullptr;
    engine::Widget* writeButton = nullptr;
    UserCommentTableViewLayer* tableLayer = nullptr;
    std::string uid;
    bool isFromProfile = false;
    bool holdPosition = true;
};

/// Opens a player's board from anywhere, as the profile does when `fromProfile`: closing it then reopens the profile.
void showUserCommentBoard(const std::string& uid, bool fromProfile = false);
