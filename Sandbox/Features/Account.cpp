// Who may play which player: logins, bound accounts, the PIN and the device lock.
//
// player["account"]: "bindings" (type to account), "password", "pin" and "locked_device" (hashes), "pin_expiry",
// "devices" (the hashes of the devices that have played the account), "sealed_pin", the PIN enciphered, which
// the join reply must carry, and "language", the language that the game of the latest login plays in.
// world("logins"): login type to account to player; a device appears as the hash of its id, which is a credential.
// memory("new lords"): "lately", the times of the lords that logins made within the minute, and "devices", by the hash
// of the device, those within the day.
// The sandbox sends no mail: an address counts as confirmed at once.

#include "Sandbox/Features/Account.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "Engine/Core/Log.h"
#include "Sandbox/Digest.h"
#include "Sandbox/Feature.h"
#include "Secrets.h"

namespace sandbox::account {
namespace {

constexpr int64_t kDevice = 1;
constexpr int64_t kEmail = 2;
constexpr int64_t kFacebook = 4;

/// The first field of a login's "errorMessage".
enum class LoginError {
    BadSignature = 2,
    WrongPassword = 6,
    NoSuchAccount = 7,
    ChooseAccount = 14,
    LockedToOtherDevice = 15,
    PinNeeded = 16,
    FirstLoginOnDevice = 19,
    /// See kLoginBarred.
    LoginBarred = 20,
};

/// The new lords that logins may make: far more than a household starts, few enough that logins from ever new devices
/// fill neither the save nor the memory. Beyond them a login is told that the servers take none for now.
constexpr int64_t kNewLordsAMinute = 30;
constexpr int64_t kNewLordsADeviceADay = 20;

// The values of a reply's "status", which differ from command to command.
constexpr int32_t kFailed = 1;
/// The account check's answer to a password that is not the account's.
constexpr int32_t kWrongPassword = 2;
constexpr int32_t kInvalidAccount = 3;
constexpr int32_t kAddressTaken = 5;
constexpr int32_t kInvalidAddress = 6;
constexpr int32_t kAlreadyBound = 55;

constexpr int64_t kNoPin = -1;
constexpr int64_t kHighestPin = 9999;
/// For how long a typed PIN admits its device again, by "expire_time_type".
constexpr std::array<int64_t, 3> kPinValidityMs = {0, kHourMs, kDayMs};

const Json kDone = {{"status", 0}};

void failUnless(bool condition, int32_t status) {
    if (!condition) refuseWith({{"status", status}});
}

Json loginError(LoginError error, const std::string& field = "") {
    return {{"errorMessage", Json(error).asString() + (field.empty() ? "" : "`" + field)}};
}

/// Where the id of an account's player is kept. Phones capitalise what is typed, so case does not matter.
Json& ownerOf(const Context& c, int64_t type, std::string name) {
    if (type == kDevice) name = sha256Hex(name);
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char letter) { return std::tolower(letter); });
    return c.world("logins")[type][name];
}

bool isValidAccount(int64_t type, const std::string& name) {
    const size_t at = name.find('@');
    const bool isAddress = at > 0 && at != name.npos && at + 1 < name.size() && name.find_first_of(" `") == name.npos;
    return type == kEmail ? isAddress : type == kFacebook && !name.empty();
}

std::string getBound(const Context& c, int64_t type) { return c.player["account"]["bindings"][type].asString(); }

void unbind(Context& c, int64_t type) {
    ownerOf(c, type, getBound(c, type)) = nullptr;
    c.player["account"]["bindings"].erase(type);
}

void bind(Context& c, int64_t type, const std::string& name) {
    unbind(c, type);
    ownerOf(c, type, name) = c.uid;
    c.player["account"]["bindings"][type] = name;
}

Json describeBindings(Context& c) {
    Json list = Json::array();
    for (auto& [type, name] : c.player["account"]["bindings"].members()) {
        list.push({{"type", Json(type).asInt()}, {"platform_id", name}});
    }
    return list;
}

void confirmEmail(Context& c) { c.pushAfterReply("prce", {{"user_platform", describeBindings(c)}}); }

bool matches(const Context& c, const char* secret, const Json& given) {
    return matchesHash(given.asString(), c.player["account"][secret].asString());
}

bool isLockedOut(const Context& c, const std::string& deviceId) {
    const Json& lock = c.player["account"]["locked_device"];
    return !lock.isNull() && lock != sha256Hex(deviceId);
}

// The client compares typed PINs itself, so the join reply must hold the PIN: it is kept enciphered beside its hash.
// What was typed last is remembered in memory, for the validity that "spet" chose.
void storePin(Json& account, int64_t pin) {
    const bool isPin = pin >= 0 && pin <= kHighestPin;
    account["pin"] = isPin ? Json(hashSecret(std::to_string(pin))) : Json();
    account["sealed_pin"] = isPin ? Json(sealText(std::to_string(pin), secrets::kCipherKey)) : Json();
}

int64_t storedPin(const Json& account) {
    const std::optional<std::string> pin = decipherAes128Ecb(account["sealed_pin"].asString(), secrets::kCipherKey);
    return pin ? Json(*pin).asInt(kNoPin) : kNoPin;
}

void rememberPin(Context& c, int64_t pin, const std::string& deviceId) {
    c.memory("pins")[c.uid] = {{"pin", pin}, {"device", deviceId}, {"time", c.now}};
}

bool passesPin(Context& c, const std::string& deviceId) {
    if (!c.player["account"].has("pin")) return true;
    if (c.params.has("pin")) {
        if (!matches(c, "pin", c.params["pin"])) return false;
        rememberPin(c, c.params["pin"].asInt(), deviceId);
        return true;
    }
    const Json& typed = c.memory("pins")[c.uid];
    const int64_t validity = kPinValidityMs.at(static_cast<size_t>(c.player["account"]["pin_expiry"].asInt()));
    return typed["device"] == deviceId && c.now < typed["time"].asInt() + validity;
}

/// Whether a login may make one more lord, and if so counts it: the times of the lords made, in memory, for the
/// whole server within the minute, and by device within the day. A time that lies ahead, as after the clock was set
/// back, counts as now: the limits hold for their minute and their day, and not for as long as the clock jumped too.
bool mayMakeLord(Context& c, const std::string& deviceId) {
    Json& made = c.memory("new lords");
    Json& lately = made["lately"];
    Json& byDevice = made["devices"];
    if (!lately.isArray()) lately = Json::array();
    const auto forget = [&](Json& times, int64_t within) {
        times.eraseIf([&](const Json& time) { return time.asInt() <= c.now - within; });
        for (Json& time : times) time = std::min(time.asInt(), c.now);
    };
    forget(lately, kMinuteMs);
    for (const std::string& device : byDevice.keys()) {
        forget(byDevice[device], kDayMs);
        if (byDevice[device].empty()) byDevice.erase(device);
    }
    Json& device = byDevice[sha256Hex(deviceId)];
    if (!device.isArray()) device = Json::array();
    if (static_cast<int64_t>(lately.size()) >= kNewLordsAMinute ||
        static_cast<int64_t>(device.size()) >= kNewLordsADeviceADay) {
        engine::log("sandbox: a login was refused a new lord: %zu were made within the minute, %zu by its device today",
                    lately.size(), device.size());
        return false;
    }
    lately.push(c.now);
    device.push(c.now);
    return true;
}

void rememberDevice(Context& c, const std::string& deviceId) {
    c.player["account"]["devices"][sha256Hex(deviceId)] = true;
}

/// A typed address on a device that has never played the account is confirmed by the player first; the login that
/// follows the confirmation is no longer typed.
bool needsAuthorization(const Context& c, const Json& login, const std::string& deviceId) {
    return login["manual_input_email"].asBool() && !c.player["account"]["devices"].has(sha256Hex(deviceId));
}

bool isSigned(const Json& login, const std::string& deviceId) {
    const std::string signedText = deviceId + login["app_channel"].asString() + login["cv"].asString() +
                                   secrets::kLoginSecret + login["t"].asString();
    return !deviceId.empty() && isSameSecret(md5Hex(signedText), login["s"].asString());
}

/// Whether the account may be bound to the player: a valid one that nobody holds, while the player holds none of its
/// kind; the refusal's status, or 0.
int32_t bindingRefusal(const Context& c, int64_t type, const std::string& name, const std::string& password) {
    if (!isValidAccount(type, name) || (type == kEmail && password.empty())) return kInvalidAccount;
    if (!ownerOf(c, type, name).isNull()) return type == kEmail ? kAddressTaken : kAlreadyBound;
    return getBound(c, type).empty() ? 0 : kAlreadyBound;
}

/// An address is bound with its password, on the device that bound it.
void bindEmailWithPassword(Context& c, const std::string& email, const std::string& password) {
    bind(c, kEmail, email);
    c.player["account"]["password"] = hashSecret(password);
    rememberDevice(c, c.getDeviceId());
}

void bindChecked(Context& c, int64_t type, const std::string& name, const std::string& password) {
    const int32_t refusal = bindingRefusal(c, type, name, password);
    failUnless(refusal == 0, refusal);
    if (type != kEmail) return bind(c, type, name);
    bindEmailWithPassword(c, name, password);
    confirmEmail(c);
}

Json bindAccount(Context& c) {
    bindChecked(c, c.params["binding_type"].asInt(), c.params["binding_account"].asString(),
                c.params["binding_password"].asString());
    return kDone.with(c.params.pick({"binding_type", "binding_account"}));
}

Json registerEmail(Context& c) {
    bindChecked(c, kEmail, c.params["email"].asString(), c.params["password"].asString());
    return kDone;
}

Json unbindAccount(Context& c) {
    const int64_t type = c.params["binding_type"].asInt();
    require(!getBound(c, type).empty());
    unbind(c, type);
    if (type == kEmail) c.player["account"].erase("password");
    return {{"binding_type", type}};
}

/// Answers whether the named account exists, or is free.
Json checkAccount(Context& c, bool shouldExist, int32_t statusIfInvalid) {
    const int64_t type = c.params["binding_type"].asInt();
    const std::string name = c.params["binding_account"].asString();
    failUnless(isValidAccount(type, name), statusIfInvalid);
    const Json& owner = ownerOf(c, type, name);
    failUnless(owner.isNull() != shouldExist, kFailed);
    // A check that brings a password, before a switch to the account, also learns whether it is the account's.
    if (shouldExist && type == kEmail && c.params.has("password"))
        failUnless(matches(c.as(owner.asString()), "password", c.params["password"]), kWrongPassword);
    return kDone.with(c.params.pick({"binding_type", "binding_account"}));
}

Json changeEmail(Context& c) {
    const std::string email = c.params["platform_id"].asString();
    failUnless(matches(c, "password", c.params["password"]), kFailed);
    failUnless(isValidAccount(kEmail, email), kInvalidAddress);
    failUnless(ownerOf(c, kEmail, email).isNull(), kAddressTaken);
    bind(c, kEmail, email);
    confirmEmail(c);
    return kDone;
}

/// A number that is no PIN removes it.
Json setPin(Context& c) {
    Json& account = c.player["account"];
    failUnless(!account.has("pin") || matches(c, "pin", c.params["old_pin_code"]), kFailed);
    const int64_t pin = c.params["pin_code"].asInt(kNoPin);
    storePin(account, pin);
    rememberPin(c, storedPin(account), c.getDeviceId());
    return kDone;
}

Json setPinExpiry(Context& c) {
    const int64_t type = c.params["expire_time_type"].asInt(-1);
    require(type >= 0 && type < std::ssize(kPinValidityMs));
    c.player["account"]["pin_expiry"] = type;
    return kDone.with({{"expire_time_type", type}});
}

/// The client asks for the password only to take the lock from another device.
Json lockDevice(Context& c) {
    const bool needsPassword = isLockedOut(c, c.getDeviceId()) || !c.params["password"].asString().empty();
    failUnless(findByEmail(c, c.params["email"].asString()) == c.uid, kFailed);
    failUnless(!needsPassword || matches(c, "password", c.params["password"]), kFailed);
    c.player["account"]["locked_device"] = sha256Hex(c.getDeviceId());
    return kDone;
}

Json unlockDevice(Context& c) {
    failUnless(!isLockedOut(c, c.getDeviceId()), kFailed);
    c.player["account"].erase("locked_device");
    return kDone;
}

void join(Context& c, Json& reply) {
    const std::string deviceId = c.getDeviceId();
    const Json& lock = c.player["account"]["locked_device"];
    reply["user_platform"] = describeBindings(c);
    reply["user"].merge({{"uuid", deviceId},
                         {"pin", storedPin(c.player["account"])},
                         {"device_lock", lock == sha256Hex(deviceId) ? deviceId : lock.asString()}});
}

const Registration kAccount({
    .name = "account",
    .commands =
        {
            {"ba", bindAccount},
            {"rfg", registerEmail},
            {"uba", unbindAccount},
            {"checka", [](Context& c) { return checkAccount(c, true, kInvalidAccount); }},
            {"cba", [](Context& c) { return checkAccount(c, false, kInvalidAddress); }},
            {"mpe", changeEmail},
            {"spc", setPin},
            {"spet", setPinExpiry},
            {"dlon", lockDevice},
            {"dloff", unlockDevice},
            {"dl", [](Context& c) { ownerOf(c, kDevice, c.getDeviceId()) = nullptr; }},
        },
    // An address bound with its password on the device that plays, as the settings' bind does before the address is
    // confirmed: {"bound"} is false where the address or the account is taken.
    .operations = {{"bind account",
                    [](Context& c) {
                        return Json{{"bound", bindEmail(c, c.params["email"].asString(),
                                                        md5Hex(c.params["password"].asString()))}};
                    }}},
    .onJoin = join,
});

}  // namespace

Json logIn(Context& context, const std::string& deviceId, bool developed) {
    const Json& login = context.params;
    if (!isSigned(login, deviceId)) return loginError(LoginError::BadSignature);
    Json& deviceOwner = ownerOf(context, kDevice, deviceId);
    if (login["device_logout"].asBool()) {
        deviceOwner = nullptr;
        return loginError(LoginError::ChooseAccount);
    }

    const int64_t type = login["login_type"].asInt(kDevice);
    if (type == kDevice && deviceOwner.isNull()) {
        if (!mayMakeLord(context, deviceId)) return loginError(LoginError::LoginBarred);
        deviceOwner = context.createPlayer(developed).uid;
    }
    const Json& owner = type == kDevice ? deviceOwner : ownerOf(context, type, login["binding_account"].asString());
    if (owner.isNull()) return loginError(LoginError::NoSuchAccount);

    Context c = context.as(owner);
    if (type == kEmail && !matches(c, "password", login["password"])) return loginError(LoginError::WrongPassword);
    if (isLockedOut(c, deviceId)) return loginError(LoginError::LockedToOtherDevice);
    if (type == kEmail && needsAuthorization(c, login, deviceId))
        return loginError(LoginError::FirstLoginOnDevice, getBound(c, kEmail));
    if (!passesPin(c, deviceId)) {
        const std::string email = getBound(c, kEmail);
        return loginError(LoginError::PinNeeded, email.empty() ? " " : email);
    }
    deviceOwner = c.uid;
    rememberDevice(c, deviceId);
    // The language that the game plays in, in which the server's own pages and letters are written for it.
    if (login["language"].isString()) c.player["account"]["language"] = login["language"];
    return {{"uid", c.uid}};
}

bool hasBoundAddress(const Context& c) { return !getBound(c, kEmail).empty(); }

bool bindEmail(Context& c, const std::string& email, const std::string& passwordDigest) {
    if (bindingRefusal(c, kEmail, email, passwordDigest) != 0) return false;
    bindEmailWithPassword(c, email, passwordDigest);
    return true;
}

void forgetPin(Context& context, const std::string& uid) {
    Context player = context.as(uid);
    storePin(player.player["account"], kNoPin);
    player.memory("pins").erase(uid);
}

std::string findByEmail(const Context& context, const std::string& email) {
    return ownerOf(context, kEmail, email).asString();
}

std::string findByDevice(const Context& context, const std::string& deviceId) {
    return deviceId.empty() ? "" : ownerOf(context, kDevice, deviceId).asString();
}

}  // namespace sandbox::account
