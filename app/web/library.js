// Parts of emscripten's JavaScript library that SDL2's own browser code calls by name.
mergeInto(LibraryManager.library, {
  halvion_web_library_needs__deps: ["$autoResumeAudioContext", "$dynCall"],
  halvion_web_library_needs: function () {},
});
