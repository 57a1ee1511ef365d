#include "Sandbox/Store.h"

#include <fmt/format.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "Engine/Core/Log.h"
#include "Engine/Files/FileUtils.h"

namespace sandbox {
namespace {

/// The save holds every lord's mail and secrets: its folder and files are for their owner alone.
constexpr auto kPrivateFolder = std::filesystem::perms::owner_all;
constexpr auto kPrivateFile = std::filesystem::perms::owner_read | std::filesystem::perms::owner_write;
/// The database's own files beside it, which SQLite makes with the database's permissions.
constexpr const char* kCompanions[] = {"-wal", "-shm", "-journal"};
/// How every database file begins.
constexpr std::string_view kDatabaseMagic{"SQLite format 3\0", 16};

/// What a state folder that the sandbox cannot make, write or keep private is reported as, with the system's reason.
std::runtime_error unusableFolder(const std::string& folder, const std::string& reason) {
    return std::runtime_error(
        fmt::format("the state folder {} cannot be used: the sandbox cannot make it, write in it or keep it for its "
                    "owner alone ({}). Give it a folder of your own that it may write: --state DIR",
                    folder, reason));
}

std::string prepareFile(const std::string& folder) {
    if (folder.empty()) return "";
    try {
        std::filesystem::create_directories(folder);
        std::filesystem::permissions(folder, kPrivateFolder, std::filesystem::perm_options::replace);
    } catch (const std::filesystem::filesystem_error& error) {
        throw unusableFolder(folder, error.code().message());
    }
    return folder + "/sandbox.db";
}

/// Tightens what an earlier sandbox left open to other users.
void keepPrivate(const std::string& file) {
    std::filesystem::permissions(file, kPrivateFile, std::filesystem::perm_options::replace);
    for (const char* companion : kCompanions) {
        std::error_code missing;
        std::filesystem::permissions(file + companion, kPrivateFile, std::filesystem::perm_options::replace, missing);
    }
}

/// What a damaged file is reported as: which file, what is wrong, and how to start afresh while keeping it.
std::runtime_error damaged(const std::string& file, const std::string& fault) {
    const std::string folder = std::filesystem::path(file).parent_path();
    return std::runtime_error(
        fmt::format("the saved state {} is damaged: {}. To start afresh and keep the old one "
                    "beside it, move its folder aside: mv '{}' '{}.damaged'",
                    file, fault, folder, folder));
}

/// Whether there is a save, which must be whole: SQLite would take a file that is missing, empty or too short to be a
/// database for a new world, and start one over it. A new one is made only in a folder that holds none of its files.
bool checkWhole(const std::string& file) {
    std::error_code error;
    if (std::filesystem::exists(file, error)) {
        if (std::filesystem::file_size(file, error) == 0 && !error) throw damaged(file, "it is empty");
        std::ifstream bytes(file, std::ios::binary);
        std::string start(kDatabaseMagic.size(), '\0');
        if (!bytes.read(start.data(), std::streamsize(start.size())) || start != kDatabaseMagic)
            throw damaged(file, "it holds no saved state");
        return true;
    }
    for (const char* companion : {"-wal", "-journal"}) {
        if (std::filesystem::exists(file + companion, error))
            throw damaged(file, fmt::format("it is missing, but its {} file is there", companion + 1));
    }
    return false;
}

uint32_t bigEndianAt(std::string_view bytes, size_t at) {
    uint32_t word = 0;
    for (size_t index = at; index < at + 4; ++index) word = word << 8 | static_cast<unsigned char>(bytes[index]);
    return word;
}

/// The write-ahead log's running checksum over `bytes`, from `sums` on: its words in the order that its head names.
void addChecksum(std::string_view bytes, bool bigEndian, std::pair<uint32_t, uint32_t>& sums) {
    const auto word = [&](size_t at) {
        const uint32_t read = bigEndianAt(bytes, at);
        return bigEndian ? read : __builtin_bswap32(read);
    };
    for (size_t at = 0; at + 8 <= bytes.size(); at += 8) {
        sums.first += word(at) + sums.second;
        sums.second += word(at + 4) + sums.first;
    }
}

/// What is wrong with the write-ahead log beside the save, or nothing where SQLite would read all of it that a
/// sandbox wrote. SQLite reads a log as far as its frames hold together and quietly forgets the rest, and takes a log
/// whose head is damaged for none, which it then removes; a sandbox that is killed leaves whole frames, with at most
/// the head of one more, and after them only frames of an earlier round of the log, whose salts are another's.
std::optional<std::string> logFault(const std::string& file) {
    const std::optional<std::string> read = engine::readWholeFile(file + "-wal");
    if (!read || read->empty()) return std::nullopt;
    const std::string_view log = *read;
    constexpr size_t kHeadBytes = 32;
    constexpr size_t kFrameHeadBytes = 24;
    constexpr uint32_t kMagic = 0x377f0682;
    if (log.size() < kHeadBytes) return "its write-ahead log is cut short";
    const uint32_t magic = bigEndianAt(log, 0);
    const uint32_t pageBytes = bigEndianAt(log, 8);
    const bool bigEndian = magic == (kMagic | 1);
    std::pair<uint32_t, uint32_t> sums{0, 0};
    addChecksum(log.substr(0, 24), bigEndian, sums);
    if ((magic | 1) != (kMagic | 1) || pageBytes < 512 || pageBytes > 65536 || (pageBytes & (pageBytes - 1)) != 0 ||
        sums != std::pair{bigEndianAt(log, 24), bigEndianAt(log, 28)}) {
        return "the head of its write-ahead log is damaged";
    }
    const size_t frameBytes = kFrameHeadBytes + pageBytes;
    const size_t tail = (log.size() - kHeadBytes) % frameBytes;
    if (tail != 0 && tail != kFrameHeadBytes) return "its write-ahead log is cut short";
    const std::string_view salts = log.substr(16, 8);
    bool holding = true;
    for (size_t at = kHeadBytes; at + frameBytes <= log.size(); at += frameBytes) {
        const std::string_view frame = log.substr(at, frameBytes);
        const bool ours = frame.substr(8, 8) == salts;
        if (holding && ours) {
            addChecksum(frame.substr(0, 8), bigEndian, sums);
            addChecksum(frame.substr(kFrameHeadBytes), bigEndian, sums);
            holding = sums == std::pair{bigEndianAt(frame, 16), bigEndianAt(frame, 20)};
            if (holding) continue;
        }
        holding = false;
        if (ours) return "its write-ahead log is damaged in its middle, where SQLite would stop reading it";
    }
    return std::nullopt;
}

engine::Sqlite openDatabase(const std::string& file) {
    const bool existed = !file.empty() && checkWhole(file);
    if (existed) {
        if (const std::optional<std::string> fault = logFault(file)) throw damaged(file, *fault);
    }
    // A start that refuses the save leaves its files as they were: SQLite would otherwise fold its log in as it closes.
    std::error_code error;
    const bool hadIndex = std::filesystem::exists(file + "-shm", error);
    try {
        engine::Sqlite database(file);
        database.setCheckpointOnClose(false);
        const auto refuse = [](const char* fault) { throw engine::DamagedDatabase(fault); };
        if (!file.empty()) keepPrivate(file);
        // Documents are cached, so a second sandbox on the same state would overwrite this one's changes.
        database.run("PRAGMA locking_mode = EXCLUSIVE");
        if (existed && database.run("SELECT 1 FROM sqlite_master WHERE name = 'documents'").empty())
            refuse("it holds no saved state");
        // Damage in the rows would otherwise show only when a player's turn comes to read them.
        if (existed) {
            const auto check = database.run("PRAGMA quick_check");
            if (check.empty() || check[0][0] != "ok") refuse("its pages do not hold together");
        }
        database.setCheckpointOnClose(true);
        database.transact(
            [&] { database.run("CREATE TABLE IF NOT EXISTS documents (name TEXT PRIMARY KEY, json TEXT NOT NULL)"); });
        return database;
    } catch (const engine::DamagedDatabase& fault) {
        // The index of the log that SQLite made goes too; one that was there may be another sandbox's.
        if (!hadIndex) std::filesystem::remove(file + "-shm", error);
        throw damaged(file, fault.what());
    } catch (const engine::BusyDatabase&) {
        throw std::runtime_error(fmt::format("the saved state {} is in use by another sandbox", file));
    } catch (const engine::UnwritableDatabase& error) {
        throw unusableFolder(std::filesystem::path(file).parent_path(), std::strerror(error.error));
    } catch (const std::filesystem::filesystem_error& error) {
        throw unusableFolder(std::filesystem::path(file).parent_path(), error.code().message());
    }
}

}  // namespace

Store::Store(const std::string& folder, bool writeOnClose)
    : file_(prepareFile(folder)), database_(openDatabase(file_)), writeOnClose_(writeOnClose) {}

Store::~Store() {
    try {
        write(std::exchange(unwritten_, {}), &Document::committed);
    } catch (const std::exception& error) {
        engine::fault("sandbox: the saved state %s could not be written: %s", file_.c_str(), error.what());
    }
}

namespace {

std::string partOf(const std::string& document, const std::string& member) {
    return document + Store::kPartMark + member;
}

/// Whether the document is kept in parts, as every object is whose name can tell its parts from other documents.
bool isInParts(const std::string& name, const Json& value) {
    return value.isObject() && name.find(Store::kPartMark) == name.npos;
}

/// The sentence of a write of the file that failed with the system's `error`: what is wrong and the way on.
UnwritableState unwritable(const std::string& file, const char* what, int error) {
    const engine::WriteTrouble trouble = engine::writeTroubleOf(error);
    const char* why = trouble == engine::WriteTrouble::NoRoom     ? "as its disk is full. Free some room on it"
                      : trouble == engine::WriteTrouble::ReadOnly ? "as its folder takes no writes. Let it be written"
                                                                  : "as its disk takes no writes. Look after the disk";
    return UnwritableState(
        fmt::format("the saved state {} cannot be written, {}: nothing of this change was kept, "
                    "and the sandbox stores again once it can ({}: {})",
                    file, why, what, std::strerror(error)));
}

}  // namespace

void Store::write(const std::set<std::string>& names, Json Document::*state) {
    if (file_.empty() || names.empty()) return;
    // Each row's new text, or none for a row that goes.
    std::vector<std::pair<std::string, std::optional<std::string>>> rows;
    for (const std::string& name : names) {
        const Document& document = documents_.at(name);
        const Json& value = document.*state;
        const Json& written = document.written;
        const bool inParts = isInParts(name, value);
        if (inParts) {
            for (const auto& [key, member] : value.members()) {
                if (!member.isNull() && (document.whole || !written[key].sameText(member)))
                    rows.emplace_back(partOf(name, key), member.dump());
            }
        }
        for (const std::string& key : written.keys()) {
            if (!inParts || value[key].isNull()) rows.emplace_back(partOf(name, key), std::nullopt);
        }
        if (!inParts) rows.emplace_back(name, value.dump());
        if (inParts && document.whole) rows.emplace_back(name, std::nullopt);
    }
    try {
        database_.transact([&] {
            for (const auto& [row, text] : rows) {
                text ? database_.run("REPLACE INTO documents VALUES (?, ?)", {row, *text})
                     : database_.run("DELETE FROM documents WHERE name = ?", {row});
            }
        });
    } catch (const engine::UnwritableDatabase& error) {
        throw unwritable(file_, error.what(), error.error);
    }
}

void Store::noteWritten(const std::set<std::string>& names) {
    for (const std::string& name : names) {
        Document& document = documents_.at(name);
        document.whole = !isInParts(name, document.committed);
        document.written = document.whole ? Json() : document.committed;
    }
}

Json& Store::open(const std::string& name) {
    auto document = documents_.find(name);
    if (document == documents_.end()) document = documents_.emplace(name, read(name)).first;
    opened_.insert(name);
    return document->second.value;
}

Store::Document Store::read(const std::string& name) {
    std::vector<engine::Sqlite::Row> whole;
    std::vector<engine::Sqlite::Row> parts;
    try {
        if (!file_.empty()) {
            whole = database_.run("SELECT json FROM documents WHERE name = ?", {name});
            parts = database_.run("SELECT name, json FROM documents WHERE name >= ? AND name < ?",
                                  {partOf(name, ""), name + char(kPartMark + 1)});
        }
    } catch (const engine::DamagedDatabase& error) {
        throw damaged(file_, error.what());
    }
    const auto parse = [&](const std::string& text) {
        std::optional<Json> value = Json::parse(text);
        if (!value) throw damaged(file_, "its document " + name + " is no JSON");
        return *value;
    };
    Document document{.whole = !whole.empty()};
    if (!whole.empty()) document.value = parse(whole[0][0]);
    for (const engine::Sqlite::Row& part : parts) {
        document.written[part[0].substr(name.size() + 1)] = parse(part[1]);
    }
    if (!parts.empty()) document.value = document.whole ? document.value.with(document.written) : document.written;
    document.committed = document.value;
    return document;
}

bool Store::commit(bool inner) {
    std::set<std::string> written;
    std::vector<Document*> changed;
    for (const std::string& name : opened_) {
        Document& document = documents_.at(name);
        if (document.value.sameText(document.committed)) continue;
        changed.push_back(&document);
        if (!file_.empty() && !name.starts_with(kMemoryPrefix)) written.insert(name);
    }
    if (scratch_) written.clear();
    if (failingWrites_ != 0 && !written.empty()) throw unwritable(file_, "writes fail", failingWrites_);
    // Written before it counts as committed, so that a failed write leaves the documents as the file has them.
    if (!writeOnClose_) write(written, &Document::value);
    for (Document* document : changed) {
        // Once the transaction is over nothing changes through the references that it was given, so the committed
        // state shares the new one rather than copying every part that was edited.
        if (!inner) document->value.settle();
        document->committed = document->value;
    }
    if (!writeOnClose_) noteWritten(written);
    if (writeOnClose_) unwritten_.merge(written);
    // Both then share all that they hold, so the next command copies and compares only what it touches.
    for (const std::string& name : std::exchange(opened_, {})) {
        if (!inner) documents_.at(name).value = documents_.at(name).committed;
    }
    return !changed.empty();
}

namespace {

/// Where `now` first differs from `before`, as members and indexes joined by dots; empty where they differ as a whole.
std::string firstDifference(const Json& now, const Json& before) {
    const auto within = [](const std::string& key, const std::string& rest) {
        return rest.empty() ? key : key + "." + rest;
    };
    if (now.isObject() && before.isObject()) {
        for (const auto& [key, value] : now.members()) {
            if (!value.sameText(before[key])) return within(key, firstDifference(value, before[key]));
        }
        for (const auto& [key, value] : before.members()) {
            if (!value.sameText(now[key])) return key;
        }
    } else if (now.isArray() && before.isArray() && now.size() == before.size()) {
        for (size_t index = 0; index < now.size(); ++index) {
            if (!now.at(index).sameText(before.at(index))) {
                return within(std::to_string(index), firstDifference(now.at(index), before.at(index)));
            }
        }
    }
    return "";
}

}  // namespace

std::vector<std::string> Store::getChanged() const {
    std::vector<std::string> changed;
    for (const std::string& name : opened_) {
        const Document& document = documents_.at(name);
        if (document.value.sameText(document.committed)) continue;
        const std::string where = firstDifference(document.value, document.committed);
        changed.push_back(where.empty() ? name : name + " at " + where);
    }
    return changed;
}

bool Store::isEmpty() {
    for (const auto& [name, document] : documents_) {
        if (!document.value.isNull() || !document.committed.isNull()) return false;
    }
    return file_.empty() || database_.run("SELECT 1 FROM documents LIMIT 1").empty();
}

std::vector<std::pair<std::string, Json>> Store::getOpened() const {
    std::vector<std::pair<std::string, Json>> opened;
    for (const std::string& name : opened_) opened.emplace_back(name, documents_.at(name).value);
    return opened;
}

void Store::forEachOpened(const std::function<void(const std::string& name, const Json& document)>& show) const {
    for (const std::string& name : opened_) show(name, documents_.at(name).value);
}

std::vector<std::pair<std::string, Json>> Store::getDocuments() const {
    std::vector<std::pair<std::string, Json>> documents;
    for (const auto& [name, document] : documents_) {
        if (!document.value.isNull()) documents.emplace_back(name, document.value);
    }
    return documents;
}

Store::Copy Store::copy() {
    commit();
    scratch_ = true;
    Copy copy{.unwritten = unwritten_};
    for (const auto& [name, document] : documents_) copy.values.emplace(name, document.committed);
    return copy;
}

void Store::restore(Copy copy) {
    rollBack();
    documents_.clear();
    for (auto& [name, value] : copy.values) documents_.emplace(name, Document{value, value});
    unwritten_ = std::move(copy.unwritten);
    scratch_ = false;
}

void Store::rollBack() {
    for (const std::string& name : std::exchange(opened_, {})) {
        Document& document = documents_.at(name);
        document.value = document.committed;
    }
}

}  // namespace sandbox
