/*
 * Builds the scrolling body of one report mail as a stack of sections and answers the taps on it.
 * updateMail clears the former sections and picks an update method by the mail's sub type; that
 * method reads a typed view of the mail and calls the show methods, which create, fill and place
 * one section each. They share a running position y, which moves down, and actualHeight, which
 * grows by the same amount, so the command bar can be put under the last section. A battle is
 * drawn as two columns with their own positions, joined again by closeBattleColumns. Touches use
 * pointers kept while drawing: the hero blocks open a popup with experience figures, and the
 * detail button opens a window in the parent layer.
 */
#include "Classes/View/Mail/Report/NewMailReportInfoLayer.h"

#include <algorithm>
#include <cmath>

#include "Classes/Config/ConfigManager.h"
#include "Classes/Config/Effect/EffectDesc.h"
#include "Classes/Config/Hero/SkillDesc.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Config/ResourceTierConfig.h"
#include "Classes/Config/Science/ScienceDesc.h"
#include "Classes/Config/Texts.h"
#include "Classes/Config/Troop/ArmDesc.h"
#include "Classes/Config/World/MonsterDesc.h"
#include "Classes/Constants/Format.h"
#include "Classes/Constants/Guard.h"
#include "Classes/Constants/Names/ChatNames.h"
#include "Classes/Constants/Names/ScreenNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/Numbers.h"
#include "Classes/Controller/MailController.h"
#include "Classes/Data/Mail/BattleReport.h"
#include "Classes/Data/Mail/MarchReports.h"
#include "Classes/Data/Mail/ScoutReport.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/View/Mail/Reader/MailCommandWidget.h"
#include "Classes/View/Mail/Report/NewMailReportLayer.h"
#include "Classes/View/Mail/Report/ReportTexts.h"
#include "Classes/View/Toolkit/Images.h"
#include "Classes/View/Toolkit/Text.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/Widget/OptimizedSprite.h"
#include "Engine/Core/Log.h"
#include "Engine/Widgets/ScrollView.h"

namespace {

constexpr char kHeroPopupLayout[] = "new/Popup_window_new_55_1";
constexpr char kDetailStripLayout[] = "new/mail_system_detail_04_1";
// Room left free under the scroll area. It counts towards actualHeight from the start, together
// with topBorder.
constexpr float kReportBottomBorder = 150;
/// The title block lies over the top of the body, under the menu bar.
constexpr float kReportTitleRoom = 80;
constexpr int32_t kMailReportInfoSectionZOrder = 500;
constexpr int32_t kHeroPopupZOrder = 501;
constexpr float kLeftColumnX = 12;
// Added to the block's own width to place the right column: a block 300 wide stands at x 12 on the
// left and at x 325 on the right. Blocks of unequal width would therefore not line up in the right
// column.
constexpr float kRightColumnGap = 25;
// Used only when the popup has to open under the finger.
constexpr float kHeroPopupGap = 20;
// The monster type whose report is drawn as two battle columns instead of a hero against a
// monster, and whose caption follows the title flag.
constexpr int32_t kDraMonsterKind = 1;
constexpr char kLoyaltyIcon[] = "loyalty_icon";
constexpr char kLoyaltyName[] = "135137";
/// The resource tiers that the warehouse does not hold, left out of loot unless asked.
constexpr int32_t kUnstoredTierType = 4;
// Passed as both head and border of the monster's block, whose picture comes from the monster's
// own icon.
constexpr int32_t kMonsterHeadBorder = NewMailReportBattleGeneralWidget::kMonsterHead;

// An empty id matches nobody, so a report without ids is not taken for the player's own, even
// while the user's id is empty too.
bool isOwnPlayer(const std::string& uid) { return !uid.empty() && uid == GameUser::getInstance()->getId(); }

/// The picture of each report kind, and its caption when it does not depend on the report.
struct ReportPicture {
    int32_t subType;
    const char* caption;
    const char* image;
};
// Searched from the top by getReportPictureInfo after its switch, so a kind handled in that switch
// does not get here. A new kind needs a row here or a case there, or it has no picture.
constexpr ReportPicture kReportPictures[] = {
    {5, "130500", "image_mail_10"},  {10, "130701", "image_mail_7"},  {16, "131102", "image_mail_9"},
    {36, "130605", "image_mail_5"},  {37, "130607", "image_mail_5"},  {38, "130505", "image_mail_10"},
    {39, "131800", "image_mail_15"}, {40, "131801", "image_mail_15"}, {41, "131808", "image_mail_15"},
    {50, "130903", "image_mail_18"}, {51, "131318", "image_mail_11"}, {52, "131059", "image_mail_2"},
    {53, "130507", "image_mail_10"}, {54, "130609", "image_mail_5"},  {6, "130600", "image_mail_5"},
};

/// The captions of a march error's types 1 to 7.
const std::vector<std::string>& marchErrorCaptions() {
    // Built on the first call and shared afterwards. The index is the error type minus one, so a
    // caller must check that the type lies in 1 to 7 first.
    static const std::vector<std::string> captions{"131202", "131203", "131204", "131205",
                                                   "131206", "131207", "131208"};
    return captions;
}

/// The kinds whose caption needs their view; without one the picture stays empty.
bool hasView(const MailData::Ptr& mail) {
    // Tries to build the typed view and throws it away; only its existence matters. Kinds not
    // listed here count as having one.
    switch (mail->getSubType()) {
        case 6: return AssistReport::newInstance(mail) != nullptr;
        case 36: return ReinforceArrived::newInstance(mail) != nullptr;
        case 37: return ReinforceReturn::newInstance(mail) != nullptr;
        case 38: return ResourceHelpArrived::newInstance(mail) != nullptr;
        default: return true;
    }
}

// Picks caption and picture for a hunted monster. For the special monster type the title flag
// decides: flag 0 gives "131051" with image_mail_20, flag 3 gives "131054" with image_mail_21,
// flag 6 has its own pair, and 7 or more gives an empty picture. A negative flag falls through to
// the ordinary caption below.
NewMailReportInfoLayer::PictureInfo monsterPicture(const MailData::Ptr& mail) {
    const auto report = AttackMonsterReport::newInstance(mail);
    const auto monster = report ? game::mail::reportMonster(report->getMonsterDesc(), report->getMonsterId()) : nullptr;
    // Covers both a mail that gives no report and a report whose monster is not found, so report
    // can be used freely from here on.
    if (!monster) return {};
    const int32_t flag = report->getTitleFlag();
    if (report->getDraNewMonsterType() == kDraMonsterKind && flag >= 0) {
        static constexpr const char* kCaptions[] = {"131051", "131052", "131053", "131054", "131055", "131056"};
        if (flag < 6) return {kCaptions[flag], flag % 2 == 0 ? "image_mail_20" : "image_mail_21"};
        if (flag == 6) return {"131042", "image_mail_11"};
        return {};
    }
    // Without a critical hit the caption is built from the monster's level and name; with one or
    // more it is a fixed text.
    const std::string caption =
        report->getCirt() < 1
            ? ui_get_string_with_arg_2("131302", toThousandSeparatorString(monster->getLevel()), tr(monster->getName()))
            : "131317";
    return {caption, "image_mail_11"};
}

std::string brief(int64_t number) { return num_to_english_brief_text(number); }
// The number passes through a double, which holds whole numbers exactly up to 2^53.
std::string exact(int64_t number) { return num_to_english_text(static_cast<double>(number)); }

// One trap among the troops is enough. A troop id without a config entry counts as no trap. The
// answer picks the heading of the losses block.
bool hasTraps(const BattlePlayerInfo& info) {
    return std::ranges::any_of(info.getSoldiers(), [](const BattleSoliderResult& soldier) {
        const auto arm = ConfigManager::getInstance()->getArmDesc(soldier.troopId);
        return arm && arm->isTrap();
    });
}

// Dead and wounded both count as lost, for every troop in the list, traps included: 120 dead and
// 30 wounded give 150. The sum is widened to 64 bits before the addition, so large armies do not
// overflow on the way.
int64_t lossesOf(const BattlePlayerInfo& info) {
    int64_t lost = 0;
    for (const BattleSoliderResult& soldier : info.getSoldiers()) lost += int64_t{soldier.losses} + soldier.wounded;
    return lost;
}

// Counts soldiers only, so the figures can be lower than those of lossesOf when traps fought too.
// The result is in the order total, wounded, dead, survived: 10 dead, 20 wounded and 70 survivors
// give 100, 20, 10, 70.
NewMailReportBattleTroopsWidget::BattleResult troopResultOf(const BattlePlayerInfo& info) {
    int64_t wounded = 0;
    int64_t dead = 0;
    int64_t survived = 0;
    for (const BattleSoliderResult& soldier : info.getSoldiers()) {
        const auto arm = ConfigManager::getInstance()->getArmDesc(soldier.troopId);
        // A troop unknown to the config cannot be told from a trap, so it is left out as well.
        if (!arm || !arm->isSoldier()) continue;
        wounded += soldier.wounded;
        dead += soldier.losses;
        survived += soldier.survivors;
    }
    return {exact(dead + wounded + survived), exact(wounded), exact(dead), exact(survived)};
}

}  // namespace

// Tied to the destructor so that the notice goes out however the layer is closed, even if no mail
// was ever shown.
NewMailReportInfoLayer::~NewMailReportInfoLayer() { notify(note::kUiChatListUnlock); }

bool NewMailReportInfoLayer::init() {
    // Both borders must be set before the scroll area is measured, and updateMail starts its count
    // from them.
    bottomBorder = kReportBottomBorder;
    topBorder = getUIResourceMenuHeight() + kReportTitleRoom;
    const engine::Size area{width, height - topBorder - bottomBorder};
    setScrollArea(area, {0, bottomBorder});
    actualHeight = topBorder + bottomBorder;
    // The bar is a child of the container and scrolls with the sections, but it is not in
    // sectionWidgets, so it outlives the clearing in updateMail and is reused for the next mail.
    commandBar = MailCommandWidget::create();
    if (commandBar) {
        commandBar->setLocalZOrder(kMailReportInfoSectionZOrder);
        container->addChild(commandBar);
    }
    // Pairs with onClick, which switches scrolling off when it opens the detail window.
    observe(this, note::kMailReportBattleDetailWindowClosed,
            &NewMailReportInfoLayer::onMailReportBattleDetailWindowClosed);
    // The popup belongs to the layer and not to the container, so it does not scroll with the
    // report. It stays hidden until showHeroPopup finds a hero under a touch.
    addWidget(this, heroPopup, kHeroPopupLayout, {0, height / 2});
    if (heroPopup) {
        heroPopup->setLocalZOrder(kHeroPopupZOrder);
        heroPopup->setVisible(false);
        game::ui::fill(heroPopup, {Fill::key("Label_Title", "W10027")});
        // The captions are the same for every hero and are filled once here; the values beside
        // them, in Panel_03, are filled at each touch.
        if (engine::Widget* captions = game::ui::getWidget(heroPopup, "Panel_02")) {
            game::ui::fill(captions, {Fill::key("Label_01", "W10028"), Fill::key("Label_02", "W10029"),
                                      Fill::key("Label_03", "W10030")});
        }
    }
    return true;
}

// Drawing

void NewMailReportInfoLayer::updateMail(const MailData::Ptr& shown, MailType type, MailDataPlace place, bool external) {
    // A null mail changes nothing: the report drawn before stays as it is.
    if (!shown) return;
    mailId = shown->getId();
    mail = shown;
    // The exchange empties the member before the loop starts, so the list never holds a widget
    // that has already been removed.
    for (engine::Widget* section : std::exchange(sectionWidgets, {})) section->removeFromParent();
    // These four point into the sections just removed. Left set, a later touch would be sent to a
    // widget that may no longer exist.
    detailStrip = nullptr;
    monsterHeroWidget = nullptr;
    ownTroopsWidget = nullptr;
    otherTroopsWidget = nullptr;
    if (heroPopup) heroPopup->setVisible(false);
    actualHeight = topBorder + bottomBorder;
    // Keeps y equal to height minus actualHeight, which the sections below rely on. With a height
    // of 1000 and borders of 130 and 150, y starts at 720 and actualHeight at 280; a section 200
    // high leaves them at 520 and 480.
    float y = height - topBorder - bottomBorder;
    // Some kinds share a method, which looks at the mail itself for the differences.
    switch (shown->getSubType()) {
        case MailSubType::kBattle: updateBattleReport(shown, &y); break;
        case MailSubType::kAttackMonster: updateAttackMonsterReport(shown, &y); break;
        case MailSubType::kScout: updateScoutReport(shown, &y); break;
        case MailSubType::kBeScouted: updateBeScoutReport(shown, &y); break;
        case 5:
        case 38: updateResourceHelpReport(shown, &y); break;
        case 6:
        case 36:
        case 37: updateAssistReport(shown, &y); break;
        case MailSubType::kOccupiedCamp: updateOccupiedCampReport(shown, &y); break;
        case MailSubType::kMarchError: updateMarchErrorReport(shown, &y); break;
        case MailSubType::kInjured: updateInjuredReport(shown, &y); break;
        case 39:
        case 40:
        case 41: updatePeaceShieldReport(shown, &y); break;
        case MailSubType::kErrorScout: updateScoutErrorReport(shown, &y); break;
        case MailSubType::kErrorAttackMonster: updateMonsterAttackErrorReport(shown, &y); break;
        case MailSubType::kErrorNoFight: updateAttackErrorReport(shown, &y); break;
        case 53: updateResourceHelpErrorReport(shown, &y); break;
        case 54: updateAssistErrorReport(shown, &y); break;
        // An unknown kind gets no section, only the command bar.
        default: break;
    }
    // Must come after the sections, since the bar goes directly under the last one. Its height is
    // read before its buttons are updated for this mail.
    if (commandBar) {
        const float barHeight = commandBar->getContentSize().height;
        commandBar->updateShowStatus(shown, type, place);
        commandBar->setPosition({0, height - actualHeight - barHeight});
        // Counted even when the bar is hidden below, so an external report keeps an empty strip of
        // that height at its end.
        actualHeight += barHeight;
        commandBar->setVisible(!external);
    }
    // Called last, when actualHeight holds the borders, all the sections and the bar.
    resize();
}

// Places a full-width section under the previous one. The widget must be filled already, because
// the height it has now decides its place and that of everything after it. Being listed in
// sectionWidgets is what gets it removed when the next mail is shown.
void NewMailReportInfoLayer::updateReport(engine::Widget* widget, float* y) {
    widget->setLocalZOrder(kMailReportInfoSectionZOrder);
    const float widgetHeight = widget->getContentSize().height;
    *y -= widgetHeight;
    widget->setPosition({0, *y});
    actualHeight += widgetHeight;
    sectionWidgets.push_back(widget);
}

// Places one block in a column and returns its height. Unlike updateReport it leaves actualHeight
// alone: the two columns stand side by side, so adding both would count the same room twice. The
// caller sums the heights and closeBattleColumns adds the taller column.
int32_t NewMailReportInfoLayer::doAlignBattleWidget(engine::Widget* widget, float* y, bool left) {
    container->addChild(widget);
    widget->setLocalZOrder(kMailReportInfoSectionZOrder);
    const float widgetHeight = widget->getContentSize().height;
    *y -= widgetHeight;
    sectionWidgets.push_back(widget);
    widget->setPosition({left ? kLeftColumnX : widget->getContentSize().width + kRightColumnGap, *y});
    return static_cast<int32_t>(widgetHeight);
}

// The common path of the full-width sections: create, attach, fill, then place. The order of the
// last two matters, since filling can change the height that updateReport reads. Returns the
// section, or null when it could not be created; the container holds it until the next updateMail.
template <class Section, class FillSection>
Section* NewMailReportInfoLayer::addSection(float* y, const char* builder, FillSection fillSection) {
    // Where the next section belongs, worked out from actualHeight. It stands in for y when the
    // caller has none.
    float spare = height - actualHeight;
    if (!y) {
        engine::log("%s function:%s line:%d", __FILE__, builder, __LINE__);
        y = &spare;
    }
    Section* section = Section::create();
    // Nothing has moved yet, so the next section simply takes this place.
    if (!section) return nullptr;
    container->addChild(section);
    fillSection(*section);
    updateReport(section, y);
    return section;
}

// The same for a block in a column, returning its height instead of the section.
// doAlignBattleWidget attaches it to the container after it has been filled.
template <class Section, class FillSection>
int32_t NewMailReportInfoLayer::addBattleBlock(float* y, bool left, const char* builder, FillSection fillSection) {
    float spare = height - actualHeight;
    if (!y) {
        engine::log("%s function:%s line:%d", __FILE__, builder, __LINE__);
        y = &spare;
    }
    Section* section = Section::create();
    // Zero keeps the caller's sum of heights right when a block is left out.
    if (!section) return 0;
    fillSection(*section);
    return doAlignBattleWidget(section, y, left);
}

// The name passed as __func__ is that of the calling method, so the log entry about a missing y
// names the show method and not the shared template. The other show methods do the same.
void NewMailReportInfoLayer::showPictureWidget(float* y, const PictureInfo& picture) {
    addSection<NewMailReportPictureWidget>(
        y, __func__, [&](auto& section) { section.updatePicture(picture.caption, picture.image); });
}

void NewMailReportInfoLayer::showTipInfoWidget(float* y, const std::string& text) {
    addSection<MailReportTipWidget>(y, __func__, [&](auto& section) { section.updateWidget(text); });
}

void NewMailReportInfoLayer::showResourceWidget(float* y, const Titles& titles,
                                                const std::vector<ReportResource>& rows) {
    // Without rows there is no section at all, so no heading stands over an empty list.
    if (rows.empty()) return;
    addSection<NewMailReportResourceWidget>(y, __func__, [&](auto& section) { section.updateResource(titles, rows); });
}

void NewMailReportInfoLayer::showInfosWidget(float* y, const std::string& title,
                                             const std::vector<std::string>& lines) {
    addSection<MailReportInfosWidget>(y, __func__, [&](auto& section) { section.updateInfos(title, lines); });
}

void NewMailReportInfoLayer::showLordInfoWidget(float* y, const std::string& icon, const std::string& name,
                                                const std::string& message, const std::string& border, int32_t headId,
                                                const std::string& customHead) {
    addSection<MailReportLordInfoWidget>(
        y, __func__, [&](auto& section) { section.updateWidget(icon, name, message, border, headId, customHead); });
}

void NewMailReportInfoLayer::showRowsTextNumWidget(float* y, const std::string& title,
                                                   const std::vector<MailReportRowTextNumWidget::CountRow>& rows) {
    addSection<MailReportRowTextNumWidget>(y, __func__, [&](auto& section) { section.updateWidget(title, rows); });
}

void NewMailReportInfoLayer::showRowsTextNumWidget(float* y, const std::string& title, const std::string& total,
                                                   const std::vector<MailReportRowTextNumWidget::CountRow>& rows) {
    addSection<MailReportRowTextNumWidget>(y, __func__,
                                           [&](auto& section) { section.updateWidget(title, total, rows); });
}

void NewMailReportInfoLayer::showRowsTextNumWidget(float* y, const std::string& title, const std::string& total,
                                                   const std::vector<MailReportRowTextNumWidget::TextRow>& rows) {
    addSection<MailReportRowTextNumWidget>(y, __func__,
                                           [&](auto& section) { section.updateWidget(title, total, rows); });
}

void NewMailReportInfoLayer::showRowsTextLevelWidget(float* y, const std::string& title,
                                                     const std::vector<MailReportRowTextNumWidget::LevelRow>& rows) {
    addSection<MailReportRowTextNumWidget>(y, __func__, [&](auto& section) { section.updateWidgetLevel(title, rows); });
}

void NewMailReportInfoLayer::showRowsTextLevelWidget(float* y, const std::string& title, const std::string& total,
                                                     const std::vector<MailReportRowTextNumWidget::LevelRow>& rows) {
    addSection<MailReportRowTextNumWidget>(y, __func__,
                                           [&](auto& section) { section.updateWidgetLevel(title, total, rows); });
}

void NewMailReportInfoLayer::showRowTitleWidget(float* y, const std::string& title, const std::string& value) {
    addSection<MailReportRowTitleWidget>(y, __func__, [&](auto& section) { section.updateWidget(title, value); });
}

void NewMailReportInfoLayer::showRowsTextTimeWidget(float* y, const std::string& title,
                                                    const std::vector<std::pair<std::string, int32_t>>& rows) {
    addSection<MailReportRowTextTimeWidget>(y, __func__, [&](auto& section) { section.updateWidget(title, rows); });
}

void NewMailReportInfoLayer::showRowsTextTextWidget(float* y, const std::string& title,
                                                    const std::vector<std::pair<std::string, std::string>>& rows) {
    addSection<MailReportRowTextTimeWidget>(y, __func__, [&](auto& section) { section.updateWidget(title, rows); });
}

void NewMailReportInfoLayer::showTroopsWidget(float* y, const Titles& titles, const ValueVector& troops) {
    addSection<NewMailReportTroopsWidget>(y, __func__, [&](auto& section) { section.updateTroops(titles, troops); });
}

void NewMailReportInfoLayer::showHeroVsMonsterWidget(float* y, const MailReportHeroVsMonsterWidget::HeroInfo& hero,
                                                     const std::shared_ptr<MonsterDesc>& monster,
                                                     const MailReportHeroVsMonsterWidget::MonsterInfo& info) {
    // Kept so that showHeroPopup can ask this section whether it was touched. It is null when the
    // section could not be created.
    monsterHeroWidget = addSection<MailReportHeroVsMonsterWidget>(
        y, __func__, [&](auto& section) { section.updateInfo(hero, monster, info); });
}

void NewMailReportInfoLayer::showComboAttackWidget(float* y, const MailReportComboAttackWidget::ComboAttackInfo& info) {
    addSection<MailReportComboAttackWidget>(y, __func__, [&](auto& section) { section.updateComboAttackInfo(info); });
}

void NewMailReportInfoLayer::showSkillsWidget(float* y, const std::string& title,
                                              const std::vector<MailReportSkillsWidget::SkillInfo>& skills) {
    // The list can be empty although the report names skills, because those without a config entry
    // are dropped by the caller.
    if (skills.empty()) return;
    addSection<MailReportSkillsWidget>(y, __func__, [&](auto& section) { section.updateSkills(title, skills); });
}

int32_t NewMailReportInfoLayer::showBattleGeneralWidget(float* y, bool left, const std::string& title, int32_t headId,
                                                        int32_t borderId, const std::string& name, int32_t serverId,
                                                        engine::Vec2 position, const std::string& power,
                                                        const std::string& customHead, const MailData::Ptr& shown) {
    return addBattleBlock<NewMailReportBattleGeneralWidget>(y, left, __func__, [&](auto& block) {
        block.updateGeneral(title, headId, borderId, name, serverId, position, power, customHead, shown);
    });
}

int32_t NewMailReportInfoLayer::showBattleLossesWidget(float* y, bool left, const std::string& title,
                                                       const std::string& value) {
    return addBattleBlock<MailReportBattleTroopLossWidget>(y, left, __func__,
                                                           [&](auto& block) { block.updateLoss(title, value); });
}

int32_t NewMailReportInfoLayer::showBattleTroopsWidget(float* y, bool left, const std::string& title,
                                                       const NewMailReportBattleTroopsWidget::BattleResult& result,
                                                       const BattlePlayerInfo& info) {
    // The block is remembered by its side for showHeroPopup. This happens while it is being
    // filled, so the pointer is set only for a block that was really created.
    return addBattleBlock<NewMailReportBattleTroopsWidget>(y, left, __func__, [&](auto& block) {
        block.updateBattleTroops(title, result, info);
        (left ? ownTroopsWidget : otherTroopsWidget) = &block;
    });
}

// Used for monster reports, where the caller decides whether the side shows its hero.
int32_t NewMailReportInfoLayer::showBattleTroopsWidget(float* y, bool left, const std::string& title,
                                                       const NewMailReportBattleTroopsWidget::BattleResult& result,
                                                       const BattlePlayerInfo& info, bool showHero) {
    return addBattleBlock<NewMailReportBattleTroopsWidget>(y, left, __func__, [&](auto& block) {
        block.updateBattleTroops(title, result, info, showHero);
        (left ? ownTroopsWidget : otherTroopsWidget) = &block;
    });
}

// Pictures and resource rows

NewMailReportInfoLayer::PictureInfo NewMailReportInfoLayer::getReportPictureInfo(const MailData::Ptr& shown) {
    if (!shown) return {};
    const int32_t subType = shown->getSubType();
    switch (subType) {
        case 7: {
            const auto scout = ScoutReport::newInstance(shown);
            if (!scout) return {};
            // A scouting that did not take place has its own caption and picture, the same pair
            // the table gives for sub type 50.
            return scout->isUnscount() ? PictureInfo{"130903", "image_mail_18"} : PictureInfo{"130902", "image_mail_1"};
        }
        case 9: {
            const auto scouted = BeScoutReport::newInstance(shown);
            if (!scouted) return {};
            // Checked before the type, so it wins whatever the type says.
            if (scouted->getUnscount() == 1) return {"130808", "image_mail_6"};
            if (scouted->getType() == 0) return {"130804", "image_mail_6"};
            if (scouted->getType() == 1) return {"130805", "image_mail_6"};
            return {"", "image_mail_6"};
        }
        case 11: {
            const auto error = MarchErrorReport::newInstance(shown);
            if (!error) return {};
            std::string caption;
            // A title id in the report goes before the error type: id 131205 is used as it is,
            // while type 3 without an id takes the third caption, "131204". With neither the
            // caption stays empty and the picture is still shown.
            if (error->getErrorTitleId() >= 1) {
                caption = std::to_string(error->getErrorTitleId());
            } else if (error->getErrorType() >= 1 && error->getErrorType() <= 7) {
                caption = marchErrorCaptions()[static_cast<size_t>(error->getErrorType() - 1)];
            }
            return {caption, "image_mail_8"};
        }
        case MailSubType::kBattle: {
            const auto report = BattleReport::newInstance(shown);
            // A battle that cannot be read still gets a default picture, where the other kinds get
            // an empty one.
            if (!report) return {"131002", "image_mail_2"};
            return {MailController::getBattleReportTitle(report), MailController::getBattleReportImage(report)};
        }
        case MailSubType::kAttackMonster: return monsterPicture(shown);
        default: break;
    }
    for (const ReportPicture& picture : kReportPictures) {
        if (picture.subType == subType)
            return hasView(shown) ? PictureInfo{picture.caption, picture.image} : PictureInfo{};
    }
    return {};
}

ValueMap NewMailReportInfoLayer::getSoldier(const std::string& icon, const std::string& name, const std::string& info) {
    return {{"is_general", false}, {"icon", icon}, {"name", name}, {"info", info}};
}

// Carries no "info" entry, unlike a soldier; "is_general" tells the two apart.
ValueMap NewMailReportInfoLayer::getGeneral(const std::string& icon, const std::string& name) {
    return {{"is_general", true}, {"icon", icon}, {"name", name}};
}

namespace {

/// The five fixed fields of a report without a map of resources, by resource type.
int64_t fixedAmount(const ResourceInfo& info, int32_t type) {
    switch (type) {
        case 4: return info.wood;
        case 5: return info.iron;
        case 6: return info.food;
        case 7: return info.gold;
        case 9: return info.stone;
        // Other types count as zero, and addFixedRows skips those.
        default: return 0;
    }
}

// Adds one row for each type that has an amount above zero, in the order of the list given, so
// that list also sets the order on screen.
void addFixedRows(std::vector<NewMailReportInfoLayer::ReportResource>& rows, const ResourceInfo& info,
                  std::initializer_list<int32_t> types, const std::string& prefix) {
    for (const int32_t type : types) {
        const int64_t amount = fixedAmount(info, type);
        if (amount <= 0) continue;
        rows.push_back({.icon = get_resource_icon(type),
                        .name = ui_get_resource_name(type),
                        .amount = prefix + toThousandSeparatorString(static_cast<long long>(amount))});
    }
}

void addTierRow(std::vector<NewMailReportInfoLayer::ReportResource>& rows, const ResourceTierConfig& tier,
                int64_t amount, const std::string& prefix) {
    // Zero and negative amounts give no row, the same rule as in addFixedRows.
    if (amount <= 0) return;
    rows.push_back({.icon = tier.getIcon(),
                    .name = tier.getName(),
                    .amount = prefix + toThousandSeparatorString(static_cast<long long>(amount))});
}

}  // namespace

std::vector<NewMailReportInfoLayer::ReportResource> NewMailReportInfoLayer::getLootRows(const ResourceInfo& info,
                                                                                        const std::string& prefix,
                                                                                        bool includeAll) {
    std::vector<ReportResource> rows;
    // A report either has a map of resources or uses the fixed fields; the fields are read only
    // when the map is empty.
    if (info.resources.empty()) {
        addFixedRows(rows, info, {9, 4, 5, 6}, prefix);
        // Gold comes last and only on request, in step with the tiers filtered out below.
        if (includeAll) addFixedRows(rows, info, {7}, prefix);
        return rows;
    }
    std::vector<std::pair<std::shared_ptr<ResourceTierConfig>, int64_t>> tiers;
    for (const auto& [type, amount] : info.resources) {
        const auto tier = ResourceTierConfig::getResourceTierConfig(type);
        // Skips resources without a config entry, and the unstored tiers unless everything was
        // asked for.
        if (!tier || (!includeAll && tier->getType() == kUnstoredTierType)) continue;
        tiers.emplace_back(tier, amount);
    }
    // Sorted by the order in the config. The sort is stable, so tiers with the same order stay as
    // they came from the report.
    std::ranges::stable_sort(tiers, {}, [](const auto& entry) { return entry.first->getOrder(); });
    for (const auto& [tier, amount] : tiers) addTierRow(rows, *tier, amount, prefix);
    return rows;
}

// Differs from getLootRows in that nothing is filtered by tier type, the tiers keep the order of
// the report, and gold is always among the fixed fields.
std::vector<NewMailReportInfoLayer::ReportResource> NewMailReportInfoLayer::getHelpRows(const ResourceInfo& info,
                                                                                        const std::string& prefix) {
    std::vector<ReportResource> rows;
    if (info.resources.empty()) {
        addFixedRows(rows, info, {4, 5, 6, 9, 7}, prefix);
        return rows;
    }
    for (const auto& [type, amount] : info.resources) {
        if (const auto tier = ResourceTierConfig::getResourceTierConfig(type)) addTierRow(rows, *tier, amount, prefix);
    }
    return rows;
}

void NewMailReportInfoLayer::addItemRows(std::vector<ReportResource>& rows, const ValueMap& items,
                                         const std::string& prefix) {
    for (const auto& [id, count] : items) {
        // The ids are text keys, turned into numbers for the lookup. An item the lookup does not
        // find gives no row.
        const auto [found, desc] = get_reward_item_desc(std::atoi(id.c_str()), count.asInt());
        if (!found) continue;
        // A negative colour is raised to 0, so quality is never below zero.
        rows.push_back({.icon = desc.icon,
                        .name = desc.name,
                        .amount = prefix + toThousandSeparatorString(count.asInt()),
                        .cornerText = desc.numberIcon,
                        .level = desc.type,
                        .quality = std::max(desc.color, 0)});
    }
}

void NewMailReportInfoLayer::addLoyaltyRow(std::vector<ReportResource>& rows, const ResourceInfo& info) {
    // Added only for a positive contribution. The caller puts it before the resources, which makes
    // it the first row.
    if (info.allianceContribution <= 0) return;
    rows.push_back({.icon = kLoyaltyIcon,
                    .name = kLoyaltyName,
                    .amount = toThousandSeparatorString(static_cast<long long>(info.allianceContribution))});
}

// The battle report

void NewMailReportInfoLayer::updateBattleReport(const MailData::Ptr& shown, float* y) {
    const auto report = BattleReport::newInstance(shown);
    if (!report) return;
    showPictureWidget(y, getReportPictureInfo(shown));
    // A battle with an error has no loot and no sides to show, so the report ends after the
    // picture and one line of text: error 1 gives "131019", error 2 gives "131020".
    if (const int32_t error = report->getError(); error >= 1) {
        showTipInfoWidget(y, error == 1 ? "131019" : error == 2 ? "131020" : "");
        return;
    }
    // Any role other than 0 shows the resources as gained, with a plus and the heading "131021";
    // role 0 shows them as lost, with a minus and "131022".
    const bool attacked = report->getBattleRoleFlag() != 0;
    const ResourceInfo loot = report->getResouceInfo();
    const std::string prefix = attacked ? "+" : "-";
    std::vector<ReportResource> rows = getLootRows(loot, prefix, true);
    addItemRows(rows, loot.items, prefix);
    showResourceWidget(y, {attacked ? "131021" : "131022", "131023"}, rows);

    // Only role 1 puts the attacker on the left. Every other value puts the defender there, and
    // names, servers and headings are swapped along with it.
    const bool ownAttack = report->getBattleRoleFlag() == 1;
    const BattlePlayerInfo attacker = report->getAttackerInfo();
    const BattlePlayerInfo defender = report->getDefenderInfo();
    const BattlePlayerInfo& own = ownAttack ? attacker : defender;
    const BattlePlayerInfo& other = ownAttack ? defender : attacker;
    const int32_t ownServer = ownAttack ? report->getAttackerServerId() : report->getDefenderServerId();
    const int32_t otherServer = ownAttack ? report->getDefenderServerId() : report->getAttackerServerId();
    // Both columns start at the same height and then run down on their own, since one side may
    // have more blocks than the other.
    float left = *y;
    float right = *y;
    const int32_t leftHeight =
        showBattleColumn(&left, true, ownAttack ? "131005" : "131006", own, ownServer, nullptr, false);
    // The mail is handed on for the other side only; the player's own column gets null.
    const int32_t rightHeight =
        showBattleColumn(&right, false, ownAttack ? "131006" : "131005", other, otherServer, shown, false);
    closeBattleColumns(y, left, right, leftHeight, rightHeight);
}

// Draws one side from top to bottom and returns the summed height of its blocks. y moves down by
// the same blocks, and closeBattleColumns needs both results.
int32_t NewMailReportInfoLayer::showBattleColumn(float* y, bool left, const std::string& title,
                                                 const BattlePlayerInfo& info, int32_t serverId,
                                                 const MailData::Ptr& shown, bool monsterReport) {
    int32_t columnHeight = showBattleGeneralWidget(y, left, title, info.getHead(), info.getHead(),
                                                   taggedName(info.getAllianceShortName(), info.getName()), serverId,
                                                   {static_cast<float>(info.getX()), static_cast<float>(info.getY())},
                                                   brief(info.getPowerLost()), info.getCustomHead(), shown);
    // A side with traps gets another heading, because its losses then include them.
    columnHeight += showBattleLossesWidget(y, left, hasTraps(info) ? "131029" : "131008", brief(lossesOf(info)));
    columnHeight += doShowBattleTroops(y, left, info, monsterReport);
    // Research is shown for every side, skills only for one that had a general.
    showBattleSkillBlocks(y, left, info, info.getHasGeneral(), true, columnHeight);
    return columnHeight;
}

// Adds the optional blocks and counts them into the caller's height by reference. Beast effects
// have no switch: they appear whenever the report holds some.
void NewMailReportInfoLayer::showBattleSkillBlocks(float* y, bool left, const BattlePlayerInfo& info, bool withSkills,
                                                   bool withResearch, int32_t& height) {
    if (withSkills) height += doShowBattleSkill(y, left, info);
    if (withResearch) height += doShowBattleResearch(y, left, info);
    if (!info.getBeastEffects().empty()) height += doShowBattleBeastEffect(y, left, info);
}

int32_t NewMailReportInfoLayer::doShowBattleTroops(float* y, bool left, const BattlePlayerInfo& info,
                                                   bool monsterReport) {
    const std::string title = left ? "131030" : "131031";
    // In a monster report only the left column shows its hero.
    return monsterReport ? showBattleTroopsWidget(y, left, title, troopResultOf(info), info, left)
                         : showBattleTroopsWidget(y, left, title, troopResultOf(info), info);
}

// Skills, research and beast effects share one widget class and differ only in the method that
// fills it.
int32_t NewMailReportInfoLayer::doShowBattleSkill(float* y, bool left, const BattlePlayerInfo& info) {
    return addBattleBlock<NewMailReportBattleSkillWidget>(y, left, __func__,
                                                          [&](auto& block) { block.updateBattleSkill(info); });
}

int32_t NewMailReportInfoLayer::doShowBattleResearch(float* y, bool left, const BattlePlayerInfo& info) {
    return addBattleBlock<NewMailReportBattleSkillWidget>(y, left, __func__,
                                                          [&](auto& block) { block.updateBattleResearch(info); });
}

int32_t NewMailReportInfoLayer::doShowBattleBeastEffect(float* y, bool left, const BattlePlayerInfo& info) {
    return addBattleBlock<NewMailReportBattleSkillWidget>(y, left, __func__,
                                                          [&](auto& block) { block.updateBattleBeastEffect(info); });
}

// Joins the columns: the page goes on below the longer one. From a start of 720, columns of 500
// and 420 end at 220 and 300, so y becomes 220 less the strip's room, and actualHeight grows by
// 500 plus that room. This is the one place where the columns enter actualHeight.
void NewMailReportInfoLayer::closeBattleColumns(float* y, float left, float right, int32_t leftHeight,
                                                int32_t rightHeight) {
    *y = std::min(left, right) - kDetailStripRoom;
    actualHeight += static_cast<float>(std::max(leftHeight, rightHeight)) + kDetailStripRoom;
    engine::Widget* strip = nullptr;
    addWidget(container, strip, kDetailStripLayout, {0, *y});
    // The room stays reserved without the strip, and detailStrip stays null, so onClick finds no
    // detail button.
    if (!strip) return;
    strip->setLocalZOrder(kMailReportInfoSectionZOrder);
    sectionWidgets.push_back(strip);
    // onClick looks for the button in here. updateMail resets it when the strip is removed.
    detailStrip = strip;
    game::ui::fill(strip, {Fill::key("Button_6", "B100162")});
}

// Monster reports

void NewMailReportInfoLayer::showRewardRows(float* y, const ResourceInfo& reward) {
    // The order of the rows is loyalty, resources, items. If all three give nothing, no section is
    // drawn.
    std::vector<ReportResource> rows;
    addLoyaltyRow(rows, reward);
    std::vector<ReportResource> resources = getHelpRows(reward, "");
    rows.insert(rows.end(), resources.begin(), resources.end());
    addItemRows(rows, reward.items, "");
    showResourceWidget(y, {"131312", "131313"}, rows);
}

void NewMailReportInfoLayer::updateAttackMonsterReport(const MailData::Ptr& shown, float* y) {
    const auto report = AttackMonsterReport::newInstance(shown);
    if (!report) return;
    // Decided before anything is drawn, since the other method draws its own picture.
    if (report->getDraNewMonsterType() == kDraMonsterKind) return updateNewDraAttackMonsterReport(shown, y);
    const auto monster = game::mail::reportMonster(report->getMonsterDesc(), report->getMonsterId());
    showPictureWidget(y, getReportPictureInfo(shown));
    const MailReportHeroVsMonsterWidget::HeroInfo hero{.name = report->getHeroName(),
                                                       .head = report->getHeroHead(),
                                                       .experience = report->getExp(),
                                                       .attackCount = report->getAttackRound(),
                                                       .criticalHits = report->getCirt(),
                                                       .experiencePercent = report->getExpEffectPercent(),
                                                       .ownerId = shown->getTargetId()};
    const int64_t healthMax = report->getMonsterHealthMax();
    const int64_t health = report->getMonsterHealth();
    // A monster of no known health has lost nothing and has nothing left.
    float taken = healthMax > 0 ? static_cast<float>(report->getMonsterHealthReduce() * 100.0 / healthMax) : 0;
    // The 100.0 makes this a floating-point division, so 1 of 3 gives about 33.33 and not 33.
    float left = healthMax > 0 ? static_cast<float>(health * 100.0 / healthMax) : 0;
    // Keeps a monster that is still alive from being rounded to zero percent: 1 health of 100,000
    // is 0.001 percent and is raised to 0.015. A dead monster stays at 0.
    if (health > 0 && left < 0.01F) left = 0.015F;
    showHeroVsMonsterWidget(y, hero, monster,
                            {.monsterId = report->getMonsterId(), .damagePercent = taken, .healthPercent = left});
    showComboAttackWidget(
        y, {.attackStreak = report->getAttackStreak(), .attackEffect = static_cast<float>(report->getAttackEffect())});
    showRewardRows(y, report->getReward());
    std::vector<MailReportSkillsWidget::SkillInfo> skills;
    for (const auto& skill : report->getHuntingSkills()) {
        // A skill without a config entry has no name to show and is left out; the techs below
        // follow the same rule.
        if (const auto desc = ConfigManager::getInstance()->getSkillDesc(skill.id)) skills.push_back({desc->getName()});
    }
    showSkillsWidget(y, "131314", skills);
    std::vector<MailReportSkillsWidget::SkillInfo> techs;
    for (const auto& tech : report->getTechs()) {
        if (const auto desc = ConfigManager::getInstance()->getScienceDesc(tech.id)) techs.push_back({desc->getName()});
    }
    showSkillsWidget(y, "131315", techs);
}

void NewMailReportInfoLayer::updateNewDraAttackMonsterReport(const MailData::Ptr& shown, float* y) {
    const auto report = AttackMonsterReport::newInstance(shown);
    const auto monster = report ? game::mail::reportMonster(report->getMonsterDesc(), report->getMonsterId()) : nullptr;
    // The right column takes its name and icon from the monster, so without one nothing is drawn,
    // not even the picture.
    if (!monster) return;
    showPictureWidget(y, getReportPictureInfo(shown));
    const int32_t flag = report->getTitleFlag();
    // These are the flags that monsterPicture gives image_mail_20. They show rewards; all others
    // get a line of text instead.
    if (flag == 0 || flag == 2 || flag == 4) {
        const std::vector<ResourceInfo> rewards = report->getRallyRewards();
        // Each reward belongs to one name of the rally. If the counts differ the report ends here,
        // with the picture only and no columns.
        if (rewards.size() != report->getNames().size()) return;
        // The list holds the rewards of the whole rally; only the player's own is shown, and none
        // if the player is not in it.
        const auto own =
            std::ranges::find_if(rewards, [](const ResourceInfo& reward) { return isOwnPlayer(reward.uid); });
        if (own != rewards.end()) showRewardRows(y, *own);
    } else {
        showTipInfoWidget(y, "U1200166");
    }
    const bool ownAttack = report->getBattleRoleFlag() == 1;
    const BattlePlayerInfo own = ownAttack ? report->getAttackerInfo() : report->getDefenderInfo();
    const BattlePlayerInfo other = ownAttack ? report->getDefenderInfo() : report->getAttackerInfo();
    const int32_t ownServer = ownAttack ? report->getAttackerServerId() : report->getDefenderServerId();
    const int32_t otherServer = ownAttack ? report->getDefenderServerId() : report->getAttackerServerId();
    float left = *y;
    float right = *y;
    const int32_t leftHeight = showBattleColumn(&left, true, "131005", own, ownServer, nullptr, true);
    // The monster's side is put together here because showBattleColumn takes name, head and
    // position from a player. Here the name and icon come from the monster's config and the
    // position from the mail, while the losses and troops still come from the report.
    int32_t rightHeight =
        showBattleGeneralWidget(&right, false, "131006", kMonsterHeadBorder, kMonsterHeadBorder, tr(monster->getName()),
                                otherServer, {static_cast<float>(shown->getX()), static_cast<float>(shown->getY())},
                                brief(other.getPowerLost()), monster->getIcon(), nullptr);
    rightHeight += showBattleLossesWidget(&right, false, hasTraps(other) ? "131029" : "131008", brief(lossesOf(other)));
    rightHeight += doShowBattleTroops(&right, false, other, true);
    // Leaves out skills and research; beast effects still appear if the report has some.
    showBattleSkillBlocks(&right, false, other, false, false, rightHeight);
    closeBattleColumns(y, left, right, leftHeight, rightHeight);
}

// Taps

bool NewMailReportInfoLayer::onClick(engine::Touch* touch) {
    // Touching down on a hero opens the popup, and the click that follows closes it, wherever it
    // lands.
    if (heroPopup && heroPopup->isVisible()) heroPopup->setVisible(false);
    // Before the first updateMail there is no mail, and 0 matches none of the kinds below.
    const int32_t subType = mail ? mail->getSubType() : 0;
    const bool fought = subType == MailSubType::kBattle || subType == MailSubType::kAttackMonster ||
                        subType == MailSubType::kErrorAttackMonster;
    if (detailStrip && fought && ui_child_is_clicked(detailStrip, "Button_6", touch)) {
        logClick("battleDetailBtn_click");
        // The window is opened by the parent, so the button works only while this layer is a
        // direct child of a NewMailReportLayer. Otherwise the tap is logged and ends here, without
        // being tried on the command bar.
        auto* host = dynamic_cast<NewMailReportLayer*>(getParent());
        if (!host) {
            engine::log("%s function:%s line:%d", __FILE__, __func__, __LINE__);
            return false;
        }
        host->showBattleDetailWindow(mail);
        // Keeps the report from scrolling under the window. Scrolling returns only with the
        // notification that init observes, so closing the window has to send it.
        scrollView->setTouchEnabled(false);
        return true;
    }
    return commandBar && commandBar->onClick(touch);
}

bool NewMailReportInfoLayer::touchesBegan(const engine::Touches& touches, engine::Event* event) {
    // The scroll layer has to see the touch for scrolling to start, but its answer is not used:
    // the return value tells only whether a popup was opened.
    ScrollLayer::touchesBegan(touches, event);
    return !touches.empty() && showHeroPopup(touches[0]);
}

// Looks for a hero under the touch, first in the monster section and then in the two troop blocks,
// and fills the popup with its experience, bonus and total. Returns true only when the popup was
// opened.
bool NewMailReportInfoLayer::showHeroPopup(engine::Touch* touch) {
    if (!heroPopup) return false;
    int32_t experience = 0;
    double percent = 0;
    std::string percentText;
    bool monsterHero = false;
    if (monsterHeroWidget && monsterHeroWidget->toucheBegan(touch, nullptr)) {
        // Only the player's own hero shows its experience; a touch on another's ends the search
        // here.
        if (!isOwnPlayer(monsterHeroWidget->getOwnerId())) return false;
        experience = monsterHeroWidget->getExperience();
        percent = monsterHeroWidget->getExperiencePercent();
        // The hunter's bonus keeps its fraction; the battle heroes' shows its whole part.
        percentText = num_to_text<double>(percent) + "%";
        monsterHero = true;
    } else {
        NewMailReportBattleHeroWidget* hero = nullptr;
        // The left block is asked first. Once a hero is found the right one is not asked; a
        // touched block without a hero lets the search go on.
        for (NewMailReportBattleTroopsWidget* troops : {ownTroopsWidget, otherTroopsWidget}) {
            if (!hero && troops && troops->toucheBegan(touch, nullptr)) hero = troops->getHeroWidget();
        }
        if (!hero || !isOwnPlayer(hero->getUid())) return false;
        experience = hero->getHeroExp();
        percent = hero->getHeroExpPercent();
        // Cut, not rounded: a bonus of 12.7 is shown as 12.
        percentText = brief(truncateToInt64(percent)) + "%";
    }
    // Uses the full percentage, not the shortened text, so the total can differ slightly from what
    // the shown percentage would give.
    const int64_t total = game::mail::experienceTotal(experience, percent);
    if (engine::Widget* values = game::ui::getWidget(heroPopup, "Panel_03")) {
        game::ui::fill(
            values, {Fill::text("Label_01", toThousandSeparatorString(experience)), Fill::text("Label_02", percentText),
                     Fill::text("Label_03", toThousandSeparatorString(static_cast<long long>(total)))});
    }
    if (monsterHero) {
        // Only the monster section's hero moves the popup; a battle hero leaves it where it is.
        const engine::Vec2 at = convertTouchToNodeSpace(touch);
        const float popupHeight = heroPopup->getContentSize().height;
        // Opens at the touch if the popup fits between it and the menu bar. With a height of 1000,
        // a menu of 50 and a popup of 200, a touch at 700 has 250 above it and the popup goes to
        // 700; a touch at 800 has only 150, so it goes to 800 - 200 - 20 = 580.
        const bool roomAbove = height - getUIResourceMenuHeight() - at.y >= popupHeight;
        heroPopup->setPositionY(roomAbove ? at.y : at.y - popupHeight - kHeroPopupGap);
    }
    heroPopup->setVisible(true);
    return true;
}

bool NewMailReportInfoLayer::touchesMoved(const engine::Touches& touches, engine::Event* event) {
    const bool taken = ScrollLayer::touchesMoved(touches, event);
    // Asked after the scroll layer has handled the move. Once the report scrolls, the popup would
    // no longer stand by the hero it describes, so it is hidden.
    if (isMoving() && heroPopup) heroPopup->setVisible(false);
    return taken;
}

void NewMailReportInfoLayer::onMailReportBattleDetailWindowClosed() {
    // Undoes the switch made in onClick. It does no harm when scrolling is already on.
    if (scrollView) scrollView->setTouchEnabled(true);
}
