// SPDX-License-Identifier: MIT
// A temporary folder of each test's own.

#pragma once

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace test_support {

// A folder of its own for each test, removed with everything in it.
class TemporaryFolder {
public:
    TemporaryFolder() {
        std::random_device random;
        // create_directory returns false for a folder that already exists, so another number is
        // drawn until this object has made its own.
        do {
            path_ = std::filesystem::temp_directory_path() /
                    ("vantrel-test-" + std::to_string(random()));
        } while (!std::filesystem::create_directory(path_));
    }
    ~TemporaryFolder() {
        std::error_code ignored;
        // A test may have made the folder read-only, which would keep remove_all from deleting its
        // contents. Both calls take an error code so that a failure does not throw from the
        // destructor.
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ignored);
        std::filesystem::remove_all(path_, ignored);
    }
    // A copy would remove the same folder a second time, perhaps while the other object still uses
    // it.
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const {
        return path_ / std::filesystem::u8path(name);
    }

    // The names of everything in the folder, sorted.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(path_))
            names.push_back(entry.path().filename().u8string());
        // directory_iterator promises no order; tests compare the result with fixed lists.
        std::sort(names.begin(), names.end());
        return names;
    }

private:
    std::filesystem::path path_;
};

inline std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    // The marker lets a test tell a missing file from an empty one.
    if (!file) return "<missing>";
    return std::string(std::istreambuf_iterator<char>(file), {});
}

inline bool WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream file(path, std::ios::binary);
    file << bytes;
    // Flushing first lets an error in writing the buffered bytes show in the returned state.
    return static_cast<bool>(file.flush());
}

}  // namespace test_support
