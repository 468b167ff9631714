/*
 * Checks three parts of the headless render layer: camera projection and its inverse, screen
 * rotation, and a renderer's own copy of a shared material. The fixture resets process state
 * around each test and then sets an 800 by 600 screen, which the expected pixel values depend on.
 * The projection test sends the same points through a perspective and an orthographic camera, so
 * both paths must agree with their inverses.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/ProcessState.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"

namespace engine {
namespace {

class CameraTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ProcessState::ResetAll();
    Screen::SetResolution(800, 600);
  }
  void TearDown() override { ProcessState::ResetAll(); }
};

TEST_F(CameraTest, WorldAndScreenRoundTripForBothProjections) {
  auto* go = GameObject::Create("cam");
  go->tag = "MainCamera";
  auto* cam = go->AddComponent<Camera>();
  go->transform()->localPosition = {0, 10, -10};
  go->transform()->LookAt(Vector3(0, 0, 0));
  EXPECT_EQ(Camera::main(), cam);
  for (bool ortho : {false, true}) {
    cam->orthographic = ortho;
    Vector3 centre = cam->WorldToScreenPoint({0, 0, 0});
    EXPECT_LT(Vector2::Distance(centre, {400, 300}), 1e-3f) << ortho;
    // The camera is at (0, 10, -10) and looks at the origin, so z is the distance in world units:
    // sqrt(100 + 100) = sqrt(200), about 14.14.
    EXPECT_NEAR(centre.z, std::sqrt(200.0f), 1e-3f);
    const Vector3 points[] = {{3, 1, 2}, {-4, 0, 5}, {1, -2, -3}};
    for (const Vector3& p : points) {
      Vector3 s = cam->WorldToScreenPoint(p);
      EXPECT_LT(Vector3::Distance(cam->ScreenToWorldPoint(s), p), 1e-3f) << ortho;
      Ray ray = cam->ScreenPointToRay(s);
      Vector3 toP = p - ray.origin;
      // A cross product near zero means that the ray's direction and the way from its origin to p
      // are parallel.
      EXPECT_LT(Vector3::Cross(ray.direction, toP.normalized()).magnitude(), 1e-3f) << "ray passes the point";
    }
  }
  go->SetActive(false);
  EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(CameraTest, OrientationTurnsTheScreen) {
  Screen::SetOrientation(ScreenOrientation::LandscapeLeft);
  EXPECT_EQ(Screen::width(), 800);
  Screen::SetOrientation(ScreenOrientation::Portrait);
  EXPECT_EQ(Screen::width(), 600);
  Screen::autorotateToLandscapeRight = false;
  Screen::SetOrientation(ScreenOrientation::AutoRotation);
  Screen::SetDeviceOrientation(ScreenOrientation::LandscapeRight);
  // The device was turned to LandscapeRight, which is not allowed, so the screen keeps its
  // portrait width of 600.
  EXPECT_EQ(Screen::width(), 600) << "forbidden direction";
  Screen::SetDeviceOrientation(ScreenOrientation::LandscapeLeft);
  EXPECT_EQ(Screen::width(), 800);
  // The lock compares what was asked for, not what the screen shows.
  EXPECT_EQ(Screen::requestedOrientation(), ScreenOrientation::AutoRotation);
  EXPECT_EQ(Screen::orientation(), ScreenOrientation::LandscapeLeft);
}

TEST_F(CameraTest, RendererMaterialCopiesOnFirstAccess) {
  auto shader = Shader::Register("Toon/Outline", false);
  EXPECT_EQ(Shader::Find("Toon/Outline"), shader);
  EXPECT_EQ(Shader::Find("Missing"), nullptr);
  auto shared = std::make_shared<Material>(shader);
  shared->SetFloat("_DetailMix", 0.5f);
  auto* a = GameObject::Create("a")->AddComponent<MeshRenderer>();
  auto* b = GameObject::Create("b")->AddComponent<MeshRenderer>();
  a->SetSharedMaterial(shared);
  b->SetSharedMaterial(shared);
  auto own = a->material();
  own->SetFloat("_DetailMix", 1);
  EXPECT_NE(own, shared);
  EXPECT_EQ(own->name, "Toon/Outline (Instance)");
  // b still reads 0.5 because a wrote 1 into its own copy, not into the shared material.
  EXPECT_FLOAT_EQ(b->sharedMaterial()->GetFloat("_DetailMix"), 0.5f);
  EXPECT_EQ(a->material(), own) << "one copy only";
  EXPECT_FALSE(own->shader->isSupported);
}

}  // namespace
}  // namespace engine
