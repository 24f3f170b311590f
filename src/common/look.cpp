#include "common/look.h"

#include <map>

#include "commands/commands.h"
#include "common/constants.h"

namespace plovix::look {

namespace {

bool g_high_contrast = false;

// The kinds by their colour in the first look: what high contrast darkens, and the edge
// pattern that names the group.
struct Family {
    const char* colour;  // the first look's colour
    const char* dark;    // the same hue, dark enough for a white caption
    std::vector<double> dash;
};

const Family* family_of(const std::string& colour) {
    static const std::map<std::string, Family> families = {
        {"#FF2600", {"#FF2600", "#B22200", {}}},                   // start: a solid edge
        {"#9437FF", {"#9437FF", "#7B2FE0", {9, 3}}},               // motions: long dashes
        {"#919191", {"#919191", "#5E5E5E", {2, 3}}},               // turns and the mark: dots
        {"#FF9300", {"#FF9300", "#9A5800", {9, 3, 2, 3}}},         // boxes: dash and dot
        {"#008F00", {"#008F00", "#006B00", {5, 5}}},               // the pen: even dashes
        {"#434343", {"#434343", "#434343", {12, 3, 2, 3, 2, 3}}},  // modules: dash, two dots
    };
    auto it = families.find(colour);
    return it == families.end() ? nullptr : &it->second;
}

std::string table_colour(std::string_view command) {
    auto it = vocab::TCOLOR.find(std::string(command));
    return it == vocab::TCOLOR.end() ? std::string() : it->second;
}

}  // namespace

bool high_contrast() {
    return g_high_contrast;
}

void set_high_contrast(bool on) {
    g_high_contrast = on;
}

std::string body_colour(std::string_view command) {
    return body_colour(command, g_high_contrast);
}

std::string body_colour(std::string_view command, bool high) {
    const std::string colour = table_colour(command);
    if (high) {
        const Family* family = family_of(colour);
        return family ? family->dark : colour;
    }
    // The start tile has always been drawn lighter than its table colour.
    return command_named(command) == Command::start ? "tomato" : colour;
}

Edge edge(std::string_view command) {
    return edge(command, g_high_contrast);
}

Edge edge(std::string_view command, bool high) {
    const Family* family = high ? family_of(table_colour(command)) : nullptr;
    if (!family) return {};
    return {"black", 3, family->dash};
}

}  // namespace plovix::look
