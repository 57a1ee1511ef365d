/*
 * Fills the single-purpose rows of a mail report: titles, losses, info lines, a lord's card, name
 * and number lists, a hero's fight with a monster, and skills. Widgets set up through initRow keep
 * their layout in `root`, and the fills that change the height resize `root` first and then copy
 * its size to the widget, so that whatever stacks the sections sees the real height. The name and
 * number lists use the row helpers of ReportListSection instead. Their overloads turn counts,
 * levels or times into text pairs and pass these on to one method that draws them.
 */
#include "Classes/View/Mail/Report/ReportRowWidgets.h"

#include <cmath>
#include <numeric>

#include <fmt/format.h>

#include "Classes/Config/LanguageConfig.h"
#include "Classes/Config/World/MonsterDesc.h"
#include "Classes/Constants/Format.h"
#include "Classes/Controller/HeroController.h"
#include "Classes/Controller/ImageDownloadController.h"
#include "Classes/Data/Lord/General.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/View/Mail/Report/ReportTexts.h"
#include "Classes/View/Toolkit/ImageDownloaderNode.h"
#include "Classes/View/Toolkit/Images.h"
#include "Classes/View/Toolkit/LanguageDownloaderNode.h"
#include "Classes/View/Toolkit/Text.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Engine/Widgets/LoadingBar.h"
#include "Engine/Widgets/Text.h"

namespace {

constexpr char kLordCardName[] = "MailReportLordInfoWidget";
constexpr char kTextNumRowLayout[] = "new/mail_battlereport_view_06_1";
constexpr char kSkillRowLayout[] = "new/mail_attack_view_04_1";
constexpr float kTextNumRowStep = 60;
constexpr float kSkillRowsBottom = 5;
constexpr float kInfosOneLineHeight = 118;
constexpr float kInfosTwoLinesHeight = 145;

// Takes a number that is already in percent, not a fraction: 12.5 becomes "12.50%".
std::string percentText(float percent) { return fmt::format("{:.2f}%", percent); }

// An empty id matches nobody, even while the player's own id is empty too.
bool isThisPlayer(const std::string& uid) { return !uid.empty() && uid == GameUser::getInstance()->getId(); }

}  // namespace

// Does not call UIWidget::init itself; the init methods here run that first and stop if it fails.
// On false there is no root, and the fills below use `root` without testing it.
bool ReportRowWidget::initRow(const char* layoutName, RootForm form) {
    root = loadLayout(this, layoutName);
    if (!root) return false;
    // Only a root of the kRead form gets its position, z-order and touch state set here; a pooled
    // one keeps what it was loaded with.
    if (form == RootForm::kRead) game::mail::prepareReportNode(root);
    setAnchorPoint({0, 0});
    setContentSize(root->getContentSize());
    return true;
}

void MailReportTipWidget::updateWidget(const std::string& key) { fill({Fill::key("Label_3", key)}); }

bool MailReportRowTitleWidget::init() {
    if (!UIWidget::init() || !initRow("new/mail_battlereport_view_10_1", RootForm::kPooled)) return false;
    fill({Fill::shown("Image_2")});
    return true;
}

void MailReportRowTitleWidget::updateWidget(const std::string& left, const std::string& right) {
    fill({Fill::key("Label_3", left), Fill::key("Label_4", right)});
}

void MailReportBattleTroopLossWidget::updateLoss(const std::string& title, const std::string& value) {
    // The minus sign is added here, so `value` has to come without one: "1,200" is shown as
    // "-1,200".
    fill({Fill::key("Label_3", title), Fill::text("Label_8", "-" + value)});
}

void MailReportInfosWidget::updateInfos(const std::string& title, const std::vector<std::string>& lines) {
    fill({Fill::key("Label_3", title)});
    // The height follows the number of lines: 118 points for one, 145 for two. With any other
    // number only the title is written, and the line labels and the height stay as they were.
    if (lines.size() == 1) {
        fill({Fill::hidden("Label_6"), Fill::key("Label_5", lines[0])});
        root->setContentSize({ReportListSection::kWidth, kInfosOneLineHeight});
    } else if (lines.size() == 2) {
        fill({Fill::key("Label_5", lines[0]), Fill::key("Label_6", lines[1])});
        root->setContentSize({ReportListSection::kWidth, kInfosTwoLinesHeight});
    }
    setContentSize(root->getContentSize());
}

// The lord's card

MailReportLordInfoWidget::~MailReportLordInfoWidget() { ImageDownloadController::setCloseName(kLordCardName); }

void MailReportLordInfoWidget::updateWidget(const std::string& head, const std::string& name,
                                            const std::string& content, const std::string& border, int32_t headId,
                                            const std::string& customHead) {
    // A `headId` of -1 means that `head` names a picture to show directly. Otherwise the custom
    // head is tried first, and the player head of that id is set only if setCustomHead returns
    // false.
    if (headId == -1) {
        fill({Fill::image("Image_3", head)});
    } else if (!game::ui::setCustomHead(root, "Image_3", customHead, kLordCardName)) {
        game::ui::setPlayerHead(root, "Image_3", headId, head);
    }
    // An empty border hides the frame. Otherwise the choice is the same as for the head: with -1
    // `border` is a picture, with a real id it goes through setPlayerBorder, after the frame is
    // shown again.
    if (border.empty()) {
        fill({Fill::hidden("Image_face_kuang")});
    } else if (headId == -1) {
        fill({Fill::image("Image_face_kuang", border)});
    } else {
        fill({Fill::shown("Image_face_kuang")});
        game::ui::setPlayerBorder(root, "Image_face_kuang", headId, border);
    }
    fill({Fill::key("Label_4", name)});
    float growth = 0;
    if (auto* text = child<engine::Text>("Label_6")) {
        const float before = text->getContentSize().height;
        game::ui::setMultiLineText(text, content);
        // The card grows by as much as the text made its label taller: from 30 to 75 points adds
        // 45 to `kLeastHeight`. A text that makes the label lower counts as 0, so the card never
        // gets below `kLeastHeight`.
        growth = std::max(text->getContentSize().height - before, 0.0F);
    }
    root->setContentSize({root->getContentSize().width, kLeastHeight + growth});
    setContentSize(root->getContentSize());
}

// Names and numbers

void MailReportRowTextNumWidget::updateWidget(const std::string& title, const std::string& total,
                                              const std::vector<TextRow>& pairs) {
    // The total stands in the second title of the section, above the column of values.
    startRows({title, total});
    for (size_t i = 0; i < pairs.size(); ++i) {
        if (engine::Widget* row = addRow(kTextNumRowLayout, i, pairs.size(), kTextNumRowStep))
            game::ui::fill(row, {Fill::key("Label_7", pairs[i].first), Fill::key("Label_8", pairs[i].second)});
    }
    fitRows(pairs.size(), kTextNumRowStep);
}

// Adds up the counts in 64 bits, as the type of the start value decides the type of the sum. The
// approximate flag of a row plays no part in the sum; it only affects that row's own text in the
// overload called next.
void MailReportRowTextNumWidget::updateWidget(const std::string& title, const std::vector<CountRow>& counts) {
    const int64_t sum = std::accumulate(counts.begin(), counts.end(), int64_t{0},
                                        [](int64_t total, const CountRow& row) { return total + std::get<1>(row); });
    updateWidget(title, toThousandSeparatorString(static_cast<long long>(sum)), counts);
}

void MailReportRowTextNumWidget::updateWidget(const std::string& title, const std::string& total,
                                              const std::vector<CountRow>& counts) {
    std::vector<TextRow> pairs;
    // Once the counts are texts, the call below picks the overload for text pairs, which draws the
    // rows.
    for (const auto& [name, count, approximate] : counts) pairs.emplace_back(name, getTroopText(count, approximate));
    updateWidget(title, total, pairs);
}

void MailReportRowTextNumWidget::updateWidgetLevel(const std::string& title, const std::vector<LevelRow>& levels) {
    std::vector<TextRow> pairs;
    int32_t sum = 0;
    for (const auto& [name, level] : levels) {
        pairs.emplace_back(name, getLevelText(level));
        // The total is the sum of the levels, written like a level: 3 and 5 give getLevelText(8).
        sum += level;
    }
    updateWidget(title, getLevelText(sum), pairs);
}

void MailReportRowTextNumWidget::updateWidgetLevel(const std::string& title, const std::string& total,
                                                   const std::vector<LevelRow>& levels) {
    std::vector<TextRow> pairs;
    // Unlike the overload above, this one leaves the value blank for a level below 1, while the
    // name keeps its row. The total comes from the caller and is not checked against the levels.
    for (const auto& [name, level] : levels) pairs.emplace_back(name, level < 1 ? "" : getLevelText(level));
    updateWidget(title, total, pairs);
}

void MailReportRowTextTimeWidget::updateWidget(const std::string& title,
                                               const std::vector<std::pair<std::string, int32_t>>& values) {
    std::vector<std::pair<std::string, std::string>> pairs;
    for (const auto& [name, value] : values) pairs.emplace_back(name, std::to_string(value));
    addRows(title, pairs);
}

void MailReportRowTextTimeWidget::updateWidget(const std::string& title,
                                               const std::vector<std::pair<std::string, std::string>>& values) {
    addRows(title, values);
}

// Adds rows without calling startRows, so earlier rows are kept and only the first title is
// written.
void MailReportRowTextTimeWidget::addRows(const std::string& title,
                                          const std::vector<std::pair<std::string, std::string>>& values) {
    fill({Fill::key("Label_3", title)});
    const size_t first = rows.size();
    for (size_t i = 0; i < values.size(); ++i) {
        if (engine::Widget* row = addRow(kTextNumRowLayout, i, values.size(), kTextNumRowStep))
            game::ui::fill(row, {Fill::key("Label_7", values[i].first), Fill::key("Label_8", values[i].second)});
    }
    // Rows of earlier fills stay where they were; only the height grows.
    if (rows.size() > first && values.size() > 1) {
        const engine::Size size = getContentSize();
        // The height grows from its present value by one step for each new entry after the first:
        // three values add 2 * 60 = 120 points, a single one adds nothing.
        const engine::Size grown{size.width, size.height + static_cast<float>(values.size() - 1) * kTextNumRowStep};
        root->setContentSize(grown);
        setContentSize(grown);
    }
}

// A hunt

void MailReportComboAttackWidget::updateComboAttackInfo(const ComboAttackInfo& info) {
    fill({Fill::key("Label_top", "131308"),
          Fill::text("Label_left", ui_get_string_with_arg_1("131309", toThousandSeparatorString(info.attackStreak))),
          Fill::text("Label_right", ui_get_string_with_arg_1("131310", percentText(info.attackEffect))),
          Fill::lines("Label_tip", "131311")});
}

void MailReportHeroVsMonsterWidget::updateInfo(const HeroInfo& hero, const std::shared_ptr<MonsterDesc>& monster,
                                               const MonsterInfo& info) {
    updateHero(hero);
    updateMonster(monster, info);
}

void MailReportHeroVsMonsterWidget::updateHero(const HeroInfo& hero) {
    engine::Widget* panel = child("Panel_player");
    if (!panel) return;
    // Keeps the raw figures next to the formatted total, which is worked out from the same two
    // numbers. Without the player panel the method has already returned, and the earlier values
    // stay.
    experience = hero.experience;
    experiencePercent = hero.experiencePercent;
    ownerId = hero.ownerId;
    const int64_t total = game::mail::experienceTotal(hero.experience, hero.experiencePercent);
    fill(panel, {Fill::key("Label_top", hero.name), Fill::image("Image_hero", General::getGeneralIcon(hero.head)),
                 Fill::key("Label_text1", "131303"),
                 Fill::text("Label_text4", "+" + toThousandSeparatorString(static_cast<long long>(total))),
                 Fill::key("Label_text2", "131304"), Fill::hidden("Label_text3"), Fill::hidden("Label_text5")});
    // Only the player's own hero gets the green, link-like experience text.
    if (isThisPlayer(hero.ownerId)) {
        if (auto* gained = ui_get_child_text(panel, "Label_text4")) {
            gained->setTextColor(engine::colors::kGreen);
            HeroController::getInstance()->addColorHyperLink(gained, engine::colors::kGreen, false);
        }
    }
    // Attacks that were not critical are listed apart from the critical ones: 10 attacks with 3
    // critical hits give 7 in the first line and 3 in the second. Both labels were hidden above,
    // and a line is written only for a number of at least 1.
    const int32_t ordinary = hero.attackCount - hero.criticalHits;
    if (ordinary >= 1)
        fill(panel, {Fill::text("Label_text3", ui_get_string_with_arg_1("131305", std::to_string(ordinary)))});
    if (hero.criticalHits >= 1) {
        fill(panel, {Fill::text("Label_text5", ui_get_string_with_arg_1("131306", std::to_string(hero.criticalHits)))});
        // The line for critical hits needs extra room, so the inner frame and the root grow by the
        // same height and the widget then takes over the root's size.
        if (engine::Widget* frame = child("Panel_1")) {
            const engine::Size size = frame->getContentSize();
            frame->setContentSize({size.width, size.height + kCriticalRowHeight});
        }
        const engine::Size size = root->getContentSize();
        root->setContentSize({size.width, size.height + kCriticalRowHeight});
        setContentSize(root->getContentSize());
    }
}

void MailReportHeroVsMonsterWidget::updateMonster(const std::shared_ptr<MonsterDesc>& monster,
                                                  const MonsterInfo& info) {
    engine::Widget* panel = child("Panel_monster");
    // Without a monster description the whole panel stays as it is, the percentages included.
    if (!monster || !panel) return;
    LanguageDownloaderNode::setText(
        panel, "Label_top",
        LanguageDownloaderTextInfo{.templateKey = "131307",
                                   .packKey = monster->getName(),
                                   .arguments = {std::to_string(monster->getLevel()), monster->getName()}});
    // The monster's own icon is also passed as the fallback picture.
    ImageDownloaderNode::downloadImage(panel, "Image_monster", monster->getIcon(), monster->getIcon());
    // The label and the bar take the same health number, so it has to be in percent: 40 reads
    // "40.00%" and fills the bar to 40.
    fill(panel, {Fill::text("Label_text1", percentText(info.damagePercent)),
                 Fill::text("Label_hp", percentText(info.healthPercent)),
                 Fill::percent("ProgressBar_100", info.healthPercent)});
}

bool MailReportHeroVsMonsterWidget::toucheBegan(engine::Touch* touch, engine::Event* /*event*/) {
    // Tests only whether the touch is on the experience text; whose hero it is does not matter
    // here.
    return ui_child_is_clicked(child("Panel_player"), "Label_text4", touch);
}

// Skills

bool MailReportSkillsWidget::init() {
    if (!UIWidget::init() || !initRow("new/mail_attack_view_03_1", RootForm::kPooled)) return false;
    // Undoes the size that initRow took from the layout, so the section takes up no room until
    // skills are filled in. An empty list leaves it that way.
    setContentSize({});
    return true;
}

void MailReportSkillsWidget::updateSkills(const std::string& title, const std::vector<SkillInfo>& skills) {
    fill({Fill::key("Label_top", title)});
    if (skills.empty()) return;
    for (const SkillInfo& skill : skills) {
        engine::Widget* row = nullptr;
        addWidget(root, row, kSkillRowLayout);
        // A row that cannot be loaded is left out of `rows`, so it leaves no gap and adds no
        // height.
        if (!row) continue;
        game::ui::fill(row, {Fill::key("Label_text", skill.name), Fill::hidden("Image_up")});
        rows.push_back(row);
    }
    if (rows.empty()) return;
    // All rows share one layout, so the height of the first serves as the step.
    const float step = rows.front()->getContentSize().height;
    float y = kSkillRowsBottom;
    // Walks from the last row to the first, so the last skill ends up lowest and the first on top.
    // Three rows 40 high stand at 85, 45 and 5, and the frame and root grow by 120.
    for (auto row = rows.rbegin(); row != rows.rend(); ++row, y += step) (*row)->setPosition({0, y});
    const float added = static_cast<float>(rows.size()) * step;
    if (engine::Widget* frame = child("Panel_1")) {
        const engine::Size size = frame->getContentSize();
        frame->setContentSize({size.width, size.height + added});
    }
    const engine::Size size = root->getContentSize();
    root->setContentSize({size.width, size.height + added});
    setContentSize(root->getContentSize());
}
