/*
 * Builds layer data the way Tiled may save it: Base64 turns bytes into base64 text padded with
 * '=', and Deflate compresses bytes into a zlib or gzip stream for Base64 to wrap.
 */
#pragma once

#include <zlib.h>

#include <cstdint>
#include <string>

// The encodings Tiled can save layer data in, for building test files.

inline std::string Base64(const std::string& bytes)
{
    static const char digits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        // Packs up to three bytes into 24 bits, missing bytes left zero, so each group gives four
        // 6-bit digits.
        uint32_t group = static_cast<unsigned char>(bytes[i]) << 16;
        if (i + 1 < bytes.size())
            group |= static_cast<unsigned char>(bytes[i + 1]) << 8;
        if (i + 2 < bytes.size())
            group |= static_cast<unsigned char>(bytes[i + 2]);
        out += digits[group >> 18 & 63];
        out += digits[group >> 12 & 63];
        // One byte left gives two digits and "=="; e.g. "M" becomes "TQ==".
        out += i + 1 < bytes.size() ? digits[group >> 6 & 63] : '=';
        out += i + 2 < bytes.size() ? digits[group & 63] : '=';
    }
    return out;
}

// A zlib stream, or a gzip one.
inline std::string Deflate(const std::string& bytes, bool gzip)
{
    z_stream stream{};
    // Window bits of 15 plus 16 make zlib write a gzip header and trailer.
    deflateInit2(&stream, 9, Z_DEFLATED, gzip ? 15 + 16 : 15, 8, Z_DEFAULT_STRATEGY);
    std::string out(deflateBound(&stream, bytes.size()) + 32, '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    stream.avail_in = static_cast<uInt>(bytes.size());
    stream.next_out = reinterpret_cast<Bytef*>(&out[0]);
    stream.avail_out = static_cast<uInt>(out.size());
    deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}
