// The page's side of the game, run before it starts: the arguments from the page's address,
// the lasting data folder, sound on the first touch, the clipboard, and the page being hidden.
//   halvion.html?seed=7&lang=ja&fixed-step   runs  halvion --seed 7 --lang ja --fixed-step
(function () {
  var query = new URLSearchParams(window.location.search);
  // The data folder, kept in the browser's storage (the game's default in a page, or --data-dir).
  var dataDir = query.get("data-dir") || "/halvion-data";

  var args = [];
  query.forEach(function (value, key) {
    args.push("--" + key);
    if (value !== "") args.push(value);
  });
  Module["arguments"] = args;

  // The lasting folder: read back before the game starts, copied out after each save.
  var storage = { loaded: false, syncing: false, again: false, written: 0, errors: 0 };
  Module["halvionStorage"] = storage;
  Module["halvionPersist"] = function persist() {
    if (!storage.loaded) return;
    if (storage.syncing) {
      storage.again = true;
      return;
    }
    storage.syncing = true;
    FS.syncfs(false, function (error) {
      storage.syncing = false;
      if (error) {
        storage.errors++;
        console.warn("halvion: the save could not be stored in the browser: " + error);
      } else {
        storage.written++;
      }
      if (storage.again) {
        storage.again = false;
        persist();
      }
    });
  };

  Module["preRun"] = Module["preRun"] || [];
  Module["preRun"].push(function () {
    // Files handed over by whoever opened the page (tests put their scripts here).
    var files = window["halvionFiles"] || {};
    Object.keys(files).forEach(function (path) {
      var folder = path.substring(0, path.lastIndexOf("/"));
      if (folder) FS.mkdirTree(folder);
      FS.writeFile(path, files[path]);
    });
    FS.mkdirTree(dataDir);
    FS.mount(IDBFS, {}, dataDir);
    addRunDependency("halvion-saves");
    FS.syncfs(true, function (error) {
      if (error) console.warn("halvion: the browser's stored save could not be read: " + error);
      storage.loaded = true;
      removeRunDependency("halvion-saves");
    });
  });

  // Browsers hold sound until the player touches the page.
  function wakeSound() {
    var sdl = Module["SDL2"];
    var context = sdl && sdl.audioContext;
    if (context && context.state !== "running") context.resume();
  }
  ["pointerdown", "touchend", "mousedown", "keydown"].forEach(function (kind) {
    window.addEventListener(kind, wakeSound, true);
  });

  // The page's copy of the clipboard; the system's is reached where the browser allows it.
  var clipboard = { text: "" };
  clipboard.read = function () {
    if (navigator.clipboard && navigator.clipboard.readText) {
      navigator.clipboard.readText().then(
        function (text) { clipboard.text = text; },
        function () {});
    }
    return clipboard.text;
  };
  clipboard.write = function (text) {
    clipboard.text = text;
    if (navigator.clipboard && navigator.clipboard.writeText) {
      navigator.clipboard.writeText(text).catch(function () {});
    }
  };
  document.addEventListener("paste", function (event) {
    if (event.clipboardData) clipboard.text = event.clipboardData.getData("text/plain");
  });
  Module["halvionClipboard"] = clipboard;

  // Sharing: the browser's share function with the picture where it can share files, else the
  // picture downloaded and the text copied. `last` tells the browser test which way it went.
  var share = { last: "" };
  function download(png) {
    var url = URL.createObjectURL(new Blob([png], { type: "image/png" }));
    var link = document.createElement("a");
    link.href = url;
    link.download = "halvion.png";
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(function () { URL.revokeObjectURL(url); }, 10000);
  }
  share.picture = function (png, subject, body) {
    var text = subject + (body && body.charAt(0) !== " " && subject ? " " : "") + body;
    var file = typeof File === "function" ? new File([png], "image.png", { type: "image/png" }) : null;
    if (file && navigator.canShare && navigator.share && navigator.canShare({ files: [file] })) {
      share.last = "sheet";
      navigator.share({ files: [file], title: subject, text: body }).catch(function () {});
      return;
    }
    share.last = "download";
    download(png);
    clipboard.write(text);
  };
  share.text = function (text) {
    if (navigator.share) {
      share.last = "text sheet";
      navigator.share({ text: text }).catch(function () { clipboard.write(text); });
      return;
    }
    share.last = "text copied";
    clipboard.write(text);
  };
  Module["halvionShare"] = share;

  // Hidden: the game hears it is paused and the save goes to lasting storage.
  function visibility() {
    if (!Module["halvionRunning"]) return;
    if (document.visibilityState === "hidden") Module["_halvion_web_page_hidden"]();
    else Module["_halvion_web_page_shown"]();
  }
  document.addEventListener("visibilitychange", visibility);
  window.addEventListener("pagehide", function () {
    if (Module["halvionRunning"]) Module["_halvion_web_page_hidden"]();
  });

  Module["halvionExited"] = function (status, byPlayer) {
    Module["halvionExitStatus"] = status;
    var line = document.getElementById("status");
    if (byPlayer && line) line.textContent = "HALVION has ended. Reload the page to play again.";
  };
  Module["print"] = function (text) { console.log(text); };
  Module["printErr"] = function (text) { console.warn(text); };
})();
