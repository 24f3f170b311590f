#pragma once

// Qt's own texts, such as the standard buttons of a question box (Yes, No, Cancel), in the
// interface's language, from the translations Qt installs beside itself.

#include <string>

namespace plovix::platform {

/// Makes Qt's own texts speak `language` ("en", "jp", "ja-hira", the pseudo-language, ...) from
/// now on, Qt's translation of its base language serving. A missing translation
/// leaves them in English.
void use_qt_translations(const std::string& language);

}  // namespace plovix::platform
