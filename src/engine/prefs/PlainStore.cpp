/*
 * Keeps preferences in a map in memory and mirrors them to one file. The constructor loads the
 * file once; after that the getters read only the map, and the setters go through Put, which marks
 * the store dirty when a value really changes. Flush encodes the whole map and replaces the file,
 * at the latest from the destructor. Three flags steer it: one for unwritten changes, one for a
 * run of failed writes, and one that blocks writing after an unreadable file.
 */
#include "engine/prefs/PlainStore.h"

#include <cstring>

#include "base/log.h"
#include "engine/prefs/AtomicFile.h"

namespace engine {
namespace {

// Float values compare by their bits, so storing the same NaN again is no change.
bool SameValue(const PrefsValue& a, const PrefsValue& b) {
    // The type counts as part of the value: an integer 1 and a float 1.0 differ, so switching
    // between them is a change.
    if (a.index() != b.index()) return false;
    if (const auto* x = std::get_if<float>(&a)) {
        const float y = std::get<float>(b);
        return std::memcmp(x, &y, sizeof y) == 0;
    }
    return a == b;
}

}  // namespace

PlainStore::PlainStore(const std::filesystem::path& profile_folder, base::Log& log)
    : file_(profile_folder / kFileName), log_(log) {
    Load();
}

// Flush may still log here, so the log must outlive the store.
PlainStore::~PlainStore() {
    Flush();
}

void PlainStore::Load() {
    std::string text;
    std::string error;
    ReadResult read = ReadWholeFile(file_, text, error);
    if (read != ReadResult::kRead) {
        if (read == ReadResult::kMissing) {
            log_.Info("no prefs file at " + file_.string() + " yet; starting from defaults");
        } else {
            // Nothing resets this flag, so Flush refuses to write for the rest of the store's
            // life.
            saving_held_ = true;
            log_.Warning("cannot read prefs file " + file_.string() + ": " + error +
                         "; this run starts from defaults and saves nothing, so the file is left as it is");
        }
        return;
    }
    DecodedPrefs decoded = DecodePrefs(text);
    // Entries that could be decoded are kept even when other lines were damaged.
    entries_ = std::move(decoded.entries);
    if (decoded.has_header && decoded.damaged_lines == 0) return;

    std::string problem;
    if (!decoded.has_header && entries_.empty()) {
        problem = text.empty() ? "is empty" : "is not a prefs file or is cut short";
    } else {
        // Without a header and with 3 bad lines this gives "is damaged (no header, 3 unreadable
        // lines)".
        problem = "is damaged (";
        if (!decoded.has_header) problem += decoded.damaged_lines > 0 ? "no header, " : "no header";
        if (decoded.damaged_lines > 0) problem += std::to_string(decoded.damaged_lines) + " unreadable lines";
        problem += ")";
    }
    std::string copy_note;
    auto copy = file_;
    copy += ".bad";
    // The copy is made from the text already read, before any Flush can replace the original.
    // Loading does not mark the store dirty, so the damaged file itself stays until a value
    // changes. A later damaged load replaces an earlier copy.
    if (ReplaceFileAtomically(copy, text, error)) {
        copy_note = "; a copy is kept as " + copy.string();
    } else {
        copy_note = "; no copy kept (" + error + ")";
    }
    log_.Warning("prefs file " + file_.string() + " " + problem + "; what was lost reads as defaults" +
                 copy_note);
}

std::int32_t PlainStore::GetInt(std::string_view key, std::int32_t default_value) const {
    auto it = entries_.find(key);
    if (it == entries_.end()) return default_value;
    // get_if gives null for another type instead of throwing: a key holding the float 2.5, read
    // with default 7, returns 7.
    const auto* value = std::get_if<std::int32_t>(&it->second);
    return value != nullptr ? *value : default_value;
}

float PlainStore::GetFloat(std::string_view key, float default_value) const {
    auto it = entries_.find(key);
    if (it == entries_.end()) return default_value;
    const auto* value = std::get_if<float>(&it->second);
    return value != nullptr ? *value : default_value;
}

std::string PlainStore::GetString(std::string_view key, std::string_view default_value) const {
    auto it = entries_.find(key);
    if (it != entries_.end()) {
        if (const auto* value = std::get_if<std::string>(&it->second)) return *value;
    }
    return std::string(default_value);
}

void PlainStore::SetInt(std::string_view key, std::int32_t value) {
    Put(key, value);
}
void PlainStore::SetFloat(std::string_view key, float value) {
    Put(key, value);
}
void PlainStore::SetString(std::string_view key, std::string_view value) {
    Put(key, std::string(value));
}

// Shared by the three setters. Storing an equal value returns early, so setting a key to 3 twice
// raises the generation once and causes no second write.
void PlainStore::Put(std::string_view key, PrefsValue value) {
    auto it = entries_.find(key);
    if (it == entries_.end()) {
        entries_.emplace(std::string(key), std::move(value));
    } else if (!SameValue(it->second, value)) {
        it->second = std::move(value);
    } else {
        return;
    }
    dirty_ = true;
    ++generation_;
}

bool PlainStore::HasKey(std::string_view key) const {
    return entries_.find(key) != entries_.end();
}

void PlainStore::DeleteKey(std::string_view key) {
    auto it = entries_.find(key);
    // Deleting an absent key changes nothing, so it must not trigger a write.
    if (it == entries_.end()) return;
    entries_.erase(it);
    dirty_ = true;
    ++generation_;
}

// Returns copies, so a caller can delete keys while walking the list.
std::vector<std::string> PlainStore::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(entries_.size());
    for (const auto& entry : entries_)
        keys.push_back(entry.first);
    return keys;
}

bool PlainStore::Flush() {
    // Tested before the hold, so a store without changes reports success even when saving is held.
    if (!dirty_) return true;
    if (saving_held_) return false;  // said once, when the file could not be read
    std::string error;
    if (!ReplaceFileAtomically(file_, EncodePrefs(entries_), error)) {
        // Only the first failure in a row is logged: three failed calls and then a good one give
        // one error and one "written again".
        if (!write_failing_) {
            log_.Error("cannot write prefs file " + file_.string() + ": " + error +
                       "; the values stay in memory and the write is retried");
            write_failing_ = true;
        }
        return false;
    }
    if (write_failing_) {
        log_.Info("prefs file " + file_.string() + " written again");
        write_failing_ = false;
    }
    // Cleared only after a successful write; a failed one returns earlier with the store still
    // dirty, which is what makes the next call try again.
    dirty_ = false;
    ++writes_;
    return true;
}

}  // namespace engine
