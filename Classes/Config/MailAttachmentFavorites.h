#pragma once

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "Classes/Plugin/Value.h"

/// The map coordinates in one mail that the player has marked. They are kept on the device; ConfigManager holds them.
class MailAttachmentFavorites {
public:
    using Map = std::map<int32_t, MailAttachmentFavorites>;

    explicit MailAttachmentFavorites(int32_t mailId) : mailId_(mailId) {}

    int32_t getMailId() const { return mailId_; }
    void setMailId(int32_t mailId) { mailId_ = mailId; }
    void addPos(int32_t x, int32_t y);
    bool isHavePos(int32_t x, int32_t y) const;

    static void loadMailAttachmentFavorites(Map& favorites);
    static void loadMailAttachmentFavoritesVector(Map& favorites, const ValueVector& list);
    static void saveMailAttachmentFavorites(const Map& favorites);

private:
    int32_t mailId_ = 0;
    std::vector<std::pair<int32_t, int32_t>> positions_;
};
