#include "scenes/StartScene.h"

#include "engine/core/scene.h"

void BuildStartScene(engine::Scene& /*scene*/) {}
