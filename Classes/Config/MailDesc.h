/*
 * Maps each row of the mail table to typed fields, where tab and type are required as well as the
 * id.
 */
#pragma once

#include "Classes/Config/Table.h"

/// The texts of a mail that the system sends. ConfigManager::getMailDesc finds it.
class MailDesc : public TableRow<MailDesc> {
public:
    static constexpr TableSource kTable{.name = "mail", .loading = Loading::Preloaded, .required = "id tab type"};

    RECORD(MailDesc);
    FIELD(int32_t, Id, "id");
    FIELD(int32_t, Tab, "tab");
    FIELD(int32_t, Type, "type");
    FIELD(std::string, Title, "title");
    FIELD(std::string, Sender, "sender");
    FIELD(std::string, Content, "content");
    FIELD(std::string, Reward, "reward");

    static void loadMailDesc() { table().load(); }
    // Fixes the second argument to false, so callers get no choice as they do in addLordQuest.
    static void addMailDesc(const ValueMap& row) { table().addOrRefill(row, false); }
};
