#include "Tests/Runner/SpendingReplays.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <stdexcept>
#include <tuple>

#include "Classes/Constants/Names/SpendingNames.h"
#include "Sandbox/Gifts.h"
#include "Sandbox/Json.h"
#include "Tests/Support/Folders.h"

namespace test {
namespace {

constexpr int64_t kSpendingReplaysDayMs = 24 * 60 * 60 * 1000;
/// So many of the values of each parameter are written down.
constexpr size_t kKeptValues = 8;

/// The reasoned exceptions, by command.
std::map<std::string, std::string> readExceptions() {
    const std::filesystem::path file = sourceFolder() / "Tests" / "Journeys" / "spending-exceptions.txt";
    std::map<std::string, std::string> exceptions;
    std::istringstream lines(readFile(file));
    for (std::string line; std::getline(lines, line);) {
        if (line.empty() || line.starts_with('#')) continue;
        const size_t space = line.find(' ');
        if (space == std::string::npos || line.find_first_not_of(' ', space) == std::string::npos) {
            throw std::runtime_error(fmt::format("{}: \"{}\" gives no reason", file.string(), line));
        }
        exceptions.emplace(line.substr(0, space), line.substr(line.find_first_not_of(' ', space)));
    }
    return exceptions;
}

/// Whether a parameter's value is a moment near `now`, in milliseconds or in seconds: what differs at every tap.
bool isMoment(const sandbox::Json& value, int64_t now) {
    const std::string text = value.isNumber() ? std::to_string(value.asInt()) : value.asString();
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos || text.size() > 18) return false;
    const int64_t number = std::strtoll(text.c_str(), nullptr, 10);
    return std::llabs(number - now) < 2 * kSpendingReplaysDayMs ||
           std::llabs(number - now / 1000) < 2 * kSpendingReplaysDayMs / 1000;
}

/// Whether the first play of a row's request took something: what the lord held, or a claim of what he may claim.
bool took(const sandbox::Replay& replay) {
    return !replay.firstRefused && (!replay.firstTook.empty() || !replay.firstClaimed.empty());
}

/// Whether a folded path lies at or under a part of the state that a gift names.
bool under(std::string_view path, std::string_view part) {
    return path.starts_with(part) && (path.size() == part.size() || path[part.size()] == '.' ||
                                      path[part.size()] == '[' || path[part.size()] == '/');
}

/// Whether the first play gave one of what the row's gift names.
bool gave(const sandbox::Replay& replay, const sandbox::Gift& gift) {
    for (std::string_view gives : gift.gives) {
        if (gives.empty()) continue;
        if (gives == "holdings" && !replay.firstGave.empty()) return true;
        if (std::ranges::any_of(sandbox::kHoldings, [&](const sandbox::Holding& held) { return held.name == gives; })) {
            const std::string named = fmt::format("{}.", gives);
            const std::string alone = fmt::format("{} ", gives);
            std::istringstream changes(replay.firstGave);
            for (std::string change; std::getline(changes, change, ',');) {
                const std::string_view text = std::string_view(change).substr(change.find_first_not_of(' '));
                if (text.starts_with(named) || text.starts_with(alone)) return true;
            }
            continue;
        }
        for (const std::string& path : replay.firstChanged) {
            const std::string folded = sandbox::foldPath(path);
            const auto incidental = [&](std::string_view part) { return under(folded, part); };
            if (sandbox::isHeldPath(folded) || std::ranges::any_of(sandbox::kIncidental, incidental)) continue;
            if (under(folded, gives)) return true;
        }
    }
    return false;
}

/// Where the first play of a row that sells goods in a count, or of one whose amounts are worked out, gave, took or
/// cut otherwise than its price list or its tables say, in words: empty where it gave, took and cut as much as they
/// say, or was refused.
std::string miscounted(const sandbox::Replay& replay) {
    const sandbox::Goods* goods = sandbox::findGoods(replay.command);
    const sandbox::WorkedOut* worked = sandbox::findWorkedOut(replay.command);
    if (replay.firstRefused || replay.firstDue.isNull()) return "";
    // Goods that the server used as they were bought, without being asked to, are given where their use shows.
    const bool used =
        goods && !goods->usedAt.empty() && std::ranges::any_of(replay.firstChanged, [&](const std::string& path) {
            return under(sandbox::foldPath(path), goods->usedAt);
        });
    const char* says = goods ? "its price list says" : worked ? "its tables say" : "its price says";
    // A play that also claims something on the way (a stage of an event that a training reaches) may have been given
    // its reward besides, as a job done at once may be given its level's: what it worked out is then held to taking no
    // more and giving no less, and what a price says always to taking no more, but for what it takes all of.
    const bool rewarded = !goods && (!worked || !replay.firstClaimed.empty());
    std::vector<std::string> wrong;
    for (const auto& [part, sign, verb] : {std::tuple{"gives", 1, "gave"}, std::tuple{"pays", -1, "took"}}) {
        for (const sandbox::Json& due : replay.firstDue[part]) {
            const std::string holding = due["holding"].asString();
            const std::string good = due["good"].asString();
            const int64_t changed = sign * sandbox::changeOf(replay.firstChanges, holding, good);
            if (used && sign > 0 && changed >= 0 && changed < due["count"].asInt()) continue;
            if (rewarded && !due["all"].asBool() &&
                (sign > 0 ? changed > due["count"].asInt() : changed < due["count"].asInt()))
                continue;
            if (changed != due["count"].asInt()) {
                wrong.push_back(fmt::format("{} {} of {}{}{}, where {} {}", verb, changed, holding,
                                            good.empty() ? "" : ".", good, says, due["count"].asInt()));
            }
        }
    }
    // What the command's own rule gives, by its good, is given, no more and no less, and nothing else that the lord
    // holds grows; a play that also claims something on the way, beyond what the row itself commits to (the order
    // that a purchase hands over, a feature's mark of what it claims, as the chest or the task), may have been given
    // its reward besides.
    std::map<std::pair<std::string, std::string>, int64_t> gifts;
    for (const sandbox::Json& due : replay.firstDue["gifts"]) {
        // A due on the state is what the play leaves there, as the rule says (a level, a name, a place).
        if (due.has("path")) {
            if (!(due["left"] == due["value"]))
                wrong.push_back(fmt::format("left {} at {}, where its rule says {}", due["left"].dump(),
                                            due["path"].asString(), due["value"].dump()));
            continue;
        }
        gifts[{due["holding"].asString(), due["good"].asString()}] += due["count"].asInt();
    }
    const sandbox::Gift* gift = sandbox::findGift(replay.command);
    bool claimed = false;
    std::istringstream claims(replay.firstClaimed);
    for (std::string claim; std::getline(claims, claim, ',');) {
        const size_t start = claim.find_first_not_of(' ');
        if (start == std::string::npos) continue;
        std::string_view mark = std::string_view(claim).substr(start);
        if (mark.starts_with("claimed.")) mark.remove_prefix(std::string_view("claimed.").size());
        mark = mark.substr(0, mark.find(' '));
        const bool own =
            mark == "orders" || std::ranges::find(sandbox::kClaimMarks, mark) != std::end(sandbox::kClaimMarks) ||
            (gift && std::ranges::any_of(gift->gives,
                                         [&](std::string_view part) { return !part.empty() && under(mark, part); }));
        claimed = claimed || !own;
    }
    // A good that the price takes as the rule gives it (the gold of a founding and the gems of a first alliance)
    // changes by the gift less the price.
    std::map<std::pair<std::string, std::string>, int64_t> paid;
    for (const sandbox::Json& due : replay.firstDue["pays"])
        paid[{due["holding"].asString(), due["good"].asString()}] += due["count"].asInt();
    for (const auto& [good, count] : gifts) {
        const int64_t changed = sandbox::changeOf(replay.firstChanges, good.first, good.second);
        const int64_t price = paid.contains(good) ? paid.at(good) : 0;
        if (changed == count - price || (claimed && changed > count - price)) continue;
        wrong.push_back(fmt::format("gave {} of {}{}{}, where its rule says {}{}", changed, good.first,
                                    good.second.empty() ? "" : ".", good.second, count,
                                    price == 0 ? "" : fmt::format(" less the {} that its price takes", price)));
    }
    if (replay.firstDue.has("gifts") && !claimed) {
        for (const auto& [held, change] : replay.firstChanges.members()) {
            const std::string& path = held;
            const auto given = [&](const auto& gift) {
                const auto& [holding, good] = gift.first;
                // A good named by none is all of its holding's records ("alliance points" of a new alliance).
                return good.empty() ? path == holding || path.starts_with(holding + ".") : path == holding + "." + good;
            };
            if (change.asInt() > 0 && std::ranges::none_of(gifts, given))
                wrong.push_back(fmt::format("gave {} of {}, which its rule does not give", change.asInt(), path));
        }
    }
    // A speed-up cuts its own job by what it says, or by what was left of it, and no other job.
    std::set<std::string> cut;
    for (const sandbox::Json& due : replay.firstDue["cuts"]) {
        const std::string job = due["job"].asString();
        cut.insert(job);
        const int64_t cutBy = replay.firstCuts[job].asInt();
        if (cutBy != due["ms"].asInt()) {
            wrong.push_back(
                fmt::format("cut {} ms off the job {}, where its tables say {} ms", cutBy, job, due["ms"].asInt()));
        }
    }
    if (!replay.firstDue["cuts"].empty()) {
        for (const auto& [job, cutBy] : replay.firstCuts.members()) {
            if (!cut.contains(job)) wrong.push_back(fmt::format("cut {} ms off another job, {}", cutBy.asInt(), job));
        }
    }
    return fmt::format("{}", fmt::join(wrong, ", and "));
}

/// The last words of the names of the parameters that say how many or how much: a count, a price or a raise.
constexpr std::string_view kCountWords[] = {"amount", "count", "nums", "price", "times"};

/// Whether a parameter of a request says how much of its purchase, rather than what it is.
bool isCount(std::string_view name) {
    const size_t underscore = name.rfind('_');
    const std::string_view last = underscore == std::string_view::npos ? name : name.substr(underscore + 1);
    return std::ranges::find(kCountWords, last) != std::end(kCountWords);
}

}  // namespace

SpendingReplays::SpendingReplays() : exceptions_(readExceptions()) {
    sandbox::replayRequests([this](sandbox::Replay replay) { take(std::move(replay)); });
}

SpendingReplays::~SpendingReplays() { sandbox::replayRequests({}); }

void SpendingReplays::take(sandbox::Replay replay) {
    const std::string finding = judge(replay);
    std::lock_guard lock(mutex_);
    Command& command = commands_[replay.command];
    ++command.plays;
    command.spends += took(replay);
    if (const sandbox::Gift* gift = sandbox::findGift(replay.command); gift && took(replay))
        command.gives += gave(replay, *gift);
    if (const sandbox::Goods* goods = sandbox::findGoods(replay.command);
        goods && !replay.firstRefused && !replay.firstDue.isNull()) {
        ++command.weighed;
        command.weighedMany += replay.params[goods->count].asInt(1) > 1;
    }
    if ((sandbox::findWorkedOut(replay.command) || !sandbox::findGoods(replay.command)) && !replay.firstRefused &&
        !replay.firstDue.isNull()) {
        ++command.worked;
    }
    command.spendsAgain += !replay.secondRefused && !replay.secondChanged.empty();
    command.firstRefused += replay.firstRefused;
    command.secondRefused += replay.secondRefused;
    command.secondIdle += !replay.secondRefused && replay.secondChanged.empty();
    for (const std::string& key : replay.params.keys()) {
        command.parameters.insert(key);
        std::set<std::string>& values = command.values[key];
        if (values.size() < kKeptValues) values.insert(replay.params[key].dump());
    }
    seconds_ += replay.seconds;
    if (!finding.empty() && found_.insert(replay.command).second) {
        findings_.push_back(finding);
        all_.push_back(finding);
    }
}

std::string SpendingReplays::judge(const sandbox::Replay& replay) const {
    const std::string request = fmt::format("{} {}", replay.command, replay.params.dump());
    if (!replay.error.empty()) return fmt::format("the sandbox broke as it played {} twice: {}", request, replay.error);
    const requests::Spending* row = requests::findSpending(replay.command);
    if (!row) {
        if (exceptions_.contains(replay.command)) return "";
        if (!replay.secondRefused && !replay.secondChanged.empty()) {
            return fmt::format(
                "what the player holds changes again at a second {} ({}), but the command is no row of "
                "the spending table",
                request, replay.secondChanged);
        }
        if (!replay.firstRefused && !replay.firstTook.empty()) {
            return fmt::format(
                "the server takes what the player holds at {} ({}), but the command is no row of the "
                "spending table",
                request, replay.firstTook);
        }
        return "";
    }
    const auto named = [&](std::string_view name) { return !name.empty() && replay.params.has(name); };
    if (!row->target.front().empty() && std::ranges::none_of(row->target, named)) {
        return fmt::format(
            "the game sends {} with none of the parameters of its target in the spending table ({}), "
            "so that every such request counts as one purchase",
            request, fmt::join(row->target, " "));
    }
    for (std::string_view name : row->target) {
        if (!name.empty() && replay.params.has(name) && isCount(name)) {
            return fmt::format(
                "the spending table's target of {} names {}, a count, which may differ between two taps of one "
                "button for the same purchase: {}",
                replay.command, name, request);
        }
        if (!name.empty() && isMoment(replay.params[name], replay.now)) {
            return fmt::format("the spending table's target of {} names {}, a moment, which differs at every tap: {}",
                               replay.command, name, request);
        }
    }
    const sandbox::Gift* gift = sandbox::findGift(replay.command);
    if (gift && took(replay) && !gave(replay, *gift)) {
        std::vector<std::string_view> gives;
        for (std::string_view part : gift->gives) {
            if (!part.empty()) gives.push_back(part);
        }
        std::set<std::string> changed;
        for (const std::string& path : replay.firstChanged) changed.insert(sandbox::foldPath(path));
        const std::string taken = replay.firstTook.empty() || replay.firstClaimed.empty()
                                      ? replay.firstTook + replay.firstClaimed
                                      : replay.firstTook + ", " + replay.firstClaimed;
        return fmt::format(
            "the server takes what the player holds at {} ({}), but gives nothing of what it is paid for ({}): it "
            "gave {} and changed {}",
            request, taken, fmt::join(gives, " or "),
            replay.firstGave.empty() ? "nothing that he holds" : replay.firstGave,
            changed.empty() ? "nothing else" : fmt::format("{}", fmt::join(changed, " ")));
    }
    if (const std::string wrong = miscounted(replay); !wrong.empty()) {
        return fmt::format("the server's first play of {} {} (all that it changed of what the lord holds: {})", request,
                           wrong, replay.firstChanges.dump());
    }
    return "";
}

std::vector<std::string> SpendingReplays::takeFindings() {
    std::lock_guard lock(mutex_);
    return std::exchange(findings_, {});
}

void SpendingReplays::write(const std::filesystem::path& file, size_t requests) const {
    std::lock_guard lock(mutex_);
    sandbox::Json commands = sandbox::Json::object();
    for (const auto& [name, command] : commands_) {
        sandbox::Json parameters = sandbox::Json::array();
        for (const std::string& parameter : command.parameters) parameters.push(parameter);
        sandbox::Json target = sandbox::Json::array();
        if (const requests::Spending* row = requests::findSpending(name)) {
            for (std::string_view parameter : row->target) {
                if (!parameter.empty()) target.push(parameter);
            }
        }
        sandbox::Json values = sandbox::Json::object();
        for (const auto& [parameter, texts] : command.values) {
            for (const std::string& text : texts) values[parameter].push(text);
        }
        commands[name] = {{"row", requests::findSpending(name) != nullptr},
                          {"values", values},
                          {"target", target},
                          {"plays", command.plays},
                          {"spends", command.spends},
                          {"gives", command.gives},
                          {"weighed", command.weighed},
                          {"weighed_many", command.weighedMany},
                          {"worked", command.worked},
                          {"spends_again", command.spendsAgain},
                          {"first_refused", command.firstRefused},
                          {"second_refused", command.secondRefused},
                          {"second_idle", command.secondIdle},
                          {"parameters", parameters}};
    }
    sandbox::Json rows = sandbox::Json::array();
    for (const requests::Spending& row : requests::kSpending) rows.push(row.command);
    sandbox::Json goods = sandbox::Json::array();
    for (const sandbox::Goods& row : sandbox::kGoods) goods.push(row.command);
    sandbox::Json worked = sandbox::Json::array();
    for (const sandbox::WorkedOut& row : sandbox::kWorkedOut) worked.push(row.command);
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << sandbox::Json{{"requests", requests}, {"rows", rows},        {"goods", goods},
                                         {"worked", worked},     {"seconds", seconds_}, {"commands", commands},
                                         {"findings", all_}}
                               .dump()
                        << '\n';
}

}  // namespace test
