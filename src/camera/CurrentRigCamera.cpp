/*
 * Forwards each camera request to CamManager::current, read anew on every call, so nothing here
 * holds on to a rig that has been replaced.
 */
#include "camera/CurrentRigCamera.h"

#include "camera/CamManager.h"

void CurrentRigCamera::SetTarget(HeroActor* follow_target) {
    if (CamManager::current) CamManager::current->SetTarget(follow_target);
}

void CurrentRigCamera::SetTargetTrans(engine::GameObject* chase_trans) {
    if (CamManager::current) CamManager::current->SetTargetTrans(chase_trans);
}

void CurrentRigCamera::DamageShake() {
    if (CamManager::current) CamManager::current->DamageShake();
}
