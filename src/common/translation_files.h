#pragma once

// The interface's texts as the translation files that translators' tools know (Qt
// Linguist's .ts): the English text as the source of each, the vocabulary's key as its
// context, so a translator sees where a text appears. The files of the languages the
// vocabulary holds are made from it, never edited by hand (scripts/translations.sh).

#include <QByteArray>
#include <QString>
#include <QTranslator>
#include <optional>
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
/// The vocabulary's language of a translation file's code: "jp" for "ja", else the code.
std::string language_key(const QString& code);
/// A translator's file (`existing`, empty for a new language of `code`) brought up to the
/// vocabulary: every text in its order, a new one empty and unfinished, one whose English
/// changed unfinished with its old translation, one the vocabulary no longer has gone.
QByteArray updated_translation_file(const QByteArray& existing, const QString& code = {});
/// The language whose code is `code` in any case and with blanks around ("JA" → "jp",
/// "pt-br" → "pt-BR"), among every language there is; none when there is none.
std::optional<std::string> language_named(const QString& code);
/// The contexts whose text `translator` (a language's compiled file) does not give: a
/// language is offered only when none is missing.
std::vector<std::string> missing_texts(const QTranslator& translator);

/// What became of the translation files in a folder.
struct LoadedTranslations {
    std::vector<std::string> added;
    /// The languages left out, each with the number of texts its file misses.
    std::vector<std::pair<std::string, std::size_t>> incomplete;
};
/// Adds the language of every compiled file "plovix_CODE.qm" in `folder` that gives every
/// text, beyond the vocabulary's own two.
LoadedTranslations load_translations(const QString& folder);

/// The pseudo-language's form of a text: accented, 40 % longer and bracketed, so a text that
/// stays plain was never looked up, and one that is cut shows its missing end.
std::string pseudo_text(const std::string& english);
/// Whether `text` is all pseudo-language: no run of two plain Latin letters outside tags and
/// entities. Numbers, signs and blanks pass.
bool looks_pseudo(const QString& text);
/// The name the pseudo-language is made and switched to under; it is never offered.
inline constexpr const char* PSEUDO = "pseudo";
/// Adds the pseudo-language, made from the English texts.
void add_pseudo_language();
/// The languages a child may choose: every one but the pseudo-language.
std::vector<std::string> offered_languages();

}  // namespace plovix::vocab
