// SPDX-License-Identifier: MIT
// Streams over bytes in memory, for the reader's benchmarks.

#pragma once

#include <algorithm>
#include <cstring>
#include <streambuf>
#include <string>
#include <string_view>

namespace vantrel::bench {

// Hands out bytes already in memory, so that a read costs what the reader costs and one copy.
// It tells its length as a file does.
class MemoryInput : public std::streambuf {
public:
    explicit MemoryInput(std::string_view bytes) {
        char* begin = const_cast<char*>(bytes.data());
        setg(begin, begin, begin + bytes.size());
    }

protected:
    pos_type seekoff(off_type offset, std::ios_base::seekdir way,
                     std::ios_base::openmode) override {
        const off_type from = way == std::ios_base::beg   ? 0
                              : way == std::ios_base::cur ? gptr() - eback()
                                                          : egptr() - eback();
        if (from + offset < 0 || from + offset > egptr() - eback()) return pos_type(-1);
        setg(eback(), eback() + from + offset, egptr());
        return pos_type(from + offset);
    }
    pos_type seekpos(pos_type position, std::ios_base::openmode which) override {
        return seekoff(off_type(position), std::ios_base::beg, which);
    }
};

// Takes written bytes into a buffer of fixed size that is reused by every round.
class MemoryOutput : public std::streambuf {
public:
    explicit MemoryOutput(std::size_t capacity) : buffer_(capacity, '\0') { Rewind(); }
    void Rewind() { setp(buffer_.data(), buffer_.data() + buffer_.size()); }
    std::size_t Size() const { return static_cast<std::size_t>(pptr() - pbase()); }

private:
    std::string buffer_;
};

// Hands out a pattern repeated up to a length without ever holding more than the pattern, so
// that the memory a reader uses can be told apart from the memory of its input.
class RepeatedInput : public std::streambuf {
public:
    RepeatedInput(std::string pattern, std::size_t length)
        : pattern_(std::move(pattern)), remaining_(length) {}

protected:
    std::streamsize xsgetn(char* out, std::streamsize count) override {
        std::streamsize done = 0;
        while (done < count && remaining_ > 0) {
            const std::size_t piece = std::min(
                {static_cast<std::size_t>(count - done), pattern_.size() - offset_, remaining_});
            std::memcpy(out + done, pattern_.data() + offset_, piece);
            offset_ = (offset_ + piece) % pattern_.size();
            remaining_ -= piece;
            done += static_cast<std::streamsize>(piece);
        }
        return done;
    }
    int_type underflow() override { return traits_type::eof(); }

private:
    std::string pattern_;
    std::size_t remaining_;
    std::size_t offset_ = 0;
};

}  // namespace vantrel::bench
