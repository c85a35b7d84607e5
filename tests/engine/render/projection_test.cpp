// The 2.5D projection: sprite cards in their object's local z-y plane seen through orthographic
// cameras that may be turned, and the order cards are drawn in.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/camera_shake.h"
#include "engine/engine.h"
#include "engine/errors.h"
#include "engine/input/input.h"
#include "engine/particle_effect.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite_renderer.h"

namespace {

using engine::Vec2;
using engine::Vec3;

// Checks the screen quads that build_camera_passes makes of a scene, and the order they come in.
// Tests place cameras and cards with the fixture's helpers and read the first pass through drawn()
// or only(), which build it anew on each call, so a changed transform shows at once. Shakes,
// particles and added quads depend on time, so those tests step frames first. Screen y grows
// downwards and the middle is (640, 360); expected pixels are counted from there. The last tests
// cover point conversion, the choice of main camera and materials read from JSON.
constexpr Vec2 kScreen{1280, 720};  // 72 pixels per unit with a camera of size 5

// Cross product of the two edges that meet at corner 0, exact for any parallelogram. The absolute
// value makes a mirrored card count the same as an unmirrored one.
float area(const engine::SpriteDraw& d) {
  Vec2 a = d.corners[1] - d.corners[0], b = d.corners[3] - d.corners[0];
  return std::fabs(a.x * b.y - a.y * b.x);
}

class Projection : public ::testing::Test {
 protected:
  engine::Camera& camera(Vec3 at, Vec3 euler = {}, float size = 5) {
    auto& o = e.create_object("Camera");
    o.transform().set_local_position(at);
    o.transform().set_local_euler(euler);
    auto* c = o.add<engine::Camera>();
    // The size is half the height of the view: 5 shows 10 units over 720 pixels, hence 72 pixels
    // per unit.
    c->size = size;
    return *c;
  }
  // The sprite is the name behind "Image/", which lets tests tell from a drawn quad which card it
  // came from. The default 2 by 2 card covers 144 by 144 pixels when it faces the camera unscaled.
  engine::SpriteRenderer& card(const std::string& name, Vec3 at, Vec3 euler, Vec2 size = {2, 2}) {
    auto& o = e.create_object(name);
    o.transform().set_local_position(at);
    o.transform().set_local_euler(euler);
    auto* s = o.add<engine::SpriteRenderer>();
    s->sprite = "Image/" + name;
    s->size = size;
    return *s;
  }
  // Looks at the first pass alone and gives an empty list when there is no camera, so tests with
  // several cameras read the passes themselves.
  std::vector<engine::SpriteDraw> drawn() {
    auto passes = engine::build_camera_passes(e, kScreen);
    return passes.empty() ? std::vector<engine::SpriteDraw>{} : passes[0].sprites;
  }
  // Uses EXPECT because a gtest ASSERT cannot stand in a function that returns a value; the
  // fallback keeps a failed count from indexing an empty list.
  engine::SpriteDraw only() {
    auto d = drawn();
    EXPECT_EQ(d.size(), 1u);
    return d.empty() ? engine::SpriteDraw{} : d[0];
  }
  engine::Engine e;
};

TEST_F(Projection, CardTurnedToFaceRightShowsItsArtUprightAndUnmirrored) {
  camera({0, 0, -10});
  // A yaw of 90 degrees lays the card's local z along world x, across the view of a camera that
  // looks along +z.
  card("Cat", {0, 0, 0}, {0, 90, 0});
  auto d = only();
  // Bottom-left, bottom-right, top-right, top-left of the art, 2 units = 144 pixels.
  EXPECT_NEAR(d.corners[0].x, 568, 1e-3);
  // The bottom edge is one unit below the middle, 360 + 72 = 432, and the top edge one above, 360
  // - 72 = 288.
  EXPECT_NEAR(d.corners[0].y, 432, 1e-3);
  EXPECT_NEAR(d.corners[1].x, 712, 1e-3);
  EXPECT_NEAR(d.corners[2].y, 288, 1e-3);
  EXPECT_NEAR(d.corners[3].x, 568, 1e-3);
  EXPECT_NEAR(d.depth, 10, 1e-3);
  EXPECT_NEAR(d.pixel_size(), 144, 1e-3);
}

TEST_F(Projection, TurnsAboutTheVerticalAxisNarrowMirrorAndVanishEdgeOn) {
  camera({0, 0, -10});
  auto& c = card("Cat", {0, 0, 0}, {0, 90, 0});
  struct Case {
    // Local z has the world x part sin(yaw), so the width is 144 times that sine: about 101.8 at
    // both 45 and 135 degrees, and -144 at -90 and at 270, which are the same turn.
    float yaw;
    float signed_width;  // screen x of bottom-right minus bottom-left
  };
  for (Case k : {Case{90, 144}, Case{45, 144 * std::cos(45 * engine::kDegToRad)}, Case{-90, -144},
                 Case{270, -144}, Case{135, 144 * std::cos(45 * engine::kDegToRad)}}) {
    c.transform().set_local_euler({0, k.yaw, 0});
    auto d = only();
    EXPECT_NEAR(d.corners[1].x - d.corners[0].x, k.signed_width, 1e-2) << "yaw " << k.yaw;
    EXPECT_NEAR(d.corners[3].y - d.corners[0].y, -144, 1e-2) << "yaw " << k.yaw << " keeps the art upright";
  }
  // At these angles the sine is 0; such a card is dropped from the pass instead of being listed
  // with no width.
  for (float edge_on : {0.0f, 180.0f}) {
    c.transform().set_local_euler({0, edge_on, 0});
    EXPECT_TRUE(drawn().empty()) << "yaw " << edge_on << " shows the card edge-on";
  }
}

TEST_F(Projection, RollOfHalfATurnShowsTheCardUpsideDown) {
  camera({0, 0, -10});
  card("Cat", {0, 0, 0}, {0, 90, 180});
  auto d = only();
  EXPECT_GT(d.corners[3].y, d.corners[0].y) << "the art's top is below its bottom on screen";
  // The full area shows that the card was turned over and not squashed.
  EXPECT_NEAR(area(d), 144 * 144, 1);
}

TEST_F(Projection, HalfTurnedCameraMirrorsTheWorld) {
  camera({0, 0, 10}, {0, 180, 0});
  auto& right = card("Right", {3, 0, 0}, {0, 90, 0});
  auto d = only();
  // Seen from the far side, x = 2 lands at 640 - 144 = 496 and x = 4 at 640 - 288 = 352, so
  // bottom-right lies left of bottom-left.
  EXPECT_LT(d.corners[1].x, d.corners[0].x) << "a card facing +x now faces screen-left";
  EXPECT_LT(d.corners[0].x, 640) << "world +x lies left of the middle";
  // Depth is measured along the camera's own view direction, so it stays positive for a camera
  // looking along -z.
  EXPECT_NEAR(d.depth, 10, 1e-3);
  right.transform().set_local_euler({0, -90, 0});
  d = only();
  EXPECT_GT(d.corners[1].x, d.corners[0].x) << "a card facing -x faces screen-right, the way the player runs";
}

TEST_F(Projection, AShakeSwaysTheViewButNotTheCamera) {
  auto& cam = camera({0, 0, -10});
  card("Still", {0, 0, 0}, {0, 90, 0});
  // Taken before the shake starts, as the place to measure the sway from and to return to.
  Vec2 rest = only().corners[0];
  auto* shake = cam.game_object().add<engine::CameraShake>();
  shake->shake_once(3, 4, 0.05f, 1);
  float moved = 0;
  for (int i = 0; i < 20; ++i) {
    e.step_frame(1.0f / 60);
    // Keeps the largest offset of all 20 frames, since a single frame may catch the sway as it
    // passes through rest.
    moved = std::max(moved, (only().corners[0] - rest).length());
  }
  EXPECT_GT(moved, 1.0f) << "the picture sways";
  EXPECT_EQ(cam.transform().position(), (Vec3{0, 0, -10})) << "the camera itself stays put";
  e.step_seconds(2);
  EXPECT_LT((only().corners[0] - rest).length(), 1e-3f) << "and comes back to rest";
}

// A side view's shake rolls the picture: it never turns the camera away from the level's plane, where
// the cards of one depth would then sort by how far along the level they lie, and a wide backdrop
// far ahead would be drawn over everything in front of it.
TEST_F(Projection, AShakeKeepsTheDrawingOrderOfCardsInOnePlane) {
  auto& cam = camera({0, 0, -10});
  // The centre lies 40 units along the level on purpose: a camera yaw of just 1 degree would shift
  // its depth by about 0.7, enough to overrule the sort keys. At 120 wide it spans x from -20 to
  // 100 and so stays behind the hero on screen.
  card("Backdrop", {40, 0, 0}, {0, 0, 0}, {120, 20}).plane = engine::CardPlane::XY;
  card("Hero", {0, 0, 0}, {0, 90, 0}).sort_key = 5;
  cam.game_object().add<engine::CameraShake>()->shake_once(3, 4, 0.05f, 1);
  for (int i = 0; i < 30; ++i) {
    e.step_frame(1.0f / 60);
    auto d = drawn();
    ASSERT_EQ(d.size(), 2u);
    EXPECT_EQ(d[1].sprite, "Image/Hero") << "frame " << i << ": the backdrop stays behind";
  }
}

TEST_F(Projection, FlatCardsLieInTheLocalXYPlane) {
  camera({0, 0, -10});
  auto& floor = card("Floor", {0, 0, 0}, {0, 0, 0}, {4, 1});
  // Without this the unturned card would lie in its z-y plane, edge-on to the camera, and not be
  // drawn.
  floor.plane = engine::CardPlane::XY;
  auto d = only();
  EXPECT_NEAR(d.corners[1].x - d.corners[0].x, 4 * 72, 1e-3);
  EXPECT_NEAR(d.corners[0].y - d.corners[3].y, 72, 1e-3);
}

TEST_F(Projection, PivotSizeScaleAndFlipPlaceTheArt) {
  camera({0, 0, -10});
  auto& c = card("Cat", {0, 0, 0}, {0, 90, 0}, {2, 4});
  // The pivot is a fraction of the size: halfway across and at the bottom edge.
  c.pivot = {0.5f, 0};
  // For a card in the z-y plane the z scale acts on the width and the y scale on the height; the x
  // scale has no part in it.
  c.transform().set_local_scale({1, 0.5f, 0.5f});
  c.flip_x = true;
  auto d = only();
  EXPECT_NEAR(d.corners[0].y, 360, 1e-3) << "the pivot at the feet stays at the object's position";
  EXPECT_NEAR(d.corners[3].y, 360 - 2 * 72, 1e-3) << "4 units scaled by 0.5 upwards";
  EXPECT_NEAR(d.corners[1].x - d.corners[0].x, 72, 1e-3) << "2 units scaled by 0.5 across";
  // The flip swaps the texture coordinates only. The corners keep their places, as the positive
  // width above shows.
  EXPECT_EQ(d.uv[0].x, 1.0f) << "mirrored texture coordinates";
  EXPECT_EQ(d.uv[1].x, 0.0f);
}

TEST_F(Projection, DrawOrderIsFarthestFirstThenSortKeyThenCreation) {
  camera({0, 0, -10});
  // The nearest card has the lowest key and the farthest the highest, so sorting by key first
  // would turn the two round.
  card("Near", {0, 0, -2}, {0, 90, 0}).sort_key = -5;
  card("Far", {0, 0, 5}, {0, 90, 0}).sort_key = 9;
  // Created before the cards with key 1 yet expected after them: the key counts before the order
  // of creation.
  card("MidHigh", {0.5f, 0, 0}, {0, 90, 0}).sort_key = 2;
  card("MidLow", {-0.5f, 0, 0}, {0, 90, 0}).sort_key = 1;
  card("MidLowLater", {0, 0.5f, 0}, {0, 90, 0}).sort_key = 1;
  // Turned a hair: its centre's depth differs by rounding only, which must not beat the sort keys.
  card("MidTurned", {0, -0.5f, 0.00001f}, {0, 89.9f, 0}).sort_key = 3;
  std::vector<std::string> order;
  // Drops the six characters of "Image/".
  for (auto& d : drawn()) order.push_back(d.sprite.substr(6));
  EXPECT_EQ(order,
            (std::vector<std::string>{"Far", "MidLow", "MidLowLater", "MidHigh", "MidTurned", "Near"}));
}

TEST_F(Projection, CullingMaskClipPlanesAndInactiveObjectsLeaveCardsOut) {
  auto& cam = camera({0, 0, -10});
  auto& hidden_layer = card("Layer3", {0, 0, 0}, {0, 90, 0});
  hidden_layer.game_object().set_layer(3);
  // One unit behind the camera, at depth -1.
  card("Behind", {0, 0, -11}, {0, 90, 0});
  card("Beyond", {0, 0, 2000}, {0, 90, 0});
  // Its centre falls at 640 + 40 * 72 = 3520 pixels, far past the right edge at 1280.
  card("Offscreen", {40, 0, 0}, {0, 90, 0});
  auto& invisible = card("Invisible", {0, 0, 0}, {0, 90, 0});
  invisible.visible = false;
  card("Inactive", {0, 0, 0}, {0, 90, 0}).game_object().set_active(false);
  card("Shown", {0, 0, 1}, {0, 90, 0});
  cam.culling_mask = ~(1 << 3);
  auto d = drawn();
  ASSERT_EQ(d.size(), 1u);
  EXPECT_EQ(d[0].sprite, "Image/Shown");
  cam.culling_mask = -1;
  // Opening the mask brings back the layer-3 card alone; the other five are left out for reasons
  // that have nothing to do with layers.
  EXPECT_EQ(drawn().size(), 2u) << "with every layer the layer-3 card shows too";
}

TEST_F(Projection, CamerasDrawInDepthOrderWithTheirClearAndMaterial) {
  // Created first but given the greater depth, so passes in order of creation would fail the
  // checks below.
  auto& ui = camera({0, 0, -10});
  ui.depth = 5;
  ui.clear = false;
  ui.material = {engine::MaterialKind::Desaturate, {1, 1, 1, 1}, 0.5f};
  auto& world = camera({0, 0, -10});
  world.depth = -1;
  world.clear_color = {0, 0, 1, 1};
  auto passes = engine::build_camera_passes(e, kScreen);
  ASSERT_EQ(passes.size(), 2u);
  EXPECT_EQ(passes[0].camera, &world);
  EXPECT_TRUE(passes[0].clear);
  EXPECT_EQ(passes[0].clear_color, (engine::Color{0, 0, 1, 1}));
  EXPECT_EQ(passes[1].camera, &ui);
  EXPECT_FALSE(passes[1].clear);
  EXPECT_EQ(passes[1].material.kind, engine::MaterialKind::Desaturate);
}

TEST_F(Projection, TilingRepeatsTheArtAndCutsTheLastRepeat) {
  camera({0, 0, -10});
  auto& strip = card("Ground", {0, 0, 0}, {0, 0, 0}, {2.5f, 1});
  strip.plane = engine::CardPlane::XY;
  // Puts the left end of the strip at the object's position, pixel 640, from where the repeats are
  // counted.
  strip.pivot = {0, 0};
  // Repeats every unit across; the 0 leaves the other direction as a single piece, so 2.5 units
  // give three cards and not more.
  strip.tile_size = {1, 0};
  auto d = drawn();
  ASSERT_EQ(d.size(), 3u);
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(d[size_t(i)].corners[0].x, 640 + 72 * i, 1e-3);
  // After two whole repeats 0.5 units remain, which is 36 pixels.
  EXPECT_NEAR(d[2].corners[1].x - d[2].corners[0].x, 36, 1e-3) << "half a repeat is left";
  EXPECT_NEAR(d[2].uv[1].x, 0.5f, 1e-5) << "and shows half the art";
  EXPECT_NEAR(d[2].pixel_size(), 72, 1e-3) << "the whole art is still rasterised at its full size";
  EXPECT_NEAR(d[0].uv[1].x, 1.0f, 1e-5);
}

TEST_F(Projection, QuadsAddedByOtherSystemsLastOneFrame) {
  camera({0, 0, -10});
  auto* rs = e.system<engine::RenderSystem>();
  ASSERT_NE(rs, nullptr);
  // Stepped before the quads are added, because a step would clear them.
  e.step_frame(1.0f / 60);
  engine::WorldQuad q;
  q.sprite = "Image/Spark";
  q.corners = {Vec3{-1, -1, 0}, Vec3{1, -1, 0}, Vec3{1, 1, 0}, Vec3{-1, 1, 0}};
  rs->add_quad(q);
  q.layer = 4;
  rs->add_quad(q);
  auto d = drawn();
  ASSERT_EQ(d.size(), 2u);
  // The left edge at x = -1 lands at 640 - 72 = 568, so the corners are taken as world points.
  EXPECT_NEAR(d[0].corners[0].x, 568, 1e-3);
  e.step_frame(1.0f / 60);
  EXPECT_TRUE(drawn().empty()) << "each frame starts with no quads";
}

TEST_F(Projection, ParticlesAreSquaresFacingTheCamera) {
  camera({0, 0, 10}, {0, 180, 0});  // even through a turned camera
  auto& o = e.create_object("Sparks");
  auto* fx = o.add<engine::ParticleEffect>();
  engine::ParticleEmitter em;
  em.sprite = "Image/Spark";
  em.bursts = {{0, 4}};
  // Equal start and end sizes hold each particle at 0.5 units, 36 pixels, whatever its age when
  // the frame is read.
  em.start_size = em.end_size = engine::FloatRange(0.5f);
  em.speed = engine::FloatRange(0);
  // Far longer than the single frame stepped here, so all four are still alive when counted.
  em.lifetime = engine::FloatRange(10);
  em.rotation = engine::FloatRange(30);
  fx->emitters = {em};
  fx->loop = false;
  fx->play();
  e.step_frame(1.0f / 60);
  ASSERT_EQ(fx->particle_count(), 4u);
  auto d = drawn();
  ASSERT_EQ(d.size(), 4u);
  for (auto& p : d) {
    EXPECT_EQ(p.sprite, "Image/Spark");
    EXPECT_NEAR((p.corners[1] - p.corners[0]).length(), 36, 1e-2);
    EXPECT_NEAR((p.corners[3] - p.corners[0]).length(), 36, 1e-2);
    EXPECT_NEAR(area(p), 36 * 36, 1) << "a square, not a card seen edge-on";
    Vec2 across = p.corners[1] - p.corners[0];
    // Screen y points down, so it is negated to measure the angle counter-clockwise as seen.
    EXPECT_NEAR(std::atan2(-across.y, across.x) * engine::kRadToDeg, 30, 1e-2) << "turned counter-clockwise";
  }
  o.set_layer(6);
  // Particles follow the layer of the object that emits them, so closing layer 6 hides all four.
  e.find_components<engine::Camera>()[0]->culling_mask = ~(1 << 6);
  EXPECT_TRUE(drawn().empty());
}

TEST_F(Projection, ScreenAndWorldPointsRoundTripOnTheInputsWindow) {
  // The conversions are given no screen size; they read it from Input, which must therefore be set
  // before the first call.
  engine::Input::set_window_size(1280, 720);
  auto& c = camera({2, 1, -10});
  // The point is one unit right of the camera and one above it, hence 72 pixels from the middle
  // each way.
  Vec2 px = c.world_to_screen({3, 2, 0});
  EXPECT_NEAR(px.x, 640 + 72, 1e-3);
  EXPECT_NEAR(px.y, 360 - 72, 1e-3);
  Vec3 w = c.screen_to_world(px, 10);
  EXPECT_NEAR(w.x, 3, 1e-4);
  EXPECT_NEAR(w.y, 2, 1e-4);
  EXPECT_NEAR(w.z, 0, 1e-4) << "depth 10 from z = -10 reaches the plane z = 0";
}

TEST_F(Projection, MainCameraByFlagBeforeTagAndOnlyWhenActive) {
  EXPECT_EQ(engine::Camera::main_camera(e), nullptr);
  auto& tagged = camera({0, 0, -10});
  tagged.game_object().set_tag("MainCamera");
  auto& other = camera({0, 0, -10});
  // With no flag set, the tag decides.
  EXPECT_EQ(engine::Camera::main_camera(e), &tagged);
  other.main = true;
  EXPECT_EQ(engine::Camera::main_camera(e), &other);
  // Inactive, the flagged camera no longer counts, and the choice falls back to the tagged one.
  other.game_object().set_active(false);
  EXPECT_EQ(engine::Camera::main_camera(e), &tagged);
}

TEST(MaterialContent, KindsByNameOrWithColourAndStrength) {
  engine::Engine e;
  auto& o = e.instantiate(engine::Json::parse(R"({"name": "Cam", "components": [
      {"type": "Camera", "material": {"kind": "tint", "color": "#ff000080", "strength": 0.25}}]})"),
                          "Prefab/Cam");
  auto* c = o.get<engine::Camera>();
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->material.kind, engine::MaterialKind::Tint);
  EXPECT_FLOAT_EQ(c->material.color.r, 1);
  // The last two hex digits are the alpha: 80 is 128 of 255, about 0.5.
  EXPECT_NEAR(c->material.color.a, 128 / 255.0f, 1e-6);
  EXPECT_FLOAT_EQ(c->material.strength, 0.25f);
  engine::RefContext none;
  EXPECT_EQ(engine::Codec<engine::Material>::from_json("desaturate", none).kind,
            engine::MaterialKind::Desaturate);
  // The number 0 stands for no material; the 7 in the list below shows that other numbers are
  // refused.
  EXPECT_EQ(engine::Codec<engine::Material>::from_json(0, none).kind, engine::MaterialKind::None);
  // In turn an unknown kind, an unknown key, an array and a number other than 0: each must throw
  // and not quietly fall back to a default.
  for (const char* bad : {R"("sepia")", R"({"kind": "tint", "shade": 1})", R"([1, 2])", "7"}) {
    EXPECT_THROW(engine::Codec<engine::Material>::from_json(engine::Json::parse(bad), none),
                 engine::ContentError)
        << bad;
  }
  auto round =
      engine::Codec<engine::Material>::from_json(engine::Codec<engine::Material>::to_json(c->material), none);
  // Compared for exact equality, so writing and reading back must lose nothing, the alpha of 128 /
  // 255 included.
  EXPECT_EQ(round, c->material);
}

}  // namespace
