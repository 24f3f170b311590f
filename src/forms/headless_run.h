#pragma once

// A run without a window: every turtle started as Start All starts them, then the passes back
// to back until no turtle runs or the cap is reached. The command line's forms share it.

#include <functional>
#include <string>

#include "program/program.h"

namespace plovix {

/// The cap of passes unless the command line gives one.
constexpr long long kDefaultMaxPasses = 1'000'000;

struct RunOutcome {
    long long passes = 0;
    bool capped = false;  // turtles still ran when the cap stopped them
};

/// A turtle as the window names it: "turtle 1" for the first of the stage's turtles.
std::string turtle_name(const program::Program& program, program::Id turtle);

/// Runs every turtle to its end or the cap. `on_error` hears each turtle that ends with a run
/// error, once, with the message it showed as one line.
/// `after_pass`, when given, hears each pass's number and whether a turtle still runs; it
/// ends the run early by answering false (the outcome is then capped).
RunOutcome run_to_end(program::Program& program, long long max_passes,
                      const std::function<void(const program::Turtle&, const std::string&)>& on_error,
                      const std::function<bool(long long passes, bool running)>& after_pass = {});

}  // namespace plovix
