#pragma once

#include "Classes/Logic/RequestValidator.h"

/// A chat text must hold something besides blanks.
class MessageValidator : public RequestValidator {
public:
    PROPERTY(std::string, Message);

    explicit MessageValidator(std::string message = "") : Message_(std::move(message)) {}

    bool validate() override;
};
