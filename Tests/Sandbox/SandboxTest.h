#pragma once

#include <deque>
#include <functional>
#include <memory>

#include "Sandbox/Feature.h"
#include "Sandbox/Features/World.h"
#include "Sandbox/Game.h"
#include "Tests/Support/EngineTest.h"

namespace test {

/// The lowest infantry and archers, of which every new city has some at home.
constexpr int32_t kMilitia = 200101;
constexpr int32_t kSlingers = 200201;

/// The frame with which a device logs in, correctly signed. `extra` is merged into its parameters.
sandbox::Json loginFrame(const std::string& deviceId, const sandbox::Json& extra = {});
/// The parameters of "ps" for an order of the desktop's test store, with the payload that the client signs for the
/// player when the purchase begins.
sandbox::Json testStorePurchase(const std::string& uid, const std::string& order, const std::string& product,
                                int64_t begunAt = 5);

/// The sandbox's game without its network, on the packed content and the frozen clock.
class SandboxTest : public EngineTest {
protected:
    using Json = sandbox::Json;

    /// One connection, and all that it has received.
    struct Client {
        /// Sends a request and returns the parameters of its reply.
        Json ask(const std::string& command, const Json& params = Json::object());
        /// The parameters of the last reply, push or session event of this name; null if there was none.
        Json last(const std::string& name) const;
        std::vector<std::string> names() const;
        std::string loginError() const { return last("login_error")["errorMessage"].asString(); }

        SandboxTest& test;
        sandbox::ConnectionId connection = 0;
        std::string uid;
        std::vector<Json> frames;
        bool closed = false;
        /// How many frames it had received when the game closed it.
        size_t framesBeforeClose = 0;
    };

    /// Started at first use, so that a test can change `options` before.
    sandbox::Game& game();
    Client& logIn(const std::string& deviceId, const Json& extra = {});
    Client& connect();
    /// Moves the clock and lets the features catch up.
    void advance(int64_t milliseconds);
    /// A copy of a player's state.
    Json stateOf(const Client& client);
    /// The id of one of a player's march slots.
    Json slot(const Client& client, size_t index);
    /// The march in the slot of this id.
    Json marchOf(const Client& client, const Json& slotId);
    /// Sends militia from a march slot to a place; `extra` is merged into the request's parameters.
    Json march(Client& client, const sandbox::world::Place& to, int32_t type, int64_t militia, size_t slotIndex = 0,
               const Json& extra = Json::object());
    /// Plays a feature's named operation for the player (`Game::operate`): what a test sets, it sets through commands
    /// or these.
    Json operate(const Client& client, const std::string& operation, const Json& arguments = Json::object());
    /// Adds to what the player holds of a resource, or takes from it with a negative amount ("give resource").
    void giveResource(const Client& client, int32_t resource, int64_t amount);
    /// What the player holds of a resource now, production included.
    int64_t resourceOf(const Client& client, int32_t resource);
    /// Brings a resource to `amount` by giving or taking the difference, as `set resource` does.
    void setResource(const Client& client, int32_t resource, int64_t amount);
    /// Adds items to the bag, or takes them with a negative count, as far as it holds ("give items").
    void giveItems(const Client& client, int32_t item, int64_t count);
    int64_t itemsOf(const Client& client, int32_t item);
    /// Brings a stack of the bag to `count` by giving or taking the difference.
    void setItems(const Client& client, int32_t item, int64_t count);
    /// Brings the hero's energy to `amount` by giving or spending the difference ("give energy").
    void setEnergy(const Client& client, int64_t amount);
    /// Raises the highest building of a type to a level at once ("raise building"); one that does not stand is first
    /// built at once on the plot meant for it, as its build button does.
    void raiseBuilding(Client& client, int32_t type, int64_t level);
    /// Shortens the job of a queue as an item does ("speed up"); false where no queue of the id runs one.
    bool speedUp(const Client& client, int64_t queue, int64_t seconds);
    /// Buys items in the shop for the player, as its buy button does, with the diamonds that they cost added first, as
    /// `set resource` adds them: the diamonds end as they were.
    void buy(Client& client, int32_t item, int64_t count);
    /// Renames the player's lord, as the profile's rename does, with the diamonds that it costs added first: the
    /// diamonds end as they were.
    void rename(Client& client, const std::string& nickname);
    /// The highest level of the player's buildings of a type, 0 for none.
    int64_t buildingLevel(const Client& client, int32_t type);
    /// The lord whom nobody plays nearest the player's city is given militia and sends them against it, as his attack
    /// request would ("attack city"): the march.
    Json neighbourAttacks(const Client& client, int64_t militia);
    /// Ends the game; the next use starts another on the same state.
    void restart() { game_.reset(); }

    sandbox::Options options{.stateFolder = folder.path() / "state",
                             .contentFolder = programFolder().parent_path() / "content",
                             .changesOnlyByCommands = true};
    /// Sees every frame that the game sends, before its client does.
    std::function<void(const Json& frame)> beforeFrame;

private:
    std::deque<Client> clients_;
    std::unique_ptr<sandbox::Game> game_;
};

/// Three lords of developed cities: Anna and Bert of one alliance, Stone Keep (STK), Carl of another, Red Hand (RDH).
class RivalAlliancesTest : public SandboxTest {
protected:
    bool developed = options.developedCities = true;
    Client& anna = logIn("anna");
    Client& bert = logIn("bert");
    Client& carl = logIn("carl");

    void SetUp() override;
};

}  // namespace test
