#pragma once

#include "Classes/Constants/Record.h"
#include "Classes/Plugin/ValueReads.h"

/// The tile to which a line of scoring rules leads the player.
class ViewTypePos {
    RECORD(ViewTypePos);
    FIELD(int32_t, K, "k");
    FIELD(int32_t, X, "x");
    FIELD(int32_t, Y, "y");
};

/// A line of an event's scoring rules, as the server sends it.
class ScoreDesc {
    RECORD(ScoreDesc);
    FIELD(int32_t, Id, "id");
    FIELD(int32_t, Type, "type");
    FIELD(std::string, Name, "name");
    FIELD(std::string, Tips, "tips");
    FIELD(int32_t, Point, "point");
    FIELD(int32_t, EventNum, "event_num");
    FIELD(int32_t, Times, "times");
    FIELD(int32_t, ViewType, "view_type");
    FIELD(int32_t, ViewParam, "view_param");
    /// Null until a line with a position has been read.
    PROPERTY(std::shared_ptr<ViewTypePos>, ViewTypePos);

    void fromValueMap(const ValueMap& line) {
        readFields(line);
        // Only a line of a place holds its position: one without is as good an answer.
        if (const value_reads::OptionalReads withoutPlace; !containsKey(line, "view_type_pos")) return;
        ViewTypePos_ = makeRecord<ViewTypePos>(try_get_value_map(line, "view_type_pos"));
    }

    bool isKingdomKillingEvent() const { return Type_ == 11 || Type_ == 12; }
};
