/*
 * Runs a program without a window, pass after pass, and reports through two callbacks. run_to_end
 * listens for message notices while the passes run, so that a turtle's error can be handed to
 * on_error with its text, flattened by one_line. after_pass is asked once the pass's errors have
 * been reported.
 */
#include "forms/headless_run.h"

#include <set>

#include "program/interpreter.h"
#include "program/spoken.h"

namespace plovix {

namespace {

// The message tile's text as one line: "\n text \n" becomes "text".
std::string one_line(std::string text) {
    for (char& c : text)
        if (c == '\n') c = ' ';
    const auto first = text.find_first_not_of(' '), last = text.find_last_not_of(' ');
    return first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
}

}  // namespace

std::string turtle_name(const program::Program& program, program::Id turtle) {
    return "turtle " + std::to_string(program::turtle_number(program, turtle));
}

RunOutcome run_to_end(program::Program& program, long long max_passes,
                      const std::function<void(const program::Turtle&, const std::string&)>& on_error,
                      const std::function<bool(long long passes, bool running)>& after_pass) {
    // The last message a turtle's error showed, for its one line.
    std::string said;
    // Listening begins before the turtles start, so no message is missed; unlisten must follow
    // before said goes out of scope.
    const int listening = program.listen([&said](const program::Notice& notice) {
        if (notice.change == program::Change::message) said = notice.text;
    });
    program::start_all(program);
    std::set<program::Id> reported;
    RunOutcome outcome;
    bool ran = true;
    while (ran && outcome.passes < max_passes) {
        ran = program::run_pass(program);
        ++outcome.passes;
        for (program::Id id : program.turtles) {
            const program::Turtle& turtle = *program.turtle(id);
            // The insert succeeds once per turtle, so an error flag that stays set is not reported
            // again.
            if (turtle.errorflg && reported.insert(id).second && on_error) on_error(turtle, one_line(said));
        }
        if (after_pass && !after_pass(outcome.passes, ran)) break;
    }
    program.unlisten(listening);
    // ran is still true after the cap, after an early stop with turtles running, or when
    // max_passes is 0 and no pass ran.
    outcome.capped = ran;
    return outcome;
}

}  // namespace plovix
