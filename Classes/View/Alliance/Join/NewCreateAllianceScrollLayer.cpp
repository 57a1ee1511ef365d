/*
 * Builds the form as a column of five sections, ties two live name checks to the create button and
 * sends the finished form to AllianceManager. init adds the sections in screen order, then
 * attaches the checks to the edit boxes those sections hold. The flag designer and the language
 * picker hand their choices back through setFlag and setLanguageCode, which keep them in members
 * until createAlliance reads them. A tap on the create button passes the level check and the
 * validators before a request leaves. The success notification then has the hub show its welcome
 * window.
 */
#include "Classes/View/Alliance/Join/NewCreateAllianceScrollLayer.h"

#include <algorithm>

#include "Classes/Config/Alliance/AllianceLanguages.h"
#include "Classes/Config/Building/BuildingType.h"
#include "Classes/Config/ConfigManager.h"
#include "Classes/Config/DataConfig.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Constants/Format.h"
#include "Classes/Constants/Guard.h"
#include "Classes/Constants/Names/AllianceNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/Strings.h"
#include "Classes/Controller/WindowController.h"
#include "Classes/Data/Building/Building.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Logic/Alliance/AllianceManager.h"
#include "Classes/Logic/Alliance/AllianceValidators.h"
#include "Classes/Plugin/InputHelper.h"
#include "Classes/Plugin/VAZIZO.h"
#include "Classes/View/Alliance/Join/NewAllianceFlagLayer.h"
#include "Classes/View/Alliance/Join/NewAllianceLanguageLayer.h"
#include "Classes/View/Alliance/Join/NewJoinAllianceLayer.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Toolkit/Images.h"
#include "Classes/View/Toolkit/Text.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/UIManager.h"
#include "Classes/View/Widget/OptimizedSprite.h"
#include "Classes/View/Widget/RequestingSprite.h"
#include "Engine/Core/Lifeline.h"
#include "Engine/Widgets/Button.h"
#include "Engine/Widgets/TextField.h"

namespace {

constexpr int32_t kSectionZOrder = 500;
constexpr float kButtonTitleSize = 21;

engine::Widget* part(engine::Widget* section, const char* name) { return ui_get_child_widget(section, name); }

}  // namespace

bool NewCreateAllianceScrollLayer::init() {
    fitScreenBetween(getUIResourceMenuHeight() + kTabRoom, kBottomBorder);

    // The calls stand in screen order, because addSection places each section below the ones
    // already added.
    nameSection = addSection(kNameLayout, "135026");
    shortNameSection = addSection(kNameLayout, "135029");
    // The two share a layout: their names tell them apart.
    if (nameSection) nameSection->setName("Section_name");
    if (shortNameSection) shortNameSection->setName("Section_short_name");
    flagSection = addSection(kFlagLayout, "135030");
    languageSection = addSection(kChoiceLayout, "135032");
    createSection = addSection(kChoiceLayout, "135034");
    // This fills in nameBox and shortNameBox, so it has to run before the checks are attached to
    // them further down.
    initNameSection(nameSection, nameBox, "135123", nameMaxLength, "135028");
    initNameSection(shortNameSection, shortNameBox, "135124", shortNameMaxLength, "135022");
    initFlagSection();
    initLanguageSection();
    initCreateSection();
    // The name counts its characters, the short name its bytes.
    nameCheck.attach(nameSection, nameBox, {.maxLength = nameMaxLength});
    shortNameCheck.attach(
        shortNameSection, shortNameBox,
        {.shortName = true, .maxLength = shortNameMaxLength, .count = AllianceNameCheck::Count::kBytes});
    // The callbacks are set ahead of the first checks, so a state change those checks report
    // already reaches the create button.
    nameCheck.onStateChanged = [this] { updateCreateButton(); };
    shortNameCheck.onStateChanged = [this] { updateCreateButton(); };
    nameCheck.check();
    shortNameCheck.check();
    // nextTop now holds the summed heights of the sections. With sections of 200, 200, 300, 150
    // and 150 it is 1000, and the content is 1000 plus both borders.
    actualHeight = topBorder + bottomBorder + nextTop;
    resize();
    observe(this, note::kUiAllianceCreateSucceeded, &NewCreateAllianceScrollLayer::onCreated);
    // Each check listens to its own notification, so an answer about the short name is not taken
    // for one about the name.
    observe(this, note::kUiCheckAllianceNameOk, [this](engine::Payload payload) { nameCheck.onChecked(payload); });
    observe(this, note::kUiCheckAllianceShortNameOk,
            [this](engine::Payload payload) { shortNameCheck.onChecked(payload); });
    return true;
}

// The sections stand one under another from the top of the form, each in the middle of its width.
engine::Widget* NewCreateAllianceScrollLayer::addSection(const char* layout, const char* title) {
    engine::Widget* section = nullptr;
    addPoolWidget(container, &poolWidgets_, section, layout);
    // A section that fails to load leaves nextTop as it was, so the next one takes its place. The
    // init methods and click handling accept the null member that results.
    if (!VERIFY(section)) return nullptr;
    const engine::Size size = section->getContentSize();
    // The height is added before the section is placed, since the position is that of its lower
    // edge. For a form 640 wide, a first section of 600 by 200 goes to x = 20 and y = rowsTop() -
    // 200.
    nextTop += size.height;
    section->setPosition({(width - size.width) / 2, rowsTop() - nextTop});
    section->setLocalZOrder(kSectionZOrder);
    game::ui::fill(part(section, "Panel_bg"), {Fill::key("Label_3", title), Fill::hidden("Button_4")});
    return section;
}

// The box comes in as a reference to the member pointer, so the new edit box lands in nameBox or
// shortNameBox. Without a section it stays null, which onExit and createAlliance allow for.
void NewCreateAllianceScrollLayer::initNameSection(engine::Widget* section, engine::EditBox*& box,
                                                   const char* placeholder, int32_t maxLength, const char* hint) {
    if (!section) return;
    box = addAllianceNameBox(section, this, placeholder, maxLength);
    engine::Widget* text = part(section, "Panel_text3");
    // The limit is put into the text itself, so the player reads 20 for the name and 4 for the
    // short name, the same numbers the checks get.
    game::ui::fill(text, {Fill::text("Label_1", tr("135027", maxLength)), Fill::key("Label_2", hint)});
}

// Finishes by drawing the starting flag, whose shape, colour and icon are all 1. If the panel is
// missing, flagButton stays null and onClick skips it.
void NewCreateAllianceScrollLayer::initFlagSection() {
    engine::Widget* flag = part(flagSection, "Panel_t1");
    if (!flag) return;
    game::ui::fill(flag, {Fill::hidden("Label_1"), Fill::hidden("Label_2"), Fill::key("Button_5", "B100136")});
    flagButton = ui_get_child_widget(flag, "Button_5");
    if (auto* button = dynamic_cast<engine::Button*>(flagButton)) button->setTitleFontSize(kButtonTitleSize);
    setFlag(flagShape, flagColor, flagIcon);
}

void NewCreateAllianceScrollLayer::initLanguageSection() {
    if (!languageSection) return;
    // The language and create sections load the same layout, so each one hides the panels that
    // only the other needs.
    game::ui::fill(languageSection,
                   {Fill::hidden("Panel_button1"), Fill::hidden("Panel_button2"), Fill::hidden("Panel_button3"),
                    Fill::hidden("Panel_text1"), Fill::hidden("Panel_text2"), Fill::shown("Panel_text3")});
    engine::Widget* text = part(languageSection, "Panel_text3");
    game::ui::fill(text, {Fill::key("Button_6", "B100136"), Fill::lines("Label_1", "135033")});
    languageButton = ui_get_child_widget(text, "Button_6");
    if (auto* button = dynamic_cast<engine::Button*>(languageButton)) button->setTitleFontSize(kButtonTitleSize);
    const std::string code = LanguageConfig::getUserLanguage();
    // A device language that alliances do not offer gives an empty key. languageTextKey then stays
    // empty, which keeps the create button dim until a language is picked, while languageCode
    // keeps its initial "en".
    if (const std::string textKey = allianceLanguageTextKey(code); !textKey.empty()) {
        setLanguageCode(textKey, code);
    } else {
        game::ui::fill(text, {Fill::text("Label_42", "")});
    }
}

void NewCreateAllianceScrollLayer::initCreateSection() {
    if (!createSection) return;
    const auto row = ConfigManager::getInstance()->getDataConfig(kCostRow);
    // A missing config row counts as a cost of 0 and leads to the button without a price.
    const int64_t cost = row ? static_cast<int64_t>(row->getValue(kCostIndex)) : 0;
    // Both panels hold a child called Button_5, so the button is looked up inside the panel being
    // shown. A cost of 5000 shows Panel_button4 with the gold icon and the grouped number; a cost
    // of 0 shows Panel_button3 with the caption alone.
    if (cost > 0) {
        engine::Widget* priced = part(createSection, "Panel_button4");
        game::ui::fill(createSection, {Fill::hidden("Panel_button3"), Fill::shown("Panel_button4")});
        game::ui::fill(priced, {Fill::image("Image_33", "gold_icon"),
                                Fill::text("Label_30", toThousandSeparatorString(static_cast<long long>(cost))),
                                Fill::key("Label_29", "B100187")});
        createButton = ui_get_child_widget(priced, "Button_5");
    } else {
        engine::Widget* plain = part(createSection, "Panel_button3");
        game::ui::fill(createSection, {Fill::shown("Panel_button3"), Fill::hidden("Panel_button4")});
        game::ui::fill(plain, {Fill::key("Button_5", "B100187")});
        createButton = ui_get_child_widget(plain, "Button_5");
        if (auto* button = dynamic_cast<engine::Button*>(createButton)) button->setTitleFontSize(kButtonTitleSize);
    }
    game::ui::fill(createSection,
                   {Fill::hidden("Panel_button1"), Fill::hidden("Panel_button2"), Fill::shown("Panel_text1"),
                    Fill::hidden("Panel_text2"), Fill::hidden("Panel_text3")});
    game::ui::fill(part(createSection, "Panel_text1"), {Fill::lines("Label_1", "135035")});
    // createButton has only just been found, so this is the first call that can change its look.
    // The earlier one, through setLanguageCode, found a null button and did nothing.
    updateCreateButton();
}

void NewCreateAllianceScrollLayer::onExit() {
    // Both boxes give up the keyboard and are hidden before the base class runs its own exit.
    for (engine::EditBox* box : {nameBox, shortNameBox}) {
        if (!box) continue;
        box->closeKeyboard();
        box->setVisible(false);
    }
    InputHelper::closeEditText();
    InputHelper::closeKeyboard();
    ScrollLayer::onExit();
}

void NewCreateAllianceScrollLayer::setFlag(int32_t shape, int32_t colour, int32_t icon) {
    // The values are stored even if the panel is missing, because createAlliance and the next
    // opening of the designer read them from here.
    flagShape = shape;
    flagColor = colour;
    flagIcon = icon;
    if (engine::Widget* flag = part(flagSection, "Panel_t1"))
        updateAllianceFlag(flag, "Image_31", shape, "Image_32", colour, "Image_33", icon);
}

void NewCreateAllianceScrollLayer::setLanguageCode(const std::string& textKey, const std::string& code) {
    // The two strings have separate uses: the key names the language on screen and decides whether
    // the create button may light up, while the code is what the request carries.
    languageTextKey = textKey;
    languageCode = code;
    game::ui::fill(part(languageSection, "Panel_text3"), {Fill::key("Label_42", textKey)});
    updateCreateButton();
}

// Compares the first value of the level row with the highest headquarters. If the row says 6,
// level 6 passes and level 5 does not. A missing row or no headquarters counts as not allowed.
bool NewCreateAllianceScrollLayer::canCreateAlliance() {
    const auto row = ConfigManager::getInstance()->getDataConfig(kLevelRow);
    if (!row) return false;
    const auto headquarters = Building::getHighestLevelBuilding(BuildingType::kHeadquarters);
    return headquarters && row->getValue(0) <= headquarters->getLevel();
}

// One delegate serves both boxes, so the pointer tells which check to run. The text argument is
// unused, as each check was given its box on attach; that is why editBoxReturn can pass an empty
// string.
void NewCreateAllianceScrollLayer::editBoxTextChanged(engine::EditBox* box, const std::string&) {
    if (box == nameBox) nameCheck.check();
    if (box == shortNameBox) shortNameCheck.check();
}

void NewCreateAllianceScrollLayer::editBoxReturn(engine::EditBox* box) { editBoxTextChanged(box, ""); }

// Changes only the brightness. Two legal names without a language still leave the button dim. The
// cast yields null for a missing button, so calls made before the create section exists are
// harmless.
void NewCreateAllianceScrollLayer::updateCreateButton() {
    if (auto* button = dynamic_cast<engine::Button*>(createButton))
        button->setBright(nameCheck.isLegal() && shortNameCheck.isLegal() && !languageTextKey.empty());
}

bool NewCreateAllianceScrollLayer::onClick(engine::Touch* touch) {
    if (flagButton && ui_button_is_clicked(flagButton, touch)) {
        logClick("flagBtn_click");
        openFlagDesigner();
        return true;
    }
    // The picker opens from the button, the image beside it or the language name, so the whole row
    // answers to a tap.
    engine::Widget* language = part(languageSection, "Panel_text3");
    if ((languageButton && ui_button_is_clicked(languageButton, touch)) ||
        ui_child_is_clicked(language, "Image_39", touch) || ui_child_is_clicked(language, "Label_42", touch)) {
        openLanguagePicker();
        return true;
    }
    if (createButton && ui_button_is_clicked(createButton, touch)) {
        createAlliance();
        return true;
    }
    return false;
}

void NewCreateAllianceScrollLayer::openFlagDesigner() {
    MainScene* scene = UIManager::getInstance()->getMainScene();
    if (!scene) return;
    NewAllianceFlagLayer* designer = scene->getNewAllianceFlagLayer();
    if (!designer) return;
    // The designer starts from the flag now on the form, so reopening it continues from the last
    // pick.
    designer->updateFlag(flagShape, flagColor, flagIcon);
    engine::Weak<NewCreateAllianceScrollLayer> page(this);
    // The callback is set at each opening and so belongs to the page that opened the designer
    // last. If that page is gone, the weak pointer is empty and the pick is dropped.
    designer->onPicked = [page](int32_t shape, int32_t colour, int32_t icon) {
        if (page) page->setFlag(shape, colour, icon);
    };
    scene->showNewAllianceFlagLayer();
}

void NewCreateAllianceScrollLayer::openLanguagePicker() {
    MainScene* scene = UIManager::getInstance()->getMainScene();
    if (!scene) return;
    NewAllianceLanguageLayer* picker = scene->getNewAllianceLanguageLayer();
    if (!picker) return;
    picker->setCurSelectLanguageCode(languageCode);
    // The picker may outlive this page: a join that closes the hub meanwhile leaves it on screen.
    engine::Weak<NewCreateAllianceScrollLayer> page(this);
    picker->onSelected = [page](const std::string& textKey, const std::string& code) {
        if (page) page->setLanguageCode(textKey, code);
    };
    logClick("languageBtn_click");
    scene->showNewAllianceLanguageLayer();
}

void NewCreateAllianceScrollLayer::createAlliance() {
    // A tap while the button is still busy ends here, so one press does not send two requests.
    if (!GameUser::getInstance()->getVillage() || isBusy(createButton)) return;
    if (!canCreateAlliance()) {
        logClick("createCompleteBtn_click_false", {"W30015", tr("W30015")});
        WindowController::getInstance()->showAlertWindow("W10000", "W30015");
        return;
    }
    // A missing box is read as empty text, which leaves the verdict to the validator.
    AllianceNameValidator name(nameBox ? nameBox->getText() : "");
    AllianceShortNameValidator shortName(shortNameBox ? shortNameBox->getText() : "");
    if (!allPass(name, shortName)) return;
    // The button turns busy only after every check has passed, so a refused form can be corrected
    // and sent at once.
    showBusy(createButton, note::kUiAllianceCreateSucceeded);
    // The names are taken from the validators rather than from the boxes, so what is sent is what
    // was validated.
    AllianceManager::getInstance()->doCreateAlliance(name.getAllianceName(), shortName.getAllianceShortName(),
                                                     flagShape, flagColor, flagIcon, languageCode);
    VAZIZO::getInstance()->gameEventLogByHttp("create_alliance", "1");
    logClick("createCompleteBtn_click");
}

void NewCreateAllianceScrollLayer::onCreated(engine::Payload) {
    MainScene* scene = UIManager::getInstance()->getMainScene();
    if (!scene) return;
    // The hub may have been closed before the answer came. The lookup or the cast then gives null
    // and no welcome appears.
    if (auto* hub = dynamic_cast<NewJoinAllianceLayer*>(scene->find(ScreenId::NewJoinAllianceLayer)))
        hub->showWelcomeWindow();
}
