#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace test {

class RawConnection;

/// Another device of the player's: it logs in to his account with the address and password bound to it, as its game
/// would, and then holds its connection without a word more until it goes, or until the server closes it.
class OtherDevice {
public:
    OtherDevice(uint16_t port, const std::string& email, const std::string& password);
    ~OtherDevice();
    OtherDevice(const OtherDevice&) = delete;
    OtherDevice& operator=(const OtherDevice&) = delete;

    /// Empty where the server took the login and sent what a game starts on; else what went wrong.
    const std::string& getTrouble() const { return trouble_; }

private:
    std::unique_ptr<RawConnection> connection_;
    std::string trouble_;
};

}  // namespace test
