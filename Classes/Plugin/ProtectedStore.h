#pragma once

#include <map>
#include <optional>
#include <string>

#include "Engine/Core/Singleton.h"

/// Authenticated encryption under a key that the host keeps safe. A sealed text opens only under the same name.
class SecretPlatformCipher {
public:
    virtual ~SecretPlatformCipher() = default;

    virtual std::optional<std::string> seal(const std::string& name, const std::string& plain) = 0;
    virtual std::optional<std::string> unseal(const std::string& name, const std::string& sealed) = 0;
};

/// Keeps secrets in the key-value store, never in the clear. For the main thread.
class ProtectedStore : public engine::Singleton<ProtectedStore> {
public:
    ProtectedStore();
    ~ProtectedStore();
    /// What is absent, was tampered with or was sealed under a lost key gives the fallback.
    std::string getString(const std::string& key, const std::string& fallback = "") const;
    /// Stores and flushes. If the host cannot seal it, the secret lasts only as long as the process.
    void setString(const std::string& key, const std::string& secret);

private:
    std::map<std::string, std::string> unsealable_;
};
