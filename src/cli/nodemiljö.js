// lonvimra-calc under node sees the environment it is started in (HOME,
// XDG_*, PATH), as the native program does, not emscripten's stand-in.
Module['preRun'] = (Module['preRun'] || []).concat(function () {
  Object.assign(ENV, process.env);
});
