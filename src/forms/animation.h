#pragma once

// A run as an animated GIF: the stage as it stands, then the turtles carrying out their
// programs frame by frame, the last frame held, played in a loop. The run is made on a copy
// of the program, without a window, so the child's own stage does not change; it may run on
// any thread.

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>
#include <string>

#include "forms/export.h"
#include "forms/headless_run.h"
#include "project/file_io.h"

namespace plovix {

struct AnimationOptions {
    Frame frame = Frame::drawing;
    double scale = 1;  // 0.5 or 1
    int every = 1;     // a frame after every this many passes
    int delay = 25;    // how long each frame shows, in hundredths of a second
    int max_frames = 3000;
    long long max_passes = kDefaultMaxPasses;
};

/// A frame every pass, each shown as long as a pass takes at Slow: the run as a child
/// watches it.
AnimationOptions watched_pace();
/// The run at Normal speed (a pass a millisecond), a frame for every 40 ms of it.
AnimationOptions normal_pace();
/// A frame every `every` passes: at Slow's pace for one, at Normal speed for more (each
/// frame then shows as long as its passes take, but never less than players honour).
int delay_for(int every);

/// Whether `name` is one of the command line's own options for animations: "--every N" (a
/// frame every N passes, N from 1) and "--max-frames N" (N from 2).
bool is_animation_option(const QString& name);
/// Reads one of them into `options`: whether `value` is good.
bool read_animation_option(const QString& name, const QString& value, AnimationOptions& options);
/// An animation's "--scale": 0.5 or 1.
std::optional<double> animation_scale(const QString& text);

/// The last frame shows this long (hundredths of a second) before the loop begins again.
constexpr int kHeldLastFrame = 200;

struct Animation {
    QByteArray bytes;  // the GIF file
    int frames = 0;
    long long passes = 0;
    bool cut = false;           // a limit of frames or passes ended a run that went on
    bool exact_colours = true;  // every colour is in the file as it was drawn
    std::string error;          // why the file could not be made (the bytes are then empty)
};

/// Told how far the animation is, `done` steps of `total`; it stops the work by answering
/// false.
using AnimationProgress = std::function<bool(int done, int total)>;

/// The animation of the program's run; none when `progress` stopped it.
std::optional<Animation> make_animation(const program::Program& program, const AnimationOptions& options,
                                        const AnimationProgress& progress = {});
/// Writes the animation through `sink`, whole or not at all.
project::Status write_animation(const Animation& animation, const QString& path,
                                project::FileSink& sink = project::file_system(),
                                const project::WriteRules& rules = {});

}  // namespace plovix
