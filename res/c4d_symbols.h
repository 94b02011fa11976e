/* String resources of the planet-atmosphere module. */
enum {
  IDS_NAME = 0,               /* the material's name */
  IDS_SCENE_PREVIEW = 8,      /* preview scene labels */
  IDS_SCENE_LOW_ORBIT = 9,
  IDS_SCENE_GROUND = 10,
  _DUMMY_ELEMENT_
};
