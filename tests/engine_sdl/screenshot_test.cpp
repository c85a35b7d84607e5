// Headless screenshots drawn by SDL's software renderer: the cards, the screens and the texts of a
// tiny scene land where they should with the colours they should, and the full-screen passes work.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>
#include <stdexcept>

#include "../support/temp_content.h"
#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite_listing.h"
#include "engine/render/sprite_renderer.h"
#include "engine/sdl/sdl_draw_internal.h"
#include "engine/sdl/sdl_render.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "picture.h"

namespace {

using engine::Vec3;

const Rgb kRed{255, 0, 0}, kBlue{0, 0, 255}, kGreen{0, 255, 0}, kWhite{255, 255, 255};

class Screenshot : public ::testing::Test {
 protected:
  void SetUp() override {
    content.write("Image/Test/Blue.svg",
                  R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64" viewBox="0 0 64 64">)"
                  R"(<rect x="0" y="0" width="64" height="64" fill="#0000ff"/></svg>)");
    write_dot_png(content.dir() + "/Image/Test/Dot.png");
    // The fonts are copied into the build's content folder.
    engine::Resources::set_roots({content.dir(), TAILRUN_CONTENT_DIR, TAILRUN_BINARY_DIR "/content"});

    auto& cam = e.create_object("Main Camera");
    cam.transform().set_local_position({0, 0, -10});
    camera = cam.add<engine::Camera>();
    camera->clear_color = {1, 0, 0, 1};
    card("Image/Test/Blue", {0, 0, 0}, {2, 2}, {1, 1, 1, 1});
    card("", {4, 0, 0}, {1, 1}, {1, 1, 1, 0.5f});
    card("Image/Test/Dot", {-4, 0, 0}, {2, 2}, {1, 1, 1, 1});

    auto& screen = e.create_object("Screen");
    screen.add<engine::Canvas>();
    panel(screen, "Corner", {0, 0, 150, 150}, {0, 1, 0, 1});
    auto& top = panel(screen, "Top", {0, 880, 1920, 1080}, {1, 1, 1, 1});
    const char* texts[] = {"中文", "English", "⚠", "ก"};
    for (int i = 0; i < 4; ++i) {
      auto& box = e.create_object(std::string("Text") + std::to_string(i), &top.transform());
      auto* r = box.add<engine::UIRect>();
      r->anchor_min = {i * 0.25f, 0};
      r->anchor_max = {(i + 1) * 0.25f, 1};
      r->size = {0, 0};
      auto* t = box.add<engine::Text>();
      t->text = texts[i];
      t->font_size = 110;
      t->color = {0, 0, 0, 1};
    }
    e.step_frame(1.0f / 60);
  }
  static void write_dot_png(const std::string& path) {
    // 16 x 16: a green square of 8 in the middle, the rest transparent.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 0, 0, 0, 0));
    SDL_Rect middle{4, 4, 8, 8};
    SDL_FillRect(s, &middle, SDL_MapRGBA(s->format, 0, 255, 0, 255));
    IMG_SavePNG(s, path.c_str());
    SDL_FreeSurface(s);
    engine::Resources::clear_cache();
  }
  void card(const std::string& sprite, Vec3 at, engine::Vec2 size, engine::Color color) {
    auto& o = e.create_object(sprite.empty() ? "Plain" : sprite);
    o.transform().set_local_position(at);
    o.transform().set_local_euler({0, 90, 0});
    auto* s = o.add<engine::SpriteRenderer>();
    s->sprite = sprite;
    s->size = size;
    s->color = color;
  }
  engine::GameObject& panel(engine::GameObject& parent, const std::string& name, engine::Rect r,
                            engine::Color c) {
    auto& o = e.create_object(name, &parent.transform());
    auto* ur = o.add<engine::UIRect>();
    ur->anchor_min = ur->anchor_max = ur->pivot = {0, 0};
    ur->offset = {r.x0, r.y0};
    ur->size = {r.width(), r.height()};
    o.add<engine::Image>()->color = c;
    return o;
  }
  // A stage far off the main camera's view, filmed by a camera of its own on a see-through ground
  // into the picture "RenderTexture/Stage", which an image on the screen shows at canvas x 1500 to
  // 1800 and y 0 to 300. Returns the stage's camera.
  engine::Camera* film_a_stage() {
    card("Image/Test/Blue", {100, 0, 0}, {2, 2}, {1, 1, 1, 1});
    auto& filming = e.create_object("Stage Camera");
    filming.transform().set_local_position({100, 0, -10});
    auto* stage = filming.add<engine::Camera>();
    stage->size = 2;
    stage->clear_color = {0, 0, 0, 0};
    stage->target_texture = "RenderTexture/Stage";
    stage->target_size = {128, 128};
    panel(*e.find_object("Screen"), "Preview", {1500, 0, 1800, 300}, {1, 1, 1, 1}).get<engine::Image>()->sprite =
        "RenderTexture/Stage";
    return stage;
  }
  // The scene drawn into the target by a fresh drawer, as a new run of the game draws it; how many
  // sprites that drawer rasterised goes to `rasterised`.
  // One frame of the scene drawn by `drawer` on a black 640 x 360 target, laid out for 1920 x 1080.
  void draw_frame(engine::Drawer& drawer, SDL_Renderer* r) {
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    drawer.draw(e, {640, 360}, {1920, 1080});
    SDL_RenderFlush(r);
  }
  Picture draw_fresh(SoftwareTarget& target, long* rasterised = nullptr) {
    engine::Drawer drawer(target.renderer);
    draw_frame(drawer, target.renderer);
    if (rasterised) *rasterised = drawer.textures().stats().rasterised;
    return Picture(target.surface);
  }
  std::string shot(const char* name) {
    std::string path = content.dir() + "/" + name + ".png";
    engine::save_screenshot(e, path, 1280, 720);
    return path;
  }

  TempContent content;
  engine::Engine e;
  engine::Camera* camera = nullptr;
};

TEST_F(Screenshot, CardsScreensAndTextsAppearWithTheirColours) {
  Picture p(shot("plain"));
  ASSERT_TRUE(p.ok());
  ASSERT_EQ(p.width(), 1280);
  ASSERT_EQ(p.height(), 720);
  EXPECT_TRUE(p.at(640, 500).near(kRed)) << "the camera's clear colour, got " << p.at(640, 500) << "";
  EXPECT_TRUE(p.at(1200, 600).near(kRed)) << p.at(1200, 600);
  // The SVG card: 2 units at 72 pixels a unit round the middle of the screen.
  EXPECT_TRUE(p.at(640, 360).near(kBlue)) << p.at(640, 360);
  EXPECT_TRUE(p.at(575, 295).near(kBlue)) << "near its top-left corner " << p.at(575, 295);
  EXPECT_TRUE(p.at(560, 360).near(kRed)) << "just outside it " << p.at(560, 360);
  // A plain card of half-transparent white blends over the red.
  EXPECT_TRUE(p.at(928, 360).near({255, 128, 128}, 4)) << p.at(928, 360);
  // The PNG card: its green middle, and its transparent border showing the red behind.
  EXPECT_TRUE(p.at(352, 360).near(kGreen, 8)) << p.at(352, 360);
  EXPECT_TRUE(p.at(295, 360).near(kRed, 8)) << p.at(295, 360);
  // The screen: 150 canvas units in the bottom-left corner are 100 pixels at 1280 x 720.
  EXPECT_TRUE(p.at(50, 670).near(kGreen)) << p.at(50, 670);
  EXPECT_TRUE(p.at(110, 670).near(kRed)) << p.at(110, 670);
  EXPECT_TRUE(p.at(5, 5).near(kWhite)) << p.at(5, 5);
  // Texts: Chinese, English and a character only the fallback font has all leave ink; a
  // character no font has leaves nothing rather than an empty box.
  const char* what[] = {"Chinese", "English", "fallback", "missing"};
  for (int i = 0; i < 4; ++i) {
    int ink = p.ink(i * 320, 0, (i + 1) * 320, 133, kWhite);
    if (i < 3)
      EXPECT_GT(ink, 300) << what[i];
    else
      EXPECT_EQ(ink, 0) << what[i];
  }
}

TEST_F(Screenshot, DesaturateTurnsTheWorldGreyAndLeavesTheScreensAlone) {
  camera->set_material({engine::MaterialKind::Desaturate, {1, 1, 1, 1}, 1});
  Picture p(shot("grey"));
  ASSERT_TRUE(p.ok());
  EXPECT_TRUE(p.at(640, 500).near({76, 76, 76}))
      << "red turns the grey of its brightness, got " << p.at(640, 500);
  EXPECT_TRUE(p.at(640, 360).near({29, 29, 29})) << p.at(640, 360);
  EXPECT_TRUE(p.at(50, 670).near(kGreen)) << "the screen is drawn after the pass " << p.at(50, 670);

  camera->set_material({engine::MaterialKind::Desaturate, {1, 1, 1, 1}, 0.5f});
  Picture half(shot("half"));
  EXPECT_TRUE(half.at(640, 500).near({166, 38, 38}))
      << "half way between red and its grey, got " << half.at(640, 500);
}

TEST_F(Screenshot, TintMultipliesTheWorld) {
  camera->set_material({engine::MaterialKind::Tint, {0, 1, 1, 1}, 1});
  Picture p(shot("tint"));
  ASSERT_TRUE(p.ok());
  EXPECT_TRUE(p.at(640, 500).near({0, 0, 0})) << p.at(640, 500);
  EXPECT_TRUE(p.at(640, 360).near(kBlue)) << p.at(640, 360);
  EXPECT_TRUE(p.at(928, 360).near({0, 128, 128}, 4)) << p.at(928, 360);
  camera->set_material({});
  Picture off(shot("off"));
  EXPECT_TRUE(off.at(640, 500).near(kRed)) << "switched off at run time";
}

TEST_F(Screenshot, ACameraDrawsIntoAPictureThatAScreenImageShows) {
  engine::Camera* stage = film_a_stage();
  stage->main = true;
  EXPECT_EQ(engine::Camera::main_camera(e), nullptr) << "a camera drawing into a picture is never the main one";
  e.step_frame(1.0f / 60);
  Picture p(shot("stage"));
  ASSERT_TRUE(p.ok());
  // 300 canvas units are 200 pixels: the image covers x 1000 to 1200 and y 520 to 720.
  EXPECT_TRUE(p.at(1100, 620).near(kBlue, 8)) << "the card in the middle of the picture " << p.at(1100, 620);
  EXPECT_TRUE(p.at(1010, 530).near(kRed, 8)) << "the picture's clear ground lets the world through " << p.at(1010, 530);
  EXPECT_TRUE(p.at(640, 360).near(kBlue)) << "the screen's own camera still draws its card " << p.at(640, 360);

  stage->game_object().set_active(false);
  e.step_frame(1.0f / 60);
  Picture gone(shot("stage_gone"));
  EXPECT_TRUE(gone.at(1100, 620).near(kRed, 8)) << "no camera, no picture: nothing is drawn " << gone.at(1100, 620);
}

TEST_F(Screenshot, ACamerasPictureGoesWhenNoCameraFillsItAndIsMadeAgainWhenOneDoes) {
  // Drawn frame after frame by one drawer, as the window's is: the home screen's animal preview was
  // drawn under the home screen's menu, and kept all through the levels after it.
  engine::GameObject& filming = film_a_stage()->game_object();
  SoftwareTarget target(640, 360);
  engine::Drawer drawer(target.renderer);
  auto frame = [&] {
    e.step_frame(1.0f / 60);
    drawer.draw(e, {640, 360}, {1920, 1080});
    SDL_RenderFlush(target.renderer);
    // The image covers x 500 to 600 and y 260 to 360.
    return Picture(target.surface).at(550, 310);
  };
  EXPECT_TRUE(frame().near(kBlue, 8));
  EXPECT_EQ(drawer.camera_pictures(), 1u);
  filming.set_active(false);
  EXPECT_TRUE(frame().near(kRed, 8)) << "no camera, no picture";
  EXPECT_EQ(drawer.camera_pictures(), 0u) << "the picture went with its camera";
  filming.set_active(true);
  EXPECT_TRUE(frame().near(kBlue, 8)) << "its camera back, the picture is made again";
  EXPECT_EQ(drawer.camera_pictures(), 1u);
  e.find_object("Preview")->set_active(false);
  EXPECT_TRUE(frame().near(kRed, 8));
  EXPECT_EQ(drawer.camera_pictures(), 0u) << "a picture that nothing shows is not drawn";
}

TEST_F(Screenshot, LargeCardsReachingPastTheEdgesShowTheRightPartsOfTheirArt) {
  content.write("Image/Test/Halves.svg",
                R"(<svg xmlns="http://www.w3.org/2000/svg" width="128" height="64" viewBox="0 0 128 64">)"
                R"(<rect x="0" y="0" width="64" height="64" fill="#0000ff"/>)"
                R"(<rect x="64" y="0" width="64" height="64" fill="#00ff00"/></svg>)");
  auto& o = e.create_object("Wide");
  o.transform().set_local_position({5, 0, -1});
  auto* s = o.add<engine::SpriteRenderer>();
  s->sprite = "Image/Test/Halves";
  s->plane = engine::CardPlane::XY;
  s->size = {30, 8};  // from 80 pixels left of the screen to 440 right of it
  Picture p(shot("wide"));
  ASSERT_TRUE(p.ok());
  for (int x : {10, 500, 985}) EXPECT_TRUE(p.at(x, 600).near(kBlue, 8)) << x << ": " << p.at(x, 600);
  for (int x : {1015, 1270}) EXPECT_TRUE(p.at(x, 600).near(kGreen, 8)) << x << ": " << p.at(x, 600);
}

TEST_F(Screenshot, WideAndTiledCardsLeaveNoSeamOfBackground) {
  // Scenery: a card wider than the screen, and a tiled one, both starting between pixels, at
  // several window sizes; the software renderer draws each in pieces. No column may show the red
  // clear colour between the pieces or the repeats.
  camera->clear_color = {1, 0, 0, 1};
  for (const char* sprite : {"", "Image/Test/Blue"}) {
    for (float tile : {0.0f, 3.3f}) {
      auto& o = e.create_object("Scenery");
      o.transform().set_local_position({0.37f, 0.2f, -2});
      auto* s = o.add<engine::SpriteRenderer>();
      s->sprite = sprite;
      s->plane = engine::CardPlane::XY;
      s->size = {41.3f, 3};
      s->tile_size = {tile, 0};
      for (auto [w, h] : {std::pair{1280, 720}, {1000, 563}}) {
        std::string path = content.dir() + "/seams.png";
        engine::save_screenshot(e, path, w, h);
        Picture p(path);
        ASSERT_TRUE(p.ok());
        int y = h / 2 + 5, bare = -1;
        for (int x = 0; x < w && bare < 0; ++x)
          if (p.at(x, y).near(kRed, 40)) bare = x;
        EXPECT_EQ(bare, -1) << "sprite \"" << sprite << "\" tile " << tile << " at " << w << "x" << h;
      }
      e.destroy(o);
      e.step_frame(0);
    }
  }
}

TEST_F(Screenshot, AFailedSaveNamesTheFile) {
  try {
    engine::save_screenshot(e, "/no/such/folder/shot.png", 64, 36);
    ADD_FAILURE() << "no error";
  } catch (const std::runtime_error& err) {
    EXPECT_NE(std::string(err.what()).find("/no/such/folder/shot.png"), std::string::npos) << err.what();
  }
  EXPECT_THROW(engine::save_screenshot(e, content.dir() + "/x.png", 0, 10), std::runtime_error);
}

TEST_F(Screenshot, ALostDeviceRedrawsTheSamePictureAndTextsAreRenderedOnce) {
  SoftwareTarget target(640, 360);
  SDL_Renderer* r = target.renderer;
  ASSERT_NE(r, nullptr);
  engine::Drawer drawer(r);
  auto draw = [&] { draw_frame(drawer, r); };
  draw();
  Picture before(target.surface);
  size_t textures = drawer.textures().size(), texts = drawer.texts().size();
  EXPECT_EQ(textures, 2u) << "the SVG and the PNG";
  EXPECT_EQ(texts, 4u);
  draw();
  EXPECT_EQ(drawer.texts().size(), texts) << "an unchanged text is not rendered again";

  drawer.device_reset();
  EXPECT_EQ(drawer.textures().size(), 0u);
  EXPECT_EQ(drawer.texts().size(), 0u);
  draw();
  Picture after(target.surface);
  EXPECT_TRUE(after.same_as(before)) << "everything came back";
  EXPECT_EQ(drawer.textures().size(), textures);

  e.find_object("Top")->set_active(false);
  for (int i = 0; i < 200; ++i) draw();
  EXPECT_EQ(drawer.texts().size(), 0u) << "texts no longer shown are freed";
}

// A solid fill over the whole window on a screen in front (the loading cover) hides the screens
// behind it: their texts are not rendered while it stands, and come back the frame it goes; the
// cameras go on drawing beneath it.
TEST_F(Screenshot, ScreensBehindACoverOverTheWholeWindowAreNotDrawnUntilItGoes) {
  SoftwareTarget target(640, 360);
  SDL_Renderer* r = target.renderer;
  ASSERT_NE(r, nullptr);
  engine::Drawer drawer(r);
  auto& front = e.create_object("Front");
  front.add<engine::Canvas>()->sort_order = 40;
  auto& cover = panel(front, "Cover", {-10, -10, 1930, 1090}, {1, 1, 0, 1});
  auto draw = [&] { draw_frame(drawer, r); };
  draw();
  EXPECT_EQ(drawer.texts().size(), 0u) << "the texts behind the cover wait";
  EXPECT_EQ(drawer.textures().size(), 2u) << "the cameras' cards are drawn beneath";
  EXPECT_TRUE(Picture(target.surface).at(320, 180).near({255, 255, 0})) << "the cover";

  struct Case {
    const char* what;
    engine::Rect rect;
    float alpha;
  };
  const Case see_through[] = {{"a cover short of an edge", {0, 0, 1920, 1070}, 1},
                              {"a cover not quite solid", {-10, -10, 1930, 1090}, 0.98f}};
  for (const Case& c : see_through) {
    SCOPED_TRACE(c.what);
    cover.get<engine::UIRect>()->anchor_min = {0, 0};
    cover.get<engine::UIRect>()->anchor_max = {0, 0};
    cover.get<engine::UIRect>()->pivot = {0, 0};
    cover.get<engine::UIRect>()->offset = {c.rect.x0, c.rect.y0};
    cover.get<engine::UIRect>()->size = {c.rect.width(), c.rect.height()};
    cover.get<engine::Image>()->color = {1, 1, 0, c.alpha};
    draw();
    EXPECT_EQ(drawer.texts().size(), 4u) << "what is behind shows, so it is drawn";
    drawer.device_reset();
  }
  cover.set_active(false);
  draw();
  EXPECT_EQ(drawer.texts().size(), 4u);
  EXPECT_TRUE(Picture(target.surface).at(5, 5).near(kWhite)) << "the screen behind, back in the first frame";
}

TEST_F(Screenshot, ArtAskedForAheadIsWhatTheFirstDrawingUses) {
  SoftwareTarget target(640, 360);
  ASSERT_NE(target.renderer, nullptr);
  engine::Drawer drawer(target.renderer);
  camera->main = true;
  auto* rs = e.system<engine::RenderSystem>();
  rs->set_prepares_drawn(true);
  rs->set_screen({640, 360});
  std::vector<engine::SpriteUse> uses;
  engine::list_live_sprites(e, uses);
  engine::prepare_sprites(e, uses, engine::main_camera_pixels_per_unit(e));
  for (const engine::PrepareRequest& q : rs->take_prepare_requests()) drawer.textures().get(q.sprite, q.pixels);
  EXPECT_EQ(drawer.textures().size(), 2u) << "the SVG and the PNG, made ahead";
  SDL_RenderClear(target.renderer);
  drawer.draw(e, {640, 360}, {1920, 1080});
  EXPECT_EQ(drawer.textures().size(), 2u) << "the drawing found them in the sizes it wanted";
  drawer.textures().keep_only({{"Image/Test/Dot", 10}});
  EXPECT_EQ(drawer.textures().size(), 1u) << "a new scene's art: what it does not name goes";
}

TEST_F(Screenshot, SizesCloseTogetherShareOneRaster) {
  SoftwareTarget target(64, 64);
  ASSERT_NE(target.renderer, nullptr);
  engine::TextureCache textures(target.renderer);
  // Asked smallest first, as a growing effect's sizes are listed: the largest is made, and the
  // sizes within twice under it draw it scaled down.
  textures.prepare({{"Image/Test/Blue", 128}, {"Image/Test/Blue", 256}, {"Image/Test/Blue", 512}});
  EXPECT_EQ(textures.size(), 2u) << "512 serves 256; 128 is more than twice under it";
  SDL_Texture* large = textures.get("Image/Test/Blue", 512);
  EXPECT_EQ(textures.get("Image/Test/Blue", 300), large);
  EXPECT_NE(textures.get("Image/Test/Blue", 100), large);
  EXPECT_EQ(textures.size(), 2u) << "drawing found the sizes made ahead";
  textures.keep_only({{"Image/Test/Blue", 256}});
  EXPECT_EQ(textures.size(), 1u);
  EXPECT_EQ(textures.get("Image/Test/Blue", 256), large) << "the raster drawing at 256 uses is the one kept";
}

}  // namespace

TEST_F(Screenshot, RasterisedArtIsKeptForTheNextRunAndADamagedCopyIsMadeAgain) {
  namespace fs = std::filesystem;
  e.set_headless(false);  // a window's run keeps its rasterised art
  e.set_data_dir(content.dir() + "/data");
  SoftwareTarget target(640, 360);
  ASSERT_NE(target.renderer, nullptr);
  auto run = [&] { return draw_fresh(target); };
  auto cached = [&] {
    std::vector<fs::path> files;
    for (auto& f : fs::directory_iterator(content.dir() + "/data/cache/sprites")) files.push_back(f.path());
    return files;
  };
  Picture first = run();
  auto files = cached();
  ASSERT_EQ(files.size(), 1u) << "the SVG; the PNG needs no rasterising";
  auto size = fs::file_size(files[0]);
  EXPECT_TRUE(run().same_as(first)) << "drawn from the kept copy";

  for (const char* damage : {"truncated", "garbage"}) {
    SCOPED_TRACE(damage);
    if (std::string(damage) == "truncated")
      fs::resize_file(files[0], size / 2);
    else
      std::ofstream(files[0], std::ios::binary | std::ios::trunc) << std::string(size, 'x');
    EXPECT_TRUE(run().same_as(first)) << "rasterised again";
    EXPECT_EQ(fs::file_size(files[0]), size) << "and kept again";
  }
}

TEST_F(Screenshot, SoftAndGrowingArtIsRasterisedSmallerAsItsManifestSaysAndAKeptRasterOfAnotherSizeIsMadeAgain) {
  e.set_headless(false);  // a window's run keeps its rasterised art
  e.set_data_dir(content.dir() + "/data");
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(target);
  ASSERT_NE(r, nullptr);
  struct Made {
    int w = 0, h = 0;
    long rasterised = 0;
  };
  auto make = [&] {  // a fresh cache, as a new run of the game has
    engine::TextureCache textures(r);
    Made m;
    SDL_QueryTexture(textures.get("Image/Test/Blue", 256), nullptr, nullptr, &m.w, &m.h);
    m.rasterised = textures.stats().rasterised;
    return m;
  };
  Made sharp = make();
  EXPECT_EQ(sharp.w, 256);
  EXPECT_EQ(sharp.h, 256);

  content.write("Image/manifest.json",
                R"({"sprites": {"Image/Test/Blue": {"size": [64, 64], "raster_scale": 0.5}}})");
  Made soft = make();
  EXPECT_EQ(soft.w, 128);
  EXPECT_EQ(soft.h, 128);
  EXPECT_EQ(soft.rasterised, 1) << "the full-size raster kept by the run before is not used";
  EXPECT_EQ(make().rasterised, 0) << "the half-size raster is kept in its place";

  // Art whose proportions the manifest gives a little off is fitted a few pixels short of the size
  // asked: its kept raster still serves the next run.
  content.write("Image/manifest.json", R"({"sprites": {"Image/Test/Blue": {"size": [64, 60]}}})");
  EXPECT_EQ(make().rasterised, 1);
  EXPECT_EQ(make().rasterised, 0);

  // An effect drawn past its largest raster is drawn scaled up from that one.
  content.write("Image/manifest.json", R"({"sprites": {"Image/Test/Blue": {"size": [64, 64], "raster_max": 64}}})");
  Made capped = make();
  EXPECT_EQ(capped.w, 64);
  EXPECT_EQ(capped.h, 64);
  SDL_DestroyRenderer(r);
  SDL_FreeSurface(target);
}

TEST_F(Screenshot, ArtWaitingForItsFirstDrawIsRasterisedAheadAndUploadedFromItsKeptRasterWhenShown) {
  namespace fs = std::filesystem;
  e.set_data_dir(content.dir() + "/data");
  SoftwareTarget target(256, 256);
  ASSERT_NE(target.renderer, nullptr);
  auto shown = [&](SDL_Texture* t) {
    SDL_RenderClear(target.renderer);
    SDL_RenderCopy(target.renderer, t, nullptr, nullptr);
    SDL_RenderFlush(target.renderer);
    return Picture(target.surface);
  };
  Picture eager = [&] {
    engine::TextureCache textures(target.renderer);
    return shown(textures.get("Image/Test/Blue", 256));
  }();

  e.set_headless(false);  // a window's run keeps its rasterised art
  engine::TextureCache textures(target.renderer);
  textures.prepare({{"Image/Test/Blue", 256, true}, {"Image/Test/Dot", 16, true}});
  EXPECT_EQ(textures.stats().rasterised, 1) << "the SVG is rasterised ahead";
  ASSERT_TRUE(fs::exists(content.dir() + "/data/cache/sprites"));
  EXPECT_EQ(std::distance(fs::directory_iterator(content.dir() + "/data/cache/sprites"), fs::directory_iterator()), 1)
      << "and its raster kept";
  EXPECT_EQ(textures.size(), 1u) << "only the PNG, which has no raster to come back to, is made a texture";

  SDL_Texture* opened = textures.get("Image/Test/Blue", 256);
  ASSERT_NE(opened, nullptr);
  EXPECT_EQ(textures.stats().rasterised, 1) << "the first draw reads the kept raster back";
  EXPECT_EQ(textures.stats().made, 2);
  EXPECT_TRUE(shown(opened).same_as(eager)) << "the same picture as made ahead";

  textures.keep_only({{"Image/Test/Blue", 256, true}});
  EXPECT_EQ(textures.size(), 0u) << "a new scene's art that waits for its first draw is not kept as a texture";
  textures.prepare({{"Image/Test/Blue", 256, true}});
  EXPECT_EQ(textures.stats().rasterised, 1) << "the kept raster is found again";
  EXPECT_EQ(textures.size(), 0u);

  e.set_headless(true);  // nowhere to keep a raster: the texture is made ahead after all
  engine::TextureCache nowhere(target.renderer);
  nowhere.prepare({{"Image/Test/Blue", 256, true}});
  EXPECT_EQ(nowhere.size(), 1u);
  EXPECT_EQ(nowhere.stats().rasterised, 1);
  nowhere.get("Image/Test/Blue", 256);
  EXPECT_EQ(nowhere.stats().rasterised, 1);
}

TEST_F(Screenshot, ArtRasterisedAheadIntoTheContentSparesAFirstRunAndGoesStaleWithItsSource) {
  namespace fs = std::filesystem;
  SoftwareTarget target(640, 360);
  ASSERT_NE(target.renderer, nullptr);
  auto run = [&](long* rasterised) { return draw_fresh(target, rasterised); };
  // Made ahead, headless, into the content's "Rasters" (as the build does).
  engine::set_raster_cache(content.dir() + "/Rasters");
  long rasterised = 0;
  Picture made = run(&rasterised);
  engine::set_raster_cache("");
  EXPECT_EQ(rasterised, 1);
  engine::Resources::clear_cache();

  // A first run in a window: an empty data folder, yet nothing is rasterised and nothing kept.
  e.set_headless(false);
  e.set_data_dir(content.dir() + "/data");
  EXPECT_TRUE(run(&rasterised).same_as(made));
  EXPECT_EQ(rasterised, 0) << "the shipped raster served";
  EXPECT_FALSE(fs::exists(content.dir() + "/data/cache/sprites"));

  // Art changed since: the shipped raster no longer fits, and the run makes and keeps its own.
  content.write("Image/Test/Blue.svg",
                R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64" viewBox="0 0 64 64">)"
                R"(<rect x="0" y="0" width="64" height="64" fill="#0000fe"/></svg>)");
  engine::Resources::clear_cache();
  run(&rasterised);
  EXPECT_EQ(rasterised, 1);
  EXPECT_TRUE(fs::exists(content.dir() + "/data/cache/sprites"));
}
