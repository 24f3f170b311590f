#pragma once

// Turtles: the figure on the stage, and the runnable turtle with its pen and run state.

#include <memory>
#include <string>

namespace plovix {

class Tile;
class Workspace;

class MainTurtle : public std::enable_shared_from_this<MainTurtle> {
public:
    explicit MainTurtle(Workspace& workspace) : canvas(workspace) {}
    virtual ~MainTurtle() = default;

    Workspace& canvas;
    Tile* nxtile = nullptr;  // the next tile to run; none when the program ended or was reset
};

}  // namespace plovix
