/*
 * Fills the two city errand windows from the errand's config row and answers their taps.
 * showBuffWindow loads the layout, keeps the errand's id in eventId and lays out the texts;
 * onClick later works from that id. Accepting the offer sends the in-progress status through
 * UserManager, while the description window has the VillageLayer start the character's run,
 * provided that no errand is found in progress. Layout steps measure rendered labels, so texts
 * have to be filled in before anything is centred or grown.
 */
#include "Classes/View/Dialog/City/CityMiniEventWindows.h"

#include "Classes/Config/CityMiniEventConfig.h"
#include "Classes/Config/DurationText.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Config/ResourceTierConfig.h"
#include "Classes/Constants/Names/EquipmentNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/Numbers.h"
#include "Classes/Constants/Strings.h"
#include "Classes/Controller/WindowController.h"
#include "Classes/Data/Quest/QuestData.h"
#include "Classes/Data/Quest/QuestDataManager.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/User/UserResourceData.h"
#include "Classes/Logic/User/UserManager.h"
#include "Classes/View/Main/VillageLayer.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Toolkit/Fill.h"
#include "Classes/View/Toolkit/Text.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/UIManager.h"
#include "Engine/Scene/Layer.h"
#include "Engine/Widgets/Button.h"
#include "Engine/Widgets/Text.h"

namespace {

// The blank is part of the name that the offer looks up; the description window looks up "Panel_2"
// without one.
constexpr char kPricePanel[] = "Panel_ 2";
constexpr int32_t kAcceptTitleSize = 21;
constexpr float kOfferTextHeight = 60;
constexpr float kEventTextHeight = 80;
// Used in both directions: accept() sends it as the new status, and the description window looks
// for it among the player's errands.
constexpr int32_t kEventInProgress = 2;

// Gives the label's width cut to whole units, or 0 when there is no such label. Call it after the
// text is set, since the text decides the width.
float renderedWidth(engine::Widget* parent, const char* name) {
    const engine::Widget* label = ui_get_child_widget(parent, name);
    return label ? static_cast<float>(static_cast<int32_t>(label->getContentSize().width)) : 0;
}

/// Centres a line of `width` on the price line's width by moving `toward` one way and `away` the other.
void centreLine(engine::Widget* parent, float width, const char* toward, std::initializer_list<const char*> away) {
    // With a limit of 150, a width of 110 gives a shift of 20 and a width of 171 gives -10, as the
    // odd unit is dropped. The shift is added to the present positions, so calls on the same
    // widgets add up.
    const auto rendered = static_cast<int32_t>(width);
    const int32_t limit = CityMiniEventComfirmWindow::kPriceLineWidth;
    const auto shift = static_cast<float>(rendered < limit + 1 ? (limit - rendered) / 2 : -((rendered - limit) / 2));
    if (engine::Widget* widget = ui_get_child_widget(parent, toward))
        widget->setPositionX(widget->getPositionX() + shift);
    for (const char* name : away) {
        if (engine::Widget* widget = ui_get_child_widget(parent, name))
            widget->setPositionX(widget->getPositionX() - shift);
    }
}

}  // namespace

// Both windows.

bool CityMiniEventWindowBase::init() {
    if (!initFrame()) return false;
    // The subscription comes after initFrame, so a window whose frame failed is never registered
    // for the note.
    observe(this, note::kUiHeroInfoUpdated, &CityMiniEventWindowBase::onHatchOK);
    return true;
}

// The payload is ignored: any hero update closes the window, through the close() of the concrete
// class.
void CityMiniEventWindowBase::onHatchOK(engine::Payload /*payload*/) { close(); }

void CityMiniEventWindowBase::showDescription(const std::string& key, float height, engine::Widget* panel) {
    auto* label = ui_get_child_text(ui_, "Label_1");
    if (!VERIFY(label)) return;
    game::ui::setMultiLineText(label, {kTextWidth, 0}, key);
    // The label is measured after wrapping. For a height of 60, a text 95 tall leaves an excess of
    // 35: the frame grows by 35 and the panel drops by 35. A text that fits changes nothing.
    const float excess = label->getContentSize().height - height;
    if (excess <= 0) return;
    if (engine::Widget* frame = child("Image_1")) {
        frame->setContentSize({frame->getContentSize().width, frame->getContentSize().height + excess});
    }
    if (panel) panel->setPositionY(panel->getPositionY() - excess);
}

// The offer.

void CityMiniEventComfirmWindow::showBuffWindow(int32_t id) {
    // The layout must be loaded first, because ui_ and child() are used below. The id is kept even
    // when the errand has no config row.
    initWindow();
    eventId = id;
    const auto row = CityMiniEventConfig::getCityMiniEventConfig(id);
    engine::Widget* panel = child(kPricePanel);
    if (!row || !ui_ || !VERIFY(panel)) return;
    if (auto* button = ui_get_child_button(panel, "Button_1"); VERIFY(button)) {
        button->setTitleText(tr(row->getDesButton()));
        button->setTitleFontSize(kAcceptTitleSize);
    }
    // The price is written as "resource;amount": "3;500" asks for 500 of resource 3. A missing
    // part counts as 0.
    const std::vector<std::string> price = string_split(row->getResQuest(), ";");
    const int32_t resource = price.empty() ? 0 : std::atoi(price[0].c_str());
    const double needed = price.size() > 1 ? std::atof(price[1].c_str()) : 0;
    const auto tier = ResourceTierConfig::getResourceTierConfig(resource);
    const double owned = GameUser::getInstance()->getResource()->getUserResource(resource);
    const bool enough = owned >= needed;
    fill(panel, {Fill::text("Label_3", getTimeDiffDeviationString(row->getTimeQuest())),
                 Fill::image("Image_icon", tier ? tier->getIcon() : std::string()), Fill::shown("Image_2", enough),
                 Fill::shown("Image_4", !enough), Fill::bright("Button_1", enough),
                 Fill::text("Label_2", num_to_english_text(owned) + "/" + num_to_english_text(needed))});
    // Runs after the fill, which sets the labels measured here. The icon and the two marks move by
    // the same amount in opposite directions; on the time line only Image_3 moves.
    centreLine(panel, renderedWidth(panel, "Label_2"), "Image_icon", {"Image_2", "Image_4"});
    centreLine(panel, renderedWidth(panel, "Label_3"), "Image_3", {});
    showDescription(row->getDesQuest(), kOfferTextHeight, panel);
}

bool CityMiniEventComfirmWindow::onClick(engine::Touch* touch) {
    // A tap beside the window is reported as handled and does not close it.
    if (ui_ && !ui_is_clicked(ui_, touch)) return true;
    if (onClicks(touch, {{"Button_close", "", [] { closeLayer(); }}})) return true;
    engine::Widget* panel = child(kPricePanel);
    // The dim accept only warns that the price looked short when the offer opened: the city may have produced it
    // since, and the server, which takes the price, answers a player who still lacks it.
    engine::Widget* button = panel ? ui_get_child_widget(panel, "Button_1") : nullptr;
    if (!button || !ui_is_clicked(button, touch)) return false;
    accept();
    return true;
}

void CityMiniEventComfirmWindow::accept() {
    UserManager::getInstance()->doSetCityMiniEventSt(eventId, kEventInProgress);
    closeLayer();
}

// The description.

void CityMiniEventInfoWindow::showBuffWindow(int32_t id) {
    initWindow();
    eventId = id;
    const auto row = CityMiniEventConfig::getCityMiniEventConfig(id);
    if (!row || !ui_) return;
    engine::Widget* panel = child("Panel_2");
    if (VERIFY(panel)) fill(panel, {Fill::key("Label_2", "B100357")});
    showDescription(row->getDesEvent(), kEventTextHeight, panel);
}

bool CityMiniEventInfoWindow::onClick(engine::Touch* touch) {
    if (ui_ && !ui_is_clicked(ui_, touch)) return true;
    if (onClicks(touch, {{"Button_close", "", [] { closeLayer(); }}})) return true;
    engine::Widget* panel = child("Panel_2");
    if (!panel || !ui_is_clicked(panel, touch)) return false;
    // The first errand in progress that has a config row blocks the start, and the alert shows
    // that errand's own busy text. This window stays open behind it.
    for (const auto& event : QuestDataManager::getInstance()->cityMiniEventDatas) {
        if (!event || event->getEventStatus() != kEventInProgress) continue;
        if (const auto busy = CityMiniEventConfig::getCityMiniEventConfig(event->getEventId())) {
            WindowController::getInstance()->showAlertWindow("A10000", busy->getDesBusy(), nullptr,
                                                             {.buttonText = "B100033"});
            return true;
        }
    }
    return startEvent();
}

bool CityMiniEventInfoWindow::startEvent() {
    MainScene* scene = UIManager::getInstance()->getMainScene();
    // The cast gives null for a missing layer as well as for one of another type; in both cases
    // the window stays open and the tap counts as unhandled.
    auto* city = scene ? dynamic_cast<VillageLayer*>(scene->getVillageLayer()) : nullptr;
    if (!city) return false;
    city->npcStartRun(eventId);
    closeLayer();
    return true;
}
