#pragma once

// Opening a web address in the user's web browser, behind an interface so that tests see
// the address instead of a browser starting.

#include <string>

namespace plovix::platform {

class Browser {
public:
    virtual ~Browser() = default;
    /// Opens `address` in the user's browser; nothing is said when none is available.
    virtual void open(const std::string& address) = 0;
};

/// The desktop's browser (Qt's desktop services).
Browser& system_browser();

}  // namespace plovix::platform
