#pragma once

// The process-wide vocabulary: settings, the command table, tile colours, captions and
// messages in the vocabulary's two languages and any added from translations, and which is current.
//
// Every visible text is looked up here at the moment it is drawn. A language switch
// re-points the current caption and message tables and replaces five fonts at once;
// what is already on screen is relabelled by its owner.

#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

#include "common/font.h"

namespace plovix::vocab {

inline constexpr const char* APP_TITLE = "Plovix";
inline constexpr const char* APP_VERSION = "2.0";
/// The web site's name, shown as the grey label in the stage's corner.
inline constexpr const char* PJ_NAME = "plovix.org";

// Paths under the web site's base address.
inline constexpr const char* URL_APP = "/";
inline constexpr const char* URL_FEEDBACK = "/feedback/";
inline constexpr const char* URL_PING = "/api/ping.php";

/// The web site's base address without a trailing slash: the build setting, unless the
/// environment variable PLOVIX_SITE_URL names another.
std::string site_url();
/// The web site's base address the build was made with, whatever the environment says.
std::string default_site_url();
/// A full address: the base address followed by one of the paths above.
std::string web_address(std::string_view path);

/// The configuration table. Keys are exact; values are whole numbers, reals, texts or fonts.
class ConfigTable {
public:
    using Value = std::variant<int, double, std::string, Font>;

    ConfigTable();
    const Value& at(const std::string& key) const;
    int num(const std::string& key) const { return std::get<int>(at(key)); }
    double real(const std::string& key) const { return std::get<double>(at(key)); }
    const std::string& str(const std::string& key) const { return std::get<std::string>(at(key)); }
    const Font& font(const std::string& key) const { return std::get<Font>(at(key)); }
    bool contains(const std::string& key) const { return m_values.count(key) != 0; }
    /// Only the language switch replaces values, and only the five fonts.
    void set_font(const std::string& key, Font font);

private:
    std::map<std::string, Value> m_values;
};

/// Captions of one command: the text before the option box and the unit text after it.
using Caption = std::pair<std::string, std::string>;
using CaptionTable = std::map<std::string, Caption>;

/// The messages of one language, in their fixed order, with lookup by key.
class MessageTable {
public:
    explicit MessageTable(std::vector<std::pair<std::string, std::string>> entries);
    const std::string& at(const std::string& key) const;
    bool contains(const std::string& key) const { return m_index.count(key) != 0; }
    const std::vector<std::pair<std::string, std::string>>& entries() const { return m_entries; }

private:
    std::vector<std::pair<std::string, std::string>> m_entries;
    std::unordered_map<std::string, std::size_t> m_index;
};

extern ConfigTable CFG;
extern const std::map<std::string, std::string> TCOLOR;
/// The vocabulary's own languages' captions, by language key ("en", "jp").
extern const std::map<std::string, CaptionTable> TILENAME;
/// The vocabulary's own languages' messages, by language key.
const std::map<std::string, MessageTable>& MSGNAME();

/// Adds a language made from a translation file under `language` (its file's code, "fr",
/// "ja-hira"), or replaces the one of that name, which must not be current. The vocabulary's
/// own cannot be replaced.
void add_language(const std::string& language, CaptionTable captions, MessageTable messages);
/// Every language the interface can speak: "en", "jp", then the added ones by name.
std::vector<std::string> languages();
bool has_language(const std::string& language);
const CaptionTable& captions_of(const std::string& language);
const MessageTable& messages_of(const std::string& language);
/// The language without its script or region: "ja" for "jp" and "ja-hira", "pt" for "pt-BR"
/// and "pt_BR".
std::string base_language(const std::string& language);

/// The current language's caption of a command.
const Caption& NAME(const std::string& command);
/// The current language's caption table.
const CaptionTable& NAME();
/// The current language's message.
const std::string& MSG(const std::string& key);
/// The current language's message table.
const MessageTable& MSG();

/// The language whose tables are current: "en", "jp" or an added one.
const std::string& current_language();
/// Makes `language` current: re-points NAME and MSG to its tables and replaces the five
/// fonts with its set (the Japanese set for Japanese in any script).
void switch_language(const std::string& language);

/// The font `key` (one of SWITCHED_FONTS) of `language`'s set, current or not.
Font font_of(const std::string& language, const std::string& key);

/// The five fonts that a language switch replaces, in the order of the table.
inline constexpr const char* SWITCHED_FONTS[] = {"tilefont", "tileNumfont", "menufont", "modulefont",
                                                 "numfont"};

}  // namespace plovix::vocab
