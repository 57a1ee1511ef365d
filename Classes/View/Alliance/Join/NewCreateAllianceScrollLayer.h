#pragma once

#include <cstdint>
#include <string>

#include "Classes/View/Alliance/AllianceNameCheck.h"
#include "Classes/View/CreateScreen.h"
#include "Classes/View/Widget/ScrollLayer.h"
#include "Engine/Widgets/EditBox.h"

namespace engine {
class Payload;
class Widget;
}  // namespace engine

/// The create page of the join hub: one scrolling form of the name, the short name, the flag, the language and the
/// create button with its cost. Name and short name are checked on the device and then by the server as the lord
/// types; the button lights up once both are accepted and a language is chosen.
class NewCreateAllianceScrollLayer : public ScrollLayer, public engine::EditBoxDelegate {
public:
    static constexpr char kNameLayout[] = "new/league_main_Popup_window_04_1";
    static constexpr char kFlagLayout[] = "new/league_main_Popup_window_02_1";
    static constexpr char kChoiceLayout[] = "new/league_main_Popup_window_01_1";
    static constexpr float kTabRoom = 86;
    static constexpr float kBottomBorder = 150;
    static constexpr char kCostRow[] = "max_num_8";
    static constexpr int32_t kCostIndex = 8;
    static constexpr char kLevelRow[] = "max_num_2";

    static NewCreateAllianceScrollLayer* create() { return createScreen<NewCreateAllianceScrollLayer>(); }
    bool init();
    void onExit() override;
    bool onClick(engine::Touch* touch) override;
    void editBoxReturn(engine::EditBox* box) override;
    void editBoxTextChanged(engine::EditBox* box, const std::string& text) override;

    void setFlag(int32_t shape, int32_t colour, int32_t icon);
    void setLanguageCode(const std::string& textKey, const std::string& code);
    /// Whether the lord's headquarters stand high enough to found an alliance.
    static bool canCreateAlliance();

    engine::EditBox* getNameBox() const { return nameBox; }
    engine::EditBox* getShortNameBox() const { return shortNameBox; }
    engine::Widget* getCreateButton() const { return createButton; }
    engine::Widget* getFlagButton() const { return flagButton; }
    engine::Widget* getLanguageButton() const { return languageButton; }
    engine::Widget* getNameSection() const { return nameSection; }
    engine::Widget* getShortNameSection() const { return shortNameSection; }
    const std::string& getLanguageCode() const { return languageCode; }

private:
    engine::Widget* addSection(const char* layout, const char* title);
    void initNameSection(engine::Widget* section, engine::EditBox*& box, const char* placeholder, int32_t maxLength,
                         const char* hint);
    void initFlagSection();
    void initLanguageSection();
    void initCreateSection();
    void updateCreateButton();
    void openFlagDesigner();
    void openLanguagePicker();
    void createAlliance();
    void onCreated(engine::Payload payload);

    engine::Widget* nameSection = nullptr;
    int32_t nameMaxLength = 20;
    engine::EditBox* nameBox = nullptr;
    AllianceNameCheck nameCheck;
    engine::Widget* shortNameSection = nullptr;
    int32_t shortNameMaxLength = 4;
    engine::EditBox* shortNameBox = nullptr;
    AllianceNameCheck shortNameCheck;
    engine::Widget* flagSection = nullptr;
    engine::Widget* flagButton = nullptr;
    int32_t flagShape = 1;
    int32_t flagColor = 1;
    int32_t flagIcon = 1;
    engine::Widget* languageSection = nullptr;
    engine::Widget* languageButton = nullptr;
    std::string languageTextKey;
    std::string languageCode = "en";
    engine::Widget* createSection = nullptr;
    engine::Widget* createButton = nullptr;
    /// Where the next section goes, from the top of the content.
    float nextTop = 0;
};
