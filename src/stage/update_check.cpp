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

std::optional<std::string> update_notice(const std::string& current, const std::string& latest) {
    // Element by element; where one is the beginning of the other, the shorter is smaller.
    const auto a = parse_version(current), b = parse_version(latest);
    if (a == b) return std::nullopt;
    const bool older = a < b;
    const char* keys[3] = {older ? "web" : "webnew", older ? "web1" : "webnew1", older ? "web2" : "webnew2"};
    return vocab::MSG(keys[0]) + "\n" + vocab::MSG(keys[1]) + current + "\n" + vocab::MSG(keys[2]) + latest;
}

std::string latest_version(const std::string& body, const std::string& current) {
    const nlohmann::json answer = nlohmann::json::parse(body, nullptr, false);
    if (answer.is_discarded() || !answer.is_object()) return current;
    auto it = answer.find("latest_version");
    if (it == answer.end()) return current;
    std::string text;
    if (it->is_string()) {
        text = it->get<std::string>();
    } else if (it->is_null()) {
        text = "None";
    } else if (it->is_number_float()) {
        project::JsonText out;
        out.fraction(it->get<double>());
        text = out.text();
    } else {
        text = it->dump();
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
}

UpdateCheck::~UpdateCheck() {
    // The program is closing: no notice any more.
    if (m_reply) m_reply->abort();
}

void UpdateCheck::start() {
    QUrl url(QString::fromStdString(vocab::web_address(vocab::URL_PING)));
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("v"), QString::fromStdString(vocab::CFG.str("version")));
    url.setQuery(query);
    QNetworkRequest request(url);
    request.setTransferTimeout(m_timeout_ms);
    m_reply = m_network->get(request);
    connect(m_reply, &QNetworkReply::finished, this, &UpdateCheck::on_finished);
}

void UpdateCheck::on_finished() {
    m_finished = true;
    if (!m_reply) return;
    m_reply->deleteLater();
    const std::string current = vocab::CFG.str("version");
    if (m_reply->error() != QNetworkReply::NoError) return;  // said nothing: as if equal
    const std::string latest = latest_version(m_reply->readAll().toStdString(), current);
    if (const auto notice = update_notice(current, latest)) m_canvas.msgtile(300, 50, *notice);
}

}  // namespace plovix
