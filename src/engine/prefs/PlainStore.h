#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/prefs/PrefsFile.h"

namespace base {
class Log;
}  // namespace base

namespace engine {

// The plain preference store: 32-bit integers, floats and strings under arbitrary
// text keys, kept in `<profile>/prefs` (format in PrefsFile.h).
//
// Setters only change memory and mark the store dirty; Flush() writes the file when
// dirty. Preferences calls it at most once a second and at scene switches, and the
// destructor flushes too, so a crash loses at most the last second. Every write
// replaces the file atomically, so the file on disk is always one complete version.
//
// Reading never fails: a missing, truncated or garbled file, or a damaged line, reads
// as defaults for what was lost, with one log line for the whole file (a copy of a
// damaged file is kept as `prefs.bad`). A file that is there but cannot be read (no
// rights, another owner, a FIFO or folder in its place) is never written over: the
// store runs on defaults and saves nothing for the rest of the run, so the player's
// values are still there once the file can be read again. A failed write (read-only folder, full disk)
// is logged once per run of failures; the values stay in memory and every later
// Flush() tries again.
//
// Main thread only. Two stores must not share one profile folder; stores on different
// folders share nothing.
class PlainStore {
  public:
    static constexpr std::string_view kFileName = "prefs";

    PlainStore(const std::filesystem::path& profile_folder, base::Log& log);
    ~PlainStore();
    PlainStore(const PlainStore&) = delete;
    PlainStore& operator=(const PlainStore&) = delete;

    // A key holding another type than the one asked for reads as the default.
    std::int32_t GetInt(std::string_view key, std::int32_t default_value = 0) const;
    float GetFloat(std::string_view key, float default_value = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view default_value = {}) const;

    // Setting a key replaces whatever it held, of any type.
    void SetInt(std::string_view key, std::int32_t value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);

    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    std::vector<std::string> Keys() const;

    // Writes the file if anything changed since the last successful write. True when
    // the file now holds the values in memory.
    bool Flush();
    bool IsDirty() const { return dirty_; }
    // True when the file could not be read at start: nothing is written this run.
    bool SavingHeld() const { return saving_held_; }
    // Goes up with every change of a value in memory, so a reader can keep what it
    // derived from the values until the next change.
    std::uint64_t Generation() const { return generation_; }
    // Successful writes of the file since this store was opened.
    std::uint64_t WriteCount() const { return writes_; }
    const std::filesystem::path& FilePath() const { return file_; }

  private:
    void Load();
    void Put(std::string_view key, PrefsValue value);

    std::filesystem::path file_;
    base::Log& log_;
    PrefsEntries entries_;
    bool dirty_ = false;
    bool write_failing_ = false;
    bool saving_held_ = false;
    std::uint64_t writes_ = 0;
    std::uint64_t generation_ = 0;
};

}  // namespace engine
