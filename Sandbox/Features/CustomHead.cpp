// The lords' own portraits: uploaded through a web page, reviewed, and then served to everybody.
//
// player["custom_head"]: {"status" (1 may upload, 2 under review), "check" (the picture under review), "used" (the
// picture in use), "worn" (false once the lord has chosen a portrait of the hall over it; a picture that passes its
// review is worn), "submitted" (when the one under review came), "ban_start" and "ban_end" (ms)}.
// world("custom_heads/<uid>"): the lord's pictures, the one under review and the one in use, by name, in Base64; a
// picture replaced or withdrawn goes. world("custom_heads") holds the pictures of an older save, all in one, until
// their lords' change. world( "custom_head_key"): the secret that the lords' upload addresses are made with.
//
// A picture passes its review an hour after it came, and is then the one in use. The upload names its lord in its
// body; the address that the lord was given carries a key made of her id, which nobody else can make.

#include "Sandbox/Features/CustomHead.h"

#include <array>

#include <fmt/format.h>

#include "Sandbox/Digest.h"
#include "Sandbox/Feature.h"
#include "Sandbox/Features/ProfileSkins.h"

namespace sandbox {
namespace {

constexpr int64_t kMayUpload = 1;
constexpr int64_t kUnderReview = 2;
constexpr int64_t kReviewTimeMs = kHourMs;
/// A picture larger than this is refused.
constexpr size_t kLargestPortrait = 512 * 1024;
/// Followed by the lord's upload key.
constexpr char kUploadPath[] = "/custom_head/upload/";
constexpr char kPicturesPath[] = "/custom_head/";
/// The game adds "/" and the picture's file name.
constexpr char kPicturesAddress[] = "/custom_head";
constexpr char kPicturesOfOlderSaves[] = "custom_heads";
constexpr size_t kUploadKeySecretBytes = 32;
constexpr char kPngStart[] = "\x89PNG";
constexpr char kJpegStart[] = "\xFF\xD8\xFF";

/// A portrait served from the start, so that there is one to look at: a PNG in Base64.
constexpr char kSeedPortraitName[] = "head_seed_1";
constexpr char kSeedPortraitOwner[] = "seed";
constexpr char kSeedPortrait[] =
    "iVBORw0KGgoAAAANSUhEUgAAADAAAAAwCAIAAADYYG7QAAAAwUlEQVR42u3X0Q2DMBADUI/DDB2gA3SQfncSJuoybFH6VxUIF5xz"
    "QLLk/zzdfcSH2+N1qsAggwy6Cuh5H/qDZsRW1KAChWSB1EzvcRnGhOYa0nQcVND8mRJBcc1hU/WEgpTf5K7MoNaaWpNXZpAcVGsS"
    "/fZJGqoPZWjYgtZc07LCMghfHQZ9Mw5dz6D5+UjSQUEHI0M2pZYFmSZoglITMUGs2TVBrymb0EVTMKGXZst0BZBMs2o6PUisWZoM"
    "MogFfQBPrvglpyT0OAAAAABJRU5ErkJggg==";

// The refusal codes, whose texts the client shows.
constexpr int32_t kNothingToWithdraw = 131101;
constexpr int32_t kBadPortrait = 131102;
constexpr int32_t kPortraitBanned = 131103;
constexpr int32_t kNotTheLordsUpload = 131104;

/// The bytes of a Base64 text, or nothing if it is not one.
std::optional<std::string> decodeBase64(const std::string& text) {
    std::array<int32_t, 256> values{};
    values.fill(-1);
    const std::string_view alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    for (size_t index = 0; index < alphabet.size(); ++index)
        values[static_cast<uint8_t>(alphabet[index])] = int32_t(index);
    std::string bytes;
    uint32_t bits = 0;
    int32_t count = 0;
    size_t padding = 0;
    for (const char character : text) {
        if (character == '=') {
            ++padding;
            continue;
        }
        const int32_t value = values[static_cast<uint8_t>(character)];
        if (value < 0 || padding > 0) return std::nullopt;
        bits = (bits << 6) | static_cast<uint32_t>(value);
        if ((count += 6) >= 8) {
            count -= 8;
            bytes += static_cast<char>((bits >> count) & 0xFF);
        }
    }
    if (padding > 2) return std::nullopt;
    return bytes;
}

Json& headOf(Context& c) {
    Json& head = c.player["custom_head"];
    if (head["status"].isNull()) head["status"] = kMayUpload;
    return head;
}

/// The part of a lord's upload address that only she is given.
std::string uploadKey(Context& c, const std::string& uid) {
    Json& secret = c.world("custom_head_key");
    if (secret.isNull()) secret = randomHex(kUploadKeySecretBytes);
    return sha256Hex(secret.asString() + "/" + uid);
}

/// The document of a lord's pictures.
std::string picturesOf(const std::string& uid) { return fmt::format("custom_heads/{}", uid); }

/// The lord's of a picture's name, "head_<uid>_<n>".
std::string ownerOf(const std::string& name) {
    const size_t last = name.rfind('_');
    return name.starts_with("head_") && last > 5 ? name.substr(5, last - 5) : "";
}

/// Lets a lord's picture go, also from an older save.
void forget(Context& c, const std::string& uid, const std::string& name) {
    if (name.empty()) return;
    c.world(picturesOf(uid)).erase(name);
    if (Json& older = c.world(kPicturesOfOlderSaves); older.has(name)) older.erase(name);
}

/// What the client keeps of its own portrait.
Json describeHead(Context& c) {
    const Json& head = headOf(c);
    return {{"custom_head_status", head["status"].asInt()},
            {"custom_head_check", head["check"].asString()},
            {"custom_head_used", head["used"].asString()},
            {"ban_start_time", head["ban_start"].asInt()},
            {"ban_end_time", head["ban_end"].asInt()},
            {"custom_head_upload_url", c.url(kUploadPath + uploadKey(c, c.uid))},
            {"custom_head_check_url", c.url(kPicturesAddress)},
            {"custom_head_cdn_url", c.url(kPicturesAddress)}};
}

Json imageResources(Context& c) {
    Json reply = c.canned("gir");
    reply["custom_head_info"] = describeHead(c);
    reply["image_resources_list"] = skins::imageResources(c);
    return reply;
}

/// Takes back the picture under review.
Json withdraw(Context& c) {
    Json& head = headOf(c);
    require(head["status"].asInt() == kUnderReview && c.params["custom_head"].asString().empty(), kNothingToWithdraw);
    forget(c, c.uid, head["check"].asString());
    head = head.with({{"status", kMayUpload}, {"check", ""}, {"submitted", 0}});
    return {{"custom_head_info", describeHead(c)}};
}

/// A picture that has passed its review is the lord's from then on, and a game that plays is told so at once, so that
/// every screen that shows her own portrait shows the new one.
void review(Context& c) {
    Json& head = c.player["custom_head"];
    if (head["status"].asInt() != kUnderReview || head["submitted"].asInt() + kReviewTimeMs > c.now) return;
    if (head["used"] != head["check"]) forget(c, c.uid, head["used"].asString());
    head =
        head.with({{"status", kMayUpload}, {"used", head["check"]}, {"check", ""}, {"submitted", 0}, {"worn", true}});
    if (c.isOnline()) c.push("egir", imageResources(c));
}

/// The upload: {"uid", "image_base64"}, at the lord's own address. The picture waits for its review under a name of
/// its own, in the place of the one that waited before.
Json upload(Context& c) {
    const Json uid = c.params["uid"];
    require(!uid.asString().empty() && c.hasPlayer(uid), kBadPortrait);
    require(isSameSecret(c.params["path"].asString(), uploadKey(c, uid.asString())), kNotTheLordsUpload);
    const std::optional<std::string> bytes = decodeBase64(c.params["image_base64"].asString());
    require(bytes && !bytes->empty() && bytes->size() <= kLargestPortrait, kBadPortrait);
    require(bytes->starts_with(kPngStart) || bytes->starts_with(kJpegStart), kBadPortrait);
    Context player = c.as(uid);
    player.passTime();
    Json& head = headOf(player);
    require(head["ban_end"].asInt() < c.now, kPortraitBanned);
    const std::string name = fmt::format("head_{}_{}", uid.asString(), c.nextId("custom_head"));
    if (head["check"] != head["used"]) forget(c, uid.asString(), head["check"].asString());
    c.world(picturesOf(uid.asString()))[name] = c.params["image_base64"];
    head = head.with({{"status", kUnderReview}, {"check", name}, {"submitted", c.now}});
    return {{"result", "uploaded"}, {"custom_head_check", name}};
}

/// A portrait by its file name, "head_7_3.png".
Json picture(Context& c) {
    std::string name = c.params["path"].asString();
    if (!name.ends_with(".png")) return Json();
    name.resize(name.size() - 4);
    const std::string owner = ownerOf(name);
    if (owner != kSeedPortraitOwner && !c.hasPlayer(owner)) return Json();
    const Json* stored = &c.world(picturesOf(owner))[name];
    if (stored->isNull()) stored = &c.world(kPicturesOfOlderSaves)[name];
    if (stored->isNull()) return Json();
    const std::optional<std::string> bytes = decodeBase64(stored->asString());
    return bytes ? Json::bytes(*bytes) : Json();
}

const Registration kCustomHead({
    .name = "custom_head",
    .commands = {{"gir", imageResources}, {"mch", withdraw}},
    .pages = {{kUploadPath, upload}, {kPicturesPath, picture}},
    .onNewWorld = [](Context& c) { c.world(picturesOf(kSeedPortraitOwner))[kSeedPortraitName] = kSeedPortrait; },
    .onTimePassed = review,
    .onLoggedIn = [](Context& c) { c.push("egir", imageResources(c)); },
});

}  // namespace

Json custom_head::describe(Context& c) { return describeHead(c); }

std::string custom_head::shown(const Json& player) {
    const Json& head = player["custom_head"];
    // A save from before a lord could take his picture off holds no "worn": its picture in use is worn.
    return head["worn"].isNull() || head["worn"].asBool() ? head["used"].asString() : "";
}

}  // namespace sandbox
