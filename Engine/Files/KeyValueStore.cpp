/*
 * Keeps all preferences as text in a map and uses the database only to load them at the start and
 * to store changes. Getters read the map through find(); setters end in setString(), which changes
 * the map and notes the key. flush() then writes the noted keys in one transaction, taking their
 * values from the map. One mutex guards the map, the noted keys and the flush, so a flush makes
 * other threads' getters and setters wait until it is done.
 */
#include "Engine/Files/KeyValueStore.h"

#include <fmt/format.h>

#include <charconv>
#include <cstdio>
#include <cstring>
#include <utility>

#include "Engine/Core/Log.h"
#include "Engine/Files/FileUtils.h"
#include "Engine/Files/Sqlite.h"

namespace engine {
namespace {

// from_chars() leaves `fallback` untouched if the text does not start with a number or the number
// does not fit. What follows the number is ignored: "3.7" read as an integer gives 3, while
// "3000000000" read as an int32_t gives the fallback.
template <class Number>
Number toNumber(const std::optional<std::string>& text, Number fallback) {
    if (text) std::from_chars(text->data(), text->data() + text->size(), fallback);
    return fallback;
}

}  // namespace

KeyValueStore::KeyValueStore() {
    const std::string folder = FileUtils::getInstance()->getWritablePath();
    // Without a folder the path stays empty, and the preferences are not kept in a file.
    if (!folder.empty()) path_ = folder + kFileName;
    try {
        try {
            open();
        } catch (const DamagedDatabase& error) {
            // Without a fresh start nothing could ever be stored again. The old file is kept for a rescue. The device
            // damaged it, not the game: no fault.
            log("Damaged preferences %s: %s; they start afresh", path_.c_str(), error.what());
            // The damaged file must be out of the way before open() runs again, or it would meet
            // the same file.
            std::rename(path_.c_str(), (path_ + ".damaged").c_str());
            open();
        }
    } catch (const UnwritableDatabase& error) {
        // The device lets nothing be written there: the preferences live in memory, and its player hears of it.
        log("Preferences %s cannot be opened: %s", path_.c_str(), error.what());
        reportWriteFailure(path_, 0, error.error);
    } catch (const std::runtime_error& error) {
        fault("Preferences %s cannot be opened: %s", path_.c_str(), error.what());
    }
}

// Last chance for changes that nobody flushed; if this fails they are lost with the map.
KeyValueStore::~KeyValueStore() { flush(); }

void KeyValueStore::open() {
    auto database = std::make_unique<Sqlite>(path_);
    database->run("CREATE TABLE IF NOT EXISTS preferences (key TEXT PRIMARY KEY, value TEXT NOT NULL)");
    for (Sqlite::Row& row : database->run("SELECT key, value FROM preferences")) values_[row[0]] = std::move(row[1]);
    // Handed over last: if anything above throws, `database_` stays null. The getters and setters
    // still work on the map then, and flush() returns false while changes are pending.
    database_ = std::move(database);
}

bool KeyValueStore::getBool(const std::string& key, bool fallback) const {
    const std::optional<std::string> text = find(key);
    // A missing key is neither word, so toNumber() gives the fallback as 0 or 1. Numbers count as
    // true unless 0: "2" is true, "0" is false, and "yes" gives the fallback.
    return text == "true" || (text != "false" && toNumber<int64_t>(text, fallback) != 0);
}

int32_t KeyValueStore::getInt(const std::string& key, int32_t fallback) const { return toNumber(find(key), fallback); }

int64_t KeyValueStore::getInt64(const std::string& key, int64_t fallback) const {
    return toNumber(find(key), fallback);
}

float KeyValueStore::getFloat(const std::string& key, float fallback) const { return toNumber(find(key), fallback); }

double KeyValueStore::getDouble(const std::string& key, double fallback) const { return toNumber(find(key), fallback); }

std::string KeyValueStore::getString(const std::string& key, const std::string& fallback) const {
    return find(key).value_or(fallback);
}

// The text is the shortest that reads back as the same double. A float comes through here widened:
// 0.1f is stored as 0.10000000149011612, which getFloat() turns back into 0.1f.
void KeyValueStore::setDouble(const std::string& key, double value) { setString(key, fmt::to_string(value)); }

void KeyValueStore::setString(const std::string& key, std::string value) {
    std::lock_guard lock(mutex_);
    values_[key] = std::move(value);
    // A set, so a key changed many times between two flushes is written once, with its last value.
    changedKeys_.insert(key);
}

void KeyValueStore::remove(const std::string& key) {
    std::lock_guard lock(mutex_);
    // The key is noted although its value is gone: that is how flush() knows to delete the row.
    // Removing an unknown key leaves nothing to flush.
    if (values_.erase(key) > 0) changedKeys_.insert(key);
}

bool KeyValueStore::flush() {
    std::lock_guard lock(mutex_);
    if (changedKeys_.empty()) return true;
    if (!database_) return false;
    try {
        // Thrown as the database's own error would be, so a test's full disk takes the same way
        // through the handlers below.
        if (const int error = failedWriteError(path_)) throw UnwritableDatabase(std::strerror(error), error);
        database_->transact([this] {
            for (const std::string& key : changedKeys_) {
                if (const auto found = values_.find(key); found != values_.end()) {
                    database_->run("REPLACE INTO preferences VALUES (?, ?)", {key, found->second});
                } else {
                    database_->run("DELETE FROM preferences WHERE key = ?", {key});
                }
            }
        });
    } catch (const UnwritableDatabase& error) {
        // The device's doing, which its player hears of: the changes wait for a later flush that can store them.
        if (!std::exchange(toldUnwritable_, true)) {
            log("Preferences %s cannot be saved: %s", path_.c_str(), error.what());
        }
        reportWriteFailure(path_, 0, error.error);
        return false;
    } catch (const std::runtime_error& error) {
        fault("Preferences %s cannot be saved: %s", path_.c_str(), error.what());
        return false;
    }
    toldUnwritable_ = false;
    // Reached only after the transaction went through; each failure returns earlier and keeps the
    // keys for the next flush.
    changedKeys_.clear();
    return true;
}

std::optional<std::string> KeyValueStore::find(const std::string& key) const {
    std::lock_guard lock(mutex_);
    const auto found = values_.find(key);
    // Returns a copy, because another thread may change or erase the value as soon as the lock is
    // released.
    return found == values_.end() ? std::nullopt : std::optional(found->second);
}

}  // namespace engine
