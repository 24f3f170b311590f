#include "run/scheduler.h"

#include <memory>
#include <vector>

#include "stage/workspace.h"
#include "tiles/start_tile.h"
#include "turtles/turtle.h"

namespace plovix {

bool run_pass(Workspace& canvas) {
    bool ran = false;
    // The pass owns its turtles: one deleted by an event below stays valid until then.
    const std::vector<std::shared_ptr<MainTurtle>> turtles = canvas.turtles;
    for (const auto& turtle : turtles) {
        StartTile* start = turtle->sttile;
        if (!start || turtle->deleted) continue;
        if (!turtle->nxtile || start->runflg == "waiting" || turtle->errorflg) {
            start->set_startimg();
            start->runflg = "waiting";
            turtle->move(0);
        } else {
            start->set_stopimg();
            ran = true;
            turtle->execute();
        }
    }
    return ran;
}

}  // namespace plovix
