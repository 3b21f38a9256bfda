/*
 * Checks that equal worlds give equal digests and that altering one thing gives another digest.
 * Each digest is taken from a freshly built world with the same random seed, so no state is
 * carried from case to case. The tests run no frames themselves: the digest is read right after
 * the set-up.
 */
#include "platform/engine/frame_hash.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/audio_source.h"
#include "platform/engine/graphic.h"
#include "platform/engine/tweens.h"
#include "platform/engine/world.h"

namespace Engine {
namespace {

// Two objects under one root; `change` alters one thing of the second.
std::uint64_t HashOf(const std::function<void(World&, SceneObject&, SceneObject&)>& change) {
  WorldSettings settings;
  settings.RandomSeed = 1;
  World w(settings);
  auto* root = w.CreateObject("root");
  auto* a = w.CreateObject("a", root);
  auto* b = w.CreateObject("b", root);
  // Must be there before the change runs, as the colour case fetches this Image from the second
  // object.
  b->AddComponent<Image>();
  a->GetTransform().SetLocalPosition({1, 2, 3});
  // A nullptr argument becomes an empty std::function, and calling one throws; skipping it gives
  // the unchanged world that serves as the base.
  if (change) change(w, *a, *b);
  return FrameHash(w);
}

TEST(FrameHashTest, SameWorldSameDigestAndEachPartOfAFrameCounts) {
  const std::uint64_t base = HashOf(nullptr);
  EXPECT_EQ(base, HashOf(nullptr));
  struct Case {
    const char* what;
    std::function<void(World&, SceneObject&, SceneObject&)> change;
  } cases[] = {
      {"position", [](World&, SceneObject&, SceneObject& b) { b.GetTransform().SetLocalPosition({0, 0.001f, 0}); }},
      {"scale", [](World&, SceneObject&, SceneObject& b) { b.GetTransform().SetLocalScale({2, 1, 1}); }},
      {"rotation", [](World&, SceneObject&, SceneObject& b) { b.GetTransform().SetRotation(90); }},
      {"activity", [](World&, SceneObject&, SceneObject& b) { b.SetActive(false); }},
      {"name", [](World&, SceneObject&, SceneObject& b) { b.SetName("c"); }},
      {"colour", [](World&, SceneObject&, SceneObject& b) { b.GetComponent<Image>()->SetColor({1, 0, 0, 1}); }},
      {"a running tween",
       [](World&, SceneObject&, SceneObject& b) { Tweens::MoveLocal(b.GetTransform(), {5, 5, 0}, 1); }},
      // The walk is in child order: swapping two children is a new frame.
      {"child order", [](World&, SceneObject& a, SceneObject&) { a.SetSiblingIndex(1); }},
  };
  // Each case is compared with the base alone, so two cases could share a digest unnoticed here.
  for (const auto& c : cases) EXPECT_NE(base, HashOf(c.change)) << c.what;
}

// An object that carries both kinds the digest reads, the audio source
// first: each one's state still counts.
TEST(FrameHashTest, AnObjectWithAnAudioSourceAndAGraphicCountsBoth) {
  struct Case {
    const char* what;
    std::function<void(AudioSource&, Image&)> change;
  } cases[] = {
      {"nothing", nullptr},
      {"colour", [](AudioSource&, Image& image) { image.SetColor({1, 0, 0, 1}); }},
      {"playing",
       [](AudioSource& audio, Image&) {
         audio.Clip = std::make_shared<const AudioClip>(AudioClip{"clip", 1, ""});
         audio.Play();
       }},
  };
  std::vector<std::uint64_t> hashes;
  for (const auto& c : cases) {
    WorldSettings settings;
    settings.RandomSeed = 1;
    World w(settings);
    auto* o = w.CreateObject("o");
    auto* audio = o->AddComponent<AudioSource>();
    auto* image = o->AddComponent<Image>();
    if (c.change) c.change(*audio, *image);
    hashes.push_back(FrameHash(w));
  }
  // The digests stand in the order of the cases: 0 unchanged, 1 colour, 2 playing. The last check
  // also tells the two changes from each other.
  EXPECT_NE(hashes[0], hashes[1]) << cases[1].what;
  EXPECT_NE(hashes[0], hashes[2]) << cases[2].what;
  EXPECT_NE(hashes[1], hashes[2]);
}

}  // namespace
}  // namespace Engine
