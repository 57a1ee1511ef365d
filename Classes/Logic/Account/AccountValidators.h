#pragma once

#include "Classes/Logic/RequestValidator.h"

/// Checks the form of a typed e-mail address.
class EmailValidator final : public RequestValidator {
public:
    explicit EmailValidator(std::string email = "") : Email_(std::move(email)) {}
    bool validate() override;

    PROPERTY(std::string, Email);
};

/// Checks the length of a typed password, and that its confirmation matches.
class PasswordValidator final : public RequestValidator {
public:
    explicit PasswordValidator(std::string password = "", std::string confirmation = "")
        : Password_(std::move(password)), ConfirmPassword_(std::move(confirmation)) {}
    bool validate() override;

    PROPERTY(std::string, Password);
    PROPERTY(std::string, ConfirmPassword);
    PROPERTY(bool, DoConfirmPassword, true);
};
