// SPDX-License-Identifier: MIT
// File names as bytes: names that are not UTF-8 survive the round trip.

#include "platform/file_names.h"

namespace vantrel {
namespace {

// Converts file names between raw bytes and QString, and opens the files they name. Decoding walks
// the bytes, takes each well-formed UTF-8 sequence whole and maps any other byte to one code unit
// in this range; encoding works on runs between such units.
constexpr char16_t FirstEscape = 0xDC80;
constexpr char16_t LastEscape = 0xDCFF;

// The length of the well-formed UTF-8 sequence that starts at bytes[at], or 0.
int SequenceLength(const QByteArray& bytes, qsizetype at) {
    // Plain char may be signed, which would break the comparisons with 0x80 and above.
    const auto byte = [&](qsizetype i) { return static_cast<unsigned char>(bytes[i]); };
    const unsigned char lead = byte(at);
    int length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead < 0x80) return 1;
    if (lead >= 0xC2 && lead <= 0xDF)
        length = 2;
    else if (lead >= 0xE0 && lead <= 0xEF)
        length = 3;
    else if (lead >= 0xF0 && lead <= 0xF4)
        length = 4;
    else
        return 0;
    // After E0 or F0 a smaller second byte would spell a character that fits a shorter sequence;
    // after F4 a larger one would pass U+10FFFF.
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;  // no surrogates
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
    // Must precede the loop, which would otherwise read past a sequence cut off by the end.
    if (at + length > bytes.size()) return 0;
    for (int i = 1; i < length; ++i) {
        const unsigned char next = byte(at + i);
        if (next < (i == 1 ? low : 0x80) || next > (i == 1 ? high : 0xBF)) return 0;
    }
    return length;
}

}  // namespace

QString DecodeFileName(const QByteArray& bytes) {
    QString name;
    for (qsizetype at = 0; at < bytes.size();) {
        const int length = SequenceLength(bytes, at);
        if (length == 0) {
            // ASCII always has length 1, so the byte here is at least 0x80: 0xFF gives 0xDC80 -
            // 0x80 + 0xFF = 0xDCFF.
            name += QChar(
                static_cast<char16_t>(FirstEscape - 0x80 + static_cast<unsigned char>(bytes[at])));
            ++at;
        } else {
            name += QString::fromUtf8(bytes.constData() + at, length);
            at += length;
        }
    }
    return name;
}

QByteArray EncodeFileName(const QString& name) {
    QByteArray bytes;
    qsizetype start = 0;
    // Runs one step past the end so that the last run is written too.
    for (qsizetype i = 0; i <= name.size(); ++i) {
        const bool escape =
            i < name.size() && name[i].unicode() >= FirstEscape && name[i].unicode() <= LastEscape;
        if (!escape && i < name.size()) continue;
        bytes += name.mid(start, i - start).toUtf8();
        if (escape) bytes += static_cast<char>(name[i].unicode() - FirstEscape + 0x80);
        start = i + 1;
    }
    return bytes;
}

bool OpenRegularFile(const QString& name, std::ifstream& input) {
    const std::filesystem::path path = NativeFileName(name);
    std::error_code ignored;
    // With an error code, a failed lookup gives false instead of throwing.
    if (!std::filesystem::is_regular_file(path, ignored)) return false;
    input.open(path, std::ios::in | std::ios::binary);
    return input.is_open();
}

}  // namespace vantrel
