// Storage: the per-user data folder. Writes replace a file atomically, so a crash or a full
// disk during a write leaves the old file whole; several copies of the game may share a folder.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace sortie {

class Storage {
public:
    // What became of an update.
    enum class Outcome {
        Written,    // the file now holds the new text
        Unchanged,  // it already held that text; the disk was not touched
        Failed,     // nothing was written; the old file stays as it was
    };
    // Given what the file holds now (nothing when there is no file or it cannot be read), the
    // text it should hold.
    using Merge = std::function<std::string(const std::optional<std::string>& on_disk)>;

    virtual ~Storage() = default;
    virtual bool exists(const std::string& name) const = 0;
    // The whole text of the file, or nothing when it cannot be read (then `why`, if given, says
    // why, as a few words).
    virtual std::optional<std::string> read(const std::string& name, std::string* why = nullptr) const = 0;
    // Reads the file, asks `merge` for its new text and replaces the file with it, as one step
    // that no other copy of the game on this folder can come between. `why` tells a failure.
    virtual Outcome update(const std::string& name, const Merge& merge, std::string* why = nullptr) = 0;
    // Renames a file within the folder, replacing any file of the new name.
    virtual bool rename(const std::string& from, const std::string& to) = 0;
};

// Storage in a folder of the file system. An update holds an exclusive lock on `.lock` in the
// folder, writes a temporary file of its own (created afresh, never through a link), flushes it
// and renames it over the target.
class FolderStorage : public Storage {
public:
    explicit FolderStorage(std::string folder);
    bool exists(const std::string& name) const override;
    std::optional<std::string> read(const std::string& name, std::string* why = nullptr) const override;
    Outcome update(const std::string& name, const Merge& merge, std::string* why = nullptr) override;
    bool rename(const std::string& from, const std::string& to) override;
    const std::string& folder() const { return folder_; }

private:
    std::string path_of(const std::string& name) const;
    bool replace(const std::string& name, const std::string& text, std::string* why);
    std::string folder_;
    unsigned temp_count_ = 0;  // makes each temporary file's name new within this process
    bool swept_ = false;       // this process has removed the temporary files killed copies left
};

}  // namespace sortie
