// Test data for files saved as UTF-16: the same text the UTF-8 cases use.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// The text in UTF-8 as UTF-16 with its byte-order mark, little- or big-endian.
inline std::string utf16(std::string_view t, bool le) {
    std::string ki = le ? "\xFF\xFE" : "\xFE\xFF";
    const auto egyseg = [&](std::uint32_t u) {
        const char a = static_cast<char>(u & 0xFF), b = static_cast<char>(u >> 8);
        ki += le ? std::string{a, b} : std::string{b, a};
    };
    for (std::size_t i = 0; i < t.size();) {
        const auto c = static_cast<unsigned char>(t[i]);
        const std::size_t n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        std::uint32_t k = n == 1 ? c : c & (0x3F >> (n - 1));
        for (std::size_t j = 1; j < n; ++j) k = (k << 6) | (static_cast<unsigned char>(t[i + j]) & 0x3F);
        i += n;
        if (k < 0x10000) {
            egyseg(k);
        } else {
            egyseg(0xD800 + ((k - 0x10000) >> 10));
            egyseg(0xDC00 + ((k - 0x10000) & 0x3FF));
        }
    }
    return ki;
}
