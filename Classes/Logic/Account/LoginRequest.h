#pragma once

#include "Classes/Constants/Record.h"

/// How to log in.
class LoginRequest : public std::enable_shared_from_this<LoginRequest> {
public:
    /// Also the kinds of account that a player can bind.
    enum LoginType : int32_t { kDevice = 1, kEmail = 2, kFacebook = 4 };
    static constexpr int32_t kNoPin = -1;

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
