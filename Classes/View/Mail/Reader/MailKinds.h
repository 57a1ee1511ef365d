#pragma once

#include <cstdint>

/// The screen that reads a mail.
enum class MailReaderScreen : uint8_t {
    kNone,
    kPersonal,
    kInvitation,
    kReport,
    kReward,
    kGuide,
};

/// Mails that one reader shows alike: stepping between two of a group keeps or renews the reader by the group's rule.
enum class MailGroup : uint8_t {
    kOther,
    kReport,
    kReward,
    kGuide,
};

/// The command bar under a mail: 0 keeps the bar shown before.
enum class MailBar : uint8_t {
    kKeep = 0,
    kLetter = 2,
    kShare = 4,
    kPlain = 5,
    kGatherFolder = 7,
    kMessageFolder = 8,
};

/// What the readers do with a mail of one sub-type.
struct MailKind {
    /// The reader that stepping to the mail opens; none for kinds that only their folder lists open.
    MailReaderScreen opens = MailReaderScreen::kNone;
    /// The reader that closes when the shown mail is deleted.
    MailReaderScreen closes = MailReaderScreen::kNone;
    MailGroup group = MailGroup::kOther;
    /// The menu bar's title key.
    const char* title = "";
    MailBar bar = MailBar::kKeep;
    /// For kinds that may be shared: the player's effect that allows it; the share bar needs a value of 1 or more.
    int32_t shareEffect = 0;
};

/// The kind of a sub-type from 1 to 54; an empty kind for any other.
const MailKind& mailKind(int32_t subType);
