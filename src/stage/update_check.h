#pragma once

// The update check: at start-up the program asks the project's web site for the latest
// published version and tells the child, with one message tile, when this one is older or
// newer. It never blocks the window: the answer is handled when it arrives, and a failure
// of any kind says nothing.

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <compare>
#include <optional>
#include <string>
#include <vector>

class QNetworkAccessManager;
class QNetworkReply;

namespace plovix {

class Workspace;

/// One part of a version: a whole number of any length, as its sign and its digits
/// without leading zeros ("+3" and "003" are 3). Parts compare as the numbers they are.
struct VersionPart {
    bool negative = false;
    std::string digits = "0";
    bool operator==(const VersionPart&) const = default;
    std::strong_ordering operator<=>(const VersionPart& other) const;
};
/// A version as whole numbers, one per part between the dots; (0) when any part is not one.
std::vector<VersionPart> parse_version(const std::string& text);
/// The most of an answer that is read: an answer is a few dozen bytes.
inline constexpr qint64 kMaxAnswerBytes = 64 * 1024;
/// The most of a version that a notice shows, in characters.
inline constexpr int kMaxShownVersion = 20;

/// The notice for `current` against `latest`: the three lines of the update or the beta
/// notice, or none when the versions are equal. A long latest version is shown cut short.
std::optional<std::string> update_notice(const std::string& current, const std::string& latest);
/// The latest version that an answer's body names: "latest_version" as text (a number in its
/// decimal form, null as "None"), trimmed; `current` when the body is no JSON object, lacks
/// the member or holds anything else there (a list, an object, true or false).
std::string latest_version(const std::string& body, const std::string& current);

/// Whether the check is switched off: PLOVIX_NO_UPDATE_CHECK=1 in the environment, or
/// update_check=false in the school's policy or the user's settings.
bool update_check_disabled();

class UpdateCheck : public QObject {
public:
    /// The answer must be whole within `timeout_ms`, however it trickles in.
    explicit UpdateCheck(Workspace& canvas, int timeout_ms = 10000);
    ~UpdateCheck() override;

    /// Sends the request; the notice appears when the answer arrives.
    void start();
    /// Whether an answer or a failure has been handled.
    bool finished() const { return m_finished; }

private:
    void on_finished();

    Workspace& m_canvas;
    int m_timeout_ms;
    QNetworkAccessManager* m_network;
    QPointer<QNetworkReply> m_reply;
    QTimer m_deadline;
    bool m_finished = false;
};

}  // namespace plovix
