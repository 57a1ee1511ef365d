/*
 * Builds the sections that show one side of a battle from that side's record. The header picks a
 * portrait by the kind of opponent and links the place to the map. The troops table adds up the
 * traps itself, then stacks the traps and the hero beneath it, growing with each section and
 * passing touches on to the hero. The skill widget turns a map of ids and values into a column of
 * names, with one routine serving skills, researches and beast effects through a name lookup.
 */
#include "Classes/View/Mail/Report/BattleSectionWidgets.h"

#include <algorithm>
#include <cmath>

#include "Classes/Config/ConfigManager.h"
#include "Classes/Config/Effect/EffectDesc.h"
#include "Classes/Config/Hero/SkillDesc.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Config/Science/ScienceDesc.h"
#include "Classes/Config/Texts.h"
#include "Classes/Config/Troop/ArmDesc.h"
#include "Classes/Constants/Format.h"
#include "Classes/Constants/Numbers.h"
#include "Classes/Constants/Printf.h"
#include "Classes/Controller/HeroController.h"
#include "Classes/Controller/ImageDownloadController.h"
#include "Classes/Controller/WorldController.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/View/Mail/Report/ReportListWidgets.h"
#include "Classes/View/Mail/Report/ReportTexts.h"
#include "Classes/View/Toolkit/ImageDownloaderNode.h"
#include "Classes/View/Toolkit/Images.h"
#include "Classes/View/Toolkit/Text.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Engine/Scene/Sprite.h"
#include "Engine/Widgets/Text.h"

namespace {

constexpr char kBattleGeneralLayout[] = "new/mail_battlereport_view_03_1";
constexpr char kBattleTroopsLayout[] = "new/mail_battlereport_view_04_1";
constexpr char kBattleSideLayout[] = "new/mail_attack_view_07_1";
constexpr char kBattleSkillsLayout[] = "new/mail_attack_view_05_1";
constexpr char kBattleNoSkillsLayout[] = "new/mail_attack_view_08_1";
constexpr char kInvaderStyle[] = "player_invader";
constexpr char kMonsterPlaceholder[] = "icon_monster_0000";
constexpr char kStrongestMark[] = "mail_main_121.png";
constexpr int32_t kFirstSectionZOrder = 501;

// The entries of a skill list: labels of the system font, wrapped, stacked upwards from the bottom.
constexpr char kSkillFont[] = "Arial";
constexpr float kSkillFontSize = 20;
constexpr float kSkillWrapWidth = 230;
constexpr float kSkillLeft = 20;
constexpr float kSkillFirstY = 6;
constexpr float kSkillGap = 4;
constexpr float kSkillOneEntryHeight = 110;
constexpr float kSkillOneEntryDrop = 8;
constexpr float kSkillTallEntry = 45;
constexpr float kSkillListBaseHeight = 60;
constexpr float kSkillMarkGap = 10;

// An empty uid never counts as the player, even if the user's own id is still empty.
bool battleSectionWidgetsIsPlayer(const std::string& uid) {
    return !uid.empty() && uid == GameUser::getInstance()->getId();
}

/// The side's soldiers whose type the table knows as traps, or as troops.
template <class Visit>
void forEachSoldier(const BattlePlayerInfo& info, bool traps, Visit visit) {
    // A soldier whose type has no table entry is skipped for traps and for troops alike.
    for (const BattleSoliderResult& soldier : info.getSoldiers()) {
        const auto arm = ConfigManager::getInstance()->getArmDesc(soldier.troopId);
        if (arm && arm->isTrap() == traps) visit(soldier);
    }
}

// One layout serves both the traps and the hero; each of them shows its own panel and hides the
// other two. `root` stays null when the layout cannot be loaded, which is what their init()
// reports.
void loadSideLayout(UIWidget* widget, engine::Widget*& root) {
    addWidget(widget, root, kBattleSideLayout);
    widget->setAnchorPoint({0, 0});
    if (root) widget->setContentSize(root->getContentSize());
}

// An empty key gives an empty text, which the skill list takes as a sign to leave the entry out.
std::string describedName(const std::string& nameKey) {
    return nameKey.empty() ? "" : string_printf("+ %s", tr(nameKey));
}

}  // namespace

// The header

NewMailReportBattleGeneralWidget::~NewMailReportBattleGeneralWidget() {
    // The same name goes to setCustomHead in updateGeneral. It belongs to the class, so every
    // header shares it.
    ImageDownloadController::setCloseName(kOwnerName);
}

bool NewMailReportBattleGeneralWidget::init() {
    if (!UIWidget::init()) return false;
    root = loadLayout(this, kBattleGeneralLayout);
    if (!root) return false;
    game::mail::prepareReportNode(root);
    setAnchorPoint({0, 0});
    setContentSize(root->getContentSize());
    return true;
}

void NewMailReportBattleGeneralWidget::updateGeneral(const std::string& titleKey, int32_t headId, int32_t borderId,
                                                     const std::string& name, int32_t serverId, engine::Vec2 position,
                                                     const std::string& powerText, const std::string& customHead,
                                                     const MailData::Ptr& mail) {
    fill({Fill::key("Label_3", titleKey)});
    // The monster case below needs a null mail as well as both monster ids, so a caller that
    // passes a mail always gets a player's portrait.
    if (mail && mail->isInvadeBattle()) {
        game::ui::setPlayerHead(root, "Image_5", headId, kInvaderStyle);
        game::ui::setPlayerBorder(root, "Image_face_kuang", borderId, kInvaderStyle);
    } else if (!mail && headId == kMonsterHead && borderId == kMonsterHead) {
        // The icon's name comes from the server: one that would leave the picture folder keeps the placeholder.
        const bool safe = !customHeadFileName(customHead).empty();
        ImageDownloaderNode::downloadImage(root, "Image_5", safe ? customHead : kMonsterPlaceholder,
                                           kMonsterPlaceholder);
    } else {
        // The custom picture is tried first; the head for `headId` is set only when that call
        // returns false.
        if (!game::ui::setCustomHead(root, "Image_5", customHead, kOwnerName))
            game::ui::setPlayerHead(root, "Image_5", headId, "");
        game::ui::setPlayerBorder(root, "Image_face_kuang", borderId, "");
    }
    // The minus sign is added here, so the caller passes the lost power without one: "12K" is
    // shown as "-12K".
    fill({Fill::text("Label_6", name), Fill::key("Label_9", "131007"),
          Fill::text("Label_10", string_printf("-%s", powerText))});
    // The casts drop any fraction, and both the label and the link use the results, so they name
    // the same tile: 511.7 becomes 511 in both.
    const int32_t x = static_cast<int32_t>(position.x);
    const int32_t y = static_cast<int32_t>(position.y);
    ui_set_coordinates(root, "Label_7", serverId, x, y);
    root->setEnabled(true);
    root->setTouchEnabled(true);
    // The link takes its target as x, y, server, whereas the coordinates label above takes the
    // server first.
    if (auto* place = child<engine::Text>("Label_7"))
        WorldController::getInstance()->addJumpHyperLink(
            place, {static_cast<double>(x), static_cast<double>(y), static_cast<double>(serverId)}, false);
}

// Traps and hero

bool NewMailReportBattleTrapsWidget::init() {
    if (!UIWidget::init()) return false;
    loadSideLayout(this, root);
    return root != nullptr;
}

void NewMailReportBattleTrapsWidget::updateBattleTraps(const std::string& titleKey, const BattleResult& result) {
    // All three panels are set, because the loaded layout holds the hero's panel too.
    game::ui::fill(root, {Fill::shown("Panel_1"), Fill::hidden("Panel_2"), Fill::hidden("Panel_3")});
    engine::Widget* panel = game::ui::getWidget(root, "Panel_1");
    if (!panel) return;
    fill(panel,
         {Fill::key("Label_top", titleKey), Fill::key("Label_21", "131033"), Fill::text("Label_22", result.total),
          Fill::key("Label_31", "131034"), Fill::text("Label_32", result.lost), Fill::key("Label_41", "131035"),
          Fill::text("Label_42", result.survived)});
}

bool NewMailReportBattleHeroWidget::init() {
    if (!UIWidget::init()) return false;
    loadSideLayout(this, root);
    return root != nullptr;
}

// The flag changes nothing: a monster attack shows its hero just as a battle does.
void NewMailReportBattleHeroWidget::updateAttackMonsterBattleHero(const BattlePlayerInfo& info, bool /*unused*/) {
    updateBattleHero(info);
}

// Fills the panel from the top down and stops early when there is no experience to show. In that
// case the experience fields are not written, and a fresh widget keeps -1, which toucheBegan reads
// as nothing to touch.
void NewMailReportBattleHeroWidget::updateBattleHero(const BattlePlayerInfo& info) {
    game::ui::fill(root, {Fill::shown("Panel_2"), Fill::hidden("Panel_1"), Fill::hidden("Panel_3")});
    engine::Widget* panel = game::ui::getWidget(root, "Panel_2");
    if (!panel) return;
    const bool hero = info.getHasGeneral();
    fill(panel, {Fill::key("Label_21", "131036"),
                 hero ? Fill::text("Label_22", info.getHeroName()) : Fill::key("Label_22", "131039")});
    if (auto* name = ui_get_child_text(panel, "Label_22"))
        name->setTextColor(hero ? engine::colors::kWhite : engine::colors::kRed);
    // A level below 1 hides the line instead of showing a zero.
    if (hero && info.getHeroLevel() >= 1) {
        fill(panel, {Fill::text("Label_31", game::ui::getText("131037", "%d", info.getHeroLevel()))});
    } else {
        fill(panel, {Fill::hidden("Label_31")});
    }
    // The bound itself counts as carrying experience: a battle at 1537919999 hides both labels,
    // one at 1537920000 shows them.
    if (!hero || info.getBattleTime() < kExperienceSince) {
        fill(panel, {Fill::hidden("Label_41"), Fill::hidden("Label_42")});
        return;
    }
    // Kept for the getters and for toucheBegan, so they are stored for any side's hero, before the
    // check for the player's own.
    heroExp = static_cast<int32_t>(info.getHeroExp());
    heroExpPercent = info.getHeroExpPercent();
    uid = info.getUid();
    const int64_t total = game::mail::experienceTotal(heroExp, heroExpPercent);
    fill(panel, {Fill::key("Label_41", "131038"), Fill::text("Label_42", "+" + num_to_english_brief_text(total))});
    // Another player's hero keeps the plain text; only the player's own gets the green colour and
    // the link.
    if (!battleSectionWidgetsIsPlayer(uid)) return;
    if (auto* gained = ui_get_child_text(panel, "Label_42")) {
        gained->setTextColor(engine::colors::kGreen);
        HeroController::getInstance()->addColorHyperLink(gained, engine::colors::kGreen, false);
    }
}

// Zero experience still counts as having some; only a negative value refuses the touch. The owner
// is not checked here, and getUid() tells whose hero it is.
bool NewMailReportBattleHeroWidget::toucheBegan(engine::Touch* touch) {
    if (heroExp < 0) return false;
    return ui_child_is_clicked(game::ui::getWidget(root, "Panel_2"), "Label_42", touch);
}

// Troops

bool NewMailReportBattleTroopsWidget::init() {
    if (!UIWidget::init()) return false;
    root = loadLayout(this, kBattleTroopsLayout);
    if (!root) return false;
    // `root` is kept because doAlignWidgets resizes it together with the widget.
    game::mail::prepareReportNode(root);
    setAnchorPoint({0, 0});
    setContentSize(root->getContentSize());
    return true;
}

// Fills the table and adds the traps when the side has at least one. Both updates call it before
// they add the hero, which puts the traps between the table and the hero. Sections are only added,
// so a second update would stack another set beneath the first.
void NewMailReportBattleTroopsWidget::fillTable(const std::string& titleKey, const BattleResult& result,
                                                const BattlePlayerInfo& info) {
    fill({Fill::key("Label_top", titleKey), Fill::key("Label_11", "131009"), Fill::text("Label_12", result.total),
          Fill::key("Label_21", "131010"), Fill::text("Label_22", result.wounded), Fill::key("Label_31", "131011"),
          Fill::text("Label_32", result.losses), Fill::key("Label_41", "131012"),
          Fill::text("Label_42", result.survivors)});
    bool traps = false;
    forEachSoldier(info, true, [&](const BattleSoliderResult&) { traps = true; });
    if (traps) doShowBattleTraps(info);
}

void NewMailReportBattleTroopsWidget::updateBattleTroops(const std::string& titleKey, const BattleResult& result,
                                                         const BattlePlayerInfo& info) {
    fillTable(titleKey, result, info);
    showHero = true;
    doShowBattleHero(info);
}

void NewMailReportBattleTroopsWidget::updateBattleTroops(const std::string& titleKey, const BattleResult& result,
                                                         const BattlePlayerInfo& info, bool withHero) {
    fillTable(titleKey, result, info);
    // Without the hero, `heroWidget` stays null and toucheBegan turns down every touch.
    showHero = withHero;
    if (withHero) doShowBattleHero(info);
}

void NewMailReportBattleTroopsWidget::doShowBattleTraps(const BattlePlayerInfo& info) {
    int64_t total = 0;
    int64_t lost = 0;
    int64_t survived = 0;
    forEachSoldier(info, true, [&](const BattleSoliderResult& trap) {
        // The first operand is widened, so the whole sum runs in 64 bits. Wounded traps count as
        // lost here: 3 losses, 2 wounded and 5 survivors give a total of 10, 5 lost and 5
        // survived.
        total += int64_t{trap.losses} + trap.wounded + trap.survivors;
        lost += int64_t{trap.losses} + trap.wounded;
        survived += trap.survivors;
    });
    auto* traps = NewMailReportBattleTrapsWidget::create();
    // A section that cannot be created is left out, and the table keeps its height.
    if (!traps) return;
    traps->updateBattleTraps(
        "131032", {num_to_english_text(static_cast<double>(total)), num_to_english_text(static_cast<double>(lost)),
                   num_to_english_text(static_cast<double>(survived))});
    doAlignWidgets(traps);
}

void NewMailReportBattleTroopsWidget::doShowBattleHero(const BattlePlayerInfo& info) {
    heroWidget = NewMailReportBattleHeroWidget::create();
    if (!heroWidget) return;
    heroWidget->updateBattleHero(info);
    doAlignWidgets(heroWidget);
}

// The origin is at the bottom, so the new section takes y 0 and the earlier ones move up by its
// height. With a table of 300, traps of 120 and a hero of 150, the traps first sit at 0 in a
// height of 420; then the hero takes 0, the traps rise to 150 and the height becomes 570.
void NewMailReportBattleTroopsWidget::doAlignWidgets(engine::Widget* section) {
    if (!section) return;
    // Uses the count before the section is stored, so the first gets 501 and the second 502.
    section->setLocalZOrder(kFirstSectionZOrder + static_cast<int32_t>(sections.size()));
    section->setPosition({0, 0});
    addChild(section);
    // The section's size has to be final by now, which is why the callers fill it before they
    // align it.
    const float height = section->getContentSize().height;
    const engine::Size grown{getContentSize().width, getContentSize().height + height};
    root->setContentSize(grown);
    setContentSize(grown);
    // Runs before the section is stored; otherwise the new one would be raised by its own height
    // as well.
    for (engine::Widget* above : sections) above->setPositionY(above->getPositionY() + height);
    sections.push_back(section);
}

bool NewMailReportBattleTroopsWidget::toucheBegan(engine::Touch* touch, engine::Event* /*event*/) {
    return heroWidget && heroWidget->toucheBegan(touch);
}

// Skills, researches and beast effects

void NewMailReportBattleSkillWidget::updateBattleSkill(const BattlePlayerInfo& info) {
    // An id that the configuration does not know gives an empty name, and its entry is left out of
    // the list.
    doUpdateWidget(
        "131040", info.getSkills(),
        [](int32_t id) {
            const auto skill = ConfigManager::getInstance()->getSkillDesc(id);
            return skill ? describedName(skill->getName()) : "";
        },
        false);
}

void NewMailReportBattleSkillWidget::updateBattleResearch(const BattlePlayerInfo& info) {
    doUpdateWidget(
        "131041", info.getResearches(),
        [](int32_t id) {
            const auto research = ConfigManager::getInstance()->getScienceDesc(id);
            return research ? describedName(research->getName()) : "";
        },
        false);
}

// Beast effects share the list but never get the mark of the strongest, which the last argument
// turns off.
void NewMailReportBattleSkillWidget::updateBattleBeastEffect(const BattlePlayerInfo& info) {
    doUpdateWidget(
        "131058", info.getBeastEffects(),
        [](int32_t id) {
            const auto effect = EffectDesc::getEffectDesc(id);
            return effect ? describedName(effect->getName()) : "";
        },
        true);
}

// Shares `root` with initTitle, so the first fill decides the layout and later calls keep it. The
// content size is not set here, because it depends on the entries and follows once they are
// stacked.
void NewMailReportBattleSkillWidget::initWidget() {
    if (root) return;
    addWidget(this, root, kBattleSkillsLayout);
    setAnchorPoint({0, 0});
}

// The layout for an empty list holds only the title, so its size is final as soon as it is loaded.
void NewMailReportBattleSkillWidget::initTitle() {
    if (root) return;
    addWidget(this, root, kBattleNoSkillsLayout);
    setAnchorPoint({0, 0});
    if (root) setContentSize(root->getContentSize());
}

// With no entries, only the title is shown. Otherwise it finds the highest value, stacks one label
// for each named entry, and sizes the widget last, when the height is known.
void NewMailReportBattleSkillWidget::doUpdateWidget(const std::string& titleKey, const CountMap& entries,
                                                    const NameOf& nameOf, bool isBeast) {
    if (entries.empty()) {
        initTitle();
        if (root) game::ui::fill(root, {Fill::key("Label_top", titleKey)});
        return;
    }
    initWidget();
    if (!root) return;
    // Starts from a real entry and not from zero, so the maximum also holds for negative values.
    // Entries without a name take part too, and each entry that ties for the highest gets a mark.
    int32_t strongest = entries.begin()->second;
    for (const auto& [id, value] : entries) strongest = std::max(strongest, value);
    float y = kSkillFirstY;
    float height = entries.size() == 1 ? kSkillOneEntryHeight : kSkillListBaseHeight;
    // Labels are stacked upwards, so walking backwards leaves the first entry on top. With two
    // labels 24 high, the last entry sits at y 6, the first at 34, and the height comes to 60 + 28
    // + 28 = 116.
    for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry) {
        const std::string text = nameOf(entry->first);
        // A skipped entry takes no room, yet it still counts in entries.size(), which selects the
        // layout for a single entry.
        if (text.empty()) continue;
        auto* label = engine::Text::create(text, kSkillFont, kSkillFontSize);
        if (!label) continue;
        label->setTextColor(engine::colors::kWhite);
        label->setColor(engine::colors::kWhite);
        label->setAnchorPoint({0, 0});
        label->setTextAreaSize({kSkillWrapWidth, 0});
        label->setPosition({kSkillLeft, y});
        // Read after the wrap width is set, so that it covers all the lines of a long name.
        const float labelHeight = label->getContentSize().height;
        y += labelHeight + kSkillGap;
        if (entries.size() == 1) {
            // A lone label is placed anew within the fixed height of 110. One 24 high goes to 6 +
            // 24 + 4 - 8 = 26; one 50 high is over 45 and stays at 6 to leave room for its lines.
            label->setPositionY(labelHeight > kSkillTallEntry ? kSkillFirstY : y - kSkillOneEntryDrop);
        } else {
            // The height grows by whole units while `y` keeps the fraction: a label of 24.6 adds
            // 28 here and 28.6 to `y`.
            height += std::trunc(labelHeight + kSkillGap);
        }
        root->addChild(label);
        if (entry->second == strongest && !isBeast) {
            if (auto* mark = engine::Sprite::createWithSpriteFrameName(kStrongestMark)) {
                mark->setAnchorPoint({0, 0.5F});
                // Relies on the label's final position, so it has to follow the move of a lone
                // label above. The anchor centres the mark on the label's middle.
                mark->setPosition({kSkillLeft + label->getContentSize().width + kSkillMarkGap,
                                   label->getPositionY() + labelHeight / 2});
                root->addChild(mark);
            }
        }
    }
    root->setContentSize({root->getContentSize().width, height});
    game::ui::fill(root, {Fill::key("Label_top", titleKey)});
    // The widget takes over the list's size, so that whoever places it sees the full height.
    setContentSize(root->getContentSize());
}
