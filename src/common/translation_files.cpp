#include "common/translation_files.h"

#include <QDir>
#include <QFileInfo>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <functional>
#include <map>

#include "common/constants.h"

namespace plovix::vocab {

namespace {

constexpr const char* kTilePrefix = "tile:";
constexpr const char* kUnitSuffix = ":unit";

void replace_all(std::string& text, const std::string& from, const std::string& to) {
    if (from.empty() || from == to) return;
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

// The about text names the web site, which a school may point elsewhere: translation files
// carry the address the build was made with, and a lookup puts today's address back.
std::string with_default_site(std::string text) {
    replace_all(text, site_url(), default_site_url());
    return text;
}
std::string with_current_site(std::string text) {
    replace_all(text, default_site_url(), site_url());
    return text;
}

std::string translated(const QTranslator& translator, const std::string& context,
                       const std::string& english) {
    if (english.empty()) return {};
    const std::string source = with_default_site(english);
    return with_current_site(translator.translate(context.c_str(), source.c_str()).toStdString());
}

// Each plain Latin letter's accented twin, for the pseudo-language; a lone plain "v" among
// accented letters still reads as pseudo.
const char16_t kAccentedLower[] = u"àƀçďéƒĝĥíĵķľḿñöþǫŕšţüvŵẋýž";
const char16_t kAccentedUpper[] = u"ÅƁÇĎÉƑĜĤÍĴĶĽṀÑÖÞǪŔŠŢÜṼŴẊÝŽ";

// Where a tag ("<b>") or an entity ("&gt;") that starts at `at` ends, before `last`: the
// program's markup, which the pseudo-language leaves plain. None when no markup starts there.
std::optional<qsizetype> markup_end(const QString& text, qsizetype at, qsizetype last) {
    if (text[at] != '<' && text[at] != '&') return std::nullopt;
    const qsizetype end = text.indexOf(text[at] == '<' ? '>' : ';', at);
    if (end < 0 || end >= last) return std::nullopt;
    return end;
}

}  // namespace

std::vector<std::pair<std::string, std::string>> translatable_texts() {
    std::vector<std::pair<std::string, std::string>> texts;
    for (const auto& [key, text] : MSGNAME().at("en").entries())
        if (!text.empty()) texts.emplace_back(key, with_default_site(text));
    for (const auto& [command, caption] : TILENAME.at("en")) {
        if (!caption.first.empty()) texts.emplace_back(kTilePrefix + command, caption.first);
        if (!caption.second.empty()) texts.emplace_back(kTilePrefix + command + kUnitSuffix, caption.second);
    }
    return texts;
}

std::string vocabulary_text(const std::string& language, const std::string& context) {
    const std::string prefix = kTilePrefix, suffix = kUnitSuffix;
    if (context.rfind(prefix, 0) != 0) return MSGNAME().at(language).at(context);
    std::string command = context.substr(prefix.size());
    const bool unit = command.size() > suffix.size() && command.ends_with(suffix);
    if (unit) command.resize(command.size() - suffix.size());
    const Caption& caption = TILENAME.at(language).at(command);
    return unit ? caption.second : caption.first;
}

QString language_code(const std::string& language) {
    return language == "jp" ? QStringLiteral("ja") : QString::fromStdString(language);
}

std::string language_key(const QString& code) {
    return code == QLatin1String("ja") ? "jp" : code.toStdString();
}

std::optional<std::string> language_named(const QString& code) {
    for (const std::string& language : languages())
        if (language_code(language).compare(code.trimmed(), Qt::CaseInsensitive) == 0) return language;
    return std::nullopt;
}

std::vector<std::string> missing_texts(const QTranslator& translator) {
    std::vector<std::string> missing;
    for (const auto& [context, english] : translatable_texts())
        if (translated(translator, context, english).empty()) missing.push_back(context);
    return missing;
}

namespace {

// One text's translation in a file, and whether the translator has finished it.
struct Translation {
    QString text;
    bool finished = true;
};

// A .ts file of language `code`: every translatable text in the vocabulary's order, with
// the translation `of` gives.
QByteArray ts_file(
    const QString& code,
    const std::function<Translation(const std::string& context, const std::string& english)>& of) {
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    xml.setAutoFormatting(true);
    xml.setAutoFormattingIndent(4);
    xml.writeStartDocument();
    xml.writeDTD(QStringLiteral("<!DOCTYPE TS>"));
    xml.writeStartElement(QStringLiteral("TS"));
    xml.writeAttribute(QStringLiteral("version"), QStringLiteral("2.1"));
    xml.writeAttribute(QStringLiteral("language"), code);
    xml.writeAttribute(QStringLiteral("sourcelanguage"), QStringLiteral("en"));
    for (const auto& [context, english] : translatable_texts()) {
        xml.writeStartElement(QStringLiteral("context"));
        xml.writeTextElement(QStringLiteral("name"), QString::fromStdString(context));
        xml.writeStartElement(QStringLiteral("message"));
        xml.writeTextElement(QStringLiteral("source"), QString::fromStdString(english));
        if (context == "languageName")
            xml.writeTextElement(QStringLiteral("extracomment"),
                                 QStringLiteral("The language's own name, as the language menu lists it"));
        const Translation translation = of(context, english);
        xml.writeStartElement(QStringLiteral("translation"));
        if (!translation.finished) xml.writeAttribute(QStringLiteral("type"), QStringLiteral("unfinished"));
        xml.writeCharacters(translation.text);
        xml.writeEndElement();
        xml.writeEndElement();
        xml.writeEndElement();
    }
    xml.writeEndElement();
    xml.writeEndDocument();
    return bytes;
}

// What a translator's file holds for each context: the English it translated, and the
// translation.
struct Translated {
    QString source;
    Translation translation;
};

std::map<std::string, Translated> read_ts(const QByteArray& bytes, QString& code) {
    std::map<std::string, Translated> texts;
    QXmlStreamReader xml(bytes);
    std::string context;
    Translated current;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) continue;
        const auto name = xml.name();
        if (name == QLatin1String("TS")) {
            code = xml.attributes().value(QStringLiteral("language")).toString();
        } else if (name == QLatin1String("name")) {
            context = xml.readElementText().toStdString();
        } else if (name == QLatin1String("source")) {
            current.source = xml.readElementText();
        } else if (name == QLatin1String("translation")) {
            // "unfinished", and the "obsolete" and "vanished" that tools mark, are not done.
            current.translation.finished = xml.attributes().value(QStringLiteral("type")).isEmpty();
            current.translation.text = xml.readElementText();
            texts[context] = current;
        }
    }
    return texts;
}

}  // namespace

QByteArray translation_file(const std::string& language) {
    return ts_file(language_code(language), [&](const std::string& context, const std::string&) {
        return Translation{QString::fromStdString(with_default_site(vocabulary_text(language, context)))};
    });
}

QByteArray updated_translation_file(const QByteArray& existing, const QString& code) {
    QString language = code;
    const auto texts = read_ts(existing, language);
    return ts_file(language, [&](const std::string& context, const std::string& english) {
        const auto it = texts.find(context);
        if (it == texts.end()) return Translation{QString(), false};
        // A text whose English changed keeps its old translation as a start, unfinished.
        Translation kept = it->second.translation;
        if (it->second.source != QString::fromStdString(english)) kept.finished = false;
        return kept;
    });
}

namespace {

// A language made from the English: each message and caption is `text` of its context and its
// English text, added under `language`.
void add_made_language(
    const std::string& language,
    const std::function<std::string(const std::string& context, const std::string& english)>& text) {
    std::vector<std::pair<std::string, std::string>> messages;
    for (const auto& [key, english] : MSGNAME().at("en").entries())
        messages.emplace_back(key, text(key, english));
    CaptionTable captions;
    for (const auto& [command, caption] : TILENAME.at("en")) {
        const std::string context = kTilePrefix + command;
        captions[command] = {text(context, caption.first), text(context + kUnitSuffix, caption.second)};
    }
    add_language(language, std::move(captions), MessageTable(std::move(messages)));
}

// Adds the language `translator` gives under `language` when it gives every text; else adds
// nothing. How many texts it misses.
std::size_t add_translation(const std::string& language, const QTranslator& translator) {
    // A text English leaves empty has nothing to translate; Japanese in another script takes
    // the vocabulary's Japanese for it (the call tile's "をつかう" after its field).
    const std::string base = language_key(QString::fromStdString(base_language(language)));
    const bool from_base = base != language && TILENAME.count(base);
    std::size_t missing = 0;
    std::map<std::string, std::string> texts;
    for (const auto& [context, english] : translatable_texts()) {
        texts[context] = translated(translator, context, english);
        if (texts[context].empty()) ++missing;
    }
    if (missing > 0) return missing;
    add_made_language(language, [&](const std::string& context, const std::string&) {
        const auto it = texts.find(context);
        if (it != texts.end()) return it->second;
        return from_base ? vocabulary_text(base, context) : std::string();
    });
    return 0;
}

}  // namespace

LoadedTranslations load_translations(const QString& folder) {
    LoadedTranslations loaded;
    const QString prefix = QStringLiteral("plovix_");
    const QDir dir(folder);
    for (const QFileInfo& file :
         dir.entryInfoList({prefix + QStringLiteral("*.qm")}, QDir::Files, QDir::Name)) {
        const std::string language = language_key(file.completeBaseName().mid(prefix.size()));
        if (language.empty() || TILENAME.count(language)) continue;
        QTranslator translator;
        const std::size_t missing = translator.load(file.filePath()) ? add_translation(language, translator)
                                                                     : translatable_texts().size();
        if (missing > 0)
            loaded.incomplete.emplace_back(language, missing);
        else
            loaded.added.push_back(language);
    }
    return loaded;
}

std::string pseudo_text(const std::string& english) {
    const QString text = QString::fromStdString(english);
    // Blanks around a text are layout (a tile's gap before its field): they stay outside.
    qsizetype first = 0, last = text.size();
    while (first < last && text[first].isSpace())
        ++first;
    while (last > first && text[last - 1].isSpace())
        --last;
    if (first == last) return english;
    QString body;
    for (qsizetype i = first; i < last; ++i) {
        const QChar c = text[i];
        // Placeholders, tags and entities are the program's, not words.
        if (c == '%' && i + 1 < last && text[i + 1].isDigit()) {
            body += text.mid(i, 2);
            ++i;
        } else if (const auto end = markup_end(text, i, last)) {
            body += text.mid(i, *end - i + 1);
            i = *end;
        } else if (c >= 'a' && c <= 'z') {
            body += QChar(kAccentedLower[c.unicode() - 'a']);
        } else if (c >= 'A' && c <= 'Z') {
            body += QChar(kAccentedUpper[c.unicode() - 'A']);
        } else {
            body += c;
        }
    }
    const qsizetype length = last - first;
    const qsizetype padding = std::max<qsizetype>(4, (length * 4 + 9) / 10);
    const QString pseudo = text.left(first) + '[' + body + ' ' + QString(padding, '~') + ']' + text.mid(last);
    return pseudo.toStdString();
}

bool looks_pseudo(const QString& text) {
    int plain = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (const auto end = markup_end(text, i, text.size())) {
            i = *end;
            plain = 0;
            continue;
        }
        const bool latin = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        plain = latin ? plain + 1 : 0;
        if (plain >= 2) return false;
    }
    return true;
}

std::vector<std::string> offered_languages() {
    std::vector<std::string> offered = languages();
    std::erase(offered, std::string(PSEUDO));
    return offered;
}

void add_pseudo_language() {
    // Made once: the tables of a current language must stay where NAME and MSG point.
    if (has_language(PSEUDO)) return;
    add_made_language(PSEUDO,
                      [](const std::string&, const std::string& english) { return pseudo_text(english); });
}

}  // namespace plovix::vocab
