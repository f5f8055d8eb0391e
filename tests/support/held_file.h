// SPDX-License-Identifier: MIT
// A file held open the way another program can hold it.

#pragma once

#include <filesystem>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <share.h>
#endif

namespace test_support {

// Holds the file open for reading and shares it with nobody, as another program may on Windows
// (an editor, a game that reads its table, a virus scanner). POSIX has no such sharing modes:
// nothing is held there.
class HeldFile {
public:
    explicit HeldFile(const std::filesystem::path& path) {
#ifdef _WIN32
        descriptor_ = _wsopen(path.c_str(), _O_RDONLY | _O_BINARY, _SH_DENYRW);
#else
        static_cast<void>(path);
#endif
    }
    ~HeldFile() {
#ifdef _WIN32
        if (IsHeld()) _close(descriptor_);
#endif
    }
    HeldFile(const HeldFile&) = delete;
    HeldFile& operator=(const HeldFile&) = delete;

    bool IsHeld() const { return descriptor_ >= 0; }

private:
    int descriptor_ = -1;
};

}  // namespace test_support
