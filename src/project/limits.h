#pragma once

// Bounds shared by the stage and the project files. Each keeps what the program may write
// within what the reader accepts, so that a project that opens always saves into a file
// that opens again.

namespace plovix::project {

/// The farthest a pen mark may be from the stage's origin, in pixels, on either axis. Up to
/// here hundredths of a pixel are exact in a double and fit a pen-mark key many times over.
inline constexpr double kMaxCoordinate = 1e13;
/// A stamp's radius: the mark it leaves reaches this far around the turtle.
inline constexpr double kStampRadius = 5;
/// The farthest a turtle may stand: a stamp made there still lies within kMaxCoordinate.
inline constexpr double kTurtleReach = kMaxCoordinate - kStampRadius;
/// The farthest a tile may stand in a file: its chain, laid out below and beside it, stays
/// far within kMaxCoordinate whatever the file holds.
inline constexpr double kTileReach = 1e12;

/// The largest file any reader takes, in bytes: a project, a legacy project or a recovery
/// copy. A child's project is a few kilobytes and a drawing of a million marks some 40 MB;
/// a larger file is refused before anything is allocated for it.
inline constexpr long long kMaxFileBytes = 100LL * 1024 * 1024;
/// The largest settings file read (a school's policy): a few lines in practice.
inline constexpr long long kMaxSettingsBytes = 1024 * 1024;

}  // namespace plovix::project
