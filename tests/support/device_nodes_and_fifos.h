// SPDX-License-Identifier: MIT
// Device nodes, FIFOs and sockets that tests make in their own folders.

#pragma once

// Device nodes, FIFOs and sockets that a test makes in its own temporary folder, never the
// system's. POSIX only.

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>

namespace test_support {

// The minor numbers of the memory devices that behave like /dev/null and /dev/full.
constexpr unsigned NullDevice = 3;
constexpr unsigned FullDevice = 7;

// Makes a character device like /dev/null or /dev/full at path. False where this process may
// not (not root), or where the file system will not open devices (mounted nodev): skip then.
inline bool MakeMemoryDevice(const std::filesystem::path& path, unsigned minor) {
    if (mknod(path.c_str(), S_IFCHR | 0666, makedev(1, minor)) != 0) return false;
    const int probe = open(path.c_str(), O_WRONLY);
    if (probe < 0) {
        unlink(path.c_str());
        return false;
    }
    close(probe);
    return true;
}

// A FIFO at path, and a descriptor that reads it without waiting for a writer (open for
// reading and writing, which Linux allows on a FIFO), or -1.
inline int MakeReadFifo(const std::filesystem::path& path) {
    if (mkfifo(path.c_str(), 0666) != 0) return -1;
    return open(path.c_str(), O_RDWR | O_NONBLOCK);
}

// What is waiting in a FIFO opened by MakeReadFifo.
inline std::string Drain(int descriptor) {
    std::string bytes;
    char buffer[4096];
    for (ssize_t count; (count = read(descriptor, buffer, sizeof buffer)) > 0;)
        bytes.append(buffer, static_cast<std::size_t>(count));
    return bytes;
}

// A Unix socket bound at path; the descriptor keeps it, or -1.
inline int MakeSocket(const std::filesystem::path& path) {
    const int descriptor = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    if (descriptor < 0 ||
        bind(descriptor, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        if (descriptor >= 0) close(descriptor);
        return -1;
    }
    return descriptor;
}

}  // namespace test_support
