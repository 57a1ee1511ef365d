#pragma once

#include "Classes/Logic/RequestValidator.h"

// The checks of the membership road, run by the screens before they call AllianceManager.

/// A name of 3 to 20 characters, once trimmed. The trimmed name stays.
class AllianceNameValidator : public RequestValidator {
public:
    explicit AllianceNameValidator(std::string name = "") : AllianceName_(std::move(name)) {}
    bool validate() override;

    PROPERTY(std::string, AllianceName);
};

/// A short name of 3 or 4 letters, digits and signs, once trimmed. The trimmed name stays.
class AllianceShortNameValidator : public RequestValidator {
public:
    explicit AllianceShortNameValidator(std::string shortName = "") : AllianceShortName_(std::move(shortName)) {}
    bool validate() override;

    PROPERTY(std::string, AllianceShortName);
};

/// No more pending applications than the configured limit.
class ApplyJoinAllianceValidator : public RequestValidator {
public:
    explicit ApplyJoinAllianceValidator(std::string allianceId = "") : AllianceId_(std::move(allianceId)) {}
    bool validate() override;

    PROPERTY(std::string, AllianceId);
};
