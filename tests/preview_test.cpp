// The material preview through the loaded module: the scene popup and choice, the preparation
// of the chosen scene in a preview document, the preview image, the other preview messages,
// and the preview command end to end.
#include <string>
#include <vector>

#include "cli/preview_command.h"
#include "module_test_support.h"
#include "model/links.h"
#include "model/bitmap.h"
#include "model/document.h"

namespace minihost::testing {
namespace {

constexpr const char* kSceneFiles[] = {"Atmosphere Preview.c4d", "Atmosphere Low.c4d",
                                      "Atmosphere Ground.c4d"};

// A scene whose objects name the file they come from, with a camera and an "Object" whose
// texture tag holds a diffuse material.
std::string MarkedScene(const std::string& marker, bool camera = true, bool object = true) {
  std::string objects = "{\"name\": \"" + marker + "\", \"type\": \"null\"}";
  if (camera) objects += ", {\"name\": \"Camera\", \"type\": \"camera\"}";
  if (object)
    objects += ", {\"name\": \"Object\", \"type\": \"sphere\", \"tags\": [{\"texture\": \"Grey\"}]}";
  return "{\"materials\": [{\"name\": \"Grey\", \"type\": \"diffuse\"}], \"objects\": [" + objects +
         "]}";
}

class PreviewTest : public AtmosphereModuleTest {
 protected:
  void SetUp() override {
    OpenAndStart();
    NewMaterial();
    host().SetActiveDocument(&active_);
  }
  // A new atmosphere material becomes the one the messages go to.
  void NewMaterial() {
    material_ = CreateAtmosphere(host());
    ASSERT_NE(material_, nullptr);
  }

  fs::path SceneFile(const std::string& name) const { return Folder() / "res" / "scene" / name; }
  // Replaces each scene file by one marked with the file's name.
  void MarkSceneFiles() {
    for (const char* file : kSceneFiles) WriteText(SceneFile(file), MarkedScene(file));
  }

  bool Send(int32_t id, void* record) { return host().Materials().Message(*material_, id, record); }
  bool Choose(int32_t key) {
    HostPreviewChoiceRecord choice{key};
    return Send(HOST_MESSAGE_PREVIEW_CHOICE, &choice);
  }
  HostContainer Popup() {
    HostContainer popup;
    EXPECT_TRUE(Send(HOST_MESSAGE_PREVIEW_POPUP, &popup));
    return popup;
  }
  bool Prepare(HostDocument& preview, HostLink* link = nullptr) {
    HostPreviewSceneRecord record{false, link, &preview};
    const bool answer = Send(HOST_MESSAGE_PREVIEW_SCENE, &record);
    EXPECT_EQ(record.prepared, answer);
    return answer;
  }

  HostMaterial* material_ = nullptr;
  HostDocument active_;
};

// The clone in a preview document, or null.
HostMaterial* CloneIn(const HostDocument& preview) {
  for (const auto& material : preview.Materials()) {
    if (material->isPlugin) return material.get();
  }
  return nullptr;
}

TEST_F(PreviewTest, ThePopupMarksExactlyTheCurrentScene) {
  struct Case {
    std::vector<int32_t> choices;
    int32_t markedKey;
  };
  const Case cases[] = {{{}, 1}, {{3}, 3}, {{2}, 2}, {{3, 1}, 1}, {{2, 0, 4, -1}, 2}};
  const char* labels[] = {"Atmosphere Preview", "Atmosphere Low", "Atmosphere Ground"};
  for (const Case& c : cases) {
    NewMaterial();
    for (int32_t key : c.choices) EXPECT_TRUE(Choose(key)) << key;
    const HostContainer popup = Popup();
    EXPECT_EQ(*popup.Find<std::string>(HOST_PREVIEW_POPUP_TITLE), "Planet Atmosphere");
    for (int32_t key = 1; key <= 3; ++key) {
      const std::string expected = std::string(labels[key - 1]) + (key == c.markedKey ? "&c&" : "");
      EXPECT_EQ(*popup.Find<std::string>(key), expected) << "key " << key << ", marked " << c.markedKey;
    }
  }
}

TEST_F(PreviewTest, PreparationMergesTheChosenSceneWithACloneOnTheObject) {
  MarkSceneFiles();
  struct Case {
    std::vector<int32_t> choices;
    const char* file;
  };
  const Case cases[] = {{{}, kSceneFiles[0]},      {{2}, kSceneFiles[1]},
                        {{3}, kSceneFiles[2]},     {{3, 0, 4, -1}, kSceneFiles[2]},
                        {{3, 1}, kSceneFiles[0]}};
  for (const Case& c : cases) {
    NewMaterial();
    for (int32_t key : c.choices) Choose(key);
    HostDocument preview;
    HostLink link;
    ASSERT_TRUE(Prepare(preview, &link)) << c.file;
    EXPECT_NE(preview.FindObject(c.file), nullptr) << c.file;
    EXPECT_EQ(preview.camera, preview.FindObject("Camera"));
    HostMaterial* clone = CloneIn(preview);
    ASSERT_NE(clone, nullptr);
    EXPECT_NE(clone, material_);
    EXPECT_NE(host().Materials().DataOf(*clone), host().Materials().DataOf(*material_));
    EXPECT_NE(host().Materials().DataOf(*clone), nullptr);  // node data of its own
    EXPECT_EQ(clone->pluginId, kAtmosphereId);
    EXPECT_EQ(link.target, clone);
    EXPECT_EQ(preview.FindObject("Object")->TextureMaterial(), clone);
    EXPECT_TRUE(active_.Materials().empty());  // the clone goes to the preview document only
  }
}

TEST_F(PreviewTest, TheCloneHasThePreviewRadiusAndTheMaterialKeepsItsOwn) {
  material_->settings.entries[ATMOSPHERE_RADIUS] = 250.0;
  material_->settings.entries[ATMOSPHERE_RADIUS_KM] = 3000.0;
  HostDocument preview;
  ASSERT_TRUE(Prepare(preview));
  const HostMaterial* clone = CloneIn(preview);
  ASSERT_NE(clone, nullptr);
  EXPECT_EQ(*clone->settings.Find<double>(ATMOSPHERE_RADIUS), 100.0);
  EXPECT_EQ(*clone->settings.Find<double>(ATMOSPHERE_RADIUS_KM), 3000.0);
  EXPECT_EQ(*material_->settings.Find<double>(ATMOSPHERE_RADIUS), 250.0);
  const HostIncludeList* lights = clone->settings.Find<HostIncludeList>(ATMOSPHERE_LIGHTS);
  EXPECT_TRUE(lights == nullptr || lights->objectNames.empty());
}

TEST_F(PreviewTest, AFailedPreparationLeavesTheFlagAndTheLinkAsTheHostSetThem) {
  HostMaterial other;
  struct Case {
    const char* what;
    std::string sceneText;  // empty: no file
    bool activeDocument;
    bool merged;  // the file's objects are in the preview document afterwards
  };
  const Case cases[] = {{"missing file", "", true, false},
                        {"broken file", "{\"objects\": [", true, false},
                        {"no camera", MarkedScene("Merged", false), true, true},
                        {"no active document", MarkedScene("Merged"), false, true}};
  for (const Case& c : cases) {
    fs::remove(SceneFile(kSceneFiles[0]));
    if (!c.sceneText.empty()) WriteText(SceneFile(kSceneFiles[0]), c.sceneText);
    host().SetActiveDocument(c.activeDocument ? &active_ : nullptr);
    HostDocument preview;
    HostLink link{&other};
    for (bool prepared : {false, true}) {
      HostPreviewSceneRecord record{prepared, &link, &preview};
      EXPECT_FALSE(Send(HOST_MESSAGE_PREVIEW_SCENE, &record)) << c.what;
      EXPECT_EQ(record.prepared, prepared) << c.what;
    }
    EXPECT_EQ(link.target, &other) << c.what;
    EXPECT_EQ(CloneIn(preview), nullptr) << c.what;
    EXPECT_EQ(preview.FindObject("Merged") != nullptr, c.merged) << c.what;
  }
}

TEST_F(PreviewTest, ASceneWithoutObjectOrWithoutLinkIsPreparedAllTheSame) {
  WriteText(SceneFile(kSceneFiles[0]), MarkedScene("Merged", true, false));
  HostDocument preview;
  ASSERT_TRUE(Prepare(preview, nullptr));
  HostMaterial* clone = CloneIn(preview);
  ASSERT_NE(clone, nullptr);
  for (const auto& object : preview.Objects()) EXPECT_NE(object->TextureMaterial(), clone);
}

TEST_F(PreviewTest, ThePreviewImageRendersACopyOfTheRenderSettingsSizedToTheBitmap) {
  HostDocument preview;
  preview.renderSettings.width = 7;
  preview.renderSettings.height = 5;
  ASSERT_TRUE(Prepare(preview));
  for (bool secondFlag : {false, true}) {
    HostBitmap bitmap(16, 12);
    bitmap.SetPixel(0, 0, {9, 9, 9});
    HostPreviewImageRecord image{&preview, &bitmap, nullptr, false, secondFlag, 77};
    EXPECT_TRUE(Send(HOST_MESSAGE_PREVIEW_IMAGE, &image));
    EXPECT_EQ(image.result, HOST_RENDER_RESULT_OK);
    const HostContainer& used = watch().lastDocumentRender.settings;
    EXPECT_EQ(*used.Find<int32_t>(HOST_RENDER_SETTING_WIDTH), 16);
    EXPECT_EQ(*used.Find<int32_t>(HOST_RENDER_SETTING_HEIGHT), 12);
    EXPECT_EQ(*used.Find<int32_t>(HOST_RENDER_SETTING_PARAM_5002), 1);
    if (secondFlag) {
      ASSERT_NE(used.Find<bool>(HOST_RENDER_SETTING_FLAG_5300), nullptr);
      EXPECT_TRUE(*used.Find<bool>(HOST_RENDER_SETTING_FLAG_5300));
    } else {
      EXPECT_EQ(used.TypeOf(HOST_RENDER_SETTING_FLAG_5300), HOST_TYPE_NONE);  // not written at all
    }
    EXPECT_EQ(preview.renderSettings.width, 7);  // the document's own stay
    EXPECT_EQ(preview.renderSettings.height, 5);
    // The top-left pixel is black space (the planet is in the middle), not the old value.
    EXPECT_LT(bitmap.Pixel(0, 0).x, 1.0);
    const HostVector centre = bitmap.Pixel(8, 6);
    EXPECT_GT(centre.x + centre.y + centre.z, 0.0);
  }
}

TEST_F(PreviewTest, ThePreviewImageIsAnExternalPreviewRenderUnderTheRecordsThread) {
  HostDocument preview;
  ASSERT_TRUE(Prepare(preview));
  int threadMarker = 0;
  HostThread* thread = reinterpret_cast<HostThread*>(&threadMarker);
  HostBitmap bitmap(4, 3);
  HostPreviewImageRecord image{&preview, &bitmap, thread, false, false, 77};
  ASSERT_TRUE(Send(HOST_MESSAGE_PREVIEW_IMAGE, &image));
  EXPECT_EQ(watch().lastDocumentRender.flags, RENDERFLAGS_EXTERNAL | RENDERFLAGS_PREVIEWRENDER);
  EXPECT_EQ(watch().lastDocumentRender.thread, thread);
}

// The preview renders on the preview document's render threads, like any render: the clone's
// render start keeps one model copy per thread, 17 copies in room for 32 against 16 for one
// thread, whatever the settings copy holds under HOST_RENDER_SETTING_PARAM_5002.
TEST_F(PreviewTest, ThePreviewImageRendersOnTheDocumentsThreads) {
  auto modelBlockBytes = [&](int32_t threads) -> size_t {
    NewMaterial();
    HostDocument preview;
    preview.renderSettings.threads = threads;
    EXPECT_TRUE(Prepare(preview));
    HostBitmap bitmap(2, 2);
    HostPreviewImageRecord image{&preview, &bitmap, nullptr, false, false, 77};
    EXPECT_TRUE(Send(HOST_MESSAGE_PREVIEW_IMAGE, &image));
    EXPECT_EQ(image.result, HOST_RENDER_RESULT_OK);
    size_t bytes = 0;
    for (const LiveBlock& block : host().Allocator().LiveBlocks()) {
      const std::string& file = block.file;
      if (file.size() > 21 && file.compare(file.size() - 21, 21, "atmosphere_render.cpp") == 0)
        bytes = block.size;  // the clone's copies, alive with the preview document
    }
    return bytes;
  };
  const size_t oneThread = modelBlockBytes(1);
  ASSERT_GT(oneThread, 0u);
  EXPECT_EQ(modelBlockBytes(17), 2 * oneThread);
}

// Each module request of the preparation failed in turn (the path, the clone's node data):
// the answer is false, the prepared flag and the material link stay as the host set them, no
// clone is left in the preview document and no block is left behind; one of the failures is
// the clone's, after the scene was merged.
TEST_F(PreviewTest, APreparationThatRunsOutOfMemoryAnswersFalseAndLeavesTheRecord) {
  HostMaterial other;
  bool cloneFailed = false;
  int64_t nth = 1;
  for (;; ++nth) {
    SCOPED_TRACE("request " + std::to_string(nth));
    HostDocument preview;
    HostLink link{&other};
    HostPreviewSceneRecord record{false, &link, &preview};
    const size_t blocks = host().Allocator().LiveBlocks().size();
    host().Allocator().FailNthRequest(nth);
    const bool answer = Send(HOST_MESSAGE_PREVIEW_SCENE, &record);
    host().Allocator().FailNthRequest(0);
    if (answer) break;
    EXPECT_FALSE(record.prepared);
    EXPECT_EQ(link.target, &other);
    EXPECT_EQ(CloneIn(preview), nullptr);
    EXPECT_EQ(host().Allocator().LiveBlocks().size(), blocks);
    if (preview.FindObject("Camera") != nullptr) cloneFailed = true;
  }
  EXPECT_GT(nth, 1);
  EXPECT_TRUE(cloneFailed);
}

TEST_F(PreviewTest, ThePreviewImageHandsBackTheRenderAnswerAndSkipsWhenAsked) {
  // An empty document has no camera: the render fails, the message still answers true.
  HostDocument empty;
  HostBitmap bitmap(4, 3);
  HostPreviewImageRecord failing{&empty, &bitmap, nullptr, false, false, 77};
  EXPECT_TRUE(Send(HOST_MESSAGE_PREVIEW_IMAGE, &failing));
  EXPECT_NE(failing.result, HOST_RENDER_RESULT_OK);
  EXPECT_NE(failing.result, 77);

  HostPreviewImageRecord noDocument{nullptr, &bitmap, nullptr, false, false, 77};
  HostPreviewImageRecord skipped{&empty, &bitmap, nullptr, true, false, 77};
  for (HostPreviewImageRecord* image : {&noDocument, &skipped}) {
    bitmap.SetPixel(1, 1, {0.5, 0.5, 0.5});
    EXPECT_TRUE(Send(HOST_MESSAGE_PREVIEW_IMAGE, image));
    EXPECT_EQ(image->result, 77);
    EXPECT_EQ(bitmap.Pixel(1, 1).x, 0.5);
  }
}

TEST_F(PreviewTest, TheOtherMessages) {
  HostPreviewInfoRecord info{false, false, false, 5};
  EXPECT_TRUE(Send(HOST_MESSAGE_PREVIEW_INFO, &info));
  EXPECT_TRUE(info.flag0 && info.flag1 && info.flag2);
  EXPECT_EQ(info.value, 0);

  int marker = 0;
  HostPreviewTestRecord withPointer{nullptr, nullptr, &marker};
  HostPreviewTestRecord withoutPointer{&marker, &marker, nullptr};
  EXPECT_TRUE(Send(HOST_MESSAGE_PREVIEW_TEST, &withPointer));
  EXPECT_FALSE(Send(HOST_MESSAGE_PREVIEW_TEST, &withoutPointer));
  EXPECT_FALSE(Send(HOST_MESSAGE_PREVIEW_TEST, nullptr));

  EXPECT_TRUE(Send(1011143, nullptr));  // not a preview message: the base answers
  // The messages that need a record refuse to act without one.
  for (int32_t id : {HOST_MESSAGE_PREVIEW_POPUP, HOST_MESSAGE_PREVIEW_SCENE, HOST_MESSAGE_PREVIEW_CHOICE,
                     HOST_MESSAGE_PREVIEW_INFO, HOST_MESSAGE_PREVIEW_IMAGE})
    EXPECT_FALSE(Send(id, nullptr)) << id;
}

TEST(PreviewCommand, WritesThePngOfEachScene) {
  TempFolder folder;
  for (int32_t scene : {0, 1, 2}) {
    PreviewRequest request;
    request.pluginsFolder = kPluginsFolder;
    request.output = folder.Path() / ("preview" + std::to_string(scene) + ".png");
    request.scene = scene;
    request.width = 20;
    request.height = 10;
    ASSERT_EQ(RenderPreview(request, QuietConfig()), 0) << scene;
    const std::string bytes = ReadText(request.output);
    ASSERT_GT(bytes.size(), 24u);
    EXPECT_EQ(bytes.substr(0, 8), "\x89PNG\r\n\x1a\n");
    EXPECT_EQ(bytes.substr(16, 8), std::string("\0\0\0\x14\0\0\0\x0a", 8));  // 20 x 10
  }
}

}  // namespace
}  // namespace minihost::testing
