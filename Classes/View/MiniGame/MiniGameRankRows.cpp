#include "Classes/View/MiniGame/MiniGameRankRows.h"

#include <array>

#include <fmt/format.h>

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
constexpr std::array<const char*, 3> kPodiumRows{"Panel_2", "Panel_3", "Panel_4"};

}  // namespace

std::string passTimeText(int64_t milliseconds, TimeStyle style) {
    const int64_t seconds = milliseconds / 1000;
    const auto rest = static_cast<int32_t>(milliseconds % 1000);
    if (style == TimeStyle::Plain) return fmt::format("{}.{:03d}s", getTimeDiffDeviationString_2(seconds), rest);
    return fmt::format("{}.{:03d}{}", getTimeDiffDeviationString(seconds), rest, style == TimeStyle::Padded ? "s" : "");
}

std::string secondsText(int64_t milliseconds) {
    return fmt::format("{:.3f}s", static_cast<double>(milliseconds) / 1000);
}

std::string gapText(int64_t milliseconds) { return " +" + secondsText(milliseconds); }

std::optional<int32_t> percentile(int32_t rank, int32_t total) {
    if (rank < 1 || total < 1) return std::nullopt;
    return static_cast<int32_t>(100.0 - static_cast<double>(rank - 1) / static_cast<double>(total) * 100.0);
}

std::string rankedName(const std::string& allianceShortName, const std::string& nickname) {
    return allianceShortName.empty() ? nickname : fmt::format("({}) {}", allianceShortName, nickname);
}

void showRankedHead(engine::Widget* row, const std::string& imageName, const ValueMap& entry,
                    const std::string& owner) {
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
    for (size_t k = 0; k < kPodiumRows.size(); ++k) {
        engine::Widget* row = ui_get_child_widget(panel, kPodiumRows[k]);
        if (!VERIFY(row)) continue;
        if (k >= ranks.size() || !ranks[k].isMap()) {
            game::ui::setPlayerHead(row, "Image_5", kDefaultHead);
            game::ui::showText(row, "Label_2", emptyPlaceText());
            continue;
        }
        const ValueMap& entry = ranks[k].asValueMap();
        const std::string shortName = try_get_string_value(entry, "alliance_short_name");
        showRankedHead(row, "Image_5", entry, owner);
        game::ui::fill(row,
                       {game::ui::Fill::text("Label_1", shortName.empty() ? "" : "(" + shortName + ")"),
                        game::ui::Fill::text("Label_2", try_get_string_value(entry, "nickname")),
                        game::ui::Fill::text("Label_3", passTimeText(try_get_int_value(entry, "score"), timeStyle))});
        if (engine::Text* name = ui_get_child_text(row, "Label_2")) {
            name->setTextColor(static_cast<int32_t>(k) == myRank - 1 ? kOwnNameColor : engine::colors::kWhite);
        }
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
    const engine::Vec2 anchor = panel->getAnchorPoint();
    const engine::Size size = panel->getContentSize();
    text->setPosition(panel->getPosition() +
                      engine::Vec2{(0.5F - anchor.x) * size.width, (0.5F - anchor.y) * size.height - lowered});
    text->setName(name);
    holder->addChild(text);
    return text;
}

void setRichText(engine::Widget* holder, const std::string& name, const std::string& markup) {
    auto* text = dynamic_cast<engine::RichText*>(ui_get_child_widget(holder, name));
    if (VERIFY(text)) text->setMarkup(markup);
}

}  // namespace game::minigame
