// The console's commands for the event bus: "event NAME [JSON]", "listeners NAME" and "events".
#pragma once

namespace engine {
class Registry;
}

void RegisterBusConsole(engine::Registry& registry);
