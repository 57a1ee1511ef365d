#pragma once

#include <functional>

#include "Classes/Logic/RequestValidator.h"

class ScienceConfig;
class SkillData;

// Research

/// The base of the checks of a technology: it finds the row of the level that would be researched next.
class TechValidator : public RequestValidator {
    PROPERTY(int32_t, TechId);

    explicit TechValidator(int32_t techId = 0) : TechId_(techId) {}

protected:
    ~TechValidator() = default;
    bool findNextLevel();

    std::shared_ptr<ScienceConfig> row_;
};

/// The technologies and buildings that the next level needs.
struct ResearchValidator final : TechValidator {
    using TechValidator::TechValidator;
    bool validate() override;
};

struct ResearchResourceValidator final : TechValidator {
    using TechValidator::TechValidator;
    bool validate() override;
};

/// The diamonds for researching the next level at once.
class ResearchImmediateResourceValidator final : public TechValidator {
public:
    using TechValidator::TechValidator;
    bool validate() override;
    /// The price that the last check worked out.
    double getDiamond() const { return diamond_; }

private:
    double diamond_ = 0;
};

/// An idle research queue.
class ResearchQueueValidator final : public RequestValidator {
public:
    PROPERTY(int32_t, QueueId);
    PROPERTY(int32_t, TechId);

    explicit ResearchQueueValidator(int32_t queueId = 0, int32_t techId = 0) : QueueId_(queueId), TechId_(techId) {}
    bool validate() override;
};

// Skills

/// Whether a skill can take one more point: it has a description, its prerequisites are met, and it is below its
/// highest level.
class LearnSkillPointValidator final : public RequestValidator {
public:
    PROPERTY(int32_t, SkillId);

    explicit LearnSkillPointValidator(int32_t skillId = 0) : SkillId_(skillId) {}
    /// On the player's hero.
    bool validate() override;
    /// On one of the hero's presets.
    bool validatePreSet(int32_t presetId);

private:
    using SkillLookup = std::function<std::shared_ptr<SkillData>(int32_t skillId)>;
    bool validateOn(const SkillLookup& skillOf);
};

/// The reset item, or the diamonds for it. Reset type 0 takes item 1000050, any other 1000051.
class ResetSkillPointValidator final : public RequestValidator {
public:
    PROPERTY(int32_t, Type);
    PROPERTY(bool, UseItem, false);

    explicit ResetSkillPointValidator(int32_t type = 0, bool useItem = false) : Type_(type), UseItem_(useItem) {}
    bool validate() override;
    int32_t getItemId() const;
};

// The profile

/// A new name of the lord or the hero: its length, after trimming, and the rename item when it is used.
class ModifyNameValidator final : public RequestValidator {
public:
    PROPERTY(std::string, Name);
    PROPERTY(int32_t, ItemId);
    PROPERTY(bool, UseItem, true);

    explicit ModifyNameValidator(std::string name = "", int32_t itemId = 0, bool useItem = true)
        : Name_(std::move(name)), ItemId_(itemId), UseItem_(useItem) {}
    bool validate() override;
    /// The number of characters allowed; expects 1 <= min <= max.
    void setLengthRange(int32_t min, int32_t max);
    /// The range that the game's settings give a lord's name.
    void setLengthRangeFromConfig();

private:
    int32_t minLength_ = 0;
    int32_t maxLength_ = 0;
};

/// The item of a new head, or the diamonds for it.
class ModifyHeadValidator final : public RequestValidator {
public:
    /// Travel with the check for its callers; it does not read them.
    PROPERTY(int32_t, Head);
    PROPERTY(int32_t, HeadsCount);
    PROPERTY(int32_t, ItemId);
    PROPERTY(bool, UseItem, false);

    ModifyHeadValidator(int32_t head = 0, int32_t headsCount = 0, int32_t itemId = 0, bool useItem = false)
        : Head_(head), HeadsCount_(headsCount), ItemId_(itemId), UseItem_(useItem) {}
    bool validate() override;
};

/// Counts the characters of a UTF-8 text.
int32_t countUtf8Characters(std::string_view text);
