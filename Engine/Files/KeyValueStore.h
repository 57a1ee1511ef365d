#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "Engine/Core/Singleton.h"

namespace engine {

class Sqlite;

/// The app's persistent preferences, usable from any thread. They are kept in the writable folder that is set at first
/// use, or in memory if none is. A change shows at once, and survives the process once it is flushed.
class KeyValueStore : public Singleton<KeyValueStore> {
public:
    static constexpr const char* kFileName = "preferences.db";

    KeyValueStore();
    ~KeyValueStore();

    // Values are kept as text, so any getter reads any value; one that makes no sense as its type gives the fallback.
    bool getBool(const std::string& key, bool fallback = false) const;
    int32_t getInt(const std::string& key, int32_t fallback = 0) const;
    int64_t getInt64(const std::string& key, int64_t fallback = 0) const;
    float getFloat(const std::string& key, float fallback = 0) const;
    double getDouble(const std::string& key, double fallback = 0) const;
    std::string getString(const std::string& key, const std::string& fallback = "") const;
    bool has(const std::string& key) const { return find(key).has_value(); }

    void setBool(const std::string& key, bool value) { setInt64(key, value); }
    void setInt(const std::string& key, int32_t value) { setInt64(key, value); }
    void setInt64(const std::string& key, int64_t value) { setString(key, std::to_string(value)); }
    void setFloat(const std::string& key, float value) { setDouble(key, value); }
    void setDouble(const std::string& key, double value);
    /// The text may hold any bytes.
    void setString(const std::string& key, std::string value);
    void remove(const std::string& key);

    /// Stores all changes together. If that fails they stay pending; where the device lacks room or does not let them
    /// be written, the listener of engine::listenToWriteTroubles() hears of it each time, and the log once.
    bool flush();

private:
    void open();
    std::optional<std::string> find(const std::string& key) const;

    mutable std::mutex mutex_;
    std::string path_;
    std::unique_ptr<Sqlite> database_;
    std::unordered_map<std::string, std::string> values_;
    std::unordered_set<std::string> changedKeys_;
    /// Whether the log told that the changes cannot be written, since they last could.
    bool toldUnwritable_ = false;
};

}  // namespace engine
