/*
 * Supplies two yes-or-no checks: a command passes when it is known and has both a colour and an
 * English caption, a colour when it parses as valid.
 */
#include "forms/catalogue.h"

#include "commands/commands.h"
#include "common/constants.h"
#include "platform/x11_colors.h"

namespace plovix {

project::Catalogue stage_catalogue() {
    return {[](std::string_view name) {
                const std::string command(name);
                return command_named(name).has_value() && vocab::TCOLOR.count(command) &&
                       vocab::TILENAME.at("en").count(command);
            },
            [](std::string_view colour) { return platform::parse_color(colour).isValid(); }};
}

}  // namespace plovix
