#pragma once

// The process's memory as Linux reports it, for benchmarks that print what a task takes.

#include <malloc.h>

#include <cstring>
#include <fstream>
#include <string>

namespace plovix::bench {

/// A field of /proc/self/status in KiB ("VmRSS:", "VmHWM:").
inline long kib(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field, 0) == 0) return std::stol(line.substr(std::strlen(field)));
    return 0;
}

/// The resident peak from the moment it is made: the kernel's high-water mark starts again
/// at the present size.
class PeakMemory {
public:
    PeakMemory() : m_base(start()) {}
    /// Bytes above the start at the highest point so far.
    double bytes() const { return static_cast<double>(kib("VmHWM:") - m_base) * 1024.0; }

private:
    static long start() {
        malloc_trim(0);  // what earlier work freed goes back, so that growth shows
        std::ofstream("/proc/self/clear_refs") << "5";
        return kib("VmRSS:");
    }
    long m_base;
};

}  // namespace plovix::bench
