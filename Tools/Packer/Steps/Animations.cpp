/*
 * Compiles the `.animations` sources into armature files with their picture sheets, and into
 * particle files. All lines are first gathered by kind and name, so a line may use motions and
 * presets that stand later or in another source. An `ArmaturePacker` then handles each armature
 * name: it reads the bones first, because movements refer to them by index, and collects the
 * pictures as it meets them. Motions and presets give no file of their own and are parsed anew
 * wherever they are used. Pictures are looked up in the catalogue, so the picture step has to come
 * before.
 */
#include "Engine/Animation/Armature_generated.h"
#include "Engine/Animation/Easing.h"
#include "Tools/Packer/Art/Sheet.h"
#include "Tools/Packer/Bytes.h"
#include "Tools/Packer/Steps.h"

namespace packer {

namespace {

namespace format = engine::armature;
using format::Channel;

constexpr int kFramesPerSecond = 60;
constexpr double kLongestSeconds = 600;
constexpr int kSheetSide = 2048;
constexpr const char* kRootBone = "root";
constexpr const char* kOnlyBone = "Layer3";  // the bone that the game tints and measures

using Motions = std::map<std::string, Line>;

const std::map<std::string, std::vector<Channel>, std::less<>> kAnimationsChannels = {
    {"x", {Channel::X}},
    {"y", {Channel::Y}},
    {"turn", {Channel::Rotation}},
    {"scale", {Channel::ScaleX, Channel::ScaleY}},
    {"scale_x", {Channel::ScaleX}},
    {"scale_y", {Channel::ScaleY}},
    {"opacity", {Channel::Opacity}},
    {"picture", {Channel::Picture}}};

/// The two sides of `separator`; without one, the text is the first.
std::pair<std::string, std::string> cut(const std::string& text, char separator) {
    // Cuts at the first separator only: `spin*0.5` gives `spin` and `0.5`.
    const size_t at = text.find(separator);
    return {text.substr(0, at), at == text.npos ? "" : text.substr(at + 1)};
}

/// Removes `flag` from the words after the first two, and tells whether it was there.
bool takeFlag(Arguments& arguments, std::string_view flag) {
    auto& words = arguments.plain;
    // The keyword and the name are passed over, so a movement called "once" keeps its name; the
    // minimum keeps the start inside a shorter list.
    const auto found = std::find(words.begin() + std::min<size_t>(2, words.size()), words.end(), flag);
    if (found == words.end()) return false;
    words.erase(found);
    return true;
}

/// Reads "x,y", or one number for both.
std::pair<float, float> readPair(const Arguments& arguments, const std::string& key, const std::string& fallback) {
    const auto numbers = toNumbers(arguments.text(key, fallback), ',', arguments.at);
    if (numbers.empty() || numbers.size() > 2) fail(arguments.at, "'{}' is one number or two", key);
    return {float(numbers.front()), float(numbers.back())};
}

uint32_t readColor(Pack& pack, const std::string& name, const Position& at) {
    const auto& palette = pack.catalogue().colors();
    const std::string hex = palette.contains(name) ? palette.at(name) : name;
    // After this test `stoul` gets exactly six hex digits and cannot throw; a palette entry has to
    // pass it too. "#FF8000" becomes 16,744,448.
    if (hex.size() != 7 || hex[0] != '#' || hex.find_first_not_of("0123456789abcdefABCDEF", 1) != hex.npos)
        fail(at, "unknown colour '{}'", name);
    return uint32_t(std::stoul(hex.substr(1), nullptr, 16));
}

/// Turns an `armature` line, for one of its names, into the armature file and its sheet.
class ArmaturePacker {
public:
    // Keeps references, so the pack and the motions must outlive this object. The root bone gets
    // index 0 here; it is the default parent, and a source that declares it again fails as a
    // duplicate.
    ArmaturePacker(Pack& pack, const Motions& motions, const std::string& name) : pack_(pack), motions_(motions) {
        file_.name = name;
        file_.bones.emplace_back(std::make_unique<format::BoneT>())->name = kRootBone;
    }

    void run(const Line& line) {
        Arguments arguments = line.arguments();
        // Joined to the name as it stands, so a folder given by `in` has to end in a slash.
        const std::string folder = arguments.text("in", "app/ui/new/");
        arguments.options.erase("in");
        if (arguments.options.contains("picture")) readOnlyBone(arguments);
        // Reads the bones before any movement, so a movement may stand above the bones that it
        // moves. This pass also checks the keywords, which is why the next one can use `plain[0]`
        // without asking.
        for (const Line& child : line.children) {
            const std::string keyword = child.arguments().word(0, "'bone' or 'movement'");
            if (keyword != "bone" && keyword != "movement") fail(child.at, "expected 'bone' or 'movement'");
            if (keyword == "bone") readBone(child.arguments());
        }
        for (const Line& child : line.children) {
            if (child.arguments().plain[0] == "movement") readMovement(child.arguments(), child.children);
        }
        // What is left of the first line describes the movement that has the armature's name.
        if (arguments.plain.size() > 2 || !arguments.options.empty() || file_.movements.empty()) {
            // The line may list several names, such as `a,b`, and each has its own packer; this
            // leaves only the one in hand. Options that nobody has taken out by now meet `allow`
            // in `readMovement`, which accepts just `seconds`.
            arguments.plain[1] = file_.name;
            readMovement(arguments, {});
        }
        write(folder + file_.name, line.at);
    }

private:
    // Puts the armature's name in place of each `$`, so that one line can serve many names: for
    // "shop", `btn_$_on` becomes `btn_shop_on`.
    std::string withName(const std::string& text) const {
        return fmt::format("{}", fmt::join(split(text, '$'), file_.name));
    }

    // Returns the picture's place in the file's list, which is in order of first use, or -1 for
    // none. A picture met again keeps its first index. One that is not held is also put on the
    // armature's own sheet, which `write` lays out at the end.
    int32_t pictureIndex(const std::string& word, const Position& at) {
        if (word == "-") return -1;
        const Picture& picture = pack_.catalogue().picture(withName(word), at);
        // A picture that the game holds on the HUD's pages anyway is drawn from there: twenty side buttons would
        // otherwise each keep a copy of the same plate and glow.
        const std::string frame = picture.held ? withName(word) + ".png" : file_.name + '/' + withName(word);
        if (!picture.held) sheet_.frames.emplace(frame, picture.drawing);
        auto found = std::ranges::find(file_.pictures, frame);
        if (found == file_.pictures.end()) found = file_.pictures.insert(found, frame);
        return int32_t(found - file_.pictures.begin());
    }

    std::optional<uint32_t> findBone(const std::string& name) const {
        const auto found = std::ranges::find_if(file_.bones, [&](const auto& bone) { return bone->name == name; });
        return found == file_.bones.end() ? std::nullopt : std::optional(uint32_t(found - file_.bones.begin()));
    }

    uint32_t boneIndex(const std::string& name, const Position& at) const {
        const auto index = findBone(name);
        if (!index) fail(at, "unknown bone '{}'", name);
        return *index;
    }

    /// Takes a bone's words out of the first line.
    void readOnlyBone(Arguments& arguments) {
        Arguments bone{arguments.at, {"bone", kOnlyBone, arguments.options.extract("picture").mapped()}};
        if (takeFlag(arguments, "additive")) bone.plain.push_back("additive");
        // Extracting a missing key gives an empty node, and inserting that does nothing, so absent
        // options need no test. What is taken out here no longer reaches the movement that `run`
        // may read from the same line.
        for (const char* key : {"at", "anchor", "turn", "scale", "opacity", "color"}) {
            bone.options.insert(arguments.options.extract(key));
        }
        readBone(bone);
    }

    void readBone(Arguments arguments) {
        arguments.allow({"on", "at", "anchor", "turn", "scale", "opacity", "color"});
        const Position& at = arguments.at;
        auto bone = std::make_unique<format::BoneT>();
        bone->name = arguments.word(1, "'bone NAME PICTURE'");
        if (findBone(bone->name)) fail(at, "duplicate bone '{}'", bone->name);
        bone->additive = takeFlag(arguments, "additive");
        if (arguments.plain.size() > 3) fail(at, "unexpected '{}'", arguments.plain[3]);
        bone->picture = pictureIndex(arguments.word(2, "a picture, or '-'"), at);
        // The new bone is not in the list yet, so a parent has to be declared above its child and
        // no bone can hang on itself. Parents therefore have lower indices than their children.
        bone->parent = int32_t(boneIndex(arguments.text("on", kRootBone), at));
        std::tie(bone->x, bone->y) = readPair(arguments, "at", "0");
        std::tie(bone->anchor_x, bone->anchor_y) = readPair(arguments, "anchor", "0.5");
        std::tie(bone->scale_x, bone->scale_y) = readPair(arguments, "scale", "1");
        bone->rotation = float(arguments.number("turn", 0));
        bone->opacity = float(arguments.number("opacity", 1));
        bone->color = readColor(pack_, arguments.text("color", "#FFFFFF"), at);
        file_.bones.push_back(std::move(bone));
    }

    void readMovement(Arguments arguments, const std::vector<Line>& lines) {
        arguments.allow({"seconds"});
        const Position& at = arguments.at;
        const double seconds = arguments.number("seconds", 1);
        if (!(seconds > 0 && seconds <= kLongestSeconds)) fail(at, "a movement takes up to {} s", kLongestSeconds);
        format::MovementT movement;
        // At least one frame, however short the time: 0.5 s gives 30 frames, while 0.001 s rounds
        // to 0 and becomes 1.
        movement.frames = std::max(1, int(std::lround(seconds * kFramesPerSecond)));
        // Has to come before the motions are read, or "once" would be looked up as one.
        movement.loop = !takeFlag(arguments, "once");
        for (size_t index = 2; index < arguments.plain.size(); ++index) addMotion(movement, arguments.plain[index], at);
        for (const Line& line : lines) readDetail(movement, line.arguments());
        // Each name gets its own copy of the finished movement. As they are added one by one, the
        // test also finds a name that stands twice on this line.
        for (const std::string& name : split(withName(arguments.word(1, "'movement NAME'")), ',')) {
            if (std::ranges::any_of(file_.movements, [&](const auto& other) { return other->name == name; }))
                fail(at, "duplicate movement '{}'", name);
            file_.movements.emplace_back(std::make_unique<format::MovementT>(movement))->name = name;
        }
    }

    /// Reads "[BONE:]MOTION[*STRENGTH]".
    void addMotion(format::MovementT& movement, const std::string& word, const Position& at) {
        // `glow:pulse*0.5` plays the motion `pulse` on the bone `glow` at half strength; `pulse`
        // alone plays it on the root in full.
        const auto [bone, rest] = cut(word.find(':') == word.npos ? kRootBone + (':' + word) : word, ':');
        const auto [name, strength] = cut(rest, '*');
        const auto motion = motions_.find(name);
        if (motion == motions_.end()) fail(at, "unknown motion '{}'", name);
        for (const Line& track : motion->second.children) {
            addTrack(movement, boneIndex(bone, at), track.arguments(), strength.empty() ? 1 : toNumber(strength, at));
        }
    }

    /// Reads "event NAME@TIME" or "BONE CHANNEL KEYS".
    void readDetail(format::MovementT& movement, Arguments arguments) {
        const std::string first = arguments.word(0, "a bone or 'event'");
        // With the first word gone, the rest has the shape of a motion's track line, so `addTrack`
        // can read both.
        arguments.plain.erase(arguments.plain.begin());
        if (first != "event") return addTrack(movement, boneIndex(first, arguments.at), arguments, 1);
        const auto [name, time] = cut(arguments.word(0, "'event NAME@TIME'"), '@');
        auto& event = movement.events.emplace_back(std::make_unique<format::EventT>());
        event->name = name;
        const double share = std::clamp(toNumber(time, arguments.at), 0.0, 1.0);
        // Frames count from 0, so the end is drawn back to the last one: of 60 frames, time 0.5
        // gives 30 and time 1 gives 59.
        event->frame = std::min(int(std::lround(share * movement.frames)), movement.frames - 1);
        // Sorted only once the frame is set; events on the same frame stay in the order of their
        // lines.
        std::ranges::stable_sort(movement.events, {}, [](const auto& each) { return each->frame; });
    }

    void addTrack(format::MovementT& movement, uint32_t bone, const Arguments& arguments, double strength) {
        arguments.allow({"ease"});
        const auto channels = kAnimationsChannels.find(arguments.word(0, "a channel"));
        if (channels == kAnimationsChannels.end()) fail(arguments.at, "unknown channel '{}'", arguments.plain[0]);
        for (const Channel channel : channels->second) {
            auto& track = movement.tracks.emplace_back(std::make_unique<format::TrackT>());
            track->bone = bone;
            track->channel = channel;
            track->keys = readKeys(arguments, channel, strength);
        }
    }

    std::vector<format::Key> readKeys(const Arguments& arguments, Channel channel, double strength) {
        const Position& at = arguments.at;
        const bool isPicture = channel == Channel::Picture;
        // Picture values are indices, with nothing meaningful between them, so they step whatever
        // `ease` says.
        const auto easing = engine::findEasing(isPicture ? "step" : arguments.text("ease", "linear"));
        if (!easing) fail(at, "unknown easing '{}'", arguments.text("ease"));
        arguments.word(1, "a value");
        const size_t count = arguments.plain.size() - 1;
        // Every picture needs a stretch of time, whereas the last number stands at the very end.
        const double spacing = 1.0 / std::max<size_t>(1, isPicture ? count : count - 1);
        // The value from which `strength` scales. This relies on the order of the enum: channels
        // up to Rotation start from 0, the later ones from 1. At strength 0.5, a turn of 90
        // becomes 45 and a scale of 1.2 becomes 1.1.
        const double neutral = channel <= Channel::Rotation ? 0 : 1;
        std::vector<format::Key> keys;
        for (size_t index = 0; index < count; ++index) {
            const auto [text, given] = cut(arguments.plain[index + 1], '@');
            const float time = float(given.empty() ? index * spacing : toNumber(given, at));
            if (time < (keys.empty() ? 0 : keys.back().time()) || time > 1) fail(at, "times must rise from 0 to 1");
            const double value = isPicture ? pictureIndex(text, at) : std::lerp(neutral, toNumber(text, at), strength);
            keys.emplace_back(time, float(value), uint8_t(*easing));
        }
        return keys;
    }

    // Has to run last, when the bones and movements have put in all their pictures.
    void write(const std::string& stem, const Position& at) {
        flatbuffers::FlatBufferBuilder builder;
        format::FinishFileBuffer(builder, format::File::Pack(builder, &file_));
        pack_.write(stem + ".csb", {reinterpret_cast<const char*>(builder.GetBufferPointer()), builder.GetSize()}, at);
        sheet_.stem = stem;
        for (const auto& [frame, list] : writeSheet(pack_, sheet_)) {
            // Only the first page is allowed; a frame that landed on any other fails the armature.
            if (list != stem + "0.plist") fail(at, "the pictures of '{}' do not fit one sheet", file_.name);
        }
    }

    Pack& pack_;
    const Motions& motions_;
    format::FileT file_;
    Sheet sheet_{.textureExtension = ".png", .pageSide = kSheetSide};
};

/// The options of a `particles` or `preset` line, completed from the presets that it is `like`.
Arguments resolveParticles(const Line& line, std::map<std::string, Line> presets) {
    Arguments arguments = line.arguments();
    // Walks up the chain of presets. `merge` keeps what is already there, so the line beats its
    // preset, and that beats the next: `count=50` over `count=10 speed=5` over `speed=9 life=2`
    // gives 50, 5 and 2. A preset's own `like` comes in with the merge and drives the next round.
    while (auto like = arguments.options.extract("like")) {
        const auto preset = presets.extract(like.mapped());  // each is used once, so a circle ends here too
        if (!preset) fail(line.at, "unknown preset '{}'", like.mapped());
        arguments.options.merge(preset.mapped().arguments().options);
    }
    arguments.allow({"picture", "count", "seconds", "life", "x", "y", "angle", "speed", "size", "spin", "growth",
                     "gravity", "color", "blend"});
    if (arguments.plain.size() > 2) fail(line.at, "unexpected '{}'", arguments.plain[2]);
    return arguments;
}

std::string particleFile(Pack& pack, const Arguments& arguments) {
    // Options that take one number or two, with their defaults. `speed=20,40` is written as
    // `speedLow` 20 and `speedHigh` 40; a single number fills both.
    constexpr std::pair<const char*, const char*> kRanges[] = {
        {"life", "1"}, {"x", "0"}, {"y", "0"}, {"angle", "0,360"}, {"speed", "40"}, {"size", "16"}, {"spin", "0"}};
    constexpr double kMostParticles = 2000;
    const Position& at = arguments.at;
    const std::string picture = arguments.text("picture");
    if (pack.catalogue().picture(picture, at).sheet.empty()) fail(at, "a particle's picture must be in a sheet");
    const std::string blend = arguments.text("blend", "normal");
    if (blend != "normal" && blend != "additive") fail(at, "unknown blend '{}'", blend);
    const double count = arguments.number("count", 20);
    if (count < 1 || count > kMostParticles) fail(at, "the count is from 1 to {}", kMostParticles);
    // Tests the smaller of the two, since the pair may stand in either order.
    if (const auto [one, other] = readPair(arguments, "life", "1"); std::min(one, other) <= 0)
        fail(at, "a particle's life must be above 0");

    std::string entries = fmt::format("<key>picture</key><string>{}.png</string>\n<key>additive</key><{}/>\n",
                                      escapeXml(picture), blend == "additive");
    const auto add = [&](const std::string& key, auto value) {
        entries += fmt::format("<key>{}</key><real>{}</real>\n", key, value);
    };
    add("count", count);
    add("duration", arguments.number("seconds", -1));
    add("growth", arguments.number("growth", 1));
    add("gravity", arguments.number("gravity", 0));
    for (const auto& [key, fallback] : kRanges) {
        const auto [low, high] = readPair(arguments, key, fallback);
        add(key + std::string("Low"), low);
        add(key + std::string("High"), high);
    }
    const auto colors = split(arguments.text("color", "#FFFFFF"), ',');
    // With a single colour, front and back are the same, so `color` and `endColor` are equal.
    add("color", readColor(pack, colors.front(), at));
    add("endColor", readColor(pack, colors.back(), at));
    return propertyList(entries);
}

}  // namespace

void packAnimations(Pack& pack) {
    std::map<std::string, std::map<std::string, Line>> lines = {
        {"motion", {}}, {"preset", {}}, {"armature", {}}, {"particles", {}}};
    for (const Source& source : pack.sources("Animations", ".animations")) {
        for (const Line& line : source.lines()) {
            const Arguments arguments = line.arguments();
            const auto kind = lines.find(arguments.word(0, "a keyword"));
            if (kind == lines.end())
                fail(line.at, "unknown keyword '{}' (known: armature, motion, particles, preset)", arguments.plain[0]);
            // A line with the names `a,b` is stored under both. Names must be unique only within
            // their kind, so a motion and an armature may share one.
            for (const std::string& name : split(arguments.word(1, "a name"), ',')) {
                const auto [first, added] = kind->second.emplace(name, line);
                if (!added)
                    fail(line.at, "duplicate {} '{}' (first at {})", kind->first, name, first->second.at.text());
            }
        }
    }
    for (const auto& [name, line] : lines["armature"]) ArmaturePacker(pack, lines["motion"], name).run(line);
    for (const auto& [name, line] : lines["particles"]) {
        pack.write("app/ui/new/" + name + ".plist", particleFile(pack, resolveParticles(line, lines["preset"])),
                   line.at);
    }
}

}  // namespace packer
