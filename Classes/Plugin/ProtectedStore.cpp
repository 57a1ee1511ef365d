/*
 * Seals each secret with the host's cipher, its key serving as the name, before the key-value
 * store gets it. A secret that cannot be sealed stays in unsealable_, which reads consult first.
 */
#include "Classes/Plugin/ProtectedStore.h"

#include "Classes/Plugin/Platform.h"
#include "Engine/Core/Log.h"
#include "Engine/Files/KeyValueStore.h"

std::string ProtectedStore::getString(const std::string& key, const std::string& fallback) const {
    if (unsealable_.contains(key)) return unsealable_.at(key);
    const std::string sealed = engine::KeyValueStore::getInstance()->getString(key);
    return sealed.empty() ? fallback : Platform::getInstance()->secretCipher->unseal(key, sealed).value_or(fallback);
}

void ProtectedStore::setString(const std::string& key, const std::string& secret) {
    auto* store = engine::KeyValueStore::getInstance();
    if (const auto sealed = Platform::getInstance()->secretCipher->seal(key, secret)) {
        // Otherwise getString would go on giving the older secret from memory.
        unsealable_.erase(key);
        store->setString(key, *sealed);
    } else {
        engine::log("ProtectedStore: \"%s\" cannot be protected and is not stored", key.c_str());
        unsealable_[key] = secret;
        // An older sealed secret left here would come back after a restart.
        store->remove(key);
    }
    store->flush();
}

ProtectedStore::ProtectedStore() = default;
ProtectedStore::~ProtectedStore() = default;
