/*
 * Keeps marked coordinates per mail and carries them to and from one JSON text in the key-value
 * store. Loading parses the text, then builds the map mail by mail through addPos; saving writes
 * the whole map back under the same key, so it replaces what was stored.
 */
#include "Classes/Config/MailAttachmentFavorites.h"

#include "Classes/Constants/Containers.h"
#include "Classes/Constants/ValueReaders.h"
#include "Classes/Plugin/RapidJSONUtil.h"
#include "Engine/Files/KeyValueStore.h"

namespace {

// Saved marks are found under this exact text; another spelling would leave them unread.
constexpr const char* kStoreKey = "mail_attachement_favorites";

}  // namespace

void MailAttachmentFavorites::addPos(int32_t x, int32_t y) {
    if (!isHavePos(x, y)) positions_.emplace_back(x, y);
}

bool MailAttachmentFavorites::isHavePos(int32_t x, int32_t y) const {
    return vector_contains(positions_, std::pair(x, y));
}

void MailAttachmentFavorites::loadMailAttachmentFavorites(Map& favorites) {
    // Cleared before the store is read, so an empty store leaves no old marks behind.
    favorites.clear();
    const std::string json = engine::KeyValueStore::getInstance()->getString(kStoreKey);
    if (json.empty()) return;
    loadMailAttachmentFavoritesVector(favorites,
                                      RapidJSONUtil::getValueFromJsonString(json)["favorites"].asValueVector());
}

void MailAttachmentFavorites::loadMailAttachmentFavoritesVector(Map& favorites, const ValueVector& list) {
    forEachValueMapVector(list, [&](const ValueMap& mail) {
        const int32_t mailId = try_get_int_value(mail, "mailId");
        if (mailId == 0 || !containsKey(mail, "v")) return;
        // Does not overwrite: two entries for mail 7 end up in one object, and addPos drops
        // positions they share.
        MailAttachmentFavorites& marks = favorites.try_emplace(mailId, mailId).first->second;
        forEachValueMapVector(mail, "v", [&](const ValueMap& position) {
            // Tests the keys, not the values, because 0 can be a real coordinate.
            if (!containsKey(position, "x") || !containsKey(position, "y")) return;
            marks.addPos(try_get_int_value(position, "x"), try_get_int_value(position, "y"));
        });
    });
}

void MailAttachmentFavorites::saveMailAttachmentFavorites(const Map& favorites) {
    ValueVector mails;
    for (const auto& [mailId, marks] : favorites) {
        ValueVector positions;
        for (const auto& [x, y] : marks.positions_) {
            positions.emplace_back(ValueMap{{"x", static_cast<float>(x)}, {"y", static_cast<float>(y)}});
        }
        mails.emplace_back(ValueMap{{"mailId", mailId}, {"v", std::move(positions)}});
    }
    auto* store = engine::KeyValueStore::getInstance();
    store->setString(kStoreKey, RapidJSONUtil::getJsonString(ValueMap{{"favorites", std::move(mails)}}));
    store->flush();
}
