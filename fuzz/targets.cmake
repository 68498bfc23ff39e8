# The fuzz targets, the one list of them: the libFuzzer build
# (fuzz/CMakeLists.txt, and so fuzz/run.sh) and the replay of their corpus in
# the tests (fuzz/replay) both take it from here. Each is fuzz/NAME.cpp with
# its corpus in fuzz/corpus/NAME and links the core; the actions' target
# compares the state as lonvimra-calc prints it, so it links the headless
# front-end's library too.
set(LONVIMRA_FUZZ_TARGETS
  fuzz_taltext
  fuzz_avgrupp fuzz_att fuzz_resultat fuzz_overtid fuzz_fack fuzz_sjuk
  fuzz_skript fuzz_skattetabell
  fuzz_arkiv)
set(LONVIMRA_FUZZ_LIBS_fuzz_skript lonvimra_cli)
