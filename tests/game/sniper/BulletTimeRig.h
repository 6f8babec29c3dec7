/*
 * Builds the scene objects a BulletTimeController works with and stores them in its public fields.
 * Equip is the entry point: it makes the inactive holder first, since TemplateRail and
 * TemplateCart build their objects under it, then fills the setup arrays, the brain, the sounds
 * and the camera anchor. The struct keeps plain pointers to the brain, effect and sources so a
 * test can inspect them later. It owns the audio clips, so it must outlive any use of the sources
 * that point at them.
 */
#pragma once
// What a level's bullet-time controller carries from the editor: template rails and carts kept
// under an inactive holder (their copies wake when made), the flying and hit sounds, the camera
// brain with its depth of field, and the anchor of the hit cameras.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/packages/rail_camera/CameraBrain.h"
#include "engine/packages/rail_camera/SmoothPath.h"
#include "engine/packages/rail_camera/VirtualCamera.h"
#include "engine/render/Camera.h"
#include "engine/render/DepthOfField.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/sniper/BulletTimeController.h"
#include "game/sniper/CameraCartController.h"
#include "game/sniper/RailcamBulletPathController.h"
#include "game/sniper/RailcamEnemyPathController.h"
#include "game/sniper/TimeScaleController.h"
#include "support/ObjectBuilder.h"

namespace bullet_time_rig {

struct Equipment {
  // Each clip sits behind its own unique_ptr, so the raw addresses given to the sources stay valid
  // when this vector grows.
  std::vector<std::unique_ptr<engine::AudioClip>> clips;
  engine::GameObject* templates = nullptr;
  engine::CameraBrain* brain = nullptr;
  engine::DepthOfField* effect = nullptr;
  engine::AudioSource* flying = nullptr;
  engine::AudioSource* hit = nullptr;
  engine::AudioSource* skeletonHit = nullptr;
  engine::AudioSource* metalHit = nullptr;

  // Turns playOnAwake off while the object is being built, so the source stays silent until
  // something plays it.
  engine::AudioSource* Sound(const std::string& name) {
    clips.push_back(std::make_unique<engine::AudioClip>(name, 5.0f));
    engine::AudioSource* source = testing_support::Obj(name)
                                      .With<engine::AudioSource>([&](engine::AudioSource& s) { s.playOnAwake = false; })
                                      .Build()
                                      ->GetComponent<engine::AudioSource>();
    source->clip = clips.back().get();
    return source;
  }

  // Rail chooses the path controller type, for bullets or for enemies. The result comes back as
  // the common base, which lets both kinds of setup use this one function.
  template <class Rail>
  game::RailcamPathController* TemplateRail(const std::string& name, engine::Vector3 offset) {
    // Needs templates to be set already, because the new object is parented to its transform.
    engine::GameObject* obj = testing_support::Obj(name).At(offset).Build(templates->transform());
    auto* path = obj->AddComponent<engine::SmoothPath>();
    // Two waypoints give a straight run of 4 units along z, starting from the offset the object
    // was placed at.
    path->m_Waypoints = {{0, 0, 0}, {0, 0, 4}};
    auto* rail = obj->AddComponent<Rail>();
    rail->path = path;
    return rail;
  }

  // The cart gets its virtual camera as a child, and speed goes straight into the dolly's m_Speed.
  // Like TemplateRail, this needs the holder to exist.
  game::CameraCartController* TemplateCart(const std::string& name, float speed) {
    engine::GameObject* obj = testing_support::Obj(name)
                                  .With<engine::DollyCart>([speed](engine::DollyCart& c) { c.m_Speed = speed; })
                                  .Children({testing_support::Obj("Virtual Camera").With<engine::VirtualCamera>()})
                                  .With<game::CameraCartController>()
                                  .Build(templates->transform());
    return obj->GetComponent<game::CameraCartController>();
  }

  // `rails` setups in each array that the rotating counter indexes together.
  void Equip(game::BulletTimeController& c, int rails = 3) {
    templates = testing_support::Obj("Rail Templates").Inactive().Build();
    // With rails = 3 the names end in 0, 1 and 2 and each of the three arrays gains three entries.
    // Entries are appended, so equipping the same controller twice would double them.
    for (int i = 0; i < rails; ++i) {
      const std::string n = std::to_string(i);
      game::BulletTrackingSetup start;
      start.avaliableTrack = TemplateRail<game::RailcamBulletPathController>("DollyTrackStart" + n, {0, 0.5f, -1});
      start.avaliableDolly = TemplateCart("DollyCartStart" + n, 1);
      c.bulletStartTackingSetup.push_back(start);
      game::BulletTrackingSetup flight;
      flight.avaliableTrack = TemplateRail<game::RailcamBulletPathController>("DollyTrack" + n, {0.5f, 0, -1});
      flight.avaliableDolly = TemplateCart("DollyCart" + n, 2);
      c.bulletTackingSetup.push_back(flight);
      game::TargetTrackingSetup enemy;
      enemy.avaliableTrack = TemplateRail<game::RailcamEnemyPathController>("DollyTrackEnemy" + n, {0, 0, 0});
      enemy.avaliableDolly = TemplateCart("DollyCartEnemy" + n, 0.5f);
      c.enemyTrackingSetup.push_back(enemy);
    }
    // The skeleton setup is made outside the loop, so there is one whatever value rails has.
    game::TargetTrackingSetup skeleton;
    skeleton.avaliableTrack = TemplateRail<game::RailcamEnemyPathController>("DollyTrackSkeleton", {0, 0, 0});
    skeleton.avaliableDolly = TemplateCart("DollyCartSkeleton", 0.5f);
    c.skeletonTrackingSetup.push_back(skeleton);

    // The brain's camera draws above the player's while a shot is on.
    engine::GameObject* brainObj = testing_support::Obj("Camera Brain")
                                       .Inactive()
                                       .With<engine::Camera>([](engine::Camera& cam) { cam.depth = 5; })
                                       .With<engine::CameraBrain>()
                                       .With<engine::DepthOfField>([](engine::DepthOfField& d) { d.SetEnabled(false); })
                                       .Build();
    // The brain's object starts inactive and its depth of field starts disabled, so neither
    // affects the picture until it is switched on.
    brain = brainObj->GetComponent<engine::CameraBrain>();
    effect = brainObj->GetComponent<engine::DepthOfField>();
    c.cameraBrain = brain;
    flying = Sound("Flying Sound");
    hit = Sound("Hit Sound");
    skeletonHit = Sound("Skeleton Hit Sound");
    metalHit = Sound("Metal Hit Sound");
    c.BulletStartingAndFlyingSound = flying;
    c.BulletHitSound = hit;
    c.BulletHitSkeletonSound = skeletonHit;
    c.BulletHitMetalSound = metalHit;
    c.SecondRailcam_Pos = testing_support::Obj("Second Railcam Pos").Build()->transform();
    c.finishingCameraDuration = 1;
    // A time scale controller already on the object is reused, so a test may add its own
    // beforehand without ending up with two.
    if (!c.GetComponent<game::TimeScaleController>()) c.gameObject()->AddComponent<game::TimeScaleController>();
    c.timeScaleController = c.GetComponent<game::TimeScaleController>();
  }
};

}  // namespace bullet_time_rig
