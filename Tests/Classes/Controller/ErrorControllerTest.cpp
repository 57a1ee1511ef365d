#include <fmt/format.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <string_view>

#include "Classes/Config/LanguageConfig.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Controller/ErrorController.h"
#include "Classes/Data/World/TileData.h"
#include "Classes/Logic/World/WorldManager.h"
#include "Sandbox/Refusal.h"
#include "Tests/Classes/Controller/ControllerTest.h"
#include "Tests/Game/GameTest.h"
#include "Tests/Support/Folders.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// The top-level arguments of the call whose argument list starts at `open`, the index of its "(".
std::vector<std::string> argumentsAt(const std::string& text, size_t open) {
    std::vector<std::string> arguments(1);
    int depth = 0;
    for (size_t i = open; i < text.size(); ++i) {
        const char ch = text[i];
        if (ch == '(' || ch == '[' || ch == '{') {
            if (depth++ == 0) continue;
        } else if (ch == ')' || ch == ']' || ch == '}') {
            if (--depth == 0) break;
        } else if (ch == ',' && depth == 1) {
            arguments.emplace_back();
            continue;
        }
        arguments.back() += ch;
    }
    for (std::string& argument : arguments) {
        const auto first = argument.find_first_not_of(" \t\n");
        const auto last = argument.find_last_not_of(" \t\n");
        argument = first == std::string::npos ? "" : argument.substr(first, last - first + 1);
    }
    if (arguments.size() == 1 && arguments[0].empty()) arguments.clear();
    return arguments;
}

/// Calls `found` with every match of `pattern` in `text` on the lines that hold one of `anchors`, as every match of it
/// does: a regular expression is tried at every position of what it searches, which over the whole sandbox under the
/// sanitizers takes seconds.
template <class Found>
void forEachMatchOnLines(const std::string& text, std::initializer_list<std::string_view> anchors,
                         const std::regex& pattern, Found found) {
    for (size_t begin = 0; begin < text.size();) {
        const size_t end = std::min(text.find('\n', begin), text.size());
        const std::string_view line(text.data() + begin, end - begin);
        if (std::ranges::any_of(anchors,
                                [&](std::string_view anchor) { return line.find(anchor) != std::string_view::npos; })) {
            for (std::sregex_iterator match(text.begin() + begin, text.begin() + end, pattern), last; match != last;
                 ++match) {
                found(*match);
            }
        }
        begin = end + 1;
    }
}

/// Every refusal code that the sandbox's commands can send: the codes given to `require` and `refuse`, each read
/// through the named constants of its own file or of the sandbox's headers. A code that a shared rule takes from a
/// description of the place (`kind.noAlliance`, `code` of `kind.shut`) is every code that a description gives that
/// field (`.noAlliance = ...`) or returns from it. A code that cannot be read is a failure.
std::set<int32_t> sandboxRefusalCodes() {
    const std::regex constant(R"(constexpr int32_t (k\w+) = (\d+);)");
    const std::regex call(R"(\b(require|refuse)\()");
    const std::regex field(R"(\.(\w+) = (k\w+|\d+|[\w:]+::k\w+),)");
    std::map<std::filesystem::path, std::map<std::string, int32_t>> constants;
    std::map<std::string, int32_t> shared = {{"kGeneralError", sandbox::kGeneralError}};
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(test::sourceFolder() / "Sandbox")) {
        const auto extension = entry.path().extension();
        if (extension != ".cpp" && extension != ".h") continue;
        files.push_back(entry.path());
        const std::string text = test::readFile(entry.path());
        forEachMatchOnLines(text, {"constexpr int32_t k"}, constant, [&](const std::smatch& match) {
            const int32_t value = std::stoi(match[2]);
            constants[entry.path()][match[1]] = value;
            if (extension == ".h") shared.emplace(match[1], value);
        });
    }
    const auto valueOf = [&](const std::filesystem::path& file, std::string code) -> std::optional<int32_t> {
        if (const auto colons = code.rfind("::"); colons != std::string::npos) code = code.substr(colons + 2);
        if (std::regex_match(code, std::regex(R"(\d+)"))) return std::stoi(code);
        if (const auto own = constants[file].find(code); own != constants[file].end()) return own->second;
        if (const auto common = shared.find(code); common != shared.end()) return common->second;
        return std::nullopt;
    };
    // The codes that the descriptions of places give each field, and those that their `shut` rules return.
    std::map<std::string, std::set<int32_t>> described;
    // What such a file returns of its refusal codes, all of six figures: `return kCode;`, `? 0 : kCode;`,
    // `? kCode : 0;`.
    const std::regex returned(R"(\?\s*0\s*:\s*([\w:]+);|\?\s*([\w:]+)\s*:\s*0;|return (k\w+);)");
    for (const auto& file : files) {
        const std::string text = test::readFile(file);
        if (text.find("strongholds::Stronghold") == std::string::npos) continue;
        for (std::sregex_iterator match(text.begin(), text.end(), field), end; match != end; ++match) {
            if (const auto value = valueOf(file, (*match)[2])) described[(*match)[1]].insert(*value);
        }
        for (std::sregex_iterator match(text.begin(), text.end(), returned), end; match != end; ++match) {
            const std::string name = (*match)[1].matched   ? (*match)[1]
                                     : (*match)[2].matched ? (*match)[2]
                                                           : (*match)[3];
            const auto value = valueOf(file, name);
            if (value && *value >= 100000) described["code"].insert(*value);
        }
    }
    std::set<int32_t> codes;
    for (const auto& file : files) {
        // The helpers themselves pass their parameter on.
        if (file.filename() == "Refusal.h") continue;
        const std::string text = test::readFile(file);
        forEachMatchOnLines(text, {"require(", "refuse("}, call, [&](const std::smatch& match) {
            const auto arguments = argumentsAt(text, match[0].second - text.begin() - 1);
            // require(condition, code) and refuse(status, code, arguments); either without a code sends the general
            // one.
            const size_t slot = match[1] == "require" ? arguments.size() - 1 : 1;
            const std::string code = arguments.size() >= 2 ? arguments[slot] : "kGeneralError";
            const std::string member = code.starts_with("kind.") ? code.substr(5) : code;
            if (const auto value = valueOf(file, code)) {
                codes.insert(*value);
            } else if (const auto given = described.find(member); given != described.end() && !given->second.empty()) {
                codes.insert(given->second.begin(), given->second.end());
            } else {
                ADD_FAILURE() << file.filename() << ": the refusal code " << code << " cannot be read";
            }
        });
    }
    return codes;
}

struct ErrorControllerTest : test::GameTest {
    ErrorControllerTest() {
        ErrorController::getInstance();
        LanguageConfig::getInstance()->loadText("ERROR12345={0} has {1} of {2} {3}\nERROR00009=plain", true);
    }

    /// The notifications that a failed reply leads to, besides itself.
    std::vector<std::string> followUpsOf(const ValueMap& reply) {
        posted.take();
        notify("logic_error_message", reply);
        auto names = posted.take();
        names.erase(names.begin());
        return names;
    }
};

TEST_F(ErrorControllerTest, AReplyErrorIsTheTextOfItsCodeWithUpToFourArguments) {
    const struct {
        int32_t code;
        ValueVector arguments;
        std::string text;
    } cases[] = {
        {2, {}, "You do not have enough resources."},
        {9, {}, "plain"},
        {12345, {"a", 7}, "a has 7 of {2} {3}"},
        {12345, {"a", 7, "b", "c"}, "a has 7 of b c"},
        // A fifth argument has no place; the first four still fill the text.
        {12345, {"a", 7, "b", "c", "d"}, "a has 7 of b c"},
        {404, {}, "ERROR00404"},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.code);
        EXPECT_EQ(ErrorController::getErrorText(entry.code, entry.arguments), entry.text);
    }
}

TEST_F(ErrorControllerTest, SomeCodesAreFollowedByANotification) {
    EXPECT_THAT(followUpsOf({{"response_c", 216}}), ElementsAre("ui_alliance_monster_info_updated"));
    EXPECT_THAT(followUpsOf({{"response_c", 146}}), ElementsAre("ui_queue_is_full"));
    EXPECT_THAT(followUpsOf({{"response_c", 23}, {"error_data_array", ValueVector{1}}}),
                ElementsAre("ui_queue_is_full"));
    EXPECT_THAT(followUpsOf({{"response_c", 82}}), ElementsAre("ui_lack_alliance_contribution"));
    EXPECT_THAT(followUpsOf({{"response_c", 69}}), ElementsAre("ui_apply_status_in_user_black"));
    EXPECT_THAT(followUpsOf({{"response_c", 5}}), IsEmpty());
    // The silent code and a reply without a code lead to nothing.
    EXPECT_THAT(followUpsOf({{"response_c", 173}}), IsEmpty());
    EXPECT_THAT(followUpsOf({{"error_data_array", ValueVector{1}}}), IsEmpty());
}

TEST_F(ErrorControllerTest, EveryCodeThatTheSandboxRefusesWithHasAText) {
    const std::set<int32_t> codes = sandboxRefusalCodes();
    // The chat's refusals are among those found, so the reading of the sources has worked.
    EXPECT_TRUE(codes.contains(600002) && codes.contains(600004) && codes.contains(sandbox::kGeneralError));
    for (const int32_t code : codes) {
        const std::string key = fmt::format("ERROR{:05d}", code);
        EXPECT_NE(ErrorController::getErrorText(code, {}), key) << "no text for the sandbox's refusal " << code;
    }
}

/// With the main scene, whose popup layer shows the alerts.
struct ErrorAlertTest : test::ControllerTest {};

TEST_F(ErrorAlertTest, AnAttackOnAMonsterThatHasGoneSaysSo) {
    // The world manager posts the refusal by its name alone.
    WorldManager::getInstance()->doAttackMonster(TileData::generateId(engine::Vec3(30, 30, 1)), 3);
    EXPECT_THAT(shownTexts(), ElementsAre(tr("W40018")));
}

}  // namespace
