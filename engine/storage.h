// Storage: the per-user data folder. Writes replace a file atomically, so a crash or a full
// disk during a write leaves the old file whole; several copies of the game may share a folder,
// and no update ever waits on another copy.
#pragma once

#include <chrono>
#include <cstddef>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace sortie {

class Storage {
public:
    // What became of an update.
    enum class Outcome {
        Written,    // the file now holds the new text
        Unchanged,  // it already held that text; the disk was not touched
        Deferred,   // another copy is saving right now: kept, and made by a later poll()
        Failed,     // nothing was written; the old file stays as it was
    };
    // Given what the file holds now (nothing when there is no file or it cannot be read), the
    // text it should hold. It may be called again later, against a newer file, so it holds what it
    // needs by value.
    using Merge = std::function<std::string(const std::optional<std::string>& on_disk)>;

    // No file this storage reads is larger: a save is some sixty bytes.
    static constexpr std::size_t kLargestFile = 64 * 1024;

    virtual ~Storage() = default;
    virtual bool exists(const std::string& name) const = 0;
    // The whole text of the file, or nothing when it cannot be read (then `why`, if given, says
    // why, as a few words): only a regular file of at most kLargestFile bytes is read.
    virtual std::optional<std::string> read(const std::string& name, std::string* why = nullptr) const = 0;
    // Reads the file, asks `merge` for its new text and replaces the file with it, as one step
    // that no other copy of the game on this folder can come between. `why` tells a failure;
    // `text`, if given, receives the text the file holds (or, when deferred, will hold as merged
    // with the file as it stands now).
    virtual Outcome update(const std::string& name, const Merge& merge, std::string* why = nullptr,
                           std::string* text = nullptr) = 0;
    // Makes the updates deferred so far if it can now, without waiting; Unchanged when there was
    // nothing to do or it must wait on, Failed (with `why`) when a deferred update could not be made.
    virtual Outcome poll(std::string* why = nullptr) {
        (void)why;
        return Outcome::Unchanged;
    }
    // Renames a file within the folder, replacing any file of the new name.
    virtual bool rename(const std::string& from, const std::string& to) = 0;
    // Counts the times another copy of the game (another tab of the browser) stored something
    // this one should read again; it never changes where copies cannot tell each other.
    virtual unsigned outside_changes() const { return 0; }
};

// Storage in a folder of the file system. An update takes an exclusive lock on NAME.lock in the
// folder without waiting for it; under it, it writes a temporary file of its own (created
// afresh, never through a link) beside the file, flushes it and renames it over. A file that is
// a link is written through: the new file replaces the link's target, in the target's folder.
class FolderStorage : public Storage {
public:
    // `patience`: how long a deferred update waits for a lock that never comes free (a copy
    // stopped in the middle of a save) before it is made without it.
    explicit FolderStorage(std::string folder, std::chrono::milliseconds patience = std::chrono::seconds(2));
    ~FolderStorage() override;
    FolderStorage(const FolderStorage&) = delete;
    FolderStorage& operator=(const FolderStorage&) = delete;

    bool exists(const std::string& name) const override;
    std::optional<std::string> read(const std::string& name, std::string* why = nullptr) const override;
    Outcome update(const std::string& name, const Merge& merge, std::string* why = nullptr,
                   std::string* text = nullptr) override;
    Outcome poll(std::string* why = nullptr) override;
    bool rename(const std::string& from, const std::string& to) override;
    const std::string& folder() const { return folder_; }
    // Makes every deferred update now, waiting for the lock at most `patience`: for the end of
    // the game, when no frame is waiting.
    void flush();

protected:
    std::string path_of(const std::string& name) const;

private:
    // The updates of one file that wait for the lock, oldest first, and since when.
    struct Deferred {
        std::string name;
        std::deque<Merge> merges;
        std::chrono::steady_clock::time_point since;
    };
    Outcome write_deferred(bool wait, std::string* why);
    // Reads the file, applies `merges` in order, and replaces the file when that changes it.
    Outcome merge_and_replace(const std::string& name, const std::deque<Merge>& merges, std::string* why, std::string* text);
    bool replace(const std::string& name, const std::string& text, std::string* why);
    void sweep(const std::string& name);
    std::string folder_;
    std::chrono::milliseconds patience_;
    std::vector<Deferred> deferred_;
    unsigned temp_count_ = 0;  // makes each temporary file's name new within this process
    bool swept_ = false;       // this process has removed the temporary files killed copies left
};

}  // namespace sortie
