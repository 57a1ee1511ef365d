#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Classes/Data/Chat/ChatDataManager.h"
#include "Classes/View/Widget/UIWidget.h"
#include "Engine/Core/NotificationCenter.h"

namespace engine {
class Button;
class Layout;
class PageView;
class Text;
class Touch;
}  // namespace engine

/// The bar along the bottom of the maps: the map switch, the task, item, alliance, mail and more buttons with their
/// badges, and a swipeable preview of the world, alliance and own-room chats.
class MenuBottomWidget : public UIWidget {
public:
    /// One button of the bar.
    struct ButtonConfig {
        /// Where the button found in the layout is kept.
        engine::Button* MenuBottomWidget::*buttonSlot = nullptr;
        std::string panelName;
        std::string buttonName;
        /// The image shown while this button's screen is the current tab; empty for none.
        std::string highlightName;
        /// The click; true when it waits for a confirmation, so that the tab is not highlighted yet.
        std::function<bool(const ButtonConfig&)> action;
    };

    static constexpr int32_t kWorldPage = 0;
    static constexpr int32_t kAlliancePage = 1;
    static constexpr int32_t kCustomPage = 2;

    static MenuBottomWidget* create();
    ~MenuBottomWidget() override;
    bool init();

    static ButtonConfig makeConfig(engine::Button* MenuBottomWidget::*buttonSlot, std::string panel, std::string button,
                                   std::string highlight, std::function<bool(const ButtonConfig&)> action);

    void updateMessages();
    void updateTips();
    void refreshChat(int32_t page);
    void requestChat();
    /// The first chat request, a second after the bar is made.
    void updateRequestChat(float delta);
    void changeChannelSign(int32_t page);
    void setDefaultChatChannelAsAlliance(int32_t page);
    void updateMainButtonStatus();
    void switchSceneMode();
    /// Runs the action, asking first while a mail is being written; true when it asked.
    bool checkMailWriteLayerVisible(const ButtonConfig& config, const std::function<void()>& action);
    void initTipsAnimation() {}
    /// Whether the touch was on the bar.
    bool onClick(engine::Touch* touch);
    /// Hides every tab highlight.
    void unhighlightTabs();
    void highlightTab(const ButtonConfig& config);

    int32_t getChatPageIndex() const { return chatPageIndex; }
    const std::vector<ButtonConfig>& getButtonConfigs() const { return buttonConfigs; }

private:
    void initWidget();
    void initButtons();
    void initChatPages();
    void initAllianceMessage();
    void initCustomMessage();
    /// The pager of the chat pages, filling the panel.
    engine::PageView* addChatPager(engine::Widget* panel);
    void addChatPage(engine::Layout* page);
    engine::Layout* copyPage(const char* icon, engine::Text** line1, engine::Text** line2);
    void updateMessage(const ChatDataManager::MessageList& messages, engine::Text* line1, engine::Text* line2);
    void setChatLinesVisible(bool visible);
    bool isChatPending();
    void showChatBusy();
    void onPageViewEvent();
    void onWorldClick();
    void onChatPageClick(int32_t page);
    void onChatRefreshed();
    void onDefaultChannelChanged(engine::Payload payload);
    void onOpenAllianceLayer(engine::Payload payload);

    engine::Widget* rootWidget = nullptr;
    engine::Widget* questBadge = nullptr;
    engine::Widget* mailBadge = nullptr;
    engine::Widget* allianceBadge = nullptr;
    engine::Widget* spareBadge = nullptr;
    engine::Widget* chatPanel = nullptr;
    engine::Layout* worldChatPage = nullptr;
    engine::Layout* allianceChatPage = nullptr;
    engine::Layout* customChatPage = nullptr;
    engine::Button* cityButton = nullptr;
    engine::Button* worldButton = nullptr;
    engine::Button* exitEditButton = nullptr;
    engine::Button* taskButton = nullptr;
    engine::Button* itemButton = nullptr;
    engine::Button* mailButton = nullptr;
    engine::Button* allianceButton = nullptr;
    engine::Button* moreButton = nullptr;
    engine::Text* worldChatLine1 = nullptr;
    engine::Text* worldChatLine2 = nullptr;
    engine::Text* allianceChatLine1 = nullptr;
    engine::Text* allianceChatLine2 = nullptr;
    engine::Text* customChatLine1 = nullptr;
    engine::Text* customChatLine2 = nullptr;
    int32_t chatPageIndex = 0;
    std::vector<ButtonConfig> buttonConfigs;
    ButtonConfig allianceButtonConfig;
    engine::PageView* chatPager = nullptr;
    bool inBuildingEditMode = false;
};
