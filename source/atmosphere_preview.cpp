// The material preview: the popup of the three preview scenes, the user's choice, the
// preparation of the chosen scene in the preview document and the preview image.
#include "atmosphere.h"
#include "cinema/base_container.h"
#include "cinema/document.h"
#include "cinema/ge_data.h"
#include "cinema/module_path.h"
#include "cinema/resources.h"

namespace atmosphere {
namespace {

// The suffix that marks the current scene's popup entry.
constexpr char kCurrentMark[] = "&c&";

// One preview scene: its popup key, label string, previewScene value and scene file.
struct PreviewScene {
  int32_t popupKey;
  int32_t labelString;
  int32_t sceneValue;
  const char* fileName;
};
// The first entry is a new material's scene and the one of any unknown previewScene value.
constexpr PreviewScene kPreviewScenes[] = {
    {1, 8, 2, "Atmosphere Preview.c4d"},
    {2, 9, 1, "Atmosphere Low.c4d"},
    {3, 10, 0, "Atmosphere Ground.c4d"},
};

constexpr char kCameraName[] = "Camera";
constexpr char kObjectName[] = "Object";
constexpr uint32_t kMergeFilter =
    SCENEFILTER_OBJECTS | SCENEFILTER_MATERIALS | SCENEFILTER_MERGESCENE | SCENEFILTER_NOUNDO;
constexpr uint32_t kPreviewRenderFlags = RENDERFLAGS_EXTERNAL | RENDERFLAGS_PREVIEWRENDER;
constexpr double kPreviewPlanetRadius = 100.0;  // scene units, the scenes' planet

// A copy of string with text appended; on failure as much of it as could be made.
core::String JoinLabel(const core::String& string, const char* text) {
  core::String joined;
  core::String suffix;
  if (joined.Set(string.CStr()) == core::Error::kNone && suffix.Set(text) == core::Error::kNone)
    (void)joined.Insert(joined.GetLength(), suffix);
  return joined;
}

const char* SceneFileName(int32_t previewScene) {
  for (const PreviewScene& scene : kPreviewScenes) {
    if (scene.sceneValue == previewScene) return scene.fileName;
  }
  return kPreviewScenes[0].fileName;
}

// The module's folder, then "res", "scene" and the file name; false when no memory.
bool BuildScenePath(const char* fileName, core::String& path) {
  return path.Set(GetModulePath().CStr()) == core::Error::kNone &&
         AppendToPath(path, "res") == core::Error::kNone &&
         AppendToPath(path, "scene") == core::Error::kNone &&
         AppendToPath(path, fileName) == core::Error::kNone;
}

bool SetPreviewInformation(HostPreviewInfoRecord& info) {
  info.flag0 = true;
  info.flag1 = true;
  info.flag2 = true;
  info.value = 0;
  return true;
}

// Renders the document into the record's bitmap with a copy of its render settings sized to
// the bitmap; the render's answer goes into the record.
bool RenderPreviewImage(HostPreviewImageRecord& image) {
  if (image.document == nullptr || image.skipRender) return true;
  const int32_t width = GetBitmapWidth(image.bitmap);
  const int32_t height = GetBitmapHeight(image.bitmap);
  HostContainer* copy = CopyRenderSettings(image.document);
  if (copy == nullptr) return true;
  BaseContainer settings(copy);
  settings.SetInt32(HOST_RENDER_SETTING_WIDTH, width);
  settings.SetInt32(HOST_RENDER_SETTING_HEIGHT, height);
  settings.SetInt32(HOST_RENDER_SETTING_PARAM_5002, 1);
  if (image.setKey5300) settings.SetBool(HOST_RENDER_SETTING_FLAG_5300, true);
  FillBitmap(image.bitmap, 0, 0, width - 1, height - 1, 0, 0, 0);
  image.result =
      RenderDocument(image.document, copy, image.bitmap, kPreviewRenderFlags, image.thread);
  FreeContainer(copy);
  return true;
}

bool IsTestRecordSet(const HostPreviewTestRecord* record) {
  return record != nullptr && record->word2 != nullptr;
}

}  // namespace

bool ParticleVolume::HandlePreviewMessage(int32_t id, void* data, bool& answer) {
  switch (id) {
    case HOST_MESSAGE_PREVIEW_TEST:
      answer = IsTestRecordSet(static_cast<const HostPreviewTestRecord*>(data));
      return true;
    case HOST_MESSAGE_PREVIEW_POPUP:
    case HOST_MESSAGE_PREVIEW_SCENE:
    case HOST_MESSAGE_PREVIEW_CHOICE:
    case HOST_MESSAGE_PREVIEW_INFO:
    case HOST_MESSAGE_PREVIEW_IMAGE:
      break;
    default:
      return false;
  }
  // Each of these needs its record; without one nothing is done and the answer is false.
  answer = false;
  if (data == nullptr) return true;
  switch (id) {
    case HOST_MESSAGE_PREVIEW_POPUP:
      answer = FillPreviewPopup(static_cast<HostContainer*>(data));
      break;
    case HOST_MESSAGE_PREVIEW_SCENE:
      answer = PreparePreviewScene(*static_cast<HostPreviewSceneRecord*>(data));
      break;
    case HOST_MESSAGE_PREVIEW_CHOICE:
      answer = TakePreviewChoice(*static_cast<const HostPreviewChoiceRecord*>(data));
      break;
    case HOST_MESSAGE_PREVIEW_INFO:
      answer = SetPreviewInformation(*static_cast<HostPreviewInfoRecord*>(data));
      break;
    default:
      answer = RenderPreviewImage(*static_cast<HostPreviewImageRecord*>(data));
      break;
  }
  return true;
}

bool ParticleVolume::FillPreviewPopup(HostContainer* popup) {
  BaseContainer entries(popup);
  entries.SetString(HOST_PREVIEW_POPUP_TITLE, LoadResourceString(IDS_NAME).CStr());
  for (const PreviewScene& scene : kPreviewScenes) {
    const char* mark = previewScene == scene.sceneValue ? kCurrentMark : "";
    const core::String label = JoinLabel(LoadResourceString(scene.labelString), mark);
    entries.SetString(scene.popupKey, label.CStr());
  }
  return true;
}

bool ParticleVolume::TakePreviewChoice(const HostPreviewChoiceRecord& choice) {
  for (const PreviewScene& scene : kPreviewScenes) {
    if (scene.popupKey == choice.key) previewScene = scene.sceneValue;
  }
  return true;
}

bool ParticleVolume::PreparePreviewScene(HostPreviewSceneRecord& scene) {
  HostDocument* preview = scene.document;
  core::String path;
  if (!BuildScenePath(SceneFileName(previewScene), path)) return false;
  if (!MergeDocument(preview, path.CStr(), kMergeFilter, nullptr)) return false;
  HostObject* camera = SearchObject(preview, kCameraName);
  if (camera == nullptr) return false;
  SetSceneCamera(GetActiveView(preview), camera, false);

  LinkTranslation links;  // freed at every exit
  if (!links.Create()) return false;
  if (!links.Init(GetActiveDocument())) return false;
  HostMaterial* clone = CloneMaterial(GetNode(), COPYFLAGS_NONE, links);
  if (clone == nullptr) return false;
  InsertMaterial(preview, clone, nullptr, false);
  links.Translate(true);
  if (scene.materialLink != nullptr) SetLink(scene.materialLink, clone);
  HostObject* object = SearchObject(preview, kObjectName);
  HostTag* tag = object != nullptr ? GetTag(object, HOST_TAG_TEXTURE, 0) : nullptr;
  if (tag != nullptr) SetTagMaterial(tag, clone);

  const GeData radius(kPreviewPlanetRadius);
  SetParameter(clone, ATMOSPHERE_RADIUS, radius, DESCFLAGS_SET_NONE);
  GeData lights;
  lights.InitType(HOST_TYPE_CUSTOM_DEFAULT);
  SetParameter(clone, ATMOSPHERE_LIGHTS, lights, DESCFLAGS_SET_NONE);

  scene.prepared = true;
  return true;
}

}  // namespace atmosphere
