// Storage: the per-user data folder. Writes replace a file atomically, so a crash or a full
// disk during a write leaves the old file whole.
#pragma once

#include <optional>
#include <string>

namespace sortie {

class Storage {
public:
    virtual ~Storage() = default;
    virtual bool exists(const std::string& name) const = 0;
    // The whole text of the file, or nothing when it cannot be read.
    virtual std::optional<std::string> read(const std::string& name) const = 0;
    // Replaces the file's whole content; false when that failed (the old file then stays).
    virtual bool write(const std::string& name, const std::string& text) = 0;
    // Renames a file within the folder, replacing any file of the new name.
    virtual bool rename(const std::string& from, const std::string& to) = 0;
};

// Storage in a folder of the file system.
class FolderStorage : public Storage {
public:
    explicit FolderStorage(std::string folder);
    bool exists(const std::string& name) const override;
    std::optional<std::string> read(const std::string& name) const override;
    bool write(const std::string& name, const std::string& text) override;
    bool rename(const std::string& from, const std::string& to) override;
    const std::string& folder() const { return folder_; }

private:
    std::string path_of(const std::string& name) const;
    std::string folder_;
};

}  // namespace sortie
