#pragma once

#include <cstdint>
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

class AllianceComment;

namespace engine {
class ColorLayer;
class Text;
}  // namespace engine

/// Measures every message of the loaded board pages once, when a list arrives, so that the rows know their heights
/// before they are built; then passes the list on to the board.
class NewAllianceCommentUIManager : public engine::Object, public engine::Singleton<NewAllianceCommentUIManager> {
public:
    /// The width at which messages wrap, and the least height of a message's text.
    static constexpr float kTextWidth = 440;
    static constexpr float kTextMinHeight = 24;
    static constexpr float kTextFontSize = 18;

    ~NewAllianceCommentUIManager() override;
    void init();

    void onCommentUpdated(engine::Payload payload);
    /// The measuring label, made once from the row's text.
    void initText();
    void initMessageSizes(const std::string& allianceId);
    void initTranslatedMessageSizes(const std::string& allianceId);

private:
    engine::Text* text_ = nullptr;
};

/// One message of the board: the author's head, or the flag and tag of the author's alliance, the name, the age of the
/// message, its text, and the switch to its translation.
class NewAllianceCommentWidget : public UIWidget {
public:
    static constexpr char kLayout[] = "new/league_main_02_comment01_1";
    static constexpr float kRowWidth = 640;
    static constexpr float kRowHeight = 130;

    static NewAllianceCommentWidget* create() { return createScreen<NewAllianceCommentWidget>(); }
    ~NewAllianceCommentWidget() override;

    bool init() { return engine::Widget::init(); }
    void initItem();
    void initText(engine::Widget* item);
    void updateAllianceComment(const std::string& allianceId, AllianceComment& comment);
    /// Whether the row took the touch.
    bool onClick(engine::Touch* touch);
    /// The height of a row whose text is this high.
    static float getWidgetHeight(float textHeight);
    /// The height of the text that a row of the message shows: the translation's while it is shown.
    static float shownTextHeight(const AllianceComment& comment);
    static bool showsTranslation(const AllianceComment& comment);

    engine::Widget* getRoot() const { return ui_; }

private:
    void showAuthor(engine::Widget* item, AllianceComment& comment);
    void toggleTranslation();

    engine::Widget* headImage = nullptr;
    engine::Widget* flagPanel = nullptr;
    engine::Text* textLabel = nullptr;
    std::string userId;
    std::string allianceId;
};

/// The board's messages, newest first, with the tip of an empty board.
class NewAllianceCommentTableViewLayer : public TableViewLayer {
public:
    static constexpr float kBottomBorder = 250;
    static constexpr float kDefaultCellHeight = 35;

    static NewAllianceCommentTableViewLayer* create() { return createScreen<NewAllianceCommentTableViewLayer>(); }
    ~NewAllianceCommentTableViewLayer() override;

    bool init();
    /// Shows the messages of every loaded page.
    void updateComment(const std::string& allianceId);
    /// The same, keeping the place of the view.
    void onAllianceCommentRefresh(engine::Payload payload);

    int32_t numberOfCellsInTableView(engine::TableView* table) override;
    engine::Size tableCellSizeForIndex(engine::TableView* table, int32_t index) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, int32_t index) override;
    engine::Widget* createItem(int32_t index) override;
    bool onClick(engine::Touch* touch) override;

    const std::vector<std::shared_ptr<AllianceComment>>& getComments() const { return comments; }
    engine::Widget* getEmptyTip() const { return emptyTip; }

private:
    void takeComments();

    std::string allianceId;
    std::vector<std::shared_ptr<AllianceComment>> comments;
    engine::Widget* emptyTip = nullptr;
};

/// An alliance's public message board, read by anyone, with the button that opens the editor.
class NewAllianceCommentLayer : public TouchChainMiddleLayer {
public:
    static constexpr char kFooterLayout[] = "new/league_main_02_comment03_1";
    static constexpr float kFooterY = 150;
    static constexpr float kListRoom = 100;

    static NewAllianceCommentLayer* create() { return createScreen<NewAllianceCommentLayer>(); }
    ~NewAllianceCommentLayer() override;

    bool init();
    /// Loads the first page of the alliance's board; the list fills when it comes.
    void updateComment(const std::string& allianceId);
    void onCommentUpdated(engine::Payload payload);
    void initTableViewLayer();
    bool onClick(engine::Touch* touch) override;

    NewAllianceCommentTableViewLayer* getList() const { return list; }
    engine::Widget* getFooter() const { return footer; }
    const std::string& getAllianceId() const { return allianceId; }

private:
    void write();

    std::string allianceId;
    engine::ColorLayer* mask = nullptr;
    NewAllianceCommentTableViewLayer* list = nullptr;
    engine::Widget* background = nullptr;
    engine::Widget* footer = nullptr;
    engine::Widget* writeButton = nullptr;
};
