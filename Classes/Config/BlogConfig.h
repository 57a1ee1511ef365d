#pragma once

#include "Classes/Constants/Record.h"

namespace com::protobuf::config {
class Blog2ProtoConfig;
class BlogProtoConfig;
}  // namespace com::protobuf::config

/// An entry of the game's news list, which the server pushes.
class BlogConfig {
public:
    using Ptr = std::shared_ptr<BlogConfig>;
    using List = std::vector<Ptr>;

    RECORD(BlogConfig);
    FIELD(int32_t, Id, "id");
    FIELD(std::string, Name, "name");
    FIELD(std::string, Description, "description");
    FIELD(std::string, Icon, "icon");
    FIELD(int32_t, Order, "order");
    FIELD(std::string, Language, "language");
    FIELD(std::string, Url, "url");
    FIELD(int32_t, NewMessage, "new_message");
    /// The entry is shown strictly between these two server times, in milliseconds.
    PROPERTY(double, Release);
    PROPERTY(double, ReleaseEnd);

    void fromProtoData(const com::protobuf::config::Blog2ProtoConfig& message);
    /// For the maintenance news, which are listed by their own screen and are never new.
    void fromValueMap(const ValueMap& row);
    bool canShow() const;
    /// Whether this is news that the player has not opened since its release.
    bool isNew() const;

    /// An entry with a known id is refreshed in place.
    static void addBlogConfig(const com::protobuf::config::Blog2ProtoConfig& message);
    /// Puts the largest order first.
    static void sortConfig();
    static void resetBlogConfig();
    static Ptr getBlogConfig(int32_t id);
    /// Appends the entries that can be shown now.
    static void getBlogConfig(List& out);
    static int32_t getNewBlogNum();
};

/// The older form of the news: one link for each language.
class BlogOldConfig {
    PROPERTY(int32_t, Id);
    PROPERTY(std::string, Language);
    PROPERTY(std::string, Url);
    PROPERTY(int32_t, NewMessage);
    PROPERTY(std::string, CustomUrl);
    PROPERTY(std::string, PrivacyUrl);

    void fromProtoData(const com::protobuf::config::BlogProtoConfig& message);

    static void addBlogConfig(const com::protobuf::config::BlogProtoConfig& message);
    /// The link of the current language, else the default one, else null.
    static std::shared_ptr<BlogOldConfig> getBlogConfig();
};
