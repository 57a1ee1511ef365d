/*
 * Keeps two shared stores of blog data: a list of entries with a release window, and a map of
 * older links by language. Entries from messages are updated in place or appended, and
 * sortConfig() must be called afterwards to put them in order. Whether an entry is shown or counts
 * as new is worked out on each query from the server's time and the player's last visit.
 */
#include "Classes/Config/BlogConfig.h"

#include <algorithm>
#include <map>

#include "Classes/Config/LanguageConfig.h"
#include "Classes/Config/PlayerFacts.h"
#include "Classes/Config/blog.pb.h"
#include "Classes/Config/blog2.pb.h"
#include "Classes/Constants/Containers.h"
#include "Classes/Constants/Time.h"

using com::protobuf::config::Blog2ProtoConfig;
using com::protobuf::config::BlogProtoConfig;

namespace {

// In milliseconds, as are the release times: 10000 seconds after the epoch.
constexpr double kLongAgo = 10000000.0;

using Links = std::map<std::string, std::shared_ptr<BlogOldConfig>>;

BlogConfig::List& descs() { return engine::processState<BlogConfig::List>(); }
Links& links() { return engine::processState<Links>(); }

}  // namespace

void BlogConfig::fromProtoData(const Blog2ProtoConfig& message) {
    Id_ = message.id();
    Name_ = message.name();
    Description_ = message.description();
    Icon_ = message.icon();
    Order_ = message.order();
    Language_ = message.language();
    Url_ = message.url();
    NewMessage_ = message.new_message();
    Release_ = static_cast<double>(message.release());
    ReleaseEnd_ = static_cast<double>(message.release_end());
}

void BlogConfig::fromValueMap(const ValueMap& row) {
    readFields(row);
    // Both ends of the window are equal, and canShow() compares strictly, so an entry read from a
    // row is not shown at any time.
    Release_ = ReleaseEnd_ = kLongAgo;
}

bool BlogConfig::canShow() const {
    const auto now = static_cast<double>(server_timestamp());
    return Release_ < now && now < ReleaseEnd_;
}

bool BlogConfig::isNew() const {
    const double lastOpenSeconds = player::BlogLastOpened::call(Id_);
    // The release is in milliseconds and the last visit in seconds, hence the division: a release
    // at 5000000 is new to a player who last looked at 4000, but not at 5000. The entry must also
    // carry the flag 1 and be within its window.
    return Release_ / kMsPerSecond > lastOpenSeconds && NewMessage_ == 1 && canShow();
}

void BlogConfig::addBlogConfig(const Blog2ProtoConfig& message) {
    // A known id keeps its object and place in the list, so whoever holds the pointer sees the new
    // values. An unknown id gets a fresh entry at the end.
    Ptr entry = getBlogConfig(message.id());
    if (!entry) entry = descs().emplace_back(std::make_shared<BlogConfig>());
    entry->fromProtoData(message);
}

void BlogConfig::sortConfig() {
    // The highest order comes first, and entries with equal order keep their sequence.
    std::stable_sort(descs().begin(), descs().end(), [](const Ptr& a, const Ptr& b) { return a->Order_ > b->Order_; });
}

// Clears the entries but leaves the links by language untouched.
void BlogConfig::resetBlogConfig() { game::map::clear(descs()); }

BlogConfig::Ptr BlogConfig::getBlogConfig(int32_t id) {
    const auto found =
        std::find_if(descs().begin(), descs().end(), [id](const Ptr& entry) { return entry->Id_ == id; });
    return found == descs().end() ? nullptr : *found;
}

void BlogConfig::getBlogConfig(List& out) {
    // Appends to `out` without clearing it, in the order of the stored list.
    std::copy_if(descs().begin(), descs().end(), std::back_inserter(out),
                 [](const Ptr& entry) { return entry->canShow(); });
}

int32_t BlogConfig::getNewBlogNum() {
    return static_cast<int32_t>(
        std::count_if(descs().begin(), descs().end(), [](const Ptr& entry) { return entry->isNew(); }));
}

void BlogOldConfig::fromProtoData(const BlogProtoConfig& message) {
    Id_ = message.id();
    Language_ = message.language();
    Url_ = message.url();
    NewMessage_ = message.new_message();
    CustomUrl_ = message.custom_url();
    PrivacyUrl_ = message.privacy_url();
}

void BlogOldConfig::addBlogConfig(const BlogProtoConfig& message) {
    auto link = std::make_shared<BlogOldConfig>();
    link->fromProtoData(message);
    // One link for each language: a later message for the same language replaces the earlier one.
    links()[message.language()] = std::move(link);
}

std::shared_ptr<BlogOldConfig> BlogOldConfig::getBlogConfig() {
    // Falls back to the link stored under "default" if the player's language has none.
    return game::map::getOrDefault(links(), LanguageConfig::getInstance()->getLanguage(),
                                   game::map::getOrDefault(links(), "default"));
}
