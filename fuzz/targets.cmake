# The fuzz targets, shared by the libFuzzer build (fuzz/CMakeLists.txt) and
# the replay of their corpus in the tests (fuzz/replay). Each is fuzz/NAME.cpp
# with its corpus in fuzz/corpus/NAME; the action parser is not part of the
# core, so its target brings it along.
set(LONVIMRA_FUZZ_TARGETS
  fuzz_taltext
  fuzz_avgrupp fuzz_att fuzz_resultat fuzz_overtid fuzz_fack fuzz_sjuk
  fuzz_skript)
set(LONVIMRA_FUZZ_EXTRA_fuzz_skript ${PROJECT_SOURCE_DIR}/src/cli/Skript.cpp
  ${PROJECT_SOURCE_DIR}/src/cli/Synligtext.cpp)
