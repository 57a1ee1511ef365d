/*
 * Builds the gathering-report folder, a list of cards that each show one report, and the row that
 * loads more. For a mail id the list layer makes an item with a head and lines, taken from the
 * report and the mail's parameters, and a card widget draws it. A widget can change between card
 * and load-more row, so each update clears what the last one left. Taps are answered by the widget
 * itself: the button calls back into the list layer, and the place label moves the world map to
 * the tile.
 */
#include "Classes/View/Mail/Report/MailReportResourceGatherLayer.h"

#include <algorithm>

#include "Classes/Config/LanguageConfig.h"
#include "Classes/Config/ResourceTierConfig.h"
#include "Classes/Config/RewardContent.h"
#include "Classes/Config/Texts.h"
#include "Classes/Config/World/TileDesc.h"
#include "Classes/Constants/Numbers.h"
#include "Classes/Constants/Time.h"
#include "Classes/Constants/ValueReaders.h"
#include "Classes/Controller/WorldController.h"
#include "Classes/Data/Mail/MarchReports.h"
#include "Classes/View/Mail/Message/MailFolderLayerImpl.h"
#include "Classes/View/Mail/Report/ReportTexts.h"
#include "Classes/View/Screens/ScreenRegistry.h"
#include "Classes/View/Toolkit/Images.h"
#include "Classes/View/Toolkit/Text.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Engine/Widgets/Text.h"

// Explicit instantiation generates the members of both folder templates in this file, for the card
// and the list layer defined here.
template class MailFolderTableLayer<MailReportResourceGatherItemWidget>;
template class MailFolderLayer<MailReportResourceGatherInfoLayer>;

namespace {

using GatherLine = MailReportResourceGatherItemWidget::ReportResource;

// The shared folder code gets all that is special to this folder from here: its mail type, text
// keys and picture, and two member functions, given as pointers, for its commands and for closing
// it.
constexpr MailFolderTexts kGatherFolder{
    .folder = MailType::kGatherReport,
    .titleKey = "130007",
    .emptyKey = "130102",
    .captionKey = "130101",
    .picture = "image_mail_4",
    .tipKey = "130103",
    .showCommands = &MailCommandWidget::updateResourceReportShowStatus,
    .close = &MainScene::closeMailReportResourceGatherLayer,
};

/// The kinds of reward whose lines name their quality and wear its frame: materials, cores and pieces.
bool gatherLineHasQuality(int32_t kind) {
    return kind == RewardContent::RewardInfo::kMaterial || kind == RewardContent::RewardInfo::kCore ||
           kind == RewardContent::RewardInfo::kPiece;
}

// The number helper takes a double, which holds whole numbers exactly up to 2 to the power of 53.
std::string gatherAmount(int64_t amount) { return "+" + num_to_english_text(static_cast<double>(amount)); }

/// The gathered resource, or the tier that stands in its place; none when the report names a tier below 1.
void addGatheredLine(const ResGaterReport& report, const ValueMap& params, std::vector<GatherLine>& lines) {
    // The line starts out as the plain resource of the report, and the tier below overwrites it
    // only once it has been found.
    GatherLine line{get_resource_icon(report.getResType()), ui_get_resource_name(report.getResType()),
                    gatherAmount(report.getResValue())};
    // Both keys are needed; with just one of them the plain resource stays.
    if (containsKey(params, "rss_id") && containsKey(params, "rss_value")) {
        const int32_t tierId = try_get_int_value(params, "rss_id");
        // Returns before the line is added, so the card then has no gathered line at all, only
        // drops or materials.
        if (tierId < 1) return;
        // Icon, name and amount are replaced together, so a line never mixes the two sources. A
        // tier id of 1 or more that the configuration does not know leaves the plain resource in
        // place.
        if (const auto tier = ResourceTierConfig::getResourceTierConfig(tierId)) {
            line.icon = tier->getIcon();
            line.name = tier->getName();
            line.value = gatherAmount(try_get_int_value(params, "rss_value"));
        }
    }
    lines.push_back(line);
}

void addDropLines(const ValueMap& drops, std::vector<GatherLine>& lines) {
    const auto reward = RewardContent::getRewardContent(drops);
    if (!reward) return;
    for (const RewardContent::RewardInfo& entry : reward->getRewardInfos()) {
        // A negative colour counts as grade 0, which keeps the grade in its range from 0 up.
        const int32_t grade = std::max(entry.color, 0);
        // Gems carry their level in the name, counted from 1: grade 0 reads as level 1 and grade 3
        // as level 4. The name is translated here because it becomes part of a finished text;
        // other names are passed on as they are.
        const std::string name = entry.type == RewardContent::RewardInfo::kGem
                                     ? ui_get_string_with_arg_2("161005", std::to_string(grade + 1), tr(entry.name))
                                     : entry.name;
        lines.push_back({entry.icon, name, gatherAmount(entry.count), entry.type, grade, entry.extra});
    }
}

void addMaterialLines(const ValueMap& materials, std::vector<GatherLine>& lines) {
    for (const auto& [key, count] : materials) {
        // The map's keys are ids written as text, so the key goes through a Value to become a
        // number: "1203" gives 1203.
        const int32_t id = Value(key).asInt();
        const auto [found, desc] = get_reward_item_desc(id, count.asInt());
        // An id known as a reward item brings its own colour and number icon. Any other is taken
        // as a plain material, with grade 0 and no badge.
        if (found) {
            lines.push_back(
                {desc.icon, desc.name, gatherAmount(count.asInt()), 0, std::max(desc.color, 0), desc.numberIcon});
        } else {
            lines.push_back({getMaterialIcon(id), getMaterialName(id), gatherAmount(count.asInt()), 0, 0, ""});
        }
    }
}

/// The tile of the card's head, as the world map takes it.
engine::Vec3 tileOf(const MailReportResourceGatherItemWidget::Title& head) {
    // The third coordinate is the server, so the jump reaches tiles in other kingdoms as well.
    return {static_cast<double>(head.x), static_cast<double>(head.y), static_cast<double>(head.server)};
}

void registerMailGatherScreens(ScreenRegistry& screens) {
    screens.add<MailReportResourceGatherLayer>(ScreenId::MailReportResourceGatherLayer);
}
// Its initialisation registers the screen while the program starts. Nothing reads the value, hence
// the attribute.
[[maybe_unused]] const bool kMailGatherScreensRegistered = ScreenRegistry::family(&registerMailGatherScreens);

}  // namespace

// The screen and its list

bool MailReportResourceGatherLayer::init() { return initFolder(kGatherFolder); }

engine::Widget* MailReportResourceGatherInfoLayer::createItem(int32_t) {
    auto* row = MailReportResourceGatherItemWidget::create();
    // The card knows nothing of paging. The list layer gives it this callback, and the button is
    // passed along.
    if (row) row->onMore = [this](engine::Widget* button) { askNextPage(button); };
    return row;
}

std::pair<bool, MailReportResourceGatherInfoLayer::Item> MailReportResourceGatherInfoLayer::getResourceGatherItem(
    int32_t mailId) {
    const MailData::Ptr mail = MailDataManager::getInstance()->getMailData_(mailId);
    // A missing mail and a mail that yields no report both end in a null report, so one test
    // covers them and the caller gets false with an empty item.
    const auto report = mail ? ResGaterReport::newInstance(mail) : nullptr;
    if (!report) return {false, {}};
    const ValueMap& params = mail->getParam();
    Item card;
    const auto tile = TileDesc::getTileDesc(report->getResTileId());
    // An unknown tile leaves the name empty. Without "to_server" in the parameters the place
    // counts as being on the mail owner's server.
    card.title = {.name = tile ? tile->getNameStr() : "",
                  .server = try_get_int_value(params, "to_server", mail->getOwnerServerId()),
                  .x = static_cast<float>(mail->getX()),
                  .y = static_cast<float>(mail->getY()),
                  .dateTime = local_date_time_text(mail->getDateTime()),
                  .date = game::mail::mailDate(mail->getDateTime()),
                  .time = game::mail::mailTime(mail->getDateTime())};
    addGatheredLine(*report, params, card.resources);
    // The drops of a report hold what it brought beside the resource; older reports list their materials instead.
    if (containsKey(params, "drop_rewards")) {
        // The presence of the key decides, not its content: with an empty drop map the materials
        // are still passed over.
        addDropLines(try_get_value_map(params, "drop_rewards"), card.resources);
    } else if (containsKey(params, "material")) {
        addMaterialLines(try_get_value_map(params, "material"), card.resources);
    }
    return {true, card};
}

// The card

bool MailReportResourceGatherItemWidget::init() {
    oneRowHeight = kCardHeight;
    return initSection(kCardLayout);
}

float MailReportResourceGatherItemWidget::getItemHeight(const Item& item) {
    if (item.type == kMore) return kMoreHeight;
    // A card without a line keeps the height of one.
    const size_t lines = std::max<size_t>(item.resources.size(), 1);
    // The card's height already includes one line: three lines give 155 + 2 * 45 = 245. Raising
    // the count to at least 1 also keeps the unsigned subtraction from wrapping round for an empty
    // card.
    return kCardHeight + static_cast<float>(lines - 1) * kLineStep;
}

void MailReportResourceGatherItemWidget::updateItem(const Item& item) {
    // The old lines go first, for both kinds of item, because the widget may have shown another
    // report before.
    removeRows();
    // Hidden until the card branch shows it again, so a load-more row never has a card behind it.
    if (root) root->setVisible(false);
    item_ = item;
    if (item.type == kMore) {
        if (!more) {
            createWidget(more, kMoreLayout);
            if (!more) return;
            game::mail::prepareReportNode(more);
            addChild(more);
        }
        // The button is made bright again on each update, since a click on one that is not bright
        // is refused.
        fill(more, {Fill::key("Button_5", "B100176"), Fill::bright("Button_5", true)});
        setContentSize(more->getContentSize());
        return;
    }
    // A card must not keep the load-more row: the click handler looks at that row first and would
    // never reach the place label.
    if (more) {
        more->removeFromParent();
        more = nullptr;
    }
    if (!root) return;
    root->setVisible(true);
    const Title& head = item.title;
    // The head holds the coordinates as floats, while the label needs whole numbers.
    const auto x = static_cast<int32_t>(head.x);
    const auto y = static_cast<int32_t>(head.y);
    fill({Fill::text("Label_6", tr(head.name)), Fill::text("Label_8", tr(head.date)),
          Fill::text("Label_9", tr(head.time))});
    ui_set_coordinates(root, "Label_7", head.server, x, y);
    if (auto* place = child<engine::Text>("Label_7")) {
        WorldController::getInstance()->addJumpHyperLink(place, tileOf(head), false);
        // The card's own tap opens the map: a link that took touches itself would keep a drag from the list.
        place->setTouchEnabled(false);
    }
    updateLines();
}

void MailReportResourceGatherItemWidget::updateLines() {
    const std::vector<ReportResource>& lines = item_.resources;
    for (size_t i = 0; i < lines.size(); ++i) {
        engine::Widget* row = addRow(NewMailReportResourceWidget::kRowLayout, i, lines.size(), kLineStep);
        // A row that could not be made is skipped; the later ones keep the positions that their
        // index gives them.
        if (!row) continue;
        const ReportResource& line = lines[i];
        // A level of -1 is passed for kinds that have none to show, while the grade goes along as
        // the quality for every line.
        NewMailReportResourceWidget::updateRow(row, {.icon = line.icon,
                                                     .name = line.name,
                                                     .amount = line.value,
                                                     .cornerText = line.badge,
                                                     .level = gatherLineHasQuality(line.kind) ? line.grade : -1,
                                                     .quality = line.grade});
    }
    fitRows(lines.size(), kLineStep);
}

bool MailReportResourceGatherItemWidget::onClick(engine::Touch* touch) {
    if (more && more->isVisible()) {
        engine::Widget* button = ui_get_child_widget(more, "Button_5");
        // A button that is dimmed or still waiting for its page refuses the tap, so one wait
        // cannot start a second request.
        if (!button || !ui_is_clicked(button, touch) || !button->isBright() || isBusy(button)) return false;
        // Can be called without a test, because the callback starts out as a function that does
        // nothing.
        onMore(button);
        return true;
    }
    // Only a visible card with a tap on its place label counts; any other touch is reported as not
    // handled.
    if (!root || !root->isVisible() || !clicked("Label_7", touch)) return false;
    WorldController::getInstance()->goToTile(tileOf(item_.title));
    return true;
}
