#pragma once

#include <filesystem>

#include "Classes/Plugin/ProtectedStore.h"

namespace desktop {

/// Bytes from the system's generator, which unlike engine::Random nobody can replay.
std::string secureRandomBytes(size_t count);
std::string secureRandomHex(size_t byteCount);

/// AES-256-GCM under the profile's own key, which is drawn at first need and kept in a file that only its owner reads.
class ProfileCipher : public SecretPlatformCipher {
public:
    explicit ProfileCipher(std::filesystem::path keyFile) : keyFile_(std::move(keyFile)) {}

    std::optional<std::string> seal(const std::string& name, const std::string& plain) override;
    std::optional<std::string> unseal(const std::string& name, const std::string& sealed) override;

private:
    std::optional<std::string> readKey() const;
    std::optional<std::string> createKey() const;

    std::filesystem::path keyFile_;
};

}  // namespace desktop
