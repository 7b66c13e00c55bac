# The fuzz targets: a name and its one source file below tests/fuzz/targets. A new loader's
# target is one file there and one line here; the fuzz build makes a program fuzz_<name> of it
# and the corpus replay test replays tests/fuzz/corpus/<name>/ through it.
set(OSTREL_FUZZ_TARGETS
  sprite_file     SpriteFileTarget.cpp
  sprite_cache    SpriteCacheTarget.cpp
  font            FontTarget.cpp
  language_list   LanguageListTarget.cpp
  string_table    StringTableTarget.cpp
  widget_file     WidgetFileTarget.cpp
  particle_file   ParticleFileTarget.cpp
  path_file       PathFileTarget.cpp
  constants_file  ConstantsFileTarget.cpp
  settings_file   SettingsFileTarget.cpp
  file_list       FileListTarget.cpp
  tracker_file    TrackerFileTarget.cpp
  scrambled_file  ScrambledFileTarget.cpp
  zip_pack        ZipPackTarget.cpp
  image           ImageTarget.cpp
  ogg_effect      OggEffectTarget.cpp
  sound_infos     SoundInfosTarget.cpp
  engine_config   EngineConfigTarget.cpp
  player_file     PlayerFileTarget.cpp
  story_file      StoryFileTarget.cpp
  script_infos    ScriptInfosTarget.cpp
  level_file      LevelFileTarget.cpp
  use_item_scan   UseItemScanTarget.cpp
  script          ScriptTarget.cpp
  level_list      LevelListTarget.cpp
  world_file      WorldFileTarget.cpp
  categories_file CategoriesFileTarget.cpp
  use_items_file  UseItemsFileTarget.cpp
  sound_cache_list SoundCacheListTarget.cpp
  sound_cache     SoundCacheTarget.cpp
)

# The sources every target needs besides its own, without the libFuzzer entry.
set(OSTREL_FUZZ_SUPPORT_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/support/FuzzEngine.cpp
  ${CMAKE_CURRENT_LIST_DIR}/support/FuzzEngine.h
  ${CMAKE_CURRENT_LIST_DIR}/support/FuzzEnvironment.cpp
  ${CMAKE_CURRENT_LIST_DIR}/support/FuzzEnvironment.h
  ${CMAKE_CURRENT_LIST_DIR}/support/FuzzLevelScene.cpp
  ${CMAKE_CURRENT_LIST_DIR}/support/FuzzLevelScene.h
  ${CMAKE_CURRENT_LIST_DIR}/support/FuzzGameData.cpp
  ${CMAKE_CURRENT_LIST_DIR}/support/FuzzGameData.h
  ${CMAKE_CURRENT_LIST_DIR}/support/FuzzPackOverlay.cpp
  ${CMAKE_CURRENT_LIST_DIR}/support/FuzzPackOverlay.h
  ${CMAKE_CURRENT_LIST_DIR}/support/FuzzSound.cpp
  ${CMAKE_CURRENT_LIST_DIR}/support/FuzzSound.h
  ${CMAKE_CURRENT_LIST_DIR}/support/FuzzKeptEngine.cpp
  ${CMAKE_CURRENT_LIST_DIR}/support/FuzzKeptEngine.h
  ${CMAKE_CURRENT_LIST_DIR}/support/FuzzTargetRegistry.cpp
  ${CMAKE_CURRENT_LIST_DIR}/support/FuzzTargetRegistry.h)
