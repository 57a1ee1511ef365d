/*
 * Turns a server map into a chat message and works out the text to show. fromValueMap merges the
 * plain fields first, because the type, text key and arguments among them decide whether Message_
 * is rebuilt by getSystemMessage. That method is virtual, so a kingdom title message can put in
 * the title's name while the rest of the reading stays shared. getRealMessage later picks between
 * a fixed summary, the translation and Message_.
 */
#include "Classes/Data/Chat/MessageData.h"

#include <optional>

#include "Classes/Config/BattleServerConfig.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Config/World/WorldConfigManager.h"
#include "Classes/Constants/Guard.h"
#include "Classes/Data/Effect/EffectData.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Plugin/RapidJSONUtil.h"

namespace {

constexpr char kSystemSender[] = "901100";
constexpr char kSystemSummary[] = "202207";
constexpr char kServerStart[] = " K:";
constexpr char kServerEnd[] = " X:";

/// The arguments of a system text, unless they are no JSON list.
std::optional<ValueVector> argumentsOf(const std::string& text) {
    if (text.empty()) return std::nullopt;
    const Value parsed = RapidJSONUtil::getValueFromJsonString(text);
    if (!parsed.isVector()) return std::nullopt;
    return parsed.asValueVector();
}

std::string argument(const ValueVector& arguments, size_t index) {
    return index < arguments.size() ? arguments[index].asString() : "";
}

/// The texts whose last argument is a text key of its own, by the place of that argument.
size_t translatedArgument(const std::string& key) {
    // The result is an index, and 0 stands for "no translated argument", so a key whose first
    // argument is a text key cannot be expressed here.
    if (key == "203614" || key == "203615") return 2;
    if (key == "203616") return 1;
    return 0;
}

}  // namespace

void MessageData::fromValueMap(const ValueMap& map) {
    VERIFY(containsKey(map, "id"));
    mergeFields(map);
    RevokeTime_ = try_get_longlong_value(map, "revoke_time");
    IsAllianceJoinOpen_ = try_get_int_value(map, "a_is_open");
    const Value params = RapidJSONUtil::getValueFromJsonString(try_get_string_value(map, "chat_params"));
    if (params.isMap()) ChatParams_ = params.asValueMap();
    showTranslation_ = !isSelf();

    if (Type_ == kSystem) {
        Message_ = getSystemMessage(LocalId_, LocalParams_);
        showServerId();
        Nickname_ = tr(kSystemSender);
    } else if (Type_ == kUserSystem) {
        Message_ = getSystemMessage(LocalId_, LocalParams_);
    }

    if (containsKey(map, "buff")) {
        // Cleared only when the map brings a list, so a map without one keeps the old buffs. The
        // first buff of a type wins, as emplace does not overwrite.
        buffs_.clear();
        for (const auto& buff : makeRecords<CityBuffData>(try_get_value_vector(map, "buff"))) {
            buffs_.emplace(buff->getType(), buff);
        }
    }
}

void MessageData::showServerId() {
    const size_t start = Message_.find(kServerStart);
    if (start == std::string::npos) return;
    const size_t from = start + std::char_traits<char>::length(kServerStart);
    // In "Raid K:12 X:5" the start mark is at 4, so the id begins at 7 and ends at 9, which gives
    // "12". Without both marks the text stays as it is.
    const size_t end = Message_.find(kServerEnd, from);
    if (end == std::string::npos) return;
    const std::string id = Message_.substr(from, end - from);
    if (id.empty() || id.find_first_not_of("0123456789") != std::string::npos) return;
    // Nine digits reach 999999999 at most, which fits an int, so stoi cannot throw on a longer run
    // of digits.
    const auto server = BattleServerConfig::getBattleServerConfig(std::stoi(id.substr(0, 9)));
    if (server) Message_.replace(from, end - from, std::to_string(server->getShowServerId()));
}

std::string MessageData::fill(const std::string& key, const ValueVector& arguments) {
    std::vector<TextArgument> texts;
    for (const Value& element : arguments) texts.emplace_back(element.asString());
    return fillPlaceholders(tr(key), texts);
}

std::string MessageData::getSystemMessage(const std::string& key, const std::string& arguments) const {
    const auto list = argumentsOf(arguments);
    if (key.empty() || !list) return "";
    // For key 203616 the index is 1: argument 0 goes in as it is, argument 1 is looked up as a
    // text key, and later arguments are not used.
    if (const size_t translated = translatedArgument(key)) {
        std::vector<TextArgument> texts;
        for (size_t i = 0; i < translated; ++i) texts.emplace_back(argument(*list, i));
        texts.emplace_back(tr(argument(*list, translated)));
        return fillPlaceholders(tr(key), texts);
    }
    return fill(key, *list);
}

std::string KingdomTitleMessageData::getSystemMessage(const std::string& key, const std::string& arguments) const {
    auto list = argumentsOf(arguments);
    if (key.empty() || !list) return "";
    if (list->size() == 2) {
        if (const auto title = WorldConfigManager::getInstance()->getKingdomWarTitleDesc(list->at(1).asInt())) {
            // Changes only the local list of arguments. A title id without a config stays in the
            // text as it came.
            list->at(1) = tr(title->getName());
        }
    }
    return fill(key, *list);
}

std::string MessageData::getRealMessage() const {
    if (Type_ == kSystem) return tr(kSystemSummary);
    return canShowTranslatedMessage() ? TranslatedMessage_ : Message_;
}

bool MessageData::isSelf() const { return UID_ == GameUser::getInstance()->getId(); }
