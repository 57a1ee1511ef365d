#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Classes/Config/SwitchLangConfig.h"
#include "Classes/View/CreateScreen.h"
#include "Classes/View/TouchChainOwner.h"
#include "Classes/View/Widget/ScrollLayer.h"

namespace engine {
class Widget;
}

/// The languages that the game offers, a row each in their order, the one in use marked. A tapped row asks, once
/// confirmed, the server for that language; its echo starts the game again in it.
class SettingLanguageListLayer : public ScrollLayer {
public:
    static constexpr char kRowLayout[] = "new/league_new_league10_1";
    static constexpr float kRowHeight = 50;
    static constexpr float kHeaderHeight = 60;
    static constexpr float kBottomRoom = 150;

    static SettingLanguageListLayer* create() { return createScreen<SettingLanguageListLayer>(); }

    SettingLanguageListLayer();
    ~SettingLanguageListLayer() override;

    bool init();
    bool onClick(engine::Touch* touch) override;
    engine::Widget* createItem(engine::Widget* widget, int32_t index, const std::string& name);
    /// Drops the player's state and the loaded texts, and goes back to the loading scene.
    void settingLanguageOK(engine::Object* sender);

    int32_t getSelectedIndex() const { return selectedIndex; }
    const std::map<std::string, engine::Widget*>& getRowWidgets() const { return rowWidgets; }
    const std::vector<SwitchLangConfig::Ptr>& getLanguageRows() const { return languageRows; }

private:
    std::map<std::string, engine::Widget*> rowWidgets;
    int32_t selectedIndex = -1;
    std::vector<SwitchLangConfig::Ptr> languageRows;
};

/// The language screen.
class SettingLanguageLayer : public TouchChainMiddleLayer {
public:
    static constexpr char kTitleKey[] = "102021";
    static constexpr char kHeaderLayout[] = "new/league_new_league09_1";

    static SettingLanguageLayer* create() { return createScreen<SettingLanguageLayer>(); }

    bool init();
    bool onClick(engine::Touch* touch) override;

    SettingLanguageListLayer* getListLayer() const { return listLayer; }

private:
    engine::Widget* backgroundWidget = nullptr;
    engine::Widget* headerWidget = nullptr;
    SettingLanguageListLayer* listLayer = nullptr;
};

/// The automatic translation switches, a card of two; each switch is sent and kept in the player's record at once.
class SettingTranslationListLayer : public ScrollLayer {
public:
    static constexpr char kCardLayout[] = "new/Set_onoff_02_1";
    static constexpr float kCardHeight = 136;
    static constexpr float kHeaderHeight = 65;
    static constexpr float kBottomRoom = 150;

    static SettingTranslationListLayer* create() { return createScreen<SettingTranslationListLayer>(); }

    bool init();
    bool onClick(engine::Touch* touch) override;
    engine::Widget* createItem(const std::string& code1, const std::string& textKey1, int32_t flag1,
                               const std::string& code2, const std::string& textKey2, int32_t flag2);

    const std::map<std::string, engine::Widget*>& getSwitchPanels() const { return switchPanels; }

private:
    std::map<std::string, engine::Widget*> switchPanels;
    engine::Widget* templateWidget = nullptr;
};

/// The automatic translation screen.
class SettingTranslationLayer : public TouchChainMiddleLayer {
public:
    static constexpr char kTitleKey[] = "102022";
    static constexpr char kNoteLayout[] = "new/one_sentence_1";

    static SettingTranslationLayer* create() { return createScreen<SettingTranslationLayer>(); }

    bool init();
    bool onClick(engine::Touch*) override { return false; }

    SettingTranslationListLayer* getListLayer() const { return listLayer; }

private:
    engine::Widget* backgroundWidget = nullptr;
    SettingTranslationListLayer* listLayer = nullptr;
};
