/*
 * Converts the comma-separated palette setting into a set of sample colours and a set of commands,
 * and back into text, checking both ways against the same two ordered lists.
 */
#include "stage/lesson.h"

#include <QStringList>
#include <algorithm>

namespace plovix {

const std::vector<std::string>& sample_colours() {
    static const std::vector<std::string> colours = {"red", "green", "blue"};
    return colours;
}

std::optional<Lesson> parse_lesson(const QString& value, std::ostream& err) {
    // Only a blank value gives nullopt; "," or a list of unknown names gives a lesson with empty
    // sets.
    if (value.trimmed().isEmpty()) return std::nullopt;
    Lesson lesson;
    const auto& palette = palette_commands();
    for (const QString& part : value.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const std::string name = part.trimmed().toLower().toStdString();
        // SkipEmptyParts keeps a part of spaces, as in "red, ,blue"; trimming empties it, and it
        // is passed over without a message.
        if (name.empty()) continue;
        const auto& colours = sample_colours();
        if (std::find(colours.begin(), colours.end(), name) != colours.end()) {
            lesson.turtles.insert(name);
            continue;
        }
        const auto command = command_named(name);
        if (command && std::find(palette.begin(), palette.end(), *command) != palette.end()) {
            lesson.commands.insert(*command);
            continue;
        }
        err << "plovix: unknown palette/show \"" << name << "\"; ignored\n";
    }
    return lesson;
}

QString lesson_text(const Lesson& lesson) {
    QStringList names;
    // Walking the ordered list fixes the order of the text: blue and red come out as "red,blue".
    for (const std::string& colour : sample_colours())
        if (lesson.turtles.contains(colour)) names << QString::fromStdString(colour);
    for (const Command command : palette_commands())
        if (lesson.commands.contains(command))
            names << QString::fromUtf8(command_row(command).name.data(),
                                       static_cast<int>(command_row(command).name.size()));
    return names.join(QLatin1Char(','));
}

}  // namespace plovix
