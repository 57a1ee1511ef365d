/*
 * Shows the released heroes as a table of cards and reacts to the buttons on each card. The
 * layer's refreshView fills the description, makes the table once and may request the heroes from
 * the server; the notifications observed in init then rebuild generalIds and reset the table.
 * tableCellAtIndex hands a card its hero id, and the card looks the hero up again on each refresh
 * instead of keeping it. What a card shows also steers its clicks, since onClick tests the
 * visibility of pieces that the card's refreshView has set.
 */
#include "Classes/View/Building/Layers/NewBuildingHeroHallLayer.h"

#include <algorithm>

#include "Classes/Config/Building/BuildingDesc.h"
#include "Classes/Config/ConfigManager.h"
#include "Classes/Config/FunctionDesc.h"
#include "Classes/Config/Hero/HeroConfig.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Config/Shop/AvatarHallConfig.h"
#include "Classes/Constants/Guard.h"
#include "Classes/Constants/Names/EquipmentNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/Strings.h"
#include "Classes/Controller/HeroController.h"
#include "Classes/Data/Building/Building.h"
#include "Classes/Data/Lord/General.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/View/Building/BuildingPanelRows.h"
#include "Classes/View/CreateScreen.h"
#include "Classes/View/Dialog/Hero/UnlockHeroDialogs.h"
#include "Classes/View/Item/Purchase/ItemPurchaseLayer.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Toolkit/Fill.h"
#include "Classes/View/Toolkit/ImageDownloaderNode.h"
#include "Classes/View/Toolkit/Images.h"
#include "Classes/View/Toolkit/Text.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/UIManager.h"
#include "Classes/View/Widget/CreateNoThrow.h"
#include "Engine/Widgets/Button.h"
#include "Engine/Widgets/LoadingBar.h"
#include "Engine/Widgets/Text.h"

namespace {

using game::ui::Fill;

constexpr float kHeroHallHeaderHeight = 45;
constexpr float kHeroHallDescriptionPadding = 10;
constexpr float kHeroHallDescriptionGap = 20;
constexpr float kHeroHallBottomBorder = 150;
constexpr float kHeroHallCardHeight = 210;
// Stands in for the grey picture of a hero not yet recruited, both when the avatar row is missing
// and as the fallback of the download. kFallback does the same for recruited heroes.
constexpr char kGreyFallback[] = "icon_hero_75900_0";
constexpr char kFallback[] = "icon_hero_75900";
using engine::colors::kRed;
using engine::colors::kWhite;

/// The avatar row of the hero's first avatar id.
std::shared_ptr<AvatarHallConfig> firstAvatarOf(const HeroConfig& config) {
    // The ids are separated by "|", and only the first one counts here: "11|12" gives the row of
    // avatar 11.
    const std::vector<std::string> ids = string_split(config.getAvatarhallId(), "|");
    return AvatarHallConfig::getAvatarHallConfig(string_to_long(ids.front()));
}

void setTextColor(engine::Widget* parent, std::string_view name, engine::Color color) {
    if (engine::Text* label = ui_get_child_text(parent, name)) label->setTextColor(color);
}

// The enabled flag changes only the bright look. Whether a click on a dimmed button does something
// is decided in the card's onClick.
void setButtonLook(engine::Button* button, bool visible, bool enabled) {
    if (!button) return;
    button->setVisible(visible);
    button->setBright(enabled);
}

/// The first two numbers of "a,b" (or of its first "|" part); false with fewer. A hero's level that waits for an item
/// names it "a;b", as the hero's own page reads it, and is read so too.
bool firstPair(const std::string& text, int32_t* first, int32_t* second) {
    // "200,3|201,5" gives 200 and 3. The ";" form is tried only if splitting at "," gives fewer
    // than two numbers, so "200;3" gives the same pair.
    const std::string part = string_split(text, "|").front();
    std::vector<int32_t> numbers = getIntVectorFromString(part, ",");
    if (numbers.size() < 2) numbers = getIntVectorFromString(part, ";");
    // Both outputs are written only on success, so after false the caller's variables still hold
    // their old values.
    if (numbers.size() < 2) return false;
    *first = numbers[0];
    *second = numbers[1];
    return true;
}

}  // namespace

// ---- The hero card -------------------------------------------------------------------------------------------------

NewBuildingHeroHallCell* NewBuildingHeroHallCell::create() { return createNoThrow<NewBuildingHeroHallCell>(); }

NewBuildingHeroHallCell::~NewBuildingHeroHallCell() = default;

bool NewBuildingHeroHallCell::init() {
    if (!engine::Widget::init()) return false;
    addWidget(this, rootWidget, "new/lords_new_210_1");
    // Gives the card the size of its layout. init succeeds even without the layout, which is why
    // refreshView and onClick test rootWidget themselves.
    if (rootWidget) setContentSize(rootWidget->getContentSize());
    return true;
}

// Observing starts on entering the scene and ends in onExit, so a card outside the scene gets no
// updates. setData draws from current data whenever a card is given its hero.
void NewBuildingHeroHallCell::onEnter() {
    engine::Widget::onEnter();
    observe(this, note::kUiHeroInfoUpdated, &NewBuildingHeroHallCell::onGeneralInfoChange);
}

void NewBuildingHeroHallCell::onExit() {
    stopObserving(this, note::kUiHeroInfoUpdated);
    engine::Widget::onExit();
}

void NewBuildingHeroHallCell::onGeneralInfoChange(engine::Payload /*payload*/) { refreshView(); }

void NewBuildingHeroHallCell::setData(int32_t id) {
    heroId = id;
    refreshView();
}

// Draws one of four states: not recruited, recruited but not leading, leading below the experience
// cap, and leading at the cap. A card can be given another hero at any time, so the pieces that
// differ between states are hidden first and each branch shows only its own.
void NewBuildingHeroHallCell::refreshView() {
    engine::Widget* root = rootWidget;
    if (!root) return;
    game::ui::fill(root, {Fill::hidden("Image_hero"), Fill::hidden("Image_hero_0"), Fill::hidden("Panel_20"),
                          Fill::hidden("Button_red"), Fill::hidden("Button_right"), Fill::hidden("Image_jia"),
                          Fill::hidden("Image_lock")});
    addExpButton = ui_get_child_button(root, "Button_jia");
    unlockLevelButton = ui_get_child_button(root, "Button_lock");
    // Both buttons start hidden but bright, so a branch that shows one has to dim it explicitly.
    setButtonLook(addExpButton, false, true);
    setButtonLook(unlockLevelButton, false, true);

    std::shared_ptr<General> hero = HeroController::getInstance()->getHero(heroId);
    const bool active = hero && hero->getActive() != 0;
    // For the leader the user's own general replaces the controller's record, so name, level and
    // experience below come from there. The active flag is read before this swap.
    if (active) hero = GameUser::getInstance()->getGeneral();
    const auto config = HeroConfig::getHeroConfig(heroId);
    // Without configuration there is no name or avatar to show, and the pieces hidden above stay
    // hidden.
    if (!config) return;
    const auto avatar = firstAvatarOf(*config);

    // The table holds a text key; a name that is no key shows as it is.
    game::ui::fill(root, {Fill::key("Label_name", config->getName()), Fill::text("Label_level", tr("141004", "1")),
                          Fill::text("Label_s", "")});

    if (!hero) {
        ImageDownloaderNode::downloadImage(root, "Image_hero_0", avatar ? avatar->getIconHallGrey() : kGreyFallback,
                                           kGreyFallback);
        // A hero not yet recruited: greyed, locked, and offered for recruitment.
        setTextColor(root, "Label_s", kRed);
        game::ui::fill(root, {Fill::shown("Image_hero_0"), Fill::key("Label_s", "141008"),
                              Fill::key("Button_red", "B100216"), Fill::shown("Image_lock")});
        // Visible but dimmed. Image_jia stays hidden in this state, so onClick ignores a press on
        // this button.
        setButtonLook(addExpButton, true, false);
        return;
    }

    // A recruited hero shows the avatar it currently wears, not the first one of its configuration
    // as in the grey picture above.
    const auto headAvatar = AvatarHallConfig::getAvatarHallConfig(hero->getHead());
    ImageDownloaderNode::downloadImage(root, "Image_hero", headAvatar ? headAvatar->getIconHall() : kFallback,
                                       kFallback);
    setTextColor(root, "Label_s", kWhite);
    const int64_t exp = hero->getEXP();
    const int64_t expMax = hero->getExpMax();
    // A name the player gave shows as it stands, even when it happens to equal a text key.
    game::ui::fill(root, {Fill::shown("Image_hero"), Fill::shown("Panel_20"), Fill::shown("Button_right"),
                          Fill::bright("Button_right", true), Fill::text("Label_name", hero->getName()),
                          Fill::text("Label_level", tr("141004", std::to_string(hero->getLevel()))),
                          exp < expMax ? Fill::text("Label_number", std::to_string(exp) + "/" + std::to_string(expMax))
                                       : Fill::key("Label_number", "160504")});
    if (engine::LoadingBar* bar = ui_get_child_loadingbar(root, "ProgressBar_1")) {
        // Clamped so that experience beyond the cap still gives 100. Multiplying before dividing
        // keeps the fraction: 150 of 400 gives 15000 / 400 = 37, while 150 / 400 alone would be 0.
        // A cap of 0 is caught because it would divide by zero.
        bar->setPercent(expMax == 0 ? 0 : static_cast<float>(std::min(exp, expMax) * 100 / expMax));
    }

    // Relies on the flag taken before hero was replaced, so the leader is still told apart from
    // the other recruited heroes here.
    if (!active) {
        // A recruited hero that does not lead: locked, and offered to be made the leader.
        setButtonLook(addExpButton, true, false);
        game::ui::fill(
            root, {Fill::shown("Image_lock"), Fill::key("Label_s", "141006"), Fill::key("Button_right", "B100121")});
        return;
    }
    // The leading hero takes experience until its level's cap, and then asks for the cap to be raised.
    game::ui::fill(root, {Fill::key("Label_s", "141005"), Fill::key("Button_right", "B100116"),
                          Fill::bright("Button_right", false), Fill::shown(exp < expMax ? "Image_jia" : "Image_lock")});
    if (exp < expMax) {
        setButtonLook(addExpButton, true, true);
    } else if (unlockLevelButton) {
        // Needs no look of its own, because it was already set bright at the start of this method.
        unlockLevelButton->setVisible(true);
    }
}

// Tests the buttons one after another, and the first that matches decides the result. True means
// that the touch is used up, even where the state of the hero leaves nothing to do.
bool NewBuildingHeroHallCell::onClick(engine::Touch* touch) {
    engine::Widget* root = rootWidget;
    if (!root) return false;
    HeroController* heroes = HeroController::getInstance();
    if (ui_child_is_clicked(root, "Button_right", touch)) {
        const auto hero = heroes->getHero(heroId);
        // The state is looked up at the moment of the click: only a recruited hero that does not
        // lead is activated. For the leader the press is used up without effect.
        if (hero && hero->getActive() == 0) heroes->activateHero(heroId);
        return true;
    }
    // Image_jia is shown only for a leader below its cap, so this test separates the working
    // button from its dimmed form in the other states.
    if (addExpButton && ui_is_clicked(addExpButton, touch) && ui_is_visible(root, "Image_jia")) {
        const auto config = HeroConfig::getHeroConfig(heroId);
        if (MainScene* scene = UIManager::getInstance()->getMainScene(); scene && config) {
            // The layer gets its list of items before it is shown, with the hero's own view type
            // choosing among the experience items.
            if (auto* itemPurchaseLayer = scene->getItemPurchaseLayer())
                itemPurchaseLayer->updatePurchaseItems(ItemPurchaseLayer::kHeroExperience, config->getViewType1(), -1,
                                                       -1);
            scene->showItemPurchaseLayer();
        }
        logBuildingClick(*this, "xpBtn_click", {{"3", "PurchasedItem"}, {"4", 0}});
        return true;
    }
    // This button is visible only when the leader has reached its cap, so the two experience
    // buttons are not offered together.
    if (unlockLevelButton && unlockLevelButton->isVisible() && ui_is_clicked(unlockLevelButton, touch)) {
        const auto general = GameUser::getInstance()->getGeneral();
        int32_t itemId = 0;
        int32_t count = 0;
        // Checks the cap again, because the general may have changed since the card was drawn.
        // firstPair comes last and parses only a text known not to be empty. If any condition
        // fails, the touch stays unhandled and no dialog opens.
        if (!general || general->getUpgradeItem().empty() || general->getEXP() < general->getExpMax() ||
            !firstPair(general->getUpgradeItem(), &itemId, &count)) {
            return false;
        }
        UnlockHeroLevelDialog::showWindow(itemId, count, general->getLevel());
        return true;
    }
    if (ui_child_is_clicked(root, "Button_red", touch)) {
        const auto config = HeroConfig::getHeroConfig(heroId);
        int32_t itemId = 0;
        int32_t count = 0;
        // The unlock text holds item id and count: "200,3" opens the dialog with item 200 and
        // count 3. Without a usable pair no dialog opens, but the press is still used up.
        if (config && !config->getUnlockItem().empty() && firstPair(config->getUnlockItem(), &itemId, &count)) {
            UnlockHeroDialog::showWindow(itemId, count, heroId);
        }
        return true;
    }
    if (ui_child_is_clicked(root, "Button_left", touch)) {
        heroes->openLordSkillLayer(GameUser::getInstance()->getId(), heroId);
        return true;
    }
    return false;
}

// ---- The hall ------------------------------------------------------------------------------------------------------

NewBuildingHeroHallLayer* NewBuildingHeroHallLayer::create() { return createScreen<NewBuildingHeroHallLayer>(); }

NewBuildingHeroHallLayer::~NewBuildingHeroHallLayer() = default;

bool NewBuildingHeroHallLayer::init() {
    // Calls the init of TouchChainNode directly. The table itself is made later, in the first
    // refreshView.
    if (!TouchChainNode::init()) return false;
    // The layer is exactly as high as its visible area, and its cards scroll inside the table.
    actualHeight = height;
    topBorder = getBuildingChildLayerTopBorder() + kHeroHallHeaderHeight;
    bottomBorder = kHeroHallBottomBorder;
    addPoolWidget(this, &poolWidgets_, headerWidget, "new/build_new_03_1", {0, height - kHeroHallHeaderHeight});
    cellWidth = width;
    cellHeight = kHeroHallCardHeight;
    // Both notifications lead to the same handler, so a newly unlocked hero causes the same full
    // rebuild as a reply with all heroes.
    observe(this, note::kAllGeneralBack, &NewBuildingHeroHallLayer::onGeneraDataBack);
    observe(this, note::kGeneralUnlockBack, &NewBuildingHeroHallLayer::onGeneraDataBack);
    return true;
}

void NewBuildingHeroHallLayer::onEnter() { TableViewLayer::onEnter(); }

void NewBuildingHeroHallLayer::onExit() { TableViewLayer::onExit(); }

// A null building is ignored and the previous id stays in place.
void NewBuildingHeroHallLayer::updateBuilding(std::shared_ptr<Building> building) {
    if (!building) return;
    buildingId = building->getId();
    refreshView(building);
}

void NewBuildingHeroHallLayer::refreshView(std::shared_ptr<Building> building) {
    if (headerWidget) {
        headerWidget->setAnchorPoint({0, 0});
        headerWidget->setPosition({0, height - (getBuildingChildLayerTopBorder() + kHeroHallHeaderHeight)});
    }
    const auto desc = building ? building->getBuildingDesc() : nullptr;
    const float textHeight =
        headerWidget && desc ? fillDescription(headerWidget, desc->getDescFunction(), kHeroHallDescriptionPadding) : 0;
    // Replaces the provisional border from init now that the height of the text is known: a text
    // 50 high gives 50 + 20 = 70 on top of the layer's own border. Without a header or description
    // the text counts as 0.
    topBorder = textHeight + getBuildingChildLayerTopBorder() + kHeroHallDescriptionGap;
    // The table is made only once. Later refreshes keep it, and with it the place the player has
    // scrolled to.
    if (!tableView) initTableView();
    const auto heroSwitch = FunctionDesc::getFunctionDesc("second_hero");
    // The heroes are requested only while this function is switched on. generalIds is not filled
    // here but in generateGenerals, once one of the notifications observed in init arrives.
    if (heroSwitch && heroSwitch->getOpen() == 1) HeroController::getInstance()->getAllHeroFromServer();
}

void NewBuildingHeroHallLayer::onGeneraDataBack(engine::Payload /*payload*/) { showMultiHeroView(0); }

void NewBuildingHeroHallLayer::showMultiHeroView(float /*delta*/) {
    // The ids must be rebuilt before the table is reset, because the table then asks for the
    // number of cells and their contents.
    generateGenerals();
    if (tableView) resetTableViewAndHoldPosition();
}

void NewBuildingHeroHallLayer::sortHeroes(std::vector<int32_t>& heroIds) {
    // A hero without configuration goes last: comparing it as equal to every other would break the sort's order.
    const auto orderOf = [](int32_t id) {
        const auto config = HeroConfig::getHeroConfig(id);
        // Pairs compare by their first part: every configured hero has 0 there and is ordered by
        // getOrder, while {1, 0} comes after all of them. Orders 5 and 2 and a hero without
        // configuration thus sort as 2, 5, none. Equal orders keep their incoming sequence.
        return config ? std::pair{0, config->getOrder()} : std::pair{1, 0};
    };
    std::ranges::stable_sort(heroIds, {}, orderOf);
}

void NewBuildingHeroHallLayer::generateGenerals() {
    // Takes the released ids, not the recruited heroes, so that heroes still to be recruited get a
    // card too.
    generalIds = ConfigManager::getInstance()->getHeroReleaseIds();
    if (generalIds.size() >= 2) sortHeroes(generalIds);
}

int32_t NewBuildingHeroHallLayer::numberOfCellsInTableView(engine::TableView* /*table*/) {
    return static_cast<int32_t>(generalIds.size());
}

engine::Size NewBuildingHeroHallLayer::tableCellSizeForIndex(engine::TableView* /*table*/, int32_t /*index*/) {
    return {width, kHeroHallCardHeight};
}

// The new card has no hero yet. tableCellAtIndex sets it through setData, and the index is not
// needed here.
engine::Widget* NewBuildingHeroHallLayer::createItem(int32_t) { return NewBuildingHeroHallCell::create(); }

engine::TableViewCell* NewBuildingHeroHallLayer::tableCellAtIndex(engine::TableView* table, int32_t index) {
    // The index must fit the current generalIds, since it is used below to read the hero's id.
    if (!VERIFY(index >= 0 && static_cast<size_t>(index) < generalIds.size())) return nullptr;
    engine::TableViewCell* cell = nullptr;
    if (auto* card = prepareRow<NewBuildingHeroHallCell>(table, index, generalIds, &cell)) {
        card->setData(generalIds[static_cast<size_t>(index)]);
    }
    return cell;
}

bool NewBuildingHeroHallLayer::onClick(engine::Touch* touch) {
    // A touch before the first refreshView finds no table and is left unhandled. After that the
    // shown cards get it through their own onClick.
    return tableView && clickShownRows<NewBuildingHeroHallCell>(touch);
}
