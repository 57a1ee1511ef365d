#pragma once

#include "Classes/Constants/Record.h"
#include "Classes/Data/Local/LoginKind.h"

/// How to log in.
class LoginRequest : public std::enable_shared_from_this<LoginRequest> {
public:
    using LoginType = login::Kind;
    static constexpr LoginType kDevice = login::kDevice;
    static constexpr LoginType kEmail = login::kEmail;
    static constexpr LoginType kFacebook = login::kFacebook;
    static constexpr int32_t kNoPin = login::kNoPin;

    PROPERTY(LoginType, LoginType, kDevice);
    /// Whether the login replaces a session that is being logged out during loading.
    PROPERTY(bool, Logout);
};

/// The e-mail and password of a new account, as typed.
class RegisterRequest {
public:
    void send();

    PROPERTY(std::string, Email);
    PROPERTY(std::string, Password);
};
