/*
 * Writes the texts and fills the rows that show ranked lords. The text functions build on
 * `formatted`, and `fillPodium` walks its three rows and takes heads, empty-place names and times
 * from the other helpers. No state is kept here between calls. What lasts is the caller's panel
 * and its labels, so `fillPodium` also overwrites places that have become empty. A rich text is
 * created with `addRichTextOver` and later found again by its name in `setRichText`.
 */
#include "Classes/View/MiniGame/MiniGameRankRows.h"

#include <array>
#include <cstdarg>

#include "Classes/Config/DurationText.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Config/Texts.h"
#include "Classes/Constants/Guard.h"
#include "Classes/Constants/ValueReaders.h"
#include "Classes/View/Toolkit/Fill.h"
#include "Classes/View/Toolkit/Images.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Engine/Widgets/RichText.h"
#include "Engine/Widgets/Text.h"

namespace game::minigame {
namespace {

constexpr char kEmptyPlaceKey[] = "D5120015";
/// The head of a place that nobody holds.
constexpr int32_t kDefaultHead = 10000000;
constexpr engine::Color kOwnNameColor{255, 127, 0};
constexpr int32_t kPodiumPlaces = 3;

}  // namespace

// `va_end` must follow the last use of the arguments, so the text is built into a variable first
// and returned after it.
std::string formatted(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    std::string text = game::ui::printed(format, arguments);
    va_end(arguments);
    return text;
}

// A time from zero up is split into whole seconds and a rest of 0 to 999, and `%03d` keeps the
// rest's leading zeros. 65007 ms gives 65 s and 7, written ".007"; a plain `%d` would write ".7".
std::string passTimeText(int64_t milliseconds, TimeStyle style) {
    const int64_t seconds = milliseconds / 1000;
    const auto rest = static_cast<int32_t>(milliseconds % 1000);
    if (style == TimeStyle::Plain) return formatted("%s.%03ds", getTimeDiffDeviationString_2(seconds).c_str(), rest);
    const std::string whole = getTimeDiffDeviationString(seconds);
    return style == TimeStyle::Padded ? formatted("%s.%03ds", whole.c_str(), rest)
                                      : formatted("%s.%03d", whole.c_str(), rest);
}

// No minutes are split off here: 65007 ms reads "65.007s".
std::string secondsText(int64_t milliseconds) { return formatted("%.3fs", static_cast<double>(milliseconds) / 1000); }

std::string gapText(int64_t milliseconds) { return formatted(" +%.3fs", static_cast<double>(milliseconds) / 1000); }

// Place 1 of 8 gives 100, place 3 gives 100 - 2 / 8 * 100 = 75, and place 8 gives 12.5, which the
// cast cuts to 12. The test on `total` also keeps zero out of the divisor.
std::optional<int32_t> percentile(int32_t rank, int32_t total) {
    if (rank < 1 || total < 1) return std::nullopt;
    return static_cast<int32_t>(100.0 - static_cast<double>(rank - 1) / static_cast<double>(total) * 100.0);
}

std::string rankedName(const std::string& allianceShortName, const std::string& nickname) {
    return allianceShortName.empty() ? nickname : formatted("(%s) %s", allianceShortName.c_str(), nickname.c_str());
}

void showRankedHead(engine::Widget* row, const std::string& imageName, const ValueMap& entry,
                    const std::string& owner) {
    // The ordinary head is set only when `setCustomHead` returns false, so it does not replace a
    // picture that was accepted.
    if (game::ui::setCustomHead(row, imageName, try_get_string_value(entry, "custom_head"), owner)) return;
    game::ui::setPlayerHead(row, imageName, try_get_int_value(entry, "head"));
}

// The key's text may itself name the key of what is shown.
std::string emptyPlaceText() {
    const std::string text = game::ui::getText(kEmptyPlaceKey);
    return LanguageConfig::getInstance()->hasString(text) ? game::ui::getText(text) : text;
}

void fillPodium(engine::Widget* panel, const ValueVector& ranks, int32_t myRank, TimeStyle timeStyle,
                const std::string& owner) {
    for (int32_t k = 0; k < kPodiumPlaces; ++k) {
        // `k` counts from 0, the rows from "Panel_2" and `myRank` from 1. The second lord has `k`
        // = 1 and row "Panel_3", and is the player himself when `myRank` is 2. A `myRank` of 0
        // colours no row.
        engine::Widget* row = ui_get_child_widget(panel, formatted("Panel_%d", k + 2));
        // A missing row fails the check and is skipped, so the other places are still filled.
        if (!VERIFY(row)) continue;
        const auto place = static_cast<size_t>(k);
        engine::Text* name = ui_get_child_text(row, "Label_2");
        // The panels are kept from one ranking to the next: a place that nobody holds keeps no tag, time or colour of
        // the lord who held it before.
        if (place >= ranks.size() || !ranks[place].isMap()) {
            game::ui::setPlayerHead(row, "Image_5", kDefaultHead);
            game::ui::fill(row, {game::ui::Fill::text("Label_1", ""), game::ui::Fill::text("Label_3", "")});
            game::ui::showText(row, "Label_2", emptyPlaceText());
            if (name) name->setTextColor(engine::colors::kWhite);
            continue;
        }
        const ValueMap& entry = ranks[place].asValueMap();
        const std::string shortName = try_get_string_value(entry, "alliance_short_name");
        showRankedHead(row, "Image_5", entry, owner);
        game::ui::fill(row,
                       {game::ui::Fill::text("Label_1", shortName.empty() ? "" : formatted("(%s)", shortName.c_str())),
                        game::ui::Fill::text("Label_2", try_get_string_value(entry, "nickname")),
                        game::ui::Fill::text("Label_3", passTimeText(try_get_int_value(entry, "score"), timeStyle))});
        if (name) name->setTextColor(k == myRank - 1 ? kOwnNameColor : engine::colors::kWhite);
    }
}

engine::RichText* addRichTextOver(engine::Widget* holder, engine::Widget* panel, const std::string& name,
                                  float lowered) {
    if (!VERIFY(holder && panel)) return nullptr;
    engine::RichText* text = engine::RichText::create();
    if (!text) return nullptr;
    text->setContentSize(panel->getContentSize());
    text->setAnchorPoint({0.5F, 0.5F});
    text->setAlignment(engine::TextAlign::Center);
    // The panel's position is that of its anchor, so the way from there to its centre is added.
    // With anchor (0, 0) and size 200 x 40 the text moves by (100, 20 - `lowered`). The position
    // is in the coordinates of the panel's parent, so `holder` has to share them.
    const engine::Vec2 anchor = panel->getAnchorPoint();
    const engine::Size size = panel->getContentSize();
    text->setPosition(panel->getPosition() +
                      engine::Vec2{(0.5F - anchor.x) * size.width, (0.5F - anchor.y) * size.height - lowered});
    text->setName(name);
    holder->addChild(text);
    return text;
}

void setRichText(engine::Widget* holder, const std::string& name, const std::string& markup) {
    // The cast also gives null when the name belongs to another kind of widget, so that case fails
    // the check too and nothing is written.
    auto* text = dynamic_cast<engine::RichText*>(ui_get_child_widget(holder, name));
    if (VERIFY(text)) text->setMarkup(markup);
}

}  // namespace game::minigame
