#pragma once

#include "Classes/Config/Table.h"

class AllianceNewsData;

/// A kind of alliance news, which turns an entry of that kind into an icon and a text.
class AllianceNewsDesc : public TableRow<AllianceNewsDesc> {
public:
    static constexpr TableSource kTable{.name = "alliancenews_des"};

    RECORD(AllianceNewsDesc);
    FIELD(int32_t, Id, "id");
    FIELD(int32_t, Type, "type");
    FIELD(std::string, Icon, "icon");
    /// Which of the list's two backgrounds the line has.
    FIELD(int32_t, Color, "color");
    FIELD(std::string, Description, "description");

    // An entry's own, defined beside its record (Data/Alliance/AllianceStatistics.cpp), which this floor does not see.
    std::string getIcon(const std::shared_ptr<AllianceNewsData>& news) const;
    ValueVector getLocalParams(const std::shared_ptr<AllianceNewsData>& news) const;
    std::string getDescription(const std::shared_ptr<AllianceNewsData>& news) const;

    // The same from the parts of an entry.
    std::string iconFor(const ValueVector& params, int32_t kingdomTitleId) const;
    /// `params` with the keys and ids among them turned into names.
    ValueVector localized(ValueVector params) const;
    std::string textFor(const ValueVector& params) const;

    /// The icon of a member rank; an unknown one counts as the lowest.
    static std::string getRankIcon(int32_t rank);

    static void loadAllianceNewsDesc() { table().load(); }
    static void addAllianceNewsDesc(const ValueMap& row) { table().add(row); }
    static Ptr getAllianceNewsDesc(int32_t id) { return table().find(id); }
    static const Rows& getAllianceNewsDescs() { return table().all(); }
};
