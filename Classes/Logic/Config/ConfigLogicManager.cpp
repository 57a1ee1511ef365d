/*
 * Spreads the server's configuration push over the configuration tables and a few managers.
 * onSuccess takes the tables one by one: plain ones as vectors of maps, and items and blogs as
 * serialised protobuf lists through forEachMessage. Damaged list bytes do not stop the push;
 * wholeEntries counts what can be kept. Listeners hear of the push after the last table is in, or
 * of its refusal.
 */
#include "Classes/Logic/Config/ConfigLogicManager.h"

#include <google/protobuf/io/coded_stream.h>
#include <google/protobuf/wire_format_lite.h>

#include "Classes/Config/AbPlanConfig.h"
#include "Classes/Config/BattleServerConfig.h"
#include "Classes/Config/BlogConfig.h"
#include "Classes/Config/Building/BuildingSheetConfig.h"
#include "Classes/Config/ConfigManager.h"
#include "Classes/Config/FunctionDesc.h"
#include "Classes/Config/InviteConfig.h"
#include "Classes/Config/Item/ItemConfig.h"
#include "Classes/Config/Item/ItemDesc.h"
#include "Classes/Config/PriceListConfig.h"
#include "Classes/Config/TimeTierConfig.h"
#include "Classes/Config/World/WonderBattleConfig.h"
#include "Classes/Config/blog.pb.h"
#include "Classes/Config/blog2.pb.h"
#include "Classes/Config/item.pb.h"
#include "Classes/Constants/Names/LifecycleNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Data/Equipment/EquipmentDataManager.h"
#include "Engine/Core/Log.h"

namespace proto = com::protobuf::config;

namespace {

/// How many entries of a serialised list (its field 1) are whole before its first damage. A field of another number,
/// or of another wire type, is skipped as the parse skips it.
template <class Entry>
int32_t wholeEntries(const std::string& bytes) {
    namespace io = google::protobuf::io;
    using Wire = google::protobuf::internal::WireFormatLite;
    io::CodedInputStream input(reinterpret_cast<const uint8_t*>(bytes.data()), static_cast<int>(bytes.size()));
    int32_t whole = 0;
    while (true) {
        const uint32_t tag = input.ReadTag();
        // ReadTag gives 0 at the end of the bytes and for a broken tag alike, so both end the
        // count.
        if (tag == 0) return whole;
        // Field 1 with a length-delimited value has the tag 1 * 8 + 2 = 10; anything else is not
        // an entry.
        if (tag != Wire::MakeTag(1, Wire::WIRETYPE_LENGTH_DELIMITED)) {
            // An end-group tag with no open group, or a field that can't be skipped, is damage,
            // and counting stops there.
            if (Wire::GetTagWireType(tag) == Wire::WIRETYPE_END_GROUP || !Wire::SkipField(&input, tag)) return whole;
            continue;
        }
        std::string entryBytes;
        uint32_t size = 0;
        Entry entry;
        // An entry counts after its length, its bytes and its own parse succeed. If the length
        // says 40 and 25 bytes remain, ReadString fails and the count stays as it was.
        if (!input.ReadVarint32(&size) || !input.ReadString(&entryBytes, static_cast<int>(size)) ||
            !entry.ParseFromString(entryBytes))
            return whole;
        ++whole;
    }
}

/// Calls `add` with each whole entry of the serialised list under `key`. After damage, the entries read whole before
/// it are kept, and one that the damage cut short is dropped.
template <class MessageList, class Add>
void forEachMessage(const ValueMap& push, const char* key, Add add) {
    MessageList messages;
    const std::string bytes = valuemap_safe_get(push, key).asValueByteArray().bytes;
    // The partial parse does not fail for missing required fields, so this branch means broken
    // bytes.
    if (!messages.ParsePartialFromString(bytes)) {
        engine::log("PushConfigHandler: \"%s\" is damaged; the entry at the damage and all after it are dropped", key);
        using Entry = std::remove_cvref_t<decltype(messages.list(0))>;
        // A failed parse can leave a half-read entry at the end of the list. With three entries
        // listed and two whole, one is removed; the count is taken once, before the loop.
        for (const int32_t whole = wholeEntries<Entry>(bytes); messages.list_size() > whole;)
            messages.mutable_list()->RemoveLast();
    }
    for (const auto& message : messages.list()) add(message);
}

void addItem(const proto::ItemProtoConfig& item) {
    ItemConfig::addItemConfig(item);
    ItemDesc::addItemDesc(item);
}

}  // namespace

void PushConfigHandler::onSuccess(const ValueMap& push) {
    forEachValueMapVector(push, "wonder_battle", WonderBattleConfig::updateWonderBattleConfig);
    forEachMessage<proto::ItemProtoConfigList>(push, "proto_item", addItem);
    forEachValueMapVector(push, "server_config", BattleServerConfig::addBattleServerConfig);
    forEachValueMapVector(push, "function", FunctionDesc::addFunctionDesc);
    forEachValueMapVector(push, "ab_plan", AbPlanConfig::addAbPlanConfig);
    forEachValueMapVector(push, "exchange_product", PriceListConfig::addPriceListConfig);
    forEachMessage<proto::BlogProtoConfigList>(push, "proto_blog", BlogOldConfig::addBlogConfig);
    forEachMessage<proto::Blog2ProtoConfigList>(push, "proto_blog2", BlogConfig::addBlogConfig);
    // Sorts after the blog entries are all in; it runs even when the push has none.
    BlogConfig::sortConfig();
    forEachValueMapVector(push, "invite", InviteConfig::addInviteConfig);
    forEachValueMapVector(push, "building_sheet", BuildingSheetConfig::addBuildingSheetConfig);
    forEachValueMapVector(push, "timer_tier", TimeTierConfig::addTimeTierConfig);
    if (containsKey(push, "skill_des"))
        ConfigManager::getInstance()->addSkillDesc(try_get_value_vector(push, "skill_des"));
    ReleasedIds::setFromPush(push);
    // The recipes that may be forged on this server.
    if (containsKey(push, "equipment_release_id"))
        EquipmentDataManager::getInstance()->setReleasedEquipments(try_get_value_vector(push, "equipment_release_id"));
    // Stays last, so that a listener finds the tables updated.
    notify(note::kConfigPushApplied);
}

void PushConfigHandler::onError(int32_t status, const ValueMap&) {
    engine::log("PushConfigHandler: the server sent the configuration with the status %d", status);
    notify(note::kConfigPushRefused);
}
