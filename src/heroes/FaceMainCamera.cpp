/*
 * Copies the main camera's rotation in LateUpdate; without a main camera the rotation stays as it
 * was.
 */
#include "heroes/FaceMainCamera.h"

#include "engine/core/camera.h"
#include "engine/core/game_object.h"

void FaceMainCamera::LateUpdate() {
    if (const engine::Camera* camera = engine::Camera::Main(scene()))
        transform().SetRotation(camera->transform().rotation());
}
