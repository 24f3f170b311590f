#include "platform/x11_colors.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <unordered_map>

namespace plovix::platform {

namespace {

int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// "#" forms: each channel has the same number of digits; its top eight bits are the value.
QColor parse_hex(std::string_view digits) {
    if (digits.empty() || digits.size() % 3 != 0 || digits.size() > 12) return {};
    const std::size_t n = digits.size() / 3;
    int channel[3] = {0, 0, 0};
    for (int c = 0; c < 3; ++c) {
        unsigned value = 0;
        for (std::size_t i = 0; i < n; ++i) {
            int d = hex_digit(digits[c * n + i]);
            if (d < 0) return {};
            value = value * 16 + static_cast<unsigned>(d);
        }
        // Scale to 8 bits the way X does: 1 digit repeats, longer forms keep the top byte.
        channel[c] = n == 1 ? static_cast<int>(value * 17) : static_cast<int>(value >> (4 * (n - 2)));
    }
    return QColor(channel[0], channel[1], channel[2]);
}

QColor lookup_name(std::string_view spec) {
    std::string key;
    key.reserve(spec.size());
    for (char c : spec) {
        if (c == ' ' || c == '\t') continue;
        key.push_back(static_cast<char>((c >= 'A' && c <= 'Z') ? c - 'A' + 'a' : c));
    }
    const X11Color* end = kX11Colors + kX11ColorCount;
    const X11Color* it = std::lower_bound(
        kX11Colors, end, key,
        [](const X11Color& entry, const std::string& k) { return std::strcmp(entry.name, k.c_str()) < 0; });
    if (it == end || key != it->name) return {};
    return QColor::fromRgb(it->rgb);
}

}  // namespace

QColor parse_color(std::string_view spec) {
    // Pen colours are looked up for every mark a turtle draws; remember the answers. Per
    // thread: a class's files are read on several at once.
    thread_local std::unordered_map<std::string, QColor> cache;
    std::string key(spec);
    if (auto hit = cache.find(key); hit != cache.end()) return hit->second;
    QColor color = !spec.empty() && spec.front() == '#' ? parse_hex(spec.substr(1)) : lookup_name(spec);
    if (cache.size() < 4096) cache.emplace(std::move(key), color);
    return color;
}

}  // namespace plovix::platform
