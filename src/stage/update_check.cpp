#include "stage/update_check.h"

#include <QNetworkProxyFactory>

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>
#include <QUrlQuery>
#include <algorithm>
#include <charconv>
#include <nlohmann/json.hpp>

#include "common/constants.h"
#include "common/settings.h"
#include "project/json_text.h"
#include "stage/workspace.h"

namespace plovix {

std::strong_ordering VersionPart::operator<=>(const VersionPart& other) const {
    if (negative != other.negative)
        return negative ? std::strong_ordering::less : std::strong_ordering::greater;
    // Digits without leading zeros: the longer is the larger, then the first that differs.
    std::strong_ordering magnitude = digits.size() <=> other.digits.size();
    if (magnitude == 0) magnitude = digits.compare(other.digits) <=> 0;
    return negative ? 0 <=> magnitude : magnitude;
}

namespace {

// A whole number as the site's language reads one: an optional sign and digits, of any
// length.
std::optional<VersionPart> whole_number(std::string_view part) {
    VersionPart value;
    if (!part.empty() && (part.front() == '+' || part.front() == '-')) {
        value.negative = part.front() == '-';
        part.remove_prefix(1);
    }
    if (part.empty() || !std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    const std::size_t first = part.find_first_not_of('0');
    value.digits = first == std::string_view::npos ? "0" : std::string(part.substr(first));
    if (value.digits == "0") value.negative = false;
    return value;
}

}  // namespace

std::vector<VersionPart> parse_version(const std::string& text) {
    std::vector<VersionPart> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t dot = text.find('.', start);
        const auto part =
            whole_number(std::string_view(text).substr(start, dot == std::string::npos ? dot : dot - start));
        if (!part) return {VersionPart{}};
        parts.push_back(*part);
        if (dot == std::string::npos) return parts;
        start = dot + 1;
    }
}

namespace {

// A version as shown in the notice: what a site answers is not trusted to be short.
std::string shown_version(const std::string& version) {
    const QString text = QString::fromStdString(version);
    if (text.size() <= kMaxShownVersion) return version;
    qsizetype cut = kMaxShownVersion;
    if (text[cut - 1].isHighSurrogate()) --cut;  // never half a character
    return text.left(cut).toStdString() + "\u2026";
}

}  // namespace

std::optional<std::string> update_notice(const std::string& current, const std::string& latest) {
    // Element by element; where one is the beginning of the other, the shorter is smaller.
    const auto a = parse_version(current), b = parse_version(latest);
    if (a == b) return std::nullopt;
    const bool older = a < b;
    const char* keys[3] = {older ? "web" : "webnew", older ? "web1" : "webnew1", older ? "web2" : "webnew2"};
    return vocab::MSG(keys[0]) + "\n" + vocab::MSG(keys[1]) + current + "\n" + vocab::MSG(keys[2]) +
           shown_version(latest);
}

std::string latest_version(const std::string& body, const std::string& current) {
    const nlohmann::json answer = nlohmann::json::parse(body, nullptr, false);
    if (answer.is_discarded() || !answer.is_object()) return current;
    auto it = answer.find("latest_version");
    if (it == answer.end()) return current;
    // Only a text or a number names a version (null as the first site wrote it); a container
    // is never turned into text, however deep it goes.
    std::string text;
    if (it->is_string()) {
        text = it->get<std::string>();
    } else if (it->is_null()) {
        text = "None";
    } else if (it->is_number_float()) {
        project::JsonText out;
        out.fraction(it->get<double>());
        text = out.text();
    } else if (it->is_number_unsigned()) {
        text = std::to_string(it->get<std::uint64_t>());
    } else if (it->is_number_integer()) {
        text = std::to_string(it->get<std::int64_t>());
    } else {
        return current;
    }
    const auto first = text.find_first_not_of(" \t\r\n"), last = text.find_last_not_of(" \t\r\n");
    return first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
}

bool update_check_disabled() {
    return qEnvironmentVariable("PLOVIX_NO_UPDATE_CHECK") == QStringLiteral("1") ||
           Settings::switched_off(QStringLiteral("update_check"));
}

UpdateCheck::UpdateCheck(Workspace& canvas, int timeout_ms)
    : m_canvas(canvas), m_timeout_ms(timeout_ms), m_network(new QNetworkAccessManager(this)) {
    // A school's proxy is the system's: the one request goes where the system sends requests.
    QNetworkProxyFactory::setUseSystemConfiguration(true);
    m_deadline.setSingleShot(true);
    connect(&m_deadline, &QTimer::timeout, this, [this] {
        if (m_reply) m_reply->abort();
    });
}

UpdateCheck::~UpdateCheck() {
    // The program is closing: no notice any more.
    if (m_reply) m_reply->abort();
}

void UpdateCheck::start() {
    const std::string version = vocab::CFG.str("version");
    QUrl url(QString::fromStdString(vocab::web_address(vocab::URL_PING)));
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("v"), QString::fromStdString(version));
    url.setQuery(query);
    QNetworkRequest request(url);
    // Only the version goes out: the program's own name for an agent, and no language of the
    // interface or the system (Qt sends the system's unless a value is given; "*" says none).
    request.setHeader(QNetworkRequest::UserAgentHeader, QString::fromStdString("Plovix/" + version));
    request.setRawHeader("Accept-Language", "*");
    // The body as it comes, never inflated from a small compressed one.
    request.setRawHeader("Accept-Encoding", "identity");
    request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    m_reply = m_network->get(request);
    // A reply is held to a small size and a total time: a server that sends without end, or
    // one byte every second, is cut off, never waited for.
    m_reply->setReadBufferSize(kMaxAnswerBytes + 1);
    connect(m_reply, &QNetworkReply::readyRead, this, [this] {
        if (m_reply && m_reply->bytesAvailable() > kMaxAnswerBytes) m_reply->abort();
    });
    connect(m_reply, &QNetworkReply::finished, this, &UpdateCheck::on_finished);
    m_deadline.start(m_timeout_ms);
}

void UpdateCheck::on_finished() {
    m_finished = true;
    m_deadline.stop();
    if (!m_reply) return;
    m_reply->deleteLater();
    const std::string current = vocab::CFG.str("version");
    if (m_reply->error() != QNetworkReply::NoError) return;  // said nothing: as if equal
    const QByteArray body = m_reply->read(kMaxAnswerBytes + 1);
    if (body.size() > kMaxAnswerBytes) return;
    const std::string latest = latest_version(body.toStdString(), current);
    if (const auto notice = update_notice(current, latest)) m_canvas.msgtile(300, 50, *notice);
}

}  // namespace plovix
