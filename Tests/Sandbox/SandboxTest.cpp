#include "Tests/Sandbox/SandboxTest.h"

#include <fmt/format.h>

#include "Sandbox/Digest.h"
#include "Sandbox/Features/City.h"
#include "Sandbox/Features/Items.h"
#include "Sandbox/Features/MailLetters.h"
#include "Secrets.h"

namespace test {

using namespace sandbox;

namespace {

std::string nameOf(const Json& frame) { return frame["event"].asString(frame["cmd"].asString()); }

}  // namespace

Json loginFrame(const std::string& deviceId, const Json& extra) {
    const Json params = {{"login_type", 1},
                         {"app_channel", 0},
                         {"cv", "12"},
                         {"t", "345"},
                         {"s", md5Hex(deviceId + "012" + secrets::kLoginSecret + "345")}};
    return {{"event", "login"}, {"user", deviceId}, {"zone", kZone}, {"params", params.with(extra)}};
}

Json testStorePurchase(const std::string& uid, const std::string& order, const std::string& product, int64_t begunAt) {
    Json payload{{"e", "1"}, {"p", product}, {"push", "0"}, {"t", begunAt}, {"u", "device"}, {"uid", uid}};
    payload["s"] = md5Hex(fmt::format("k={}&p={}&ps=0&t={}&u={}", secrets::kPaymentSecret, product, begunAt, uid));
    return {{"message_id", 1},
            {"verify_channel", "googleplay_iab"},
            {"order_id", order},
            {"gp_iab_signeddata", Json({{"orderId", order}, {"productId", product}}).dump()},
            {"gp_iab_signature", "test-store"},
            {"gp_iab_type", "inapp"},
            {"developerPayload", payload.dump()}};
}

Json SandboxTest::Client::ask(const std::string& command, const Json& params) {
    std::erase_if(frames, [&](const Json& frame) { return nameOf(frame) == "e" + command; });
    test.game().receive(connection, {{"cmd", command}, {"params", params}});
    return last("e" + command);
}

Json SandboxTest::Client::last(const std::string& name) const {
    const auto found = std::find_if(frames.rbegin(), frames.rend(), [&](auto& frame) { return nameOf(frame) == name; });
    return found == frames.rend() ? Json() : (*found)["params"];
}

std::vector<std::string> SandboxTest::Client::names() const {
    std::vector<std::string> list;
    std::transform(frames.begin(), frames.end(), std::back_inserter(list), nameOf);
    return list;
}

Game& SandboxTest::game() {
    const auto send = [this](ConnectionId id, std::string frame) {
        Json parsed = Json::parse(frame).value();
        if (beforeFrame) beforeFrame(parsed);
        clients_.at(id).frames.push_back(std::move(parsed));
    };
    const auto close = [this](ConnectionId id) {
        Client& client = clients_.at(id);
        client.closed = true;
        client.framesBeforeClose = client.frames.size();
    };
    if (!game_) game_ = std::make_unique<Game>(options, Game::Outlet{send, close});
    return *game_;
}

SandboxTest::Client& SandboxTest::connect() { return clients_.emplace_back(Client{*this, clients_.size()}); }

SandboxTest::Client& SandboxTest::logIn(const std::string& deviceId, const Json& extra) {
    Client& client = connect();
    game().receive(client.connection, loginFrame(deviceId, extra));
    client.uid = client.last("ejzh")["user"]["id"].asString();
    return client;
}

void SandboxTest::advance(int64_t milliseconds) {
    engine::Clock::advance(milliseconds);
    game().passTime();
}

Json SandboxTest::stateOf(const Client& client) {
    Json state;
    game().withPlayer(client.uid, [&](Context& context) { state = context.player; });
    return state;
}

Json SandboxTest::operate(const Client& client, const std::string& operation, const Json& arguments) {
    return game().operate(client.uid, operation, arguments);
}

void SandboxTest::giveResource(const Client& client, int32_t resource, int64_t amount) {
    operate(client, "give resource", {{"resource", resource}, {"amount", amount}});
}

int64_t SandboxTest::resourceOf(const Client& client, int32_t resource) {
    int64_t amount = 0;
    game().withPlayer(client.uid, [&](Context& c) { amount = city::amount(c, resource); });
    return amount;
}

void SandboxTest::setResource(const Client& client, int32_t resource, int64_t amount) {
    giveResource(client, resource, amount - resourceOf(client, resource));
}

void SandboxTest::giveItems(const Client& client, int32_t item, int64_t count) {
    operate(client, "give items", {{"item", item}, {"count", count}});
}

int64_t SandboxTest::itemsOf(const Client& client, int32_t item) {
    int64_t count = 0;
    game().withPlayer(client.uid, [&](Context& c) { count = items::count(c, item); });
    return count;
}

void SandboxTest::setItems(const Client& client, int32_t item, int64_t count) {
    giveItems(client, item, count - itemsOf(client, item));
}

void SandboxTest::setEnergy(const Client& client, int64_t amount) {
    const int64_t now = operate(client, "give energy", {{"amount", 0}})["physical"].asInt();
    operate(client, "give energy", {{"amount", amount - now}});
}

void SandboxTest::raiseBuilding(Client& client, int32_t type, int64_t level) {
    if (buildingLevel(client, type) == 0) {
        // Built at once on the plot meant for it, as its build button does, with the diamonds that it costs.
        Json plot;
        game().withPlayer(client.uid, [&](Context& c) {
            for (const Json& row : c.table("building_position_des")) {
                if (row["building_default"].asInt() == type) plot = row["id"];
            }
        });
        const int64_t diamonds = resourceOf(client, city::kDiamonds);
        // More than any building's first level costs.
        constexpr int64_t kEnough = 1'000'000;
        giveResource(client, city::kDiamonds, kEnough);
        const Json built = client.ask("bnci", {{"pos", plot}, {"itemid", type}});
        setResource(client, city::kDiamonds, diamonds);
        ASSERT_EQ(built["response_status"].asInt(status::kOk), status::kOk) << built;
    }
    if (level > 1) operate(client, "raise building", {{"type", type}, {"level", level}});
}

bool SandboxTest::speedUp(const Client& client, int64_t queue, int64_t seconds) {
    return operate(client, "speed up", {{"queue", queue}, {"seconds", seconds}})["sped_up"].asBool();
}

void SandboxTest::buy(Client& client, int32_t item, int64_t count) {
    int64_t price = 0;
    game().withPlayer(client.uid, [&](Context& c) { price = c.table("item").require(item)["price"].asInt(); });
    giveResource(client, city::kDiamonds, price * count);
    const Json bought = client.ask("bi", {{"item_id", item}, {"item_nums", count}, {"use", false}});
    ASSERT_EQ(bought["response_status"].asInt(status::kOk), status::kOk) << bought;
}

void SandboxTest::rename(Client& client, const std::string& nickname) {
    int64_t diamonds = 0;
    game().withPlayer(client.uid, [&](Context& c) { diamonds = city::amount(c, city::kDiamonds); });
    // More than any change of name costs.
    constexpr int64_t kEnough = 1'000'000;
    giveResource(client, city::kDiamonds, kEnough);
    const Json renamed = client.ask("mun", {{"nickname", nickname}});
    int64_t after = 0;
    game().withPlayer(client.uid, [&](Context& c) { after = city::amount(c, city::kDiamonds); });
    giveResource(client, city::kDiamonds, diamonds - after);
    ASSERT_EQ(renamed["nickname"], nickname) << renamed;
}

int64_t SandboxTest::buildingLevel(const Client& client, int32_t type) {
    int64_t level = 0;
    for (const Json& building : stateOf(client)["city"]["buildings"].values()) {
        if (building["itemid"].asInt() == type) level = std::max(level, building["level"].asInt());
    }
    return level;
}

Json SandboxTest::neighbourAttacks(const Client& client, int64_t militia) {
    std::string nearest;
    world::Place home;
    game().withPlayer(client.uid, [&](Context& c) {
        home = world::cityOf(c);
        double shortest = 0;
        for (const std::string& uid : c.getPlayerIds()) {
            if (uid == c.uid || letters::isPlayed(c, uid)) continue;
            Context lord = c.as(uid);
            const double way = world::distance(world::cityOf(lord), home);
            if (!nearest.empty() && way >= shortest) continue;
            nearest = uid;
            shortest = way;
        }
    });
    EXPECT_FALSE(nearest.empty()) << "no lord whom nobody plays";
    game().operate(nearest, "give troops", {{"troop", kMilitia}, {"count", militia}});
    Json troops = Json::object();
    troops[kMilitia] = militia;
    return game().operate(nearest, "attack city",
                          {{"endX", home.x}, {"endY", home.y}, {"to_server", home.serverId}, {"troops", troops}});
}

Json SandboxTest::slot(const Client& client, size_t index) {
    return stateOf(client)["marches"]["slots"].at(index)["id"];
}

Json SandboxTest::marchOf(const Client& client, const Json& slotId) {
    return *stateOf(client)["marches"]["slots"].find("id", slotId);
}

Json SandboxTest::march(Client& client, const world::Place& to, int32_t type, int64_t militia, size_t slotIndex,
                        const Json& extra) {
    return client.ask("m", Json{{"endX", to.x},
                                {"endY", to.y},
                                {"to_server", to.serverId},
                                {"queueid", slot(client, slotIndex)},
                                {"march_type", type},
                                {"general", false},
                                {"march_content", {{std::to_string(kMilitia), militia}}}}
                               .with(extra.isNull() ? Json::object() : extra));
}

void RivalAlliancesTest::SetUp() {
    const auto refused = [](const Json& reply) { return reply["response_status"].asInt(200) != 200; };
    const Json made = anna.ask("ca", {{"alliance_name", "Stone Keep"}, {"alliance_shortname", "STK"}});
    ASSERT_FALSE(refused(made)) << made;
    ASSERT_FALSE(refused(bert.ask("ja", {{"alliance_id", made["alliance_info"]["id"]}})));
    ASSERT_FALSE(refused(carl.ask("ca", {{"alliance_name", "Red Hand"}, {"alliance_shortname", "RDH"}})));
}

}  // namespace test
