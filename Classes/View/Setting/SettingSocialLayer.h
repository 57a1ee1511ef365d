#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "Classes/View/CreateScreen.h"
#include "Classes/View/TouchChainOwner.h"
#include "Classes/View/Widget/ScrollLayer.h"

namespace engine {
class Widget;
}

/// The game's community pages, a row each, whose button opens the page in the browser.
class SettingSocialListLayer : public ScrollLayer {
public:
    using SSLLListType = int32_t;
    static constexpr SSLLListType kFacebookPage = 0;
    static constexpr char kRowLayout[] = "new/middle_k";
    static constexpr float kRowHeight = 104;
    static constexpr float kBottomRoom = 150;

    static SettingSocialListLayer* create() { return createScreen<SettingSocialListLayer>(); }

    bool init();
    bool onClick(engine::Touch* touch) override;
    engine::Widget* createItem(SSLLListType kind, const std::string& icon, const std::string& nameKey,
                               const std::string& captionKey);

    const std::map<SSLLListType, engine::Widget*>& getLinkRows() const { return linkRows; }

private:
    std::map<SSLLListType, engine::Widget*> linkRows;
};

/// The screen of the community pages.
class SettingSocialLayer : public TouchChainMiddleLayer {
public:
    static constexpr char kTitleKey[] = "102027";

    static SettingSocialLayer* create() { return createScreen<SettingSocialLayer>(); }

    bool init();
    bool onClick(engine::Touch*) override { return false; }

    SettingSocialListLayer* getListLayer() const { return listLayer; }

private:
    engine::Widget* backgroundWidget = nullptr;
    SettingSocialListLayer* listLayer = nullptr;
};

/// The testers' switch between the production and the test servers, which starts the game again on the other kind.
class SettingChangeServerLayer : public TouchChainMiddleLayer {
public:
    static constexpr char kPanelLayout[] = "new/more_debug_1";
    static constexpr float kPanelDrop = 500;
    enum ServerType : int32_t { kProduction = 1, kTest = 2 };

    static SettingChangeServerLayer* create() { return createScreen<SettingChangeServerLayer>(); }

    bool init();
    bool onClick(engine::Touch* touch) override;
    /// Either server's button starts the game again on it.
    bool leavesTheGame(const engine::Widget& button) const override;

    /// The kind of server that the settings file names: production, test or neither (0).
    static int32_t defaultServerType();
    engine::Widget* getPanel() const { return panelWidget; }

private:
    void changeServer(int32_t type);

    engine::Widget* backgroundWidget = nullptr;
    engine::Widget* panelWidget = nullptr;
};
