#pragma once

#include <nlohmann/json.hpp>

// Every fixed table of the game as one JSON object (heroes, skills, SP costs, items,
// counter factors, the seven message tables, rank tiers), for balance work.
// docs/tables.md describes the format.
nlohmann::ordered_json DumpTables();
