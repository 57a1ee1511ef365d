/*
 * Turns the raw ids, numbers and keys of a report into the strings that its sections show, and
 * keeps no state between calls. A place goes through the shown server id first, and a templated
 * text resolves each of its parameters through templatedArgument, so that the meaning of the kinds
 * is settled in one spot.
 */
#include "Classes/View/Mail/Report/ReportTexts.h"

#include <charconv>
#include <cmath>

#include "Classes/Config/BattleServerConfig.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Config/Texts.h"
#include "Classes/Config/World/MonsterDesc.h"
#include "Classes/Config/World/WorldConfigManager.h"
#include "Classes/Constants/Format.h"
#include "Classes/Constants/Numbers.h"
#include "Classes/Controller/ItemController.h"

namespace game::mail {

int64_t experienceTotal(int64_t experience, double percent) {
    return withPercentBonus(static_cast<double>(experience), percent);
}

std::string mailDate(int64_t seconds) { return getMailDateString(seconds); }

std::string mailTime(int64_t seconds) { return getMailTimeString(seconds); }

int32_t shownServerId(int32_t serverId) {
    const auto server = BattleServerConfig::getBattleServerConfig(serverId);
    return server ? server->getShowServerId() : serverId;
}

std::string placeText(const std::string& key, int32_t serverId, int32_t x, int32_t y) {
    return ui_get_string_with_arg_3(key, toThousandSeparatorString(shownServerId(serverId)),
                                    toThousandSeparatorString(x), toThousandSeparatorString(y));
}

std::string templatedArgument(const ValueVector& params, const ValueVector& kinds, size_t index) {
    if (index >= params.size()) return "";
    const std::string text = params[index].asString();
    // The kinds may be fewer than the params. With params "a" and "7" and the single kind "1", "a"
    // is looked up as a key and "7" stands as it is.
    const std::string kind = index < kinds.size() ? kinds[index].asString() : "0";
    if (kind == "1") return tr(text);
    if (kind == "2") {
        int32_t id = 0;
        // from_chars stops at the first character that does not belong to the number and reports
        // no error for it, so the end is checked too: "12a" parses as 12 but leaves `end` at the
        // "a", and gives an empty name. A number too large for int32_t sets the error instead.
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), id);
        return error == std::errc() && end == text.data() + text.size() ? ItemController::getItemName(id, true) : "";
    }
    return text;
}

std::string templatedText(const std::string& key, const ValueVector& params, const ValueVector& kinds) {
    const auto arg = [&](size_t i) { return templatedArgument(params, kinds, i); };
    switch (params.size()) {
        case 0: return tr(key);
        case 1: return ui_get_string_with_arg_1(key, arg(0));
        case 2: return ui_get_string_with_arg_2(key, arg(0), arg(1));
        case 3: return ui_get_string_with_arg_3(key, arg(0), arg(1), arg(2));
        case kTemplateArguments: return ui_get_string_with_arg_4(key, arg(0), arg(1), arg(2), arg(3));
        default: return "";
    }
}

std::shared_ptr<MonsterDesc> reportMonster(const std::shared_ptr<MonsterDesc>& described, int32_t monsterId) {
    if (described && !described->getName().empty()) return described;
    return WorldConfigManager::getInstance()->getMonsterDesc(monsterId);
}

}  // namespace game::mail

std::string getTroopText(int32_t count, bool approximate) {
    // A negative count is shown as empty as well, so that no "~-5" appears.
    if (count <= 0) return "";
    return (approximate ? "~" : "") + toThousandSeparatorString(count);
}

std::string getLevelText(int32_t level) { return "LV." + toThousandSeparatorString(level); }
