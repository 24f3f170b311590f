#pragma once

// The interface's texts as the translation files that translators' tools know (Qt
// Linguist's .ts): the English text as the source of each, the vocabulary's key as its
// context, so a translator sees where a text appears. The files of the languages the
// vocabulary holds are made from it, never edited by hand (scripts/translations.sh).

#include <QByteArray>
#include <QString>
#include <QTranslator>
#include <string>
#include <utility>
#include <vector>

namespace plovix::vocab {

/// Every text a translation gives, as (context, English text): the messages in their order,
/// then each tile's caption ("tile:move") and unit ("tile:right:unit"). Empty texts are left
/// out: there is nothing to translate.
std::vector<std::pair<std::string, std::string>> translatable_texts();
/// The text of `context` in the vocabulary's `language` ("en", "jp").
std::string vocabulary_text(const std::string& language, const std::string& context);
/// The language's code in file names and in the file ("en", "ja").
QString language_code(const std::string& language);
/// The translation file of a vocabulary language, as scripts/translations.sh writes it.
QByteArray translation_file(const std::string& language);
/// The contexts whose text `translator` (a language's compiled file) does not give: a
/// language is offered only when none is missing.
std::vector<std::string> missing_texts(const QTranslator& translator);

}  // namespace plovix::vocab
