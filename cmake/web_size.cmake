# The browser build's code that runs once or now and then (reading and checking the content
# files, the mission scripts, the sounds and the saves, building the scene, the page's glue) is
# made small: there -O3 only lengthens the download a phone waits for before the title. The code
# a frame runs (the world and its routines, the flight, drawing, the music's mixing) keeps -O3,
# which its frame time needs.
set(sortie_read_once
  engine/assets.cpp engine/asset_references.cpp engine/content_error.cpp engine/json_places.cpp
  engine/language.cpp engine/small_file.cpp engine/storage.cpp engine/word_table.cpp
  game/flight/spawn_table.cpp
  game/missions/mission_library.cpp game/missions/script_checks.cpp game/missions/script_parser.cpp
  game/shell/save_file.cpp game/shell/scene.cpp game/shell/game_view.cpp
  frontends/sdl/app.cpp frontends/sdl/asset_checks.cpp frontends/sdl/audio.cpp frontends/sdl/font_path.cpp
  frontends/sdl/game_content.cpp frontends/sdl/game_window.cpp frontends/web/web.cpp)
list(TRANSFORM sortie_read_once PREPEND ${CMAKE_SOURCE_DIR}/)
set_source_files_properties(${sortie_read_once}
  TARGET_DIRECTORY sortie_engine sortie_flight sortie_missions sortie_shell sortie_sdl sortie_web
  PROPERTIES COMPILE_OPTIONS -Os)
