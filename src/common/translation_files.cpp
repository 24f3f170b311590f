#include "common/translation_files.h"

#include <QXmlStreamWriter>

#include "common/constants.h"

namespace plovix::vocab {

namespace {

constexpr const char* kTilePrefix = "tile:";
constexpr const char* kUnitSuffix = ":unit";

}  // namespace

std::vector<std::pair<std::string, std::string>> translatable_texts() {
    std::vector<std::pair<std::string, std::string>> texts;
    for (const auto& [key, text] : MSGNAME().at("en").entries())
        if (!text.empty()) texts.emplace_back(key, text);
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

std::vector<std::string> missing_texts(const QTranslator& translator) {
    std::vector<std::string> missing;
    for (const auto& [context, english] : translatable_texts())
        if (translator.translate(context.c_str(), english.c_str()).isEmpty()) missing.push_back(context);
    return missing;
}

QByteArray translation_file(const std::string& language) {
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    xml.setAutoFormatting(true);
    xml.setAutoFormattingIndent(4);
    xml.writeStartDocument();
    xml.writeDTD(QStringLiteral("<!DOCTYPE TS>"));
    xml.writeStartElement(QStringLiteral("TS"));
    xml.writeAttribute(QStringLiteral("version"), QStringLiteral("2.1"));
    xml.writeAttribute(QStringLiteral("language"), language_code(language));
    xml.writeAttribute(QStringLiteral("sourcelanguage"), QStringLiteral("en"));
    for (const auto& [context, english] : translatable_texts()) {
        xml.writeStartElement(QStringLiteral("context"));
        xml.writeTextElement(QStringLiteral("name"), QString::fromStdString(context));
        xml.writeStartElement(QStringLiteral("message"));
        xml.writeTextElement(QStringLiteral("source"), QString::fromStdString(english));
        xml.writeTextElement(QStringLiteral("translation"),
                             QString::fromStdString(vocabulary_text(language, context)));
        xml.writeEndElement();
        xml.writeEndElement();
    }
    xml.writeEndElement();
    xml.writeEndDocument();
    return bytes;
}

}  // namespace plovix::vocab
