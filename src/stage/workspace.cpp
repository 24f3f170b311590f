#include "stage/workspace.h"

#include <algorithm>

#include "stage/stage.h"
#include "tiles/tile.h"
#include "turtles/turtle.h"

namespace plovix {

Workspace::Workspace(QWidget* parent) : platform::Canvas(parent) {}

Workspace::~Workspace() = default;

void Workspace::retire(std::shared_ptr<void> object) {
    if (object) m_graveyard.push_back(std::move(object));
}

void Workspace::remove_tile(Tile* tile) {
    auto it = std::find_if(tiles.begin(), tiles.end(), [&](const auto& t) { return t.get() == tile; });
    if (it == tiles.end()) return;
    retire(*it);
    tiles.erase(it);
}

void Workspace::clear_next_tiles() {
    for (const auto& turtle : turtles)
        turtle->nxtile = nullptr;
}

void Workspace::msgtile(double x, double y, const std::string& text) {
    if (stage) stage->msgtile(x, y, text);
}

}  // namespace plovix
