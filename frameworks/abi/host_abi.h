/*
 * host_abi.h: the one boundary between the host (minihost) and a plug-in module.
 *
 * At system start the host hands the module a `HostApiRoot`: the interface version and a set
 * of tables of C function pointers over opaque host handles. Everything a module needs of the
 * host goes through these tables; the module links nothing of the host. The few records whose
 * fields the module reads or writes directly (the volume-sample record, the render-start
 * record, the preview message records, `HostValue`) are declared here in full.
 *
 * Both sides compile this header and nothing else of each other. Plain C, no exceptions cross
 * it. Booleans are `bool` (C99 / C++). Strings are zero-terminated UTF-8; a string a function
 * answers is owned by the host and valid as long as the object it was read from.
 */
#pragma once

#include <stddef.h>
#include <stdint.h>
#ifndef __cplusplus
#include <stdbool.h>
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* ---------------------------------------------------------------------------------------- */
/* Versions, module record, entry                                                           */
/* ---------------------------------------------------------------------------------------- */

/* The interface version this host implements; a module needs 20017 or later. */
#define HOST_API_VERSION 20017

/* Requests of the module entry `c4d_main(request, p1, p2, p3)`. */
#define HOST_REQUEST_SYSTEM_START 1 /* p1: const HostApiRoot*, p2: const char* module path */
#define HOST_REQUEST_START 2
#define HOST_REQUEST_END 3
#define HOST_REQUEST_QUERY 4
#define HOST_REQUEST_MESSAGE 6 /* p1: message id (intptr_t), p2: message data */

/* Answers of the module entry. */
#define HOST_ANSWER_SUCCESS 1
#define HOST_ANSWER_FAILURE -1       /* an unknown request, or a message the module refused */
#define HOST_ANSWER_START_REFUSED -3 /* system start without what the module needs */
#define HOST_ANSWER_QUERY 5          /* HOST_REQUEST_QUERY: the module's query answer */

/* Module messages of HOST_REQUEST_MESSAGE. */
#define HOST_MESSAGE_LOAD_RESOURCES 1 /* the module loads its res/ folder */

typedef int32_t (*HostModuleEntry)(int32_t request, void* p1, void* p2, void* p3);

/* The exported module record `g_privateBinary`. The module's static initialisation fills the
 * identifier and the framework dependencies; the host reads them after loading the library,
 * resolves every dependency and then sets `resolved` before the first request. */
#define HOST_MODULE_MAX_DEPENDENCIES 8
typedef struct HostModuleRecord {
  const char* identifier;
  int32_t dependencyCount;
  const char* dependencies[HOST_MODULE_MAX_DEPENDENCIES];
  bool resolved;
} HostModuleRecord;

/* ---------------------------------------------------------------------------------------- */
/* Opaque host handles                                                                       */
/* ---------------------------------------------------------------------------------------- */

typedef struct HostContainer HostContainer;         /* settings container, keyed by int32 id */
typedef struct HostResources HostResources;         /* a module's loaded res/ folder */
typedef struct HostDescId HostDescId;               /* a parameter's description id */
typedef struct HostMaterial HostMaterial;           /* a material node of a document */
typedef struct HostObject HostObject;               /* a scene object */
typedef struct HostTag HostTag;                     /* a tag on a scene object */
typedef struct HostDocument HostDocument;           /* a document: objects, materials, settings */
typedef struct HostView HostView;                   /* a document's view */
typedef struct HostLight HostLight;                 /* a renderer light record */
typedef struct HostIncludeList HostIncludeList;     /* include/exclude list value (1009290) */
typedef struct HostObjectSet HostObjectSet;         /* objects an include list names */
typedef struct HostLink HostLink;                   /* a host link to a node */
typedef struct HostLinkTranslation HostLinkTranslation; /* link fix-up while cloning */
typedef struct HostBitmap HostBitmap;               /* an RGB image */
typedef struct HostThread HostThread;               /* a host thread handle */

/* ---------------------------------------------------------------------------------------- */
/* Plain records                                                                             */
/* ---------------------------------------------------------------------------------------- */

typedef struct HostVector {
  double x, y, z;
} HostVector;

/* Maps p to off + v1 * p.x + v2 * p.y + v3 * p.z. */
typedef struct HostMatrix {
  HostVector off, v1, v2, v3;
} HostMatrix;

/* Value types of containers and `HostValue`. */
#define HOST_TYPE_NONE 0
#define HOST_TYPE_INT32 15
#define HOST_TYPE_BOOL 16
#define HOST_TYPE_FLOAT 19
#define HOST_TYPE_VECTOR 23
#define HOST_TYPE_STRING 130
#define HOST_TYPE_CUSTOM_DEFAULT 1000000 /* a custom value the host initialises by type */
#define HOST_TYPE_INCLUDE_LIST 1009290   /* include/exclude list */

/* A typed host value. `content` holds the number, vector or a host-owned pointer; a value
 * whose content is a host pointer is released with HostValueTable.Free. */
typedef struct HostValue {
  int32_t type;
  int32_t reserved;
  union {
    int64_t i;
    double f;
    HostVector v;
    void* p;
  } content;
} HostValue;

/* Host enumerations. */
#define VOLUMEINFO_TRANSPARENCY 0x4u
#define VOLUMEINFO_VOLUMETRIC 0x20000000u
#define INITRENDERRESULT_OK 0
#define INITRENDERRESULT_OUTOFMEMORY (-100)
#define INITRENDERRESULT_UNKNOWNERROR (-102)
#define ILLUMINATEFLAGS_SHADOW 0x1u
#define ILLUMINATEFLAGS_DISABLESHADOWMAP_CORRECTION 0x100000u
#define RAYBIT_CURR_CUSTOM 0x80u
#define SCENEFILTER_OBJECTS 0x1u
#define SCENEFILTER_MATERIALS 0x2u
#define SCENEFILTER_MERGESCENE 0x20u
#define SCENEFILTER_NOUNDO 0x100u
#define RENDERFLAGS_EXTERNAL 0x1u
#define RENDERFLAGS_PREVIEWRENDER 0x8u
#define COPYFLAGS_NONE 0u
#define DESCFLAGS_SET_NONE 0u

/* Library ids in the plug-in registry. */
#define HOST_LIBRARY_DESCRIPTION 1000467
#define HOST_LIBRARY_INCLUDE_LIST 1009290

/* Texture tag type (links a material to an object). */
#define HOST_TAG_TEXTURE 5616

/* The host's names for numbers (HostResourceTable.HostName). */
#define HOST_NAME_1003 1003 /* put before a material's name */

/* Messages to a material node (HostMaterialHooks.Message), with their records. */
#define HOST_MESSAGE_UPDATE_DERIVED_VALUES 20 /* no record: recompute the derived settings */
#define HOST_MESSAGE_PREVIEW_POPUP 1011141    /* HostContainer: the preview scene popup */
#define HOST_MESSAGE_PREVIEW_SCENE 1011142    /* HostPreviewSceneRecord */
#define HOST_MESSAGE_PREVIEW_CHOICE 1011144   /* HostPreviewChoiceRecord */
#define HOST_MESSAGE_PREVIEW_INFO 1011147     /* HostPreviewInfoRecord */
#define HOST_MESSAGE_PREVIEW_IMAGE 1011148    /* HostPreviewImageRecord */
#define HOST_MESSAGE_PREVIEW_TEST 1011149     /* HostPreviewTestRecord */

/* Key of the popup container's title: the material's name. */
#define HOST_PREVIEW_POPUP_TITLE 99999

/* Keys of a render settings container (HostDocumentTable.CopyRenderSettings). */
#define HOST_RENDER_SETTING_WIDTH 5008      /* int32, pixels */
#define HOST_RENDER_SETTING_HEIGHT 5009     /* int32, pixels */
#define HOST_RENDER_SETTING_PARAM_5002 5002 /* int32 */
#define HOST_RENDER_SETTING_FLAG_5300 5300  /* bool */

/* Answers of HostDocumentTable.RenderDocument. */
#define HOST_RENDER_RESULT_OK 0
#define HOST_RENDER_RESULT_FAILED 1      /* the renderer reported an error */
#define HOST_RENDER_RESULT_BAD_REQUEST 2 /* no document, bitmap or settings, or a size of 0 */

/* ---------------------------------------------------------------------------------------- */
/* Render records                                                                            */
/* ---------------------------------------------------------------------------------------- */

typedef struct HostRay {
  HostVector p; /* origin, world space, scene units */
  HostVector v; /* unit direction */
} HostRay;

/* The object being rendered, as the renderer holds it for a sample. */
typedef struct HostRayObject {
  const HostObject* link; /* the scene object */
  HostMatrix mg;          /* its global matrix */
} HostRayObject;

/* One volume sample: the renderer fills ray, dist and op; a material writes col and trans. */
typedef struct HostVolumeData {
  HostVector col;           /* colour added by the material */
  HostVector trans;         /* transparency per channel, 1 lets all light through */
  HostRay ray;              /* the sample's current ray */
  double dist;              /* distance along the ray at which the segment ends */
  const HostRayObject* op;  /* object being rendered, or null */
  void* renderer;           /* host-private: the render this sample belongs to */
  void* hostPrivate;        /* host-private: the worker that evaluates it */
} HostVolumeData;

/* Given to a material's render start. */
typedef struct HostInitRenderRecord {
  HostVolumeData* vd; /* the render's sample record, or null */
  HostDocument* doc;  /* the render's document */
} HostInitRenderRecord;

/* ---------------------------------------------------------------------------------------- */
/* Preview message records                                                                   */
/* ---------------------------------------------------------------------------------------- */

typedef struct HostPreviewSceneRecord { /* HOST_MESSAGE_PREVIEW_SCENE */
  bool prepared;
  HostLink* materialLink; /* may be null */
  HostDocument* document; /* preview document */
} HostPreviewSceneRecord;

typedef struct HostPreviewChoiceRecord { /* HOST_MESSAGE_PREVIEW_CHOICE */
  int32_t key;
} HostPreviewChoiceRecord;

typedef struct HostPreviewInfoRecord { /* HOST_MESSAGE_PREVIEW_INFO */
  bool flag0, flag1, flag2;
  int32_t value;
} HostPreviewInfoRecord;

typedef struct HostPreviewImageRecord { /* HOST_MESSAGE_PREVIEW_IMAGE */
  HostDocument* document; /* may be null */
  HostBitmap* bitmap;
  HostThread* thread;
  bool skipRender;        /* set: nothing is rendered */
  bool setKey5300;        /* set: the settings copy gets HOST_RENDER_SETTING_FLAG_5300 true */
  int32_t result;         /* written with the render's answer, HOST_RENDER_RESULT_* */
} HostPreviewImageRecord;

typedef struct HostPreviewTestRecord { /* HOST_MESSAGE_PREVIEW_TEST */
  void* word0;
  void* word1;
  void* word2;
} HostPreviewTestRecord;

/* ---------------------------------------------------------------------------------------- */
/* Tables                                                                                    */
/* ---------------------------------------------------------------------------------------- */

/* Allocation with the source location of each request. Alloc answers null when no memory. */
typedef struct HostCoreTable {
  void* (*Alloc)(size_t size, const char* file, int32_t line);
  void (*Free)(void* block);
} HostCoreTable;

typedef struct HostContainerTable {
  HostContainer* (*Create)(void);
  HostContainer* (*Clone)(const HostContainer* c);
  void (*Destroy)(HostContainer* c);
  int32_t (*TypeOf)(const HostContainer* c, int32_t id); /* HOST_TYPE_NONE when absent */
  double (*GetFloat)(const HostContainer* c, int32_t id, double fallback);
  int32_t (*GetInt32)(const HostContainer* c, int32_t id, int32_t fallback);
  bool (*GetBool)(const HostContainer* c, int32_t id, bool fallback);
  HostVector (*GetVector)(const HostContainer* c, int32_t id, HostVector fallback);
  const char* (*GetString)(const HostContainer* c, int32_t id); /* "" when absent */
  const HostIncludeList* (*GetIncludeList)(const HostContainer* c, int32_t id); /* or null */
  void (*SetFloat)(HostContainer* c, int32_t id, double value);
  void (*SetInt32)(HostContainer* c, int32_t id, int32_t value);
  void (*SetBool)(HostContainer* c, int32_t id, bool value);
  void (*SetVector)(HostContainer* c, int32_t id, HostVector value);
  void (*SetString)(HostContainer* c, int32_t id, const char* value);
} HostContainerTable;

typedef struct HostValueTable {
  bool (*InitType)(HostValue* value, int32_t type); /* host-initialised value of a type */
  void (*Free)(HostValue* value);                   /* back to type 0, content 0 */
} HostValueTable;

/* A module's resources (res/ beside the module): string tables and descriptions. */
typedef struct HostResourceTable {
  HostResources* (*Load)(const char* modulePath); /* null when they cannot be loaded */
  void (*Free)(HostResources* res);
  const char* (*String)(const HostResources* res, int32_t number); /* "" when absent */
  /* The host's name for a number (HOST_NAME_*); "" when it has none. */
  const char* (*HostName)(int32_t number);
} HostResourceTable;

/* Hooks of a registered material; the host calls them with the node data that Create gave. */
typedef struct HostMaterialHooks {
  void* (*Create)(void* context);      /* context: as registered; null when no memory */
  void (*Destroy)(void* data);         /* destructor and release of the node data */
  void (*Attach)(void* data, HostMaterial* node); /* the host fills the link to its node */
  bool (*WriteDefaults)(void* data, HostMaterial* node);
  bool (*Message)(void* data, HostMaterial* node, int32_t id, void* record);
  bool (*IsParameterEnabled)(void* data, HostMaterial* node, const HostDescId* id,
                             const HostContainer* itemDescription, int32_t flags,
                             const void* itemSet);
  uint32_t (*RenderInfo)(void* data, HostMaterial* node);
  int32_t (*BeginRender)(void* data, HostMaterial* node, const HostInitRenderRecord* irs);
  void (*EndRender)(void* data, HostMaterial* node);
  void (*ShadeSurface)(void* data, HostMaterial* node, HostVolumeData* vd);
  void (*ShadeTransparency)(void* data, HostMaterial* node, HostVolumeData* vd);
  void (*ShadeVolume)(void* data, HostMaterial* node, HostVolumeData* vd);
} HostMaterialHooks;

typedef struct HostRegistryTable {
  /* The function table of a library of the plug-in registry, or null when absent. */
  const void* (*FindLibrary)(int32_t libraryId);
  bool (*RegisterMaterial)(int32_t pluginId, const char* name, int32_t flags,
                           const HostMaterialHooks* hooks, void* context,
                           const char* descriptionName, int32_t level);
} HostRegistryTable;

/* Library 1000467. */
typedef struct HostDescriptionLibrary {
  bool (*Register)(int32_t pluginId, const char* descriptionName, const HostResources* res);
  int32_t (*FirstLevelId)(const HostDescId* id);
} HostDescriptionLibrary;

/* Library 1009290. */
typedef struct HostIncludeListLibrary {
  HostObjectSet* (*BuildObjectSet)(const HostIncludeList* list, HostDocument* doc,
                                   int32_t flags);
  int32_t (*Count)(const HostObjectSet* set);
  bool (*Contains)(const HostObjectSet* set, const HostObject* object);
  void (*FreeObjectSet)(HostObjectSet* set);
} HostIncludeListLibrary;

/* Renderer operations asked with a sample record (which may be null where noted). */
typedef struct HostRenderTable {
  int32_t (*ThreadCount)(const HostVolumeData* vd); /* vd may be null */
  int32_t (*ThreadIndex)(const HostVolumeData* vd);
  int32_t (*LightCount)(const HostVolumeData* vd);
  const HostLight* (*LightByIndex)(const HostVolumeData* vd, int32_t index);
  const HostObject* (*LightObject)(const HostLight* light);
  /* Illumination of a point by one light. The four zero vectors, the 8-byte value, the ray
   * bits, the flag and the last pointer are passed for the host's own use. */
  bool (*Illuminate)(HostVolumeData* vd, const HostLight* light, HostVector* colour,
                     HostVector* direction, const HostVector* point, const HostVector* v0,
                     const HostVector* v1, const HostVector* v2, const HostVector* v3,
                     uint32_t flags, int64_t* hitId, uint32_t rayBits, bool cosine,
                     void* extra);
} HostRenderTable;

/* Nodes, documents, bitmaps: what a material's settings and its preview need. */
typedef struct HostDocumentTable {
  HostContainer* (*MaterialSettings)(HostMaterial* node); /* or null */
  HostMaterial* (*CloneMaterial)(HostMaterial* node, uint32_t copyFlags,
                                 HostLinkTranslation* translation);
  bool (*SetParameter)(HostMaterial* node, int32_t id, const HostValue* value, uint32_t flags);
  bool (*MergeScene)(HostDocument* doc, const char* path, uint32_t filter, HostThread* thread);
  HostObject* (*FindObject)(HostDocument* doc, const char* name);
  HostView* (*ActiveView)(HostDocument* doc);
  void (*SetSceneCamera)(HostView* view, HostObject* camera, bool animate);
  HostDocument* (*ActiveDocument)(void);
  HostLinkTranslation* (*CreateLinkTranslation)(void);
  bool (*InitLinkTranslation)(HostLinkTranslation* t, HostDocument* doc);
  void (*TranslateLinks)(HostLinkTranslation* t, bool flag);
  void (*FreeLinkTranslation)(HostLinkTranslation* t);
  void (*InsertMaterial)(HostDocument* doc, HostMaterial* node, HostMaterial* predecessor,
                         bool checknames);
  void (*SetLink)(HostLink* link, HostMaterial* node);
  HostTag* (*ObjectTag)(HostObject* object, int32_t type, int32_t index);
  void (*SetTagMaterial)(HostTag* tag, HostMaterial* node);
  HostContainer* (*CopyRenderSettings)(HostDocument* doc); /* caller destroys the copy */
  int32_t (*BitmapWidth)(const HostBitmap* bitmap);
  int32_t (*BitmapHeight)(const HostBitmap* bitmap);
  void (*FillBitmap)(HostBitmap* bitmap, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                     int32_t r, int32_t g, int32_t b);
  int32_t (*RenderDocument)(HostDocument* doc, const HostContainer* settings, void* progress,
                            void* privateData, HostBitmap* bitmap, uint32_t flags,
                            HostThread* thread, void* outputs);
} HostDocumentTable;

/* The root the host passes with request 1. */
typedef struct HostApiRoot {
  int32_t version;
  const HostCoreTable* core;
  const HostContainerTable* container;
  const HostValueTable* value;
  const HostResourceTable* resource;
  const HostRegistryTable* registry;
  const HostRenderTable* render;
  const HostDocumentTable* document;
} HostApiRoot;

#ifdef __cplusplus
}
#endif
